// Painting the month grid. Each part is taken out of the clip once drawn,
// and what is left is filled with the window colour at the end, so no
// pixel is painted twice.
// Unit qvGrDate.

#include "editors/dates/calendar.h"
#include "editors/dates/month_list.h"
#include "platform/core/format_settings.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/text.h"

namespace {

// The frame of the day the clock reads.
constexpr COLORREF TodayFrameColor = 0x000080;
// Day numbers and day names stand this far from their cell's right edge.
constexpr int TextRightInset = 3;

// Dates computed once per paint and shared by all 42 cells.
struct TDayColors {
  TDateTime Today, ShownStart, ShownEnd, SelStart, SelFinish;
  bool FlatLook;
};

// Removing R from the clip stops later fills, including Paint's final one, from drawing over it.
void Exclude(HDC DC, const TRect& R) { ExcludeClipRect(DC, R.Left, R.Top, R.Right, R.Bottom); }

void FillLine(HDC DC, TRect Line, int SysColor) { FillRect(DC, Line, GetSysColorBrush(SysColor)); }

TSize TextSize(HDC DC, std::string_view Text) {
  TSize size;
  GetTextExtentPoint32(DC, Text, size);
  return size;
}

// Opaque text in R: right-aligned by the inset, centred vertically.
void RightAlignedText(HDC DC, const TRect& R, std::string_view Text) {
  TSize size = TextSize(DC, Text);
  // ETO_OPAQUE fills all of R with the background colour, so the text call paints the cell too. In
  // a cell 21 pixels wide, a 14-pixel number starts at Right - 3 - 14.
  ExtTextOut(DC, R.Right - TextRightInset - size.cx, R.Top + (R.Height() - size.cy) / 2, ETO_OPAQUE, &R, Text);
}

void CentredText(HDC DC, const TRect& R, std::string_view Text, int Shift = 0) {
  TSize size = TextSize(DC, Text);
  // Shift moves the caption one pixel right and down, so a pressed button looks sunk.
  ExtTextOut(DC, R.Left + (R.Width() - size.cx) / 2 + Shift, R.Top + (R.Height() - size.cy) / 2 + Shift, ETO_OPAQUE,
             &R, Text);
}

void FillTriangle(HDC DC, const TPoint (&Points)[3], COLORREF Color) {
  // A fresh brush and pen are made for each triangle, selected, restored and deleted, so nothing
  // stays selected in the DC.
  HBRUSH brush = CreateSolidBrush(Color);
  HPEN pen = CreatePen(PS_SOLID, 1, Color);
  HGDIOBJ oldBrush = SelectObject(DC, brush), oldPen = SelectObject(DC, pen);
  Polygon(DC, Points, 3);
  SelectObject(DC, oldBrush);
  SelectObject(DC, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void PaintDay(HDC DC, TDateTime Day, TRect Cell, const TDayColors& Colors) {
  // A day is selected when it lies from SelStart through SelFinish inclusive. An empty SelStart
  // means no day is selected.
  bool selected = !IsNullDate(Colors.SelStart) && Day >= Colors.SelStart && Day <= Colors.SelFinish;
  // Days of the months before and after the shown one get grey text.
  bool outside = Day < Colors.ShownStart || Day > Colors.ShownEnd;
  if (Day == Colors.Today) {
    HBRUSH frame = CreateSolidBrush(TodayFrameColor);
    FrameRect(DC, Cell, frame);
    DeleteObject(frame);
    // After the one-pixel frame, the cell shrinks so that the opaque text fill stays inside the
    // frame.
    InflateRect(Cell, -1, -1);
  }
  // A selected day is drawn on the highlight colour, or on the button face in the flat look.
  SetBkColor(DC, GetSysColor(!selected ? COLOR_WINDOW : Colors.FlatLook ? COLOR_BTNFACE : COLOR_HIGHLIGHT));
  SetTextColor(DC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : outside ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  int year, month, day;
  DecodeDate(Day, year, month, day);
  RightAlignedText(DC, Cell, std::to_string(day));
}

// A raised button: dark outer bottom and right, light inner top and left.
void PaintButtonFrame(HDC DC, const TRect& R) {
  FillLine(DC, Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom), COLOR_BTNTEXT);
  FillLine(DC, Rect(R.Right - 1, R.Top, R.Right, R.Bottom - 1), COLOR_BTNTEXT);
  FillLine(DC, Rect(R.Left, R.Top, R.Right - 1, R.Top + 1), COLOR_BTNFACE);
  FillLine(DC, Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1), COLOR_BTNFACE);
  FillLine(DC, Rect(R.Left + 1, R.Bottom - 2, R.Right - 1, R.Bottom - 1), COLOR_BTNSHADOW);
  FillLine(DC, Rect(R.Right - 2, R.Top + 1, R.Right - 1, R.Bottom - 2), COLOR_BTNSHADOW);
  FillLine(DC, Rect(R.Left + 1, R.Top + 1, R.Right - 2, R.Top + 2), COLOR_BTNHIGHLIGHT);
  FillLine(DC, Rect(R.Left + 1, R.Top + 2, R.Left + 2, R.Bottom - 2), COLOR_BTNHIGHLIGHT);
  FillLine(DC, Rect(R.Right - 2, R.Top + 1, R.Right - 1, R.Top + 2), COLOR_BTNFACE);
}

void PaintButton(HDC DC, const TRect& R, const std::string& Caption, bool Pressed) {
  // A pressed button uses the system's pushed frame, and a raised one the hand-drawn frame. The
  // caption fill is inset two pixels so the frame stays.
  if (Pressed) DrawFrameControl(DC, R, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  else PaintButtonFrame(DC, R);
  TRect face = R;
  InflateRect(face, -2, -2);
  SetBkColor(DC, GetSysColor(COLOR_BTNFACE));
  SetTextColor(DC, GetSysColor(COLOR_BTNTEXT));
  CentredText(DC, face, Caption, Pressed ? 1 : 0);
  Exclude(DC, R);
}

}  // namespace

void TqvGridDatePopup::Paint() {
  HDC dc = DrawingHandle();
  // Each part excludes itself after drawing. The final fill therefore covers only what is left,
  // such as the side margins.
  PaintHeader(dc);
  PaintDayNames(dc);
  PaintDays(dc);
  if (ShowsButtons()) PaintButtonRow(dc);
  FillRect(dc, GetClientRect(), GetSysColorBrush(COLOR_WINDOW));
}

void TqvGridDatePopup::PaintHeader(HDC DC) {
  TRect header = HeaderRect();
  // After the raised edge, the header shrinks by one pixel so the caption fill leaves the edge
  // alone.
  DrawEdge(DC, header, BDR_RAISEDINNER, BF_RECT);
  InflateRect(header, -1, -1);
  // The or with 1 makes the triangle size odd, so it has a middle row: a header of 17 or 18 gives
  // 9.
  int size = (FHeaderHeight / 2) | 1;
  int middle = (header.Top + header.Bottom) / 2;
  COLORREF arrow = GetSysColor(COLOR_BTNTEXT);
  // The left triangle's upright side stands at leftEdge and its point faces left; the right
  // triangle mirrors it at rightEdge.
  int leftEdge = header.Left + FSideMargin - 2, rightEdge = header.Right - FSideMargin + 1;
  // The arrow areas are filled with the button face before their triangles are drawn on top.
  for (const TRect& r : {LeftArrowRect(), RightArrowRect()}) FillRect(DC, r, GetSysColorBrush(COLOR_BTNFACE));
  FillTriangle(DC, {{leftEdge, middle - size / 2}, {leftEdge, middle + size / 2}, {leftEdge - size / 2, middle}}, arrow);
  FillTriangle(DC, {{rightEdge, middle - size / 2}, {rightEdge, middle + size / 2}, {rightEdge + size / 2, middle}},
               arrow);
  Exclude(DC, LeftArrowRect());
  Exclude(DC, RightArrowRect());
  SetBkColor(DC, GetSysColor(COLOR_BTNFACE));
  SetTextColor(DC, GetSysColor(COLOR_BTNTEXT));
  // The opaque caption fills the header's inside around the text; the arrows are excluded by now,
  // so they stay.
  CentredText(DC, header, MonthCaption(ShownDate()));
  // The whole header, edge included, leaves the clip.
  Exclude(DC, HeaderRect());
}

// Each column's name is the first letter of the locale's short day name.
void TqvGridDatePopup::PaintDayNames(HDC DC) {
  int top = CalendarTop(), width = ClientWidth();
  TRect row = Rect(0, top, width, top + FDayNameHeight);
  // The day-name row is filled first, then a shadow line is drawn across its last pixel from
  // margin to margin.
  FillRect(DC, row, GetSysColorBrush(COLOR_WINDOW));
  FillLine(DC, Rect(FSideMargin, row.Bottom - 1, width - FSideMargin, row.Bottom), COLOR_BTNSHADOW);
  SetBkColor(DC, GetSysColor(COLOR_WINDOW));
  SetTextColor(DC, GetSysColor(COLOR_WINDOWTEXT));
  int firstDay = FormatSettings().FirstDayOfWeek;
  for (int column = 0; column < 7; ++column) {
    // Column c shows day name (FirstDayOfWeek + c) % 7, so with FirstDayOfWeek 1 the first column
    // shows name 1.
    const std::string& name = FormatSettings().ShortDayNames[size_t((firstDay + column) % 7)];
    int left = FSideMargin + column * FColWidth;
    // The text rectangle stops one pixel short of the row's bottom so that the opaque text keeps
    // the line.
    RightAlignedText(DC, Rect(left, top, left + FColWidth, row.Bottom - 1), Utf8Copy(name, 0, 1));
  }
  Exclude(DC, row);
}

void TqvGridDatePopup::PaintDays(HDC DC) {
  TDayColors colors{Date(), ShownDate(), GetShownMonthEnd(), GetSelStart(), GetSelFinish(), FlatLook()};
  TDateTime first = GetFirstDate();
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < 7; ++column) PaintDay(DC, first + row * 7 + column, CellRect(row, column), colors);
  // Only the days rectangle is excluded; the margins beside it are left for Paint's final fill.
  Exclude(DC, DaysRect());
}

void TqvGridDatePopup::PaintButtonRow(HDC DC) {
  int top = ButtonRowTop(), width = ClientWidth();
  // The one-pixel separator at the button row's top.
  TRect line = Rect(FSideMargin, top, width - FSideMargin, top + 1);
  FillLine(DC, line, COLOR_BTNSHADOW);
  Exclude(DC, line);
  if (FShowToday)
    PaintButton(DC, TodayButtonRect(), LoadStr(SqvCalendarToday), FPressed == TButton::Today && FPressedUnderMouse);
  if (FShowClear)
    PaintButton(DC, ClearButtonRect(), LoadStr(SqvCalendarClear), FPressed == TButton::Clear && FPressedUnderMouse);
}
