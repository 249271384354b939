// The text-edit window's painting: the background (the parent's answer to
// WM_CTLCOLOREDIT for the edit flavour, the background colour for the rich
// flavour), the visible lines clipped to the formatting rectangle, and the
// selection in the highlight colours while the window has the focus or
// ES_NOHIDESEL keeps it.

#include <algorithm>

#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/core/text.h"
#include "platform/gfx/text.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

LRESULT TTextEditWindow::Paint(HDC Given) {
  PAINTSTRUCT paint;
  HDC dc = Given ? Given : BeginPaint(FWindow, &paint);
  TRect client;
  GetClientRect(FWindow, &client);
  PaintBackground(dc, client);
  // A caller's DC gets its state back; the paint's own DC goes away after.
  int saved = Given ? SaveDC(dc) : 0;
  TRect clip;
  bool shows = ClipToFormatRect(dc, clip);
  SelectObject(dc, DrawingFont());
  SetBkMode(dc, TRANSPARENT);
  bool showSelection = SelectionShown() && FModel.SelLength() > 0;
  int last = std::min(FLayout.LineCount(), FFirstLine + VisibleLineCount() + 1);
  if (shows)
    for (int line = FFirstLine; line < last; ++line) PaintLine(dc, line, showSelection, clip);
  if (Given) RestoreDC(dc, saved);
  else EndPaint(FWindow, &paint);
  return 0;
}

// A clip already inside the formatting rectangle (a paint of a changed
// stretch of text) is kept as it is, and its box read once. False when
// nothing of the clip shows.
bool TTextEditWindow::ClipToFormatRect(HDC DC, TRect& Box) {
  int kind = GetClipBox(DC, &Box);
  if (kind != NULLREGION && ContainsWhole(FFormatRect, Box)) return true;
  IntersectClipRect(DC, FFormatRect.Left, FFormatRect.Top, FFormatRect.Right, FFormatRect.Bottom);
  return GetClipBox(DC, &Box) != NULLREGION;
}

void TTextEditWindow::PaintBackground(HDC DC, const TRect& Client) {
  if (FFlavour == TTextEditFlavour::Rich) {
    FillRect(DC, Client, BackgroundBrush());
    FPaintTextColor = FAutoTextColor ? GetSysColor(COLOR_WINDOWTEXT) : FTextColor;
  } else {
    SetTextColor(DC, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(DC, GetSysColor(COLOR_WINDOW));
    HWND parent = GetParent(FWindow);
    LRESULT answer = parent ? SendMessage(parent, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(DC), HandleToLParam(FWindow)) : 0;
    HBRUSH brush = answer ? reinterpret_cast<HBRUSH>(answer) : GetSysColorBrush(COLOR_WINDOW);
    FillRect(DC, Client, brush);
    FPaintTextColor = GetTextColor(DC);
  }
  if (!IsWindowEnabled(FWindow)) FPaintTextColor = GetSysColor(COLOR_GRAYTEXT);
}

// Only the characters under the clip are laid out and drawn. Where the
// line starts is worked out once for its runs.
void TTextEditWindow::PaintLine(HDC DC, int Line, bool ShowSelection, const TRect& Clip) {
  int y = FFormatRect.Top + (Line - FFirstLine) * FLayout.LineHeight();
  if (y >= Clip.Bottom || y + FLayout.LineHeight() <= Clip.Top) return;
  TPoint origin{FFormatRect.Left + LineOffset(Line) - FScrollX, y};
  auto [start, end] = CharsUnder(Line, origin.X, Clip);
  LeaveOutInklessEdges(Line, origin.X, Clip, ShowSelection, start, end);
  if (!ShowSelection) {
    PaintRun(DC, Line, origin, start, end, false);
    return;
  }
  std::size_t selStart = std::clamp(FModel.SelStart(), start, end);
  std::size_t selEnd = std::clamp(FModel.SelEnd(), start, end);
  PaintRun(DC, Line, origin, start, selStart, false);
  PaintRun(DC, Line, origin, selStart, selEnd, true);
  PaintRun(DC, Line, origin, selEnd, end, false);
}

// The characters whose cells the clip crosses, and the one on either side
// when its glyph reaches past its cell into the clip.
std::pair<std::size_t, std::size_t> TTextEditWindow::CharsUnder(int Line, int LineX, const TRect& Clip) const {
  auto [first, last] = FLayout.CharsWithin(Line, Clip.Left - LineX, Clip.Right - LineX);
  const TLayoutLine& line = FLayout.Line(Line);
  if (first > line.Start && LineX + FLayout.XInLine(Line, first) + InkReachAt(first - 1).After > Clip.Left) --first;
  if (last < line.End() && LineX + FLayout.XInLine(Line, last) - InkReachAt(last).Before < Clip.Right) ++last;
  return {first, last};
}

// A plain cell at an edge of the clip that the clip crosses only where its
// glyph has no ink (the caret's column taken in after a selection band)
// draws nothing there and is left out; a selected one is not, as its band
// is filled with it, nor is any when the font draws lines through cells.
void TTextEditWindow::LeaveOutInklessEdges(int Line, int LineX, const TRect& Clip, bool ShowSelection,
                                           std::size_t& First, std::size_t& Last) const {
  if (FUnderline || FMeasurer->LinesThroughCells()) return;
  auto inkless = [&](std::size_t Pos) {
    if (ShowSelection && Pos >= FModel.SelStart() && Pos < FModel.SelEnd()) return false;
    TDCTextMeasurer::TInkReach reach = InkReachAt(Pos);
    int x = LineX + FLayout.XInLine(Line, Pos);
    return reach.InkLeft >= reach.InkRight || x + reach.InkRight <= Clip.Left || x + reach.InkLeft >= Clip.Right;
  };
  if (Last > First && inkless(Last - 1)) --Last;
  if (Last > First && inkless(First)) ++First;
}

// Tabs draw nothing; a password shows its character in every cell.
TDCTextMeasurer::TInkReach TTextEditWindow::InkReachAt(std::size_t Pos) const {
  char32_t shown = FModel.PasswordChar() ? FModel.PasswordChar() : FModel.Buffer().At(Pos);
  if (shown == U'\t') return {};
  return FMeasurer->InkReach(shown);
}

// Tabs are not drawn: each stretch between them starts where the layout
// puts it, from the line's Origin.
void TTextEditWindow::PaintRun(HDC DC, int Line, TPoint Origin, std::size_t Start, std::size_t End, bool Selected) {
  if (Start >= End) return;
  const int lineX = Origin.X, y = Origin.Y;
  if (Selected) {
    TRect band{lineX + FLayout.XInLine(Line, Start), y, lineX + FLayout.XInLine(Line, End), y + FLayout.LineHeight()};
    FillRect(DC, band, GetSysColorBrush(COLOR_HIGHLIGHT));
  }
  SetTextColor(DC, Selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : FPaintTextColor);
  const TTextBuffer& buffer = FModel.Buffer();
  char32_t mask = FModel.PasswordChar();
  for (std::size_t pos = Start; pos < End;) {
    std::size_t stop = pos;
    while (stop < End && (mask || buffer.At(stop) != U'\t')) ++stop;
    std::string text;
    if (mask)
      for (std::size_t i = pos; i < stop; ++i) Utf8Append(text, mask);
    else
      text = buffer.Utf8(pos, stop - pos);
    if (!text.empty()) TextOut(DC, lineX + FLayout.XInLine(Line, pos), y, text);
    pos = stop < End ? stop + 1 : stop;
  }
}

// The rich flavour's own colour gets a brush once, not one every paint.
HBRUSH TTextEditWindow::BackgroundBrush() {
  if (FAutoBackground) return GetSysColorBrush(COLOR_WINDOW);
  if (!FBackgroundBrush) FBackgroundBrush = CreateSolidBrush(FBackground);
  return FBackgroundBrush;
}

HFONT TTextEditWindow::DrawingFont() {
  HFONT font = FFont ? FFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (!FUnderline) return font;
  if (!FUnderlinedFont) {
    LOGFONT log;
    GetObject(font, log);
    log.lfUnderline = 1;
    FUnderlinedFont = CreateFontIndirect(log);
  }
  return FUnderlinedFont;
}
