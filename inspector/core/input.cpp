// Unit qvInspct.
#include "inspector/core/inspector.h"
#include "platform/controls/cursors.h"
#include "platform/controls/form.h"
#include "platform/controls/screen.h"
#include "platform/win/cursor.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"

namespace {

// An empty rectangle never matches, and the right edge is exclusive: with Left 10 and Right 20, X
// 19 matches and X 20 does not.
bool InXRange(const TRect& R, int X) { return !IsRectEmpty(R) && X >= R.Left && X < R.Right; }

}  // namespace

// --- hit testing -------------------------------------------------------------------

TqvInspectorHitInfo TCustomqvInspector::GetHitInfo(TPoint Point) {
  TqvInspectorHitInfo hit;
  const TqvInspectorViewInfo info = BuildViewInfo();
  // A point outside the client area returns the hit as it was constructed by default.
  if (!PtInRect(info.Client, Point)) return hit;
  // A point in the client area that lands on nothing more specific stays ihEmpty.
  hit.Kind = ihEmpty;
  for (const TqvInspectorBand& band : info.Bands) {
    if (!PtInRect(band.Bounds, Point)) continue;
    hit.BandIndex = band.Index;
    // With ioAutoBandCount and only one band, the last InspectorBandEdgeWidth pixels of the client
    // area also count as the band edge, so that band can be sized from the right side of the
    // control.
    const bool lastPixels = FOptions.Contains(ioAutoBandCount) && info.Bands.size() == 1 &&
                            Point.X >= info.Client.Right - InspectorBandEdgeWidth;
    if (PtInRect(band.Edge, Point) || lastPixels) {
      hit.Kind = ihBandEdge;
      return hit;
    }
    // The lines are walked from the top by adding their heights; a line owns the rows from its top
    // up to, but not including, top plus height.
    int top = band.LineArea.Top;
    TRect lineRect;
    for (const TqvInspectorLine& line : band.Lines) {
      if (Point.Y >= top && Point.Y < top + line.Height) {
        hit.Node = line.Node;
        lineRect = Rect(band.LineArea.Left, top, band.LineArea.Right, top + line.Height);
        break;
      }
      top += line.Height;
    }
    // The divider zone is 4 pixels wide, from divider-2 to divider+1. For example, with
    // LineArea.Left 0 and FDividerPos 80, X 78 to 81 hits it. Category lines have no divider.
    const int divider = band.LineArea.Left + FDividerPos;
    if (Point.X >= divider - 2 && Point.X < divider + 2 && !(hit.Node && IsCategoryNode(hit.Node))) {
      hit.Kind = ihDivider;
    } else if (hit.Node && FOptions.Contains(ioRowSizing) && Point.Y >= lineRect.Bottom - 2) {
      hit.Kind = ihRowBottom;
    } else if (hit.Node) {
      // The grid line is trimmed before the parts are computed, so a point on it falls inside no
      // cell part.
      lineRect.Bottom -= FMetrics.GridLineWidth;
      hit.Kind = HitLinePart(hit, lineRect, Point);
    }
    // The visible index is filled in for every hit that falls inside a band, including empty ones.
    hit.VisibleIndex = GetVisibleIndex(hit.Node);
    return hit;
  }
  // A point in the client area but in no band is ihEmpty and has no band index.
  return hit;
}

TqvInspectorHitKind TCustomqvInspector::HitLinePart(TqvInspectorHitInfo& Hit, const TRect& LineRect, TPoint Point) {
  TqvInspectorNode* node = Hit.Node;
  TqvInspectorCellParts parts = CalcRowRects(node, LineRect);
  const bool categorized = FPaintStyle == ipsCategorized;
  const bool category = IsCategoryNode(node);
  TRect indent = parts.Indent;
  // In the categorized style, a top-level category's indent is widened by IndentWidth, so a press
  // there counts as indent and not as caption.
  if (categorized && category && node->Level() == 0) indent.Right += FMetrics.IndentWidth;
  if (InXRange(indent, Point.X)) {
    // In the indent, the button is tested first, then the image, and anything else is indent. A
    // category's button in the categorized style is only found by the test that follows, outside
    // the indent.
    if (InXRange(parts.Button, Point.X) && !(categorized && category)) return ihButton;
    if (InXRange(parts.Image, Point.X)) return ihImage;
    return ihIndent;
  }
  if (categorized && category && InXRange(parts.Button, Point.X)) return ihButton;
  // A point at or left of the divider is on the caption, and a category line is caption across its
  // whole width.
  const bool onCaption = Point.X <= LineRect.Left + FDividerPos || category;
  GetCellHitInfo(node, onCaption ? parts.Caption : parts.Value, Hit.CellRect, Hit.CellIndex, Point);
  // A non-empty cell rectangle with index -1 means the point lies on a separator between cells of
  // a complex line.
  if (!IsRectEmpty(Hit.CellRect) && Hit.CellIndex == -1) return ihComplexSeparator;
  return onCaption ? ihCaption : ihValue;
}

// --- hot tracking ------------------------------------------------------------------

void TCustomqvInspector::SetHotNode(TqvInspectorNode* Node) {
  // Only the categorized style tracks a hot line, and only while no press, sizing or drag is under
  // way and not at design time.
  if (FPaintStyle != ipsCategorized || FState != imsNone || ComponentState().Contains(csDesigning)) return;
  if (Node == FHotNode) return;
  TqvInspectorNode* former = FHotNode;
  FHotNode = Node;
  // Both the former hot line and the new one are repainted; InvalidateNode ignores a null node, so
  // moving onto or off empty space needs no special case.
  InvalidateNode(former, false);
  InvalidateNode(Node, false);
}

// --- mouse -------------------------------------------------------------------------

void TCustomqvInspector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A pending edit is posted before the press can change focus or the focused line.
  if (Focused() || (FEditor && FEditor->Focused())) PostEditor();
  if (!ComponentState().Contains(csDesigning) && (CanFocus() || !GetParentForm(this))) {
    SetFocus();
    // If taking focus did not leave the focus in the inspector or one of its child windows,
    // capture is released and the press goes no further.
    if (!HasFocusWithin()) {
      ReleaseCapture();
      return;
    }
  }
  FHitInfo = GetHitInfo({X, Y});
  // A right press during sizing cancels that sizing.
  if (Button == mbRight && FState != imsNone) CancelSizing();
  // A left press acts only when the inspector is idle and holds the mouse capture.
  if (Button == mbLeft && FState == imsNone && GetCapture() == Handle()) PressLeft(Shift, X, Y);
  TCustomqvContainer::MouseDown(Button, Shift, X, Y);
}

bool TCustomqvInspector::HasFocusWithin() {
  const HWND focus = GetFocus();
  // IsChild covers child windows such as the in-place editor.
  return focus && (focus == Handle() || IsChild(Handle(), focus));
}

void TCustomqvInspector::PressLeft(TShiftState Shift, int X, int Y) {
  switch (FHitInfo.Kind) {
    case ihDivider:
      if (FOptions.Contains(ioColumnSizing)) StartSizing(imsDividerSizing, X, Y);
      return;
    case ihBandEdge:
      if (FOptions.Contains(ioBandSizing)) StartSizing(imsBandSizing, X, Y);
      return;
    // No option is tested here, because GetHitInfo only reports ihRowBottom when ioRowSizing is
    // set.
    case ihRowBottom: StartSizing(imsRowSizing, X, Y); return;
    case ihEmpty: PressEmpty(Shift, {X, Y}); return;
    case ihOutside: return;
    default: PressLine(FHitInfo, Shift, X, Y); return;
  }
}

void TCustomqvInspector::PressLine(const TqvInspectorHitInfo& Hit, TShiftState Shift, int X, int Y) {
  FState = imsPressed;
  FPressedNode = Hit.Node;
  if (FPaintStyle == ipsCategorized) InvalidateNode(FPressedNode, false);
  FPressedPoint = {X, Y};
  SetFocusedNode(Hit.Node);
  const bool doubleClick = Shift.Contains(ssDouble);
  // The expand button, or a double click on the image or caption, toggles expansion and opens no
  // editor; the state returns to idle so no press remains.
  if (Hit.Kind == ihButton || (doubleClick && (Hit.Kind == ihImage || Hit.Kind == ihCaption))) {
    if (Hit.Node) Hit.Node->SetExpanded(!Hit.Node->Expanded());
    if (doubleClick) DblClick();
    FState = imsNone;
    return;
  }
  try {
    ShowEditor();
  } catch (...) {
    // If the editor cannot be shown, the press state is dropped before the exception goes on, so
    // later moves are not treated as a press.
    FState = imsNone;
    throw;
  }
  // Only a press on the value arms the click that reaches the editor.
  if (Hit.Kind == ihValue) {
    FClickCellIndex = Hit.CellIndex;
    FClickEditor = FEditor;
    FClickNode = FEditedNode;
  }
  Click();
  // While the button is held, this timer drives AutoScroll; KillTimer on capture loss or on a
  // failed write stops it.
  SetTimer(Handle(), InspectorScrollTimer, InspectorScrollTimerPeriod);
}

void TCustomqvInspector::PressEmpty(TShiftState Shift, TPoint Point) {
  if (Shift.Contains(ssDouble)) DblClick();
  TqvInspectorNode* last = nullptr;
  // The last line of the band under the point is chosen, but without ioAutoBandCount it is
  // replaced by the last visible node.
  for (const TqvInspectorBand& band : BuildViewInfo().Bands)
    if (PtInRect(band.Bounds, Point) && !band.Lines.empty()) last = band.Lines.back().Node;
  if (!FOptions.Contains(ioAutoBandCount)) last = LastVisibleNode();
  if (!last) return;
  SetFocusedNode(last);
  MakeNodeVisible(last);
  ShowEditor();
}

void TCustomqvInspector::EndPress(bool OverPressedLine) {
  TqvInspectorNode* pressed = FPressedNode;
  // The press state is cleared before the repaint, so the line is drawn as released.
  FPressedNode = nullptr;
  FState = imsNone;
  InvalidateNode(pressed, false);
  // In the categorized style, a category toggles only when the button is released over the same
  // line it was pressed on.
  if (OverPressedLine && pressed && FPaintStyle == ipsCategorized && IsCategoryNode(pressed))
    pressed->SetExpanded(!pressed->Expanded());
}

void TCustomqvInspector::MouseMove(TShiftState Shift, int X, int Y) {
  FHitInfo = GetHitInfo({X, Y});
  if (IsSizing()) MoveSizing(X, Y);
  if (FState == imsPressed) {
    HideRowHint();
    // If the left button is no longer down, the release was missed, so the press ends here.
    if (!Shift.Contains(ssLeft)) {
      EndPress(FHitInfo.Node == FPressedNode);
    } else if (CanDragNodes()) {
      MoveToDrag({X, Y}, FHitInfo.Node);
    } else if (FHitInfo.Node) {
      SetFocusedNode(FHitInfo.Node);
      // Dragging the focus onto another line disarms the click meant for the editor.
      if (FFocusedNode != FClickNode) FClickCellIndex = -1;
    }
  }
  TrackRowHint();
  SetHotNode(FHitInfo.Node);
  TCustomqvContainer::MouseMove(Shift, X, Y);
}

void TCustomqvInspector::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FHitInfo = GetHitInfo({X, Y});
  if (FState == imsPressed)
    EndPress(FHitInfo.Node == FPressedNode);
  else if (IsSizing())
    EndSizing();
  const bool armed = FClickCellIndex != -1 || FClickEditor;
  // The armed click reaches the editor only when the release is on the value of the same cell,
  // with the same editor and node as the press. Clearing the fields first makes it fire once.
  if (armed && FEditor && FEditedNode && FEditor == FClickEditor && FEditedNode == FClickNode &&
      FHitInfo.Kind == ihValue && FHitInfo.CellIndex == FClickCellIndex) {
    FClickEditor = nullptr;
    FClickNode = nullptr;
    FClickCellIndex = -1;
    FEditor->ClickAfterActivation();
    FEditor->InvalidateUnderEditor();
  }
  TCustomqvContainer::MouseUp(Button, Shift, X, Y);
}

void TCustomqvInspector::AutoScroll() {
  if (FState != imsPressed && FState != imsDragging) return;
  TPoint p;
  GetCursorPos(&p);
  p = ScreenToClient(p);
  const TRect client = ClientRect();
  // X is clamped into the client area so a cursor beside the control still picks a band.
  p.X = std::clamp(p.X, client.Left, client.Right - 1);
  const TqvInspectorViewInfo info = BuildViewInfo();
  for (const TqvInspectorBand& band : info.Bands) {
    if (p.X < band.Bounds.Left || p.X >= band.Bounds.Right) continue;
    int bottom = band.LineArea.Top;
    for (const TqvInspectorLine& line : band.Lines) bottom += line.Height;
    const bool bands = FOptions.Contains(ioAutoBandCount);
    // Above the lines, focus moves up by one. Without auto bands, it first jumps to the top line
    // so the scroll goes on from the visible edge.
    if (p.Y < band.LineArea.Top) {
      if (!bands && TopIndex() != FocusedIndex()) SetFocusedIndex(TopIndex());
      SetFocusedIndex(FocusedIndex() - 1);
    } else if (p.Y >= bottom) {
      // Below the lines, focus goes to the last line of the page and then one further. For
      // example, with TopIndex 10 and FPageSize 5, it goes to 14 and then 15.
      if (!bands && TopIndex() + FPageSize != FocusedIndex() + 1) SetFocusedIndex(TopIndex() + FPageSize - 1);
      SetFocusedIndex(FocusedIndex() + 1);
    }
    // Only the band under the cursor is considered.
    return;
  }
}

// --- sizing ------------------------------------------------------------------------

void TCustomqvInspector::StartSizing(TqvInspectorState SizingState, int X, int Y) {
  FState = SizingState;
  // A negative band index is clamped to the first band.
  FSizingBand = std::max(FHitInfo.BandIndex, 0);
  if (SizingState == imsRowSizing) {
    FSizingNode = FHitInfo.Node;
    // For row sizing, the start height, the press Y and the line top are kept; MoveSizing and
    // EndSizing measure the new height from that top.
    FSizingStart = GetNodeHeight(FSizingNode);
    FSizingPos = Y;
    FSizingLineTop = LineTop(FSizingNode);
  } else {
    // FSizingStart keeps the original divider or band width for CancelSizing to restore.
    FSizingStart = SizingState == imsDividerSizing ? FDividerPos : FBandWidth;
    FSizingPos = X;
  }
  // Pending paints are flushed before the first NOTXOR line, so a later repaint cannot wipe it and
  // leave the next draw showing a stray line.
  Update();
  DrawSizingLine();
}

int TCustomqvInspector::LineTop(TqvInspectorNode* Node) {
  TRect lineRect;
  return FindLineRect(BuildViewInfo(), Node, lineRect) ? lineRect.Top : 0;
}

void TCustomqvInspector::MoveSizing(int X, int Y) {
  // The offset is the left edge of the band being sized, counted from the leftmost shown band. For
  // example, FSizingBand 2, FLeftBand 1 and FBandWidth 200 give 200.
  const int offset = (FSizingBand - FLeftBand) * FBandWidth;
  if (FState == imsDividerSizing) {
    const int x = offset + ClampDivider(X - offset);
    if (x == FSizingPos) return;
    DrawSizingLine();
    FSizingPos = x;
    DrawSizingLine();
    if (IsDynamicSizing()) SetDividerPos(x - offset);
  } else if (FState == imsBandSizing) {
    // The band width keeps at least FMinBandWidth and the edge never passes the client width.
    const int x = std::min(offset + std::max(X - offset, FMinBandWidth), ClientWidth());
    if (x == FSizingPos) return;
    FSizingPos = x;
    // Every shown band up to the sized one shares the new width. For example, dragging the second
    // band's edge to X 500 gives 250 each.
    SetBandWidth(x / (FSizingBand - FLeftBand + 1));
  } else if (FState == imsRowSizing) {
    // The lowest allowed Y is the bottom pixel of a line of minimal height.
    const int minimal = FSizingLineTop + MinimalNodeHeight(FSizingNode) - 1;
    const int y = std::min(std::max(Y, minimal), ClientHeight() - 1);
    if (y == FSizingPos) return;
    DrawSizingLine();
    FSizingPos = y;
    DrawSizingLine();
  }
}

void TCustomqvInspector::EndSizing() {
  const int offset = (FSizingBand - FLeftBand) * FBandWidth;
  // The line is erased while FState still names the sizing kind, because DrawSizingLine chooses
  // the line by state.
  DrawSizingLine();
  const TqvInspectorState state = FState;
  FState = imsNone;
  if (state == imsDividerSizing) {
    SetDividerPos(FSizingPos - offset);
  } else if (state == imsBandSizing) {
    SetBandWidth(FSizingPos / (FSizingBand - FLeftBand + 1));
  } else if (state == imsRowSizing && FSizingNode) {
    const int bottom = std::min(FSizingPos, ClientHeight() - 1);
    // The height counts both end rows and keeps the minimum. For example, a line top of 40 and a
    // position of 59 give 20.
    SetNodeHeight(FSizingNode, std::max(bottom - FSizingLineTop + 1, MinimalNodeHeight(FSizingNode)));
  }
}

void TCustomqvInspector::CancelSizing() {
  HideRowHint();
  if (!IsSizing()) return;
  const TqvInspectorState state = FState;
  // The line is erased before the state is reset, for the same reason as in EndSizing.
  DrawSizingLine();
  FState = imsNone;
  Screen->SetCursor(Cursor());
  // Only band sizing and dynamic sizing changed values during the drag, so only those are restored
  // from FSizingStart.
  if (IsDynamicSizing() || state == imsBandSizing) {
    if (state == imsBandSizing)
      SetBandWidth(FSizingStart);
    else if (state == imsDividerSizing)
      SetDividerPos(FSizingStart);
    Repaint();
  }
}

// Drawn twice in NOTXOR, the line is gone: sizing draws it, moves, draws again.
void TCustomqvInspector::DrawSizingLine() {
  // Band sizing and dynamic sizing resize live, so they draw no line.
  if (!HandleAllocated() || FState == imsBandSizing || IsDynamicSizing()) return;
  if (FState != imsDividerSizing && FState != imsRowSizing) return;
  const HDC dc = GetDC(Handle());
  const int formerRop = SetROP2(dc, R2_NOTXORPEN);
  const HGDIOBJ formerPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  if (FState == imsDividerSizing) {
    MoveToEx(dc, FSizingPos, 0, nullptr);
    LineTo(dc, FSizingPos, ClientHeight());
  } else {
    const TqvInspectorViewInfo info = BuildViewInfo();
    // The band is the one being sized, counted from the left shown band, clamped at zero and
    // wrapped into the band list.
    const TqvInspectorBand& band = info.Bands[size_t(std::max(FSizingBand - FLeftBand, 0)) % info.Bands.size()];
    MoveToEx(dc, band.LineArea.Left, FSizingPos, nullptr);
    LineTo(dc, band.LineArea.Right, FSizingPos);
  }
  SelectObject(dc, formerPen);
  SetROP2(dc, formerRop);
  ReleaseDC(Handle(), dc);
}

void TCustomqvInspector::WMSetCursor(TMessage& Message) {
  // Outside the client area the cursor is left to the base handler.
  if (LOWORD(uintptr_t(Message.LParam)) != HTCLIENT) {
    TCustomqvContainer::WMSetCursor(Message);
    return;
  }
  TCursor cursor = crDefault;
  if (FState == imsNone) {
    // WM_SETCURSOR carries no position, so the point kept at the last WM_NCHITTEST is used.
    const TqvInspectorHitInfo hit = GetHitInfo(ScreenToClient(FLastNCHitPoint));
    if ((hit.Kind == ihDivider && FOptions.Contains(ioColumnSizing)) ||
        (hit.Kind == ihBandEdge && FOptions.Contains(ioBandSizing)))
      cursor = crHSplit;
    else if (hit.Kind == ihRowBottom)
      cursor = crVSplit;
  } else if (FState == imsDividerSizing || FState == imsBandSizing) {
    cursor = crHSplit;
  } else if (FState == imsRowSizing) {
    cursor = crVSplit;
  }
  if (cursor == crDefault) {
    TCustomqvContainer::WMSetCursor(Message);
    return;
  }
  ::SetCursor(Screen->Cursors(cursor));
  // A result of 1 tells Windows that the cursor has been set.
  Message.Result = 1;
}

// --- keys --------------------------------------------------------------------------

bool TCustomqvInspector::NavigationKeyCannotMove(WORD Key, TShiftState Shift) {
  const bool first = FocusedIndex() <= 0;
  const bool last = FocusedIndex() >= VisibleCount() - 1;
  if (Key == VK_TAB) {
    // With ioTabThrough Tab always acts: it leaves the inspector at either end.
    if (FOptions.Contains(ioTabThrough) || CanMoveCell(!Shift.Contains(ssShift))) return false;
    // Shift+Tab is blocked on the first line and Tab on the last.
    return Shift.Contains(ssShift) ? first : last;
  }
  if (Key == VK_UP || Key == VK_PRIOR) return first;
  if (Key == VK_DOWN || Key == VK_NEXT) return last;
  // Enter and all other keys never count as blocked.
  return false;
}

namespace {

bool IsNavigationKey(WORD Key) {
  return Key == VK_TAB || Key == VK_RETURN || Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
}

}  // namespace

void TCustomqvInspector::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomqvContainer::KeyDown(Key, Shift);
  if (CancelDragOnEscape(Key)) return;
  if (IsSizing()) {
    if (Key == VK_ESCAPE) CancelSizing();
    return;
  }
  if (FRoots.empty()) return;
  const bool editing = FOptions.Contains(ioEditing) && IsNavigationKey(Key);
  if (editing) {
    // At an end of the list the key is swallowed, but a modified value is still posted and
    // reloaded.
    if (NavigationKeyCannotMove(Key, Shift)) {
      if (FEditor && FEditor->Modified()) {
        PostEditor();
        RefreshEditor();
      }
      return;
    }
    // The value is posted before focus moves, so it goes to the node it was typed for.
    PostEditor();
  }
  switch (Key) {
    case VK_TAB:
      // Alt+Tab is left alone.
      if (!Shift.Contains(ssAlt)) MoveFocus(!Shift.Contains(ssShift));
      break;
    case VK_RETURN:
      if (FOptions.Contains(ioEnterThrough)) MoveFocus(true);
      break;
    case VK_ESCAPE:
      // Escape drops the typing by reloading the editor from the data.
      RefreshEditor();
      if (FEditor) FEditor->CaretToEnd();
      break;
    case VK_PRIOR: SetFocusedIndex(Shift.Contains(ssCtrl) ? 0 : FocusedIndex() - FPageSize); break;
    case VK_NEXT: SetFocusedIndex(Shift.Contains(ssCtrl) ? VisibleCount() - 1 : FocusedIndex() + FPageSize); break;
    case VK_UP: SetFocusedIndex(FocusedIndex() - 1); break;
    case VK_DOWN: SetFocusedIndex(FocusedIndex() + 1); break;
    default: break;
  }
  EditorCategoryKeys(Key, Shift);
  // After the move, the editor is reloaded for the newly focused line.
  if (editing) RefreshEditor();
}

void TCustomqvInspector::MoveFocus(bool Forward) {
  if (FocusNextCell(Forward)) return;
  const bool atEnd = Forward ? FocusedIndex() >= VisibleCount() - 1 : FocusedIndex() <= 0;
  if (FOptions.Contains(ioTabThrough) && atEnd) {
    // At an end with ioTabThrough, focus leaves for the next control on the form.
    if (TCustomForm* form = GetParentForm(this)) form->SelectNext(this, Forward, true);
    return;
  }
  SetFocusedIndex(FocusedIndex() + (Forward ? 1 : -1));
}

void TCustomqvInspector::EditorKeyDown(WORD& Key, TShiftState Shift) {
  TCustomqvContainer::EditorKeyDown(Key, Shift);
  EditorCategoryKeys(Key, Shift);
}

void TCustomqvInspector::EditorCategoryKeys(WORD& Key, TShiftState Shift) {
  // A key of 0 has already been handled.
  if (Key == 0 || !FFocusedNode) return;
  FFocusedNode->MakeVisible();
  const bool category = IsCategoryNode(FFocusedNode);
  if (category && Key == VK_LEFT) FFocusedNode->Collapse(false);
  if (category && Key == VK_RIGHT) FFocusedNode->Expand(false);
  // The numeric keypad keys act on a category line, or on any line with Ctrl held.
  if (!category && !Shift.Contains(ssCtrl)) return;
  if (Key == VK_MULTIPLY) FFocusedNode->Expand(true);
  if (Key == VK_ADD) FFocusedNode->Expand(false);
  if (Key == VK_SUBTRACT) FFocusedNode->Collapse(false);
}

// --- messages ----------------------------------------------------------------------

void TCustomqvInspector::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SETFOCUS:
      // Focus that comes back from the inspector's own editor does not reopen it; otherwise the
      // base handler runs first and the editor is shown.
      if (!FEditor || HWND(Message.WParam) != FEditor->Handle()) {
        TCustomqvContainer::WndProc(Message);
        InvalidateNode(FFocusedNode, false);
        UpdateEditor(true, false);
        return;
      }
      break;
    case WM_KILLFOCUS:
      // Focus that moves into the editor is not a loss of focus; any other loss also drops a
      // pending press.
      if (!FEditor || !FEditor->HandleAllocated() || HWND(Message.WParam) != FEditor->Handle()) {
        InvalidateNode(FFocusedNode, false);
        if (FState == imsPressed) FState = imsNone;
      }
      break;
    // The background is never erased; Paint covers the whole client area.
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // The low word of WParam is the scroll request code.
      if (CanScroll()) HandleScroll(Message.Msg == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(Message.WParam));
      return;
    case WM_TIMER:
      if (Message.WParam == InspectorScrollTimer) AutoScroll();
      if (Message.WParam == InspectorHintDelayTimer) UpdateRowHint(false);
      if (Message.WParam == InspectorHintHideTimer) HideRowHint();
      return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // When lines can be dragged, a left press goes to drag handling before the base handler sees
      // it.
      if (!ComponentState().Contains(csDesigning) && !Dragging() && CanDragNodes()) {
        PressLeftToDrag(Message);
        return;
      }
      break;
    case WM_KEYDOWN:
      if (CancelDragOnEscape(WORD(Message.WParam))) return;
      break;
    case WM_DESTROY: HideRowHint(); break;
    case WM_CAPTURECHANGED:
      TCustomqvContainer::WndProc(Message);
      // If capture is lost during a press, the scroll timer stops.
      if (FState == imsPressed) KillTimer(Handle(), InspectorScrollTimer);
      return;
    case WM_CANCELMODE:
    case CM_CANCELMODE: CancelSizing(); break;
    case WM_NCHITTEST:
      TCustomqvContainer::WndProc(Message);
      FLastNCHitPoint = LParamToPoint(Message.LParam);
      return;
    case WM_GETDLGCODE:
      // Arrows are always wanted, Tab only as EditorWantsTab decides, and characters only with
      // ioEditing.
      Message.Result = DLGC_WANTARROWS | (EditorWantsTab() ? UINT(DLGC_WANTTAB) : 0u) |
                       (FOptions.Contains(ioEditing) ? UINT(DLGC_WANTCHARS) : 0u);
      return;
    case CM_MOUSEENTER: {
      TPoint cursor;
      GetCursorPos(&cursor);
      SetHotNode(GetHitInfo(ScreenToClient(cursor)).Node);
      break;
    }
    case CM_MOUSELEAVE:
      SetHotNode(nullptr);
      HideRowHint();
      ForgetRowHint();
      break;
    default: break;
  }
  TCustomqvContainer::WndProc(Message);
}
