// DrawCellText: every text cell of the editors and the inspector is painted
// or measured here, through ExtTextOut when one clipped line will do and
// through DrawText when ellipses, prefixes or word breaks are needed.
// Unit qvUtils.

#include "editors/framework/drawing.h"

#include "platform/core/text.h"
#include "platform/gfx/text.h"

namespace {

// Any line-mode value other than vertical centre, bottom or word break falls back to top, so an
// unknown combination of the line bits draws as one top-aligned line.
unsigned LineMode(unsigned Flags) {
  unsigned mode = Flags & ctLineMask;
  return mode == ctVCenter || mode == ctBottom || mode == ctWordBreak ? mode : ctTop;
}

// The font and colours of the call, put back on every return.
class TCellTextState {
public:
  // SaveDC records the DC's font, colours and background mode before they change, so the RestoreDC
  // in the destructor also undoes the SetBkMode of PrepareBkMode, including on the early returns
  // of DrawCellText.
  TCellTextState(HDC DC, HFONT Font, COLORREF BkColor, COLORREF TextColor) : FDC(DC), FSaved(SaveDC(DC)) {
    SelectObject(DC, Font);
    SetBkColor(DC, BkColor);
    SetTextColor(DC, TextColor);
  }
  ~TCellTextState() { RestoreDC(FDC, FSaved); }
  TCellTextState(const TCellTextState&) = delete;
  TCellTextState& operator=(const TCellTextState&) = delete;

private:
  HDC FDC;
  int FSaved;
};

// Transparent text unless the caller keeps its own background mode.
void PrepareBkMode(HDC DC, unsigned Flags) {
  if (!(Flags & ctKeepBkMode)) SetBkMode(DC, TRANSPARENT);
}

// DT_NOCLIP is added only when the text fits, so too-wide text is clipped to the rectangle; in the
// alignment table, an alignment value of 3 draws left-aligned, like 0.
unsigned DrawTextFormat(unsigned Flags, bool TooWide) {
  static const unsigned alignments[] = {DT_LEFT, DT_CENTER, DT_RIGHT, DT_LEFT};
  unsigned format = alignments[Flags & ctAlignMask] | DT_EXPANDTABS;
  if (!TooWide) format |= DT_NOCLIP;
  if (!(Flags & ctPrefix)) format |= DT_NOPREFIX;
  if (Flags & ctEndEllipsis) format |= DT_END_ELLIPSIS;
  if (Flags & ctPathEllipsis) format |= DT_PATH_ELLIPSIS;
  switch (LineMode(Flags)) {
    case ctVCenter: return format | DT_SINGLELINE | DT_VCENTER;
    case ctBottom: return format | DT_SINGLELINE | DT_BOTTOM;
    case ctWordBreak: return format | DT_WORDBREAK;
    default: return format | DT_SINGLELINE;
  }
}

// The text's own rectangle on the ExtTextOut path: as wide as the text
// unless too wide, and placed in its line mode's band.
TRect PlaceSingleLine(const TRect& TextRect, unsigned Flags, TSize Text, bool TooWide) {
  // With TextRect from 10 to 110 and text 40 wide, centring gives Left (10+110-40)/2 = 40 and
  // Right 80, while right alignment gives Left 70. For a band from 0 to 20 and text 14 high,
  // vertical centring gives Top 3 and Bottom 17. Too-wide text keeps TextRect's full width.
  TRect r = TextRect;
  if (!TooWide) {
    switch (Flags & ctAlignMask) {
      case ctCenter: r.Left = (TextRect.Left + TextRect.Right - Text.cx) / 2; break;
      case ctRight: r.Left = TextRect.Right - Text.cx; break;
    }
    r.Right = r.Left + Text.cx;
  }
  switch (LineMode(Flags)) {
    case ctVCenter: r.Top = (TextRect.Top + TextRect.Bottom - Text.cy) / 2; break;
    case ctBottom: r.Top = TextRect.Bottom - Text.cy; break;
  }
  r.Bottom = r.Top + Text.cy;
  return r;
}

TRect WriteWithExtTextOut(HDC DC, std::string_view Text, const TRect& CellRect, const TRect& TextRect,
                          unsigned Flags, HBRUSH Brush, TSize Size, bool TooWide) {
  // When too wide, the cell beyond TextRect's right edge is filled with the brush, unless
  // transparent or measuring. The clip then stops at TextRect.Right, so overflow never reaches
  // that margin.
  TRect clip = CellRect;
  if (TooWide) {
    if (!(Flags & ctTransparent) && !(Flags & ctMeasure))
      FillRect(DC, Rect(TextRect.Right, CellRect.Top, CellRect.Right, CellRect.Bottom), Brush);
    clip.Right = std::min(clip.Right, TextRect.Right);
  }
  TRect placed = PlaceSingleLine(TextRect, Flags, Size, TooWide);
  // Measuring answers the placed rectangle without writing anything.
  if (Flags & ctMeasure) return placed;
  PrepareBkMode(DC, Flags);
  // ETO_OPAQUE fills the clip rectangle with the background colour that TCellTextState selected.
  unsigned options = ETO_CLIPPED | ((Flags & ctTransparent) ? 0u : unsigned(ETO_OPAQUE));
  ExtTextOut(DC, placed.Left, placed.Top, options, &clip, Text);
  return placed;
}

// Answers the text's own rectangle when the caller wants a focus
// rectangle hugging it.
TRect WriteWithDrawText(HDC DC, std::string_view Text, const TRect& CellRect, const TRect& TextRect, unsigned Flags,
                        HBRUSH Brush, int& Height, bool TooWide) {
  // Measuring sizes r with DT_CALCRECT, and Height takes DrawText's returned height; nothing is
  // drawn.
  unsigned format = DrawTextFormat(Flags, TooWide);
  TRect r = TextRect;
  if (Flags & ctMeasure) {
    Height = DrawText(DC, Text, r, format | DT_CALCRECT);
    return r;
  }
  if (!(Flags & ctTransparent)) FillRect(DC, CellRect, Brush);
  PrepareBkMode(DC, Flags);
  DrawText(DC, Text, r, format);
  TRect own = TextRect;
  // The hugging rectangle is measured with DT_CALCRECT. For single-line modes its top is set
  // Height above the measured bottom, Height being the text extent's height passed in.
  if ((Flags & ctFocusRect) && (Flags & ctFocusHugsText)) {
    DrawText(DC, Text, own, format | DT_CALCRECT);
    if (LineMode(Flags) != ctWordBreak) own.Top = own.Bottom - Height;
  }
  return own;
}

void DrawCellFocus(HDC DC, TRect R) {
  // The focus rectangle sits one pixel outside the given rectangle on every side, with fixed black
  // and white colours for DrawFocusRect's dotted pattern.
  InflateRect(R, 1, 1);
  SetBkColor(DC, 0x000000);
  SetTextColor(DC, 0xFFFFFF);
  DrawFocusRect(DC, R);
}

}  // namespace

// A prefix or word break always goes through DrawText and counts as too wide. Otherwise DrawText
// is chosen only when an ellipsis or word-break flag is set and the text is too wide or holds a
// line break. For example, text 120 wide in a 100-wide rectangle with ctEndEllipsis gives {true,
// true}; without it, {true, false}, a clipped ExtTextOut.
TCellTextPath ChooseCellTextPath(unsigned Flags, int TextWidth, int RectWidth, bool HasLineBreak) {
  if ((Flags & ctPrefix) || LineMode(Flags) == ctWordBreak) return {true, true};
  bool tooWide = RectWidth < TextWidth;
  bool asks = Flags & (ctEndEllipsis | ctPathEllipsis | ctWordBreak);
  return {tooWide, (tooWide || HasLineBreak) && asks};
}

int DrawCellText(HDC DC, std::string_view Text, int Length, const TRect& CellRect, const TRect& TextRect,
                 unsigned Flags, HBRUSH Brush, HFONT Font, COLORREF BkColor, COLORREF TextColor, int* Height) {
  // A negative Length is treated as 0, which leaves the text empty.
  std::string_view text = Text.substr(0, Utf8Offset(Text, std::size_t(std::max(Length, 0))));
  TCellTextState state(DC, Font, BkColor, TextColor);
  TSize size;
  GetTextExtentPoint32(DC, text, size);
  int height = size.cy;
  bool measure = Flags & ctMeasure;
  if (measure && Height) {
    *Height = height;
    if (height == 0) return 0;
  }
  // A CR or LF sends flagged text to DrawText even when it fits the width.
  bool lineBreak = text.find_first_of("\r\n") != std::string_view::npos;
  TCellTextPath path = ChooseCellTextPath(Flags, size.cx, TextRect.Width(), lineBreak);
  TRect own = path.ViaDrawText ? WriteWithDrawText(DC, text, CellRect, TextRect, Flags, Brush, height, path.TooWide)
                               : WriteWithExtTextOut(DC, text, CellRect, TextRect, Flags, Brush, size, path.TooWide);
  // The measured height keeps the cell's margins: a cell 20 high with a 16-high text rectangle and
  // 14-high text answers 20-16+14 = 18.
  if (measure) return CellRect.Height() - TextRect.Height() + height;
  if (!(Flags & ctFocusRect)) return 0;
  // Without hugging, the focus frames TextRect; a hugging focus is drawn only when Length is above
  // 0.
  if (!(Flags & ctFocusHugsText))
    DrawCellFocus(DC, TextRect);
  else if (Length > 0)
    DrawCellFocus(DC, own);
  return 0;
}
