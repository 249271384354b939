// Unit qvInspct.
#include <algorithm>
#include <optional>

#include "inspector/core/inspector.h"
#include "inspector/core/screen_canvas.h"
#include "platform/controls/scrolling_content.h"
#include "platform/gfx/image_list.h"
#include "platform/win/message_codes.h"
#include "platform/win/paint.h"

// --- metrics -----------------------------------------------------------------------

void TCustomqvInspector::LayoutChanged() {
  // While the inspector is locked nothing is recalculated. The lock taken here makes any
  // LayoutChanged reached during RecalcMetrics return at once. The lock is released by
  // decrementing the counter directly, both on an exception and on a normal return, instead of
  // going through EndUpdate.
  if (IsLocked()) return;
  BeginUpdate();
  try {
    RecalcMetrics();
  } catch (...) {
    --FUpdateLock;
    throw;
  }
  --FUpdateLock;
}

// The core's line height is the height of a sample text plus 3 pixels. CalcRowHeight returns this
// unless a later inspector overrides it.
int TCustomqvInspector::CalcTextHeight(TCanvas* Canvas) { return Canvas->TextHeight("Wg") + 3; }

void TCustomqvInspector::RecalcMetrics() {
  // Does nothing while the component is still loading.
  if (ComponentState().Contains(csLoading)) return;
  std::optional<TScreenCanvas> screen;
  // Without a window handle, measuring uses a temporary screen canvas. The optional keeps that
  // canvas alive until the function ends.
  if (!HandleAllocated()) screen.emplace();
  TCanvas* canvas = screen ? screen->Canvas() : Canvas();
  canvas->SetFont(Font());
  TqvInspectorMetrics& m = FMetrics;
  // The standard style indents by the width of "+" in the current font; the other styles use a
  // fixed width.
  switch (FPaintStyle) {
    case ipsStandard: m.IndentWidth = canvas->TextWidth("+"); break;
    case ipsSimple:
    case ipsNET: m.IndentWidth = 15; break;
    case ipsExtended:
    case ipsCategorized: m.IndentWidth = 14; break;
  }
  m.CaptionSeparatorWidth = canvas->TextWidth(FComplexRowSeparator + "_");
  // The categorized style draws no grid line, uses a 4-pixel value separator and puts a 2-pixel
  // frame around cells.
  m.ValueSeparatorWidth = FPaintStyle == ipsCategorized ? 4 : m.CaptionSeparatorWidth;
  m.GridLineWidth = FPaintStyle == ipsCategorized ? 0 : 1;
  m.CellFrameWidth = FPaintStyle == ipsCategorized ? 2 : 0;
  m.TextHeight = CalcTextHeight(canvas);
  // For a text height of 16, the categorized style gives 16 + 0 + 2*2 = 20 and the standard style
  // gives 16 + 1 + 0 = 17.
  m.MinRowHeight = CalcRowHeight(canvas) + m.GridLineWidth + 2 * m.CellFrameWidth;
  // An assigned height is kept only while it is at least the minimum. A height that equals the
  // minimum loses its assigned flag, so it follows later font changes. For example, an assigned 18
  // against a new minimum of 20 becomes 20 and is no longer assigned.
  FRowHeight = std::max(FRowHeightAssigned ? FRowHeight : m.MinRowHeight, m.MinRowHeight);
  if (FRowHeight == m.MinRowHeight) FRowHeightAssigned = false;
  m.ImageWidth = FImages ? FImages->Width() : 0;
  m.ImageHeight = FImages ? FImages->Height() : 0;
  // Grows the row so the image fits. With a 16-pixel image, grid 1, frame 0 and row 15, the row
  // becomes 17. This growth does not mark the height as assigned.
  if (FRowHeight - m.GridLineWidth - 2 * m.CellFrameWidth < m.ImageHeight)
    FRowHeight = m.GridLineWidth + m.ImageHeight + 2 * m.CellFrameWidth;
  // Scroll bars are updated before ClampTopIndex, because the update recounts the bands and the
  // page that the clamp reads.
  NotifyChanged();
  UpdateScrollBars();
  ClampTopIndex();
  Invalidate();
}

int TCustomqvInspector::GetNodeHeight(TqvInspectorNode* Node) {
  // Category lines in the categorized style are 2 pixels shorter than other lines.
  return FPaintStyle == ipsCategorized && IsCategoryNode(Node) ? FRowHeight - 2 : FRowHeight;
}

int TCustomqvInspector::MinimalNodeHeight(TqvInspectorNode* Node) const {
  // A null node counts as a non-category line. The const_cast is needed because IsCategoryNode is
  // a non-const virtual.
  const bool category = FPaintStyle == ipsCategorized && Node &&
                        const_cast<TCustomqvInspector*>(this)->IsCategoryNode(Node);
  return category ? FMetrics.MinRowHeight - 2 : FMetrics.MinRowHeight;
}

// --- properties --------------------------------------------------------------------

void TCustomqvInspector::SetOptions(TqvInspectorOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // Re-clamps the divider, since ioAutoBandCount changes what ColumnWidth returns.
  SetDividerPos(FDividerPos);
  LayoutChanged();
  UpdateEditor(false, false);
}

void TCustomqvInspector::SetBandWidth(int Value) {
  // The band width never drops below the minimum. WM_SIZE is performed so the resize path (scroll
  // bars, auto width, top clamp) runs again.
  Value = std::max(Value, FMinBandWidth);
  if (Value == FBandWidth) return;
  FBandWidth = Value;
  LayoutChanged();
  if (HandleAllocated()) Perform(WM_SIZE, 0, 0);
}

int TCustomqvInspector::ColumnWidth() const {
  // With bands, the column is the band without its edge; otherwise it is the control's whole
  // Width.
  return FOptions.Contains(ioAutoBandCount) ? FBandWidth - InspectorBandEdgeWidth : Width();
}

int TCustomqvInspector::ClampDivider(int Value) const {
  const int column = ColumnWidth();
  // No clamping happens before the handle exists or while the column has no width, so the value is
  // stored unchanged.
  if (!HandleAllocated() || column <= 0) return Value;
  // With a column of 200 and a minimum of 30, 250 becomes 170 and 10 becomes 30. A column narrower
  // than twice the minimum yields the minimum.
  return std::max(std::min(Value, column - FMinColumnWidth), FMinColumnWidth);
}

void TCustomqvInspector::SetDividerPos(int Value) {
  Value = ClampDivider(Value);
  if (Value != FDividerPos) {
    FDividerPos = Value;
    Invalidate();
  }
  // During a resize the remembered proportion is left alone, so repeated resizes scale from it
  // instead of from rounded results.
  if (!FHandlingResize) RememberDividerProportion();
  UpdateScrollBars();
  ClampTopIndex();
}

void TCustomqvInspector::RememberDividerProportion() {
  FRememberedDivider = FDividerPos;
  FRememberedColumnWidth = ColumnWidth();
}

void TCustomqvInspector::SetMaxRowTextLineCount(int Value) {
  // Negative counts become 0.
  Value = std::max(Value, 0);
  if (Value == FMaxRowTextLineCount) return;
  FMaxRowTextLineCount = Value;
  LayoutChanged();
}

void TCustomqvInspector::SetMinBandWidth(int Value) {
  // The floor is 43, which is also the default.
  Value = std::max(Value, 43);
  if (Value == FMinBandWidth) return;
  FMinBandWidth = Value;
  const int width = FBandWidth;
  // Zeroing the width gets SetBandWidth past its equality check, so the width is re-clamped to the
  // new minimum and the layout is refreshed.
  FBandWidth = 0;
  SetBandWidth(width);
}

void TCustomqvInspector::SetMinColumnWidth(int Value) {
  Value = std::max(Value, 20);
  if (Value == FMinColumnWidth) return;
  FMinColumnWidth = Value;
  SetDividerPos(FDividerPos);
}

void TCustomqvInspector::SetRowHeight(int Value) {
  // A value below the minimum becomes the minimum. The same value is skipped only if it is already
  // assigned; RecalcMetrics clears the flag again when the value equals the minimum.
  Value = std::max(Value, FMetrics.MinRowHeight);
  if (Value == FRowHeight && FRowHeightAssigned) return;
  FRowHeight = Value;
  FRowHeightAssigned = true;
  LayoutChanged();
}

// --- bands -------------------------------------------------------------------------

namespace {

// Places lines into bands by the fill rule: a line that would overfill a
// band goes to the next one unless it is the band's first, and a line that
// fills it exactly ends it. A band exists only once a line goes into it.
class TBandFiller {
public:
  explicit TBandFiller(int ClientHeight) : FClientHeight(ClientHeight) {}

  // The band of the next line of the given height.
  int Place(int Height) {
    // With a client height of 100, heights 40, 40, 40 put the third line in band 1 (120 > 100).
    // Heights 50, 50 close band 0 exactly, so the next line starts band 1. A first line of 150
    // stays in its band and closes it.
    if (FClosed || (FLines > 0 && FSum + Height > FClientHeight)) {
      ++FBand;
      FSum = 0;
      FLines = 0;
      FClosed = false;
    }
    FSum += Height;
    ++FLines;
    FClosed = FSum >= FClientHeight;
    return FBand;
  }

private:
  int FClientHeight;
  int FBand = 0;
  int FSum = 0;
  int FLines = 0;
  bool FClosed = false;
};

}  // namespace

void TCustomqvInspector::CountBands() {
  if (!FOptions.Contains(ioAutoBandCount)) {
    FBandCount = FVisibleBandCount = FFullyVisibleBandCount = 1;
    return;
  }
  const TRect client = ClientRect();
  TBandFiller filler(client.Height());
  int lastBand = 0;
  for (TqvInspectorNode* node = Items(0); node; node = GetNextVisible(node))
    lastBand = filler.Place(GetNodeHeight(node));
  // A width of 450 with bands of 200 gives 2 fully visible bands. The remainder adds a third,
  // partly shown band unless the left band is already the last one.
  FFullyVisibleBandCount = std::max(client.Width() / FBandWidth, 1);
  // Never fewer bands than fit fully, even if they are empty.
  FBandCount = std::max(lastBand + 1, FFullyVisibleBandCount);
  const bool remainder = client.Width() % FBandWidth != 0;
  FVisibleBandCount = client.Width() / FBandWidth + (remainder && FLeftBand != FBandCount - 1 ? 1 : 0);
  FVisibleBandCount = std::clamp(FVisibleBandCount, 1, FBandCount);
}

TqvInspectorNode* TCustomqvInspector::FirstNodeOfBand(int Band) {
  if (Band <= 0 || !FOptions.Contains(ioAutoBandCount)) return Items(0);
  TBandFiller filler(ClientHeight());
  for (TqvInspectorNode* node = Items(0); node; node = GetNextVisible(node))
    if (filler.Place(GetNodeHeight(node)) == Band) return node;
  // Null when the band lies past the last line.
  return nullptr;
}

int TCustomqvInspector::BandOfNode(const TqvInspectorNode* Node) {
  if (!FOptions.Contains(ioAutoBandCount)) return 0;
  TBandFiller filler(ClientHeight());
  for (TqvInspectorNode* node = Items(0); node; node = GetNextVisible(node)) {
    const int band = filler.Place(GetNodeHeight(node));
    if (node == Node) return band;
  }
  // A node that is not found counts as band 0.
  return 0;
}

TqvInspectorBand TCustomqvInspector::BuildBand(int Band, TqvInspectorNode* First, const TRect& Client) {
  const bool bands = FOptions.Contains(ioAutoBandCount);
  TqvInspectorBand band;
  band.Index = Band;
  if (bands) {
    // Bands are placed relative to the left band. With left band 1, band 2 and a width of 200, the
    // band starts 200 pixels right of the client's left edge.
    const int left = Client.Left + (Band - FLeftBand) * FBandWidth;
    band.Bounds = Rect(left, Client.Top, left + FBandWidth, Client.Bottom);
    band.LineArea = Rect(left, Client.Top, band.Bounds.Right - InspectorBandEdgeWidth, Client.Bottom);
    band.Edge = Rect(band.LineArea.Right, Client.Top, band.Bounds.Right, Client.Bottom);
  } else {
    band.Bounds = band.LineArea = Client;
  }
  int y = Client.Top;
  for (TqvInspectorNode* node = First; node && y < Client.Bottom; node = GetNextVisible(node)) {
    const int height = GetNodeHeight(node);
    // A line that overfills a band starts the next one, unless it is the first.
    if (bands && !band.Lines.empty() && y + height > Client.Bottom) break;
    band.Lines.push_back({node, height});
    y += height;
  }
  band.LastLineCut = y > Client.Bottom;
  if (y < Client.Bottom) band.EmptyBelow = Rect(band.LineArea.Left, y, band.LineArea.Right, Client.Bottom);
  return band;
}

TqvInspectorViewInfo TCustomqvInspector::BuildViewInfo() {
  TqvInspectorViewInfo info;
  info.Client = ClientRect();
  if (!FOptions.Contains(ioAutoBandCount)) {
    info.Bands.push_back(BuildBand(0, FTopNode, info.Client));
    return info;
  }
  CountBands();
  // Falls back to the fill rule's first line of the left band when there is no top line.
  TqvInspectorNode* first = FTopNode ? FTopNode : FirstNodeOfBand(FLeftBand);
  for (int i = 0; i < FVisibleBandCount; ++i) {
    TqvInspectorBand band = BuildBand(FLeftBand + i, first, info.Client);
    // The next band starts after the last line of this one. After an empty band, first is null and
    // every later band stays empty.
    first = band.Lines.empty() ? nullptr : GetNextVisible(band.Lines.back().Node);
    info.Bands.push_back(std::move(band));
  }
  const int shownWidth = FVisibleBandCount * FBandWidth;
  // The width left over to the right of the last shown band.
  if (shownWidth < info.Client.Width())
    info.EmptyRight = Rect(info.Client.Left + shownWidth, info.Client.Top, info.Client.Right, info.Client.Bottom);
  return info;
}

// --- page and scrolling ------------------------------------------------------------

void TCustomqvInspector::CalcVisibleRows() {
  TqvInspectorViewInfo info = BuildViewInfo();
  int page = 0;
  int shown = 0;
  for (size_t i = 0; i < info.Bands.size(); ++i) {
    const int lines = int(info.Bands[i].Lines.size());
    shown += lines;
    // In a single column a cut last line is not part of the page, so 10 shown lines with the last
    // one cut give a page of 9. With bands, only fully visible bands count.
    if (!FOptions.Contains(ioAutoBandCount))
      page += info.Bands[i].LastLineCut ? lines - 1 : lines;
    else if (int(i) < FFullyVisibleBandCount)
      page += lines;
  }
  // Both values are at least 1, so later code can divide by them or subtract 1 from them.
  FPageSize = std::max(page, 1);
  FShownLineCount = std::max(shown, 1);
}

void TCustomqvInspector::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  CountBands();
  CalcVisibleRows();
  SCROLLINFO active;
  active.fMask = SIF_ALL;
  SCROLLINFO cleared;
  cleared.fMask = SIF_ALL;
  if (FOptions.Contains(ioAutoBandCount)) {
    // nMax is 0 when every band fits fully, leaving nothing to scroll. Only one axis is active at
    // a time; the other is cleared.
    active.nMax = FFullyVisibleBandCount >= FBandCount ? 0 : FBandCount - 1;
    active.nPage = UINT(FFullyVisibleBandCount);
    active.nPos = FLeftBand;
    SetFlatScrollInfo(SB_HORZ, active, true);
    SetFlatScrollInfo(SB_VERT, cleared, true);
  } else {
    const int count = VisibleCount();
    active.nMax = FPageSize >= count ? 0 : count - 1;
    active.nPage = UINT(FPageSize);
    // TopIndex can be -1 when there is no top line.
    active.nPos = std::max(TopIndex(), 0);
    SetFlatScrollInfo(SB_VERT, active, true);
    SetFlatScrollInfo(SB_HORZ, cleared, true);
  }
}

void TCustomqvInspector::SetTopIndex(int Index) {
  if (FRoots.empty()) return;
  const int count = VisibleCount();
  Index = std::clamp(Index, 0, count - 1);
  if (FOptions.Contains(ioAutoBandCount)) {
    // With bands, the index is mapped to its band and the view scrolls to that band's start.
    const int band = BandOfNode(GetVisibleNode(Index));
    if (FirstNodeOfBand(band) != FTopNode) SetLeftBand(band);
    return;
  }
  // Keeps the last page full: with 20 lines and a page of 8, index 15 becomes 12.
  if (Index + FPageSize > count) Index = std::max(count - FPageSize, 0);
  if (Index == TopIndex()) return;
  FTopNode = GetVisibleNode(Index);
  UpdateScrollBars();
  // No repaint while locked; LayoutChanged's own path repaints at its end.
  if (!IsLocked()) Invalidate();
}

void TCustomqvInspector::SetLeftBand(int Band) {
  // With 5 bands and 2 fully visible, the left band ranges over 0..3.
  Band = std::clamp(Band, 0, std::max(FBandCount - FFullyVisibleBandCount, 0));
  TqvInspectorNode* first = FirstNodeOfBand(Band);
  // Also proceeds when the band is unchanged but its first line moved, for example after lines
  // change.
  if (Band == FLeftBand && first == FTopNode) return;
  FLeftBand = Band;
  FTopNode = first;
  UpdateScrollBars();
  // ClampTopIndex calls SetLeftBand again. That inner call finds the same band and first line and
  // returns early, which ends the recursion.
  ClampTopIndex();
  Invalidate();
}

int TCustomqvInspector::CountLinesFittingUpward(TqvInspectorNode* Last) const {
  const int height = ClientHeight();
  int sum = 0;
  int count = 0;
  // Counts lines from Last upward while they fit the client height, and returns at least 1.
  for (TqvInspectorNode* node = Last; node; node = node->GetPrevVisible()) {
    sum += const_cast<TCustomqvInspector*>(this)->GetNodeHeight(node);
    if (sum > height) break;
    ++count;
  }
  return std::max(count, 1);
}

void TCustomqvInspector::ClampTopIndex() {
  if (!HandleAllocated()) return;
  if (FOptions.Contains(ioAutoBandCount)) {
    SetLeftBand(std::max(std::min(FLeftBand, FBandCount - FFullyVisibleBandCount), 0));
    return;
  }
  const int count = VisibleCount();
  const int top = TopIndex();
  // The last line of the current page, or the last line overall if the page runs past the end.
  TqvInspectorNode* last = GetVisibleNode(std::min(top + FPageSize - 1, count - 1));
  if (!last) return;
  const int fitting = CountLinesFittingUpward(last);
  // With 20 lines, top 15 and a page of 5, the last line is 19. If 8 lines fit above it, 15 + 8 >
  // 20, so the top moves to 12.
  if (top + fitting > count) SetTopIndex(std::max(count - fitting, 0));
}

// Lines down, bands across. The axis has no page: the setters keep the top
// line and the left band in their own range. The inspector answers lines,
// pages and the thumb's tracking only.
void TCustomqvInspector::HandleScroll(int Bar, int Code) {
  // These codes are ignored; tracking has already moved the view.
  if (Code == SB_TOP || Code == SB_BOTTOM || Code == SB_THUMBPOSITION) return;
  const bool vertical = Bar == SB_VERT;
  const TScrollAxis axis{vertical ? VisibleCount() : FBandCount, 0, 1, vertical ? FPageSize : FFullyVisibleBandCount,
                         vertical ? TopIndex() : FLeftBand};
  // An empty result means the code does not move the view.
  const std::optional<int> target = axis.Target(Code, Handle(), Bar);
  if (!target) return;
  if (vertical)
    SetTopIndex(*target);
  else
    SetLeftBand(*target);
}

// --- resizing ----------------------------------------------------------------------

void TCustomqvInspector::WMSize(TMessage& Message) {
  TCustomqvContainer::WMSize(Message);
  const bool wasHandling = FHandlingResize;
  // The flag stops the SetDividerPos calls below from overwriting the remembered proportion. The
  // previous value is restored on both paths, so nested resizes keep their state.
  FHandlingResize = true;
  try {
    UpdateScrollBars();
    ApplyAutoWidth();
    ClampTopIndex();
  } catch (...) {
    FHandlingResize = wasHandling;
    throw;
  }
  FHandlingResize = wasHandling;
  UpdateEditor(false, false);
}

void TCustomqvInspector::ApplyAutoWidth() {
  // Without auto width, or while loading, the divider is only re-clamped to the new width.
  if (!FOptions.Contains(ioAutoWidth) || ComponentState().Contains(csLoading) || FLoadingRows) {
    SetDividerPos(FDividerPos);
    return;
  }
  // -1 means no proportion has been remembered yet, so the first resize takes the current column
  // as its base.
  if (FRememberedColumnWidth == -1) FRememberedColumnWidth = ColumnWidth();
  // A base width of 0 would divide by zero, so the base is reset and the divider goes to 0, which
  // is then clamped.
  if (FRememberedColumnWidth == 0) {
    FRememberedColumnWidth = -1;
    SetDividerPos(0);
    return;
  }
  // A divider remembered as 80 of 200 becomes 120 in a column of 300.
  SetDividerPos(ColumnWidth() * FRememberedDivider / FRememberedColumnWidth);
}
