// The text-edit window's view: font, formatting rectangle, layout,
// scrolling, scroll bars, caret (showing insert or overwrite mode) and
// focus.

#include <algorithm>

#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/win/caret.h"
#include "platform/win/message_codes.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
constexpr int SelectionBarWidth = 8;
}  // namespace

void TTextEditWindow::SetFont(HFONT Font, bool Redraw) {
  FFont = Font;
  FMeasurer.reset();
  if (FUnderlinedFont) DeleteObject(FUnderlinedFont);
  FUnderlinedFont = nullptr;
  FMeasurer = std::make_unique<TDCTextMeasurer>(DrawingFont());
  FLayout.SetMeasurer(*FMeasurer);
  Relayout();
  if (FFocused) SetFocus();
  if (Redraw) this->Redraw();
}

// The selection bar takes 8 pixels at the left of the client area.
void TTextEditWindow::ResetFormatRect() {
  TRect client;
  GetClientRect(FWindow, &client);
  int bar = HasStyle(ES_SELECTIONBAR) ? SelectionBarWidth : 0;
  FFormatRect = {client.Left + bar + FLeftMargin, client.Top, client.Right - FRightMargin, client.Bottom};
  Relayout();
}

LRESULT TTextEditWindow::SetRect(LPARAM LParam, bool Redraw) {
  const auto* rect = RecordOf<EM_SETRECT>(LParam);
  if (!rect) {
    ResetFormatRect();
  } else {
    FFormatRect = *rect;
    Relayout();
  }
  ScrollToCaret();
  if (Redraw) this->Redraw();
  return 0;
}

LRESULT TTextEditWindow::GetRect(LPARAM LParam) const {
  if (auto* rect = RecordOf<EM_GETRECT>(LParam)) *rect = FFormatRect;
  return 0;
}

LRESULT TTextEditWindow::SetMargins(WPARAM Which, LPARAM Margins) {
  auto margin = [this](WORD Value) { return Value == EC_USEFONTINFO ? FMeasurer->AverageCharWidth() / 2 : int(Value); };
  if (Which & EC_LEFTMARGIN) FLeftMargin = margin(LOWORD(uintptr_t(Margins)));
  if (Which & EC_RIGHTMARGIN) FRightMargin = margin(HIWORD(uintptr_t(Margins)));
  ResetFormatRect();
  Redraw();
  return 0;
}

// A new client size brings the formatting rectangle back to the client area.
LRESULT TTextEditWindow::Size(WPARAM WParam, LPARAM LParam) {
  DefWindowProc(FWindow, WM_SIZE, WParam, LParam);
  ResetFormatRect();
  ScrollToCaret();
  return 0;
}

LRESULT TTextEditWindow::SetRedraw(WPARAM WParam, LPARAM LParam) {
  DefWindowProc(FWindow, WM_SETREDRAW, WParam, LParam);
  if (WParam) {
    UpdateScrollBars();
    Redraw();
  }
  return 0;
}

// The scroll positions never reach past the text, so a wider window shows
// text that fits from its start.
void TTextEditWindow::Relayout() {
  FLayout.SetOptions(LayoutOptions());
  FLayout.Rebuild();
  FFirstLine = std::clamp(FFirstLine, 0, std::max(0, FLayout.LineCount() - VisibleLineCount()));
  FScrollX = std::clamp(FScrollX, 0, std::max(0, FLayout.MaxLineWidth() + 1 - FFormatRect.Width()));
}

TLayoutOptions TTextEditWindow::LayoutOptions() const {
  TLayoutOptions options;
  options.WordWrap = WrapsWords();
  options.WrapWidth = FFormatRect.Width();
  options.PasswordChar = FModel.PasswordChar();
  return options;
}

// Multi-line text without ES_AUTOHSCROLL wraps; the edit flavour also
// scrolls instead when it has a horizontal scroll bar.
bool TTextEditWindow::WrapsWords() const {
  if (!Multiline() || HasStyle(ES_AUTOHSCROLL)) return false;
  return FFlavour == TTextEditFlavour::Rich || !(FScrollBars & WS_HSCROLL);
}

int TTextEditWindow::VisibleLineCount() const {
  return std::max(1, FFormatRect.Height() / std::max(1, FLayout.LineHeight()));
}

void TTextEditWindow::ScrollToCaret() {
  ScrollCaretIntoView();
  Redraw();
  PlaceCaret();
}

// Brings the caret into view (a horizontal jump shows a quarter of the
// width beyond it) and updates the bars.
void TTextEditWindow::ScrollCaretIntoView() {
  int line = FLayout.LineFromChar(FModel.Caret());
  int visible = VisibleLineCount();
  if (line < FFirstLine) FFirstLine = line;
  if (line >= FFirstLine + visible) FFirstLine = line - visible + 1;
  if (!Multiline()) FFirstLine = 0;
  if (WrapsWords()) FScrollX = 0;
  else {
    int x = LineOffset(line) + FLayout.XInLine(line, FModel.Caret());
    int width = std::max(1, FFormatRect.Width());
    if (x < FScrollX) FScrollX = std::max(0, x - width / 4);
    if (x >= FScrollX + width) FScrollX = x - width * 3 / 4;
  }
  UpdateScrollBars();
}

// A selection that moved without scrolling repaints only the bands of the
// old and the new selection; the caret moves.
void TTextEditWindow::SelectionMoved(std::size_t OldAnchor, std::size_t OldCaret) {
  int firstLine = FFirstLine;
  int scrollX = FScrollX;
  ScrollCaretIntoView();
  if (FFirstLine != firstLine || FScrollX != scrollX) {
    Redraw();
  } else if (SelectionShown()) {
    InvalidateSelectionChange(std::min(OldAnchor, OldCaret), std::max(OldAnchor, OldCaret));
  }
  PlaceCaret();
}

// A change that scrolls nothing, in a single line that starts where it
// did, leaves every pixel before its first character as it was: only the
// rest of the line and the selection's old and new bands are repainted.
void TTextEditWindow::TextChangeShown(std::size_t OldAnchor, std::size_t OldCaret) {
  ScrollCaretIntoView();
  if (!ChangeKeepsLayoutBeforeIt()) {
    Redraw();
  } else {
    InvalidateLineFrom(FChangedFrom);
    if (SelectionShown()) InvalidateSelectionChange(std::min(OldAnchor, OldCaret), std::max(OldAnchor, OldCaret));
  }
  PlaceCaret();
}

bool TTextEditWindow::ChangeKeepsLayoutBeforeIt() const {
  return !Multiline() && FFirstLine == FFirstLineBeforeChange && FScrollX == FScrollXBeforeChange &&
         LineOffset(0) == FLineOffsetBeforeChange;
}

// The text is drawn inside the formatting rectangle alone: from the
// character before Pos, which the glyph replaced may have reached, to the end
// of the change when the rest of the line kept its place, else to the end
// of the longer of the old and the new line, with room for the last glyph
// to reach past its cell, over the line's height.
void TTextEditWindow::InvalidateLineFrom(std::size_t Pos) {
  std::size_t from = std::min(Pos > 0 ? Pos - 1 : 0, FLayout.Line(0).End());
  int lineX = FFormatRect.Left + LineOffset(0) - FScrollX;
  int x = lineX + FLayout.XInLine(0, from);
  int changed = ChangeKeepsTheRestInPlace() ? FLayout.XInLine(0, FChangedTo)
                                            : std::max(FLineWidthBeforeChange, FLayout.Line(0).Width);
  int end = lineX + changed + FMeasurer->MaxCharWidth();
  TRect band{from > 0 ? std::max(x, FFormatRect.Left) : FFormatRect.Left, FFormatRect.Top,
             std::min(end, FFormatRect.Right), std::min(FFormatRect.Bottom, FFormatRect.Top + FLayout.LineHeight())};
  if (!IsRectEmpty(band)) InvalidateRect(FWindow, &band, true);
}

// One change that left the line as wide as it was, with no tab after it
// (whose advance follows its place), left every character after it where
// it was: the characters after a change are those that followed it before.
bool TTextEditWindow::ChangeKeepsTheRestInPlace() const {
  const TLayoutLine& line = FLayout.Line(0);
  if (FChangeCount != FNotifiedChangeCount + 1 || line.Width != FLineWidthBeforeChange) return false;
  if (FModel.PasswordChar()) return true;
  const std::u32string& chars = FModel.Buffer().Chars();
  return std::find(chars.begin() + std::ptrdiff_t(std::min(FChangedTo, line.End())),
                   chars.begin() + std::ptrdiff_t(line.End()), U'\t') == chars.begin() + std::ptrdiff_t(line.End());
}

bool TTextEditWindow::SelectionShown() const { return FFocused || HasStyle(ES_NOHIDESEL); }

// The old selection's bands and the new one's; two selections that overlap
// or meet are asked for as one range, which covers the same bands.
void TTextEditWindow::InvalidateSelectionChange(std::size_t OldStart, std::size_t OldEnd) {
  std::size_t start = FModel.SelStart(), end = FModel.SelEnd();
  if (OldStart < OldEnd && start < end && OldStart <= end && start <= OldEnd) {
    InvalidateSelection(std::min(OldStart, start), std::max(OldEnd, end));
    return;
  }
  InvalidateSelection(OldStart, OldEnd);
  InvalidateSelection(start, end);
}

// The band each line of the range shows highlighted, as PaintRun fills it;
// a caret standing at the band's end is taken in, so that the paint covers
// it all and draws it on its own pixels.
void TTextEditWindow::InvalidateSelection(std::size_t Start, std::size_t End) {
  if (Start >= End) return;
  int last = FLayout.LineFromChar(End);
  for (int line = FLayout.LineFromChar(Start); line <= last; ++line) {
    const TLayoutLine& extent = FLayout.Line(line);
    std::size_t from = std::clamp(Start, extent.Start, extent.End());
    std::size_t to = std::clamp(End, extent.Start, extent.End());
    if (from >= to) continue;
    int lineX = FFormatRect.Left + LineOffset(line) - FScrollX;
    int y = FFormatRect.Top + (line - FFirstLine) * FLayout.LineHeight();
    TRect band{lineX + FLayout.XInLine(line, from), y, lineX + FLayout.XInLine(line, to), y + FLayout.LineHeight()};
    if (to == FModel.Caret()) band.Right += FCaretWidth;
    InvalidateRect(FWindow, &band, true);
  }
}

void TTextEditWindow::ScrollLines(int Lines) {
  long long first = std::clamp<long long>(static_cast<long long>(FFirstLine) + Lines, 0,
                                          std::max(0, FLayout.LineCount() - VisibleLineCount()));
  if (first == FFirstLine) return;
  FFirstLine = int(first);
  UpdateScrollBars();
  PlaceCaret();
  Redraw();
}

void TTextEditWindow::ScrollHorizontally(int Pixels) {
  int limit = std::max(0, FLayout.MaxLineWidth() - FFormatRect.Width() + 1);
  int x = int(std::clamp<long long>(static_cast<long long>(FScrollX) + Pixels, 0, limit));
  if (x == FScrollX || WrapsWords()) return;
  FScrollX = x;
  UpdateScrollBars();
  PlaceCaret();
  Redraw();
}

LRESULT TTextEditWindow::LineScroll(WPARAM Chars, LPARAM Lines) {
  if (!Multiline()) return 0;
  ScrollLines(SignedParam(uintptr_t(Lines)));
  ScrollHorizontally(SignedParam(Chars) * FMeasurer->AverageCharWidth());
  return 1;
}

// The text as the scroll bars see it: lines down, pixels across.
TScrollAxis TTextEditWindow::LineAxis() const {
  return {FLayout.LineCount(), VisibleLineCount(), 1, VisibleLineCount(), FFirstLine};
}

TScrollAxis TTextEditWindow::PixelAxis() const {
  int width = FFormatRect.Width();
  return {FLayout.MaxLineWidth() + 1, width, std::max(1, FMeasurer->AverageCharWidth()), width, FScrollX};
}

// EM_SCROLL takes the line and page codes only.
LRESULT TTextEditWindow::Scroll(WPARAM Code) {
  if (!Multiline() || Code > SB_PAGEDOWN) return 0;
  int before = FFirstLine;
  ScrollLines(LineAxis().Target(int(Code), FWindow, SB_VERT).value_or(before) - before);
  return MAKELRESULT(FFirstLine - before, 1);
}

LRESULT TTextEditWindow::VScroll(WPARAM Code) {
  if (std::optional<int> line = LineAxis().Target(LOWORD(Code), FWindow, SB_VERT)) ScrollLines(*line - FFirstLine);
  return 0;
}

LRESULT TTextEditWindow::HScroll(WPARAM Code) {
  if (std::optional<int> x = PixelAxis().Target(LOWORD(Code), FWindow, SB_HORZ)) ScrollHorizontally(*x - FScrollX);
  return 0;
}

LRESULT TTextEditWindow::MouseWheel(WPARAM WParam) {
  if (Multiline()) ScrollLines(-GET_WHEEL_DELTA_WPARAM(WParam) * 3 / WHEEL_DELTA);
  return 0;
}

// A bar that appears or goes changes the client size, which sends WM_SIZE
// and lays the text out again; the bars follow until the size holds.
void TTextEditWindow::UpdateScrollBars() {
  if (FUpdatingBars || !FScrollBars) return;
  FUpdatingBars = true;
  UINT keep = HasStyle(ES_DISABLENOSCROLL) ? UINT(SIF_DISABLENOSCROLL) : 0u;
  for (int round = 0; round < 3 && IsWindow(FWindow); ++round) {
    TRect before;
    GetClientRect(FWindow, &before);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | keep;
    if (FScrollBars & WS_VSCROLL) {
      info.nMax = FLayout.LineCount() - 1;
      info.nPage = UINT(VisibleLineCount());
      info.nPos = FFirstLine;
      SetScrollInfo(FWindow, SB_VERT, &info, true);
    }
    if (FScrollBars & WS_HSCROLL) {
      info.nMax = FLayout.MaxLineWidth();
      info.nPage = UINT(std::max(0, FFormatRect.Width()));
      info.nPos = FScrollX;
      SetScrollInfo(FWindow, SB_HORZ, &info, true);
    }
    TRect after;
    GetClientRect(FWindow, &after);
    if (after == before) break;
  }
  FUpdatingBars = false;
}

// The caret takes a new shape when the character it covers changes width.
void TTextEditWindow::PlaceCaret() {
  if (GetCaretOwner() != FWindow) return;
  int width = CaretWidth();
  if (width != FCaretWidth) {
    MakeCaret(width);
    ShowCaret(FWindow);
    FCaretWidth = width;
  }
  TPoint point = ClientPointOf(FModel.Caret());
  SetCaretPos(point.X, point.Y);
}

// A line in insert mode; in overwrite mode a block over the character the
// next one typed replaces (as wide as an average character at a break or
// the end).
int TTextEditWindow::CaretWidth() const {
  if (!FModel.Overwrite()) return 1;
  std::size_t caret = FModel.Caret();
  if (caret >= FModel.Length() || FModel.Buffer().BreakLengthAt(caret) > 0)
    return std::max(1, FMeasurer->AverageCharWidth());
  int line = FLayout.LineFromChar(caret);
  return std::max(1, FLayout.Advance(caret, FLayout.XInLine(line, caret)));
}

// The paint fills the whole client, so it redraws the pixels under the
// caret wherever it paints.
void TTextEditWindow::MakeCaret(int Width) {
  CreateCaret(FWindow, Width, FLayout.LineHeight());
  SetCaretPaintedOver(true);
}

void TTextEditWindow::ToggleOverwrite() {
  FModel.SetOverwrite(!FModel.Overwrite());
  PlaceCaret();
}

void TTextEditWindow::SetFocus() {
  bool gained = !FFocused;
  FFocused = true;
  FCaretWidth = CaretWidth();
  MakeCaret(FCaretWidth);
  PlaceCaret();
  ShowCaret(FWindow);
  Redraw();
  if (gained) Notify(EN_SETFOCUS);
}

void TTextEditWindow::KillFocus() {
  FFocused = false;
  FSelecting = false;
  if (GetCaretOwner() == FWindow) DestroyCaret();
  Redraw();
  Notify(EN_KILLFOCUS);
}

void TTextEditWindow::Redraw() { InvalidateRect(FWindow, nullptr, true); }
