// How the submenu window paints: its frame (non-client and client), the side
// strip, each line with its separator and shading, the expand button and
// the scroll triangles.
// Unit qvBar.
#include <algorithm>

#include "bars/items/button_control.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/items/caption_text.h"
#include "bars/menus/menu_line_pictures.h"
#include "bars/menus/submenu_window.h"
#include "bars/items/sub_item_control.h"
#include "bars/window_helpers.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/win/message_codes.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"

namespace {
void DrawLine(HDC DC, TPoint From, TPoint To, COLORREF Color) {
  // Each call makes its own pen and puts the former object back before deleting the pen. LineTo
  // leaves out the end point.
  HPEN pen = CreatePen(PS_SOLID, 1, Color);
  HGDIOBJ former = SelectObject(DC, pen);
  MoveToEx(DC, From.X, From.Y, nullptr);
  LineTo(DC, To.X, To.Y);
  SelectObject(DC, former);
  DeleteObject(pen);
}

COLORREF SysColor(int Index) { return GetSysColor(Index); }
}  // namespace

// --- the non-client frame ----------------------------------------------------------

void TqvBarSubMenuControl::NonClientSize(TMessage& Message) {
  TRect& rect = RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0];
  rect.Left += FrameWidth;
  // The detach strip sits in the non-client area above the client, so it is painted by
  // PaintNonClient and not by Paint.
  rect.Top += FrameWidth + DetachStripHeight();
  // The max calls keep the client rectangle from turning inside out in a window smaller than its
  // frame.
  rect.Right = std::max(rect.Left, rect.Right - FrameWidth);
  rect.Bottom = std::max(rect.Top, rect.Bottom - FrameWidth);
  Message.Result = 0;
}

void TqvBarSubMenuControl::PaintNonClient() {
  if (!HandleAllocated()) return;
  // The window DC is used, so coordinates count from the window's corner and include the frame.
  HDC dc = GetWindowDC(Handle());
  TRect window{0, 0, Width(), Height()};
  if (IsFlat())
    PaintNonClientFlat(dc, window);
  else
    PaintNonClientRaised(dc, window);
  ReleaseDC(Handle(), dc);
}

void TqvBarSubMenuControl::PaintNonClientFlat(HDC DC, const TRect& Window) {
  FrameRect(DC, Window, BarManager()->FlatBrush(TqvBarManager::fbFrame));
  FillJoint(DC);
  if (!HasDetachStrip()) return;
  TRect strip = DetachStripWindowRect();
  FillRect(DC, strip, GetSysColorBrush(COLOR_WINDOW));
  // The grip sits 1 pixel in from each side and 1 pixel below the strip's top.
  InflateRect(strip, -1, 0);
  strip.Top += 1;
  PaintDetachStrip(DC, strip);
}

void TqvBarSubMenuControl::PaintNonClientRaised(HDC DC, const TRect& Window) {
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  FillRect(DC, TRect{0, 0, 1, Window.Bottom}, face);
  FillRect(DC, TRect{0, 0, Window.Right, 1}, face);
  TRect edge = Window;
  DrawEdge(DC, edge, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
  if (!HasDetachStrip()) return;
  TRect strip = DetachStripWindowRect();
  TRect inner = strip;
  // The strip's edge runs 2 pixels down with no bottom side, to meet the client edge that
  // PaintFrame lifts by 2 under a detach strip.
  inner.Bottom += 2;
  DrawEdge(DC, inner, BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_RIGHT);
  TRect frame{strip.Left + 1, strip.Top + 1, strip.Right - 1, strip.Bottom + 2};
  FrameRect(DC, frame, face);
  InflateRect(frame, -1, -1);
  frame.Bottom = strip.Bottom;
  PaintDetachStrip(DC, frame);
}

// The grip: 33 pixels wide, every other row dotted.
void TqvBarSubMenuControl::PaintDetachStrip(HDC DC, const TRect& Strip) {
  if (IsFlat()) {
    if (FStripHot) {
      FrameWithHighlight(DC, Strip);
      TRect inner = Strip;
      InflateRect(inner, -1, -1);
      FillRect(DC, inner, Brush(bkSelected));
    } else {
      FillRect(DC, Strip, BarManager()->FlatBrush(TqvBarManager::fbBackground));
    }
    // The grip is centred; for example, a strip from 0 to 100 puts it at 33 to 66.
    int left = (Strip.Left + Strip.Right - 33) / 2;
    HBRUSH dots = GetSysColorBrush(FStripHot ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    // Rows start 1 pixel below the top and stop 1 pixel above the bottom.
    for (int y = Strip.Top + 1; y < Strip.Bottom - 1; y += 2) FillRect(DC, TRect{left, y, left + 33, y + 1}, dots);
    return;
  }
  FillRect(DC, Strip, GetSysColorBrush(FStripHot ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

void TqvBarSubMenuControl::FrameWithHighlight(HDC DC, const TRect& R) {
  FrameRect(DC, R, GetSysColorBrush(COLOR_HIGHLIGHT));
}

// --- the client area -------------------------------------------------------------

void TqvBarSubMenuControl::Paint() {
  // Nothing is painted while the opening animation runs or the menu is closing.
  if (FAnimate || FClosing || !ItemLinks()) return;
  HDC dc = Canvas()->Handle();
  PaintFrame(dc);
  TWeakRef self(this);
  PaintLines(dc);
  // Painting the lines may free or close the menu, so it stops here when that happens.
  if (!self || FClosing) return;
  if (MarkExists()) PaintExpandButton(dc);
  PaintSideStrip();
}

void TqvBarSubMenuControl::PaintFrame(HDC DC) {
  TRect client = ClientRect();
  if (IsFlat()) {
    FrameRect(DC, client, GetSysColorBrush(COLOR_WINDOW));
    FillRect(DC, TRect{0, 1, 1, client.Bottom - 1}, BarManager()->FlatBrush(TqvBarManager::fbBackground));
    return;
  }
  TRect edge = client;
  // The raised edge is lifted by 2 under a detach strip so that it joins the strip's open-bottom
  // edge.
  if (HasDetachStrip()) edge.Top -= 2;
  DrawEdge(DC, edge, BDR_RAISEDINNER, BF_RECT);
  InflateRect(client, -1, -1);
  FrameRect(DC, client, Brush(bkBackground));
}

void TqvBarSubMenuControl::PaintSideStrip() {
  int width = SideStripWidth();
  if (width <= 0) return;
  int inset = IsFlat() ? 1 : 2;
  TRect strip{inset, inset, inset + width, ClientRect().Bottom - inset};
  // At design time the strip shows a gradient in place of the owner's painting.
  if (BarManager() && BarManager()->IsDesigning()) {
    FillGradient(Canvas(), strip, 0, 0, 0, 0, 0, 255);
    return;
  }
  if (FSubItemControl && FSubItemControl->SubItem())
    FSubItemControl->SubItem()->DoPaintBar(Canvas(), strip);
  else if (OnPaintBar.Assigned())
    OnPaintBar(this, Canvas(), strip);
}

// Lines from the top index; the scroll triangles are drawn first and kept
// out of the clipping region so the lines leave them intact.
void TqvBarSubMenuControl::PaintLines(HDC DC) {
  // Rects are laid out first, because the loop below relies on FLastDrawnIndex and on each line's
  // rectangle.
  CalcItemRects();
  TqvMenuPaintLooks looks;
  // The scroll triangles cut clip rectangles, so every exit restores the saved DC state.
  int saved = SaveDC(DC);
  if (TopScrollIndex() >= 0) PaintScrollTriangle(DC, true);
  if (BottomScrollIndex() >= 0) PaintScrollTriangle(DC, false);
  TqvBarItemLinks* links = ItemLinks();
  int bottom = 0;
  // A line may run its owner's drawing handler, which may close the menu.
  TWeakRef self(this);
  for (int i = FTopIndex; i <= FLastDrawnIndex; ++i) {
    TqvBarItemLink* link = links->ShownItems(i);
    TqvBarItemControl* control = link->Control();
    if (!control) continue;
    // A scroll area was painted with its triangle.
    bool scrollArea = i == TopScrollIndex() || i == BottomScrollIndex();
    TWeakRef<TqvBarItemLink> painted(link);
    if (!scrollArea) PaintLine(DC, control, i, &looks);
    if (!self || FClosing) {
      RestoreDC(DC, saved);
      return;
    }
    // A freed line leaves the layout stale: the window paints again whole.
    if (!painted) {
      RestoreDC(DC, saved);
      InvalidateRect(Handle(), nullptr, false);
      return;
    }
    bottom = std::max(bottom, int(link->ItemRect().Bottom));
  }
  RestoreDC(DC, saved);
  TRect client = ClientRect();
  int inset = IsFlat() ? 1 : 2;
  int below = MarkExists() ? ExpandButtonRect().Top : client.Bottom - inset;
  // If no line was painted, the fill starts at the inset.
  if (bottom == 0) bottom = inset;
  // The space between the last line and the expand button, or the client's inner bottom, gets the
  // menu's ground.
  TRect rest{SideStripWidth() + inset, bottom, client.Right - inset, below};
  if (!IsRectEmpty(rest)) FillRect(DC, rest, Brush(bkBackground));
}

// A triangle in button text on the area's ground: base 2(t - 2) wide at
// height c, apex t - 2 away, t a third of the line height. The ground goes
// first, or the corners of the box kept out of the clip would stay unpainted.
void TqvBarSubMenuControl::PaintScrollTriangle(HDC DC, bool Up) {
  TRect line = Up ? TopScrollRect() : BottomScrollRect();
  FillRect(DC, line, Brush(bkBackground));
  int h = ItemHeight(), t = h / 3;
  int x0 = (ClientRect().Width() - SideStripWidth()) / 2 + SideStripWidth();
  int c;
  if (Up) {
    // Worked example: h = 18 gives t = 6, so c = Top + 6 + 4 and the apex lies 4 higher, with the
    // base running from x0 - 4 to x0 + 4.
    c = line.Top + (h - t + 1) / 2 + t - 2;
  } else {
    // With the same h = 18, c = Bottom - 11 and the apex lies at Bottom - 7.
    c = line.Bottom - (h - t + 1) / 2 - t + 1;
  }
  int apex = Up ? c - (t - 2) : c + (t - 2);
  TPoint points[3] = {{x0 - (t - 2), c}, {x0 + (t - 2), c}, {x0, apex}};
  COLORREF text = SysColor(COLOR_BTNTEXT);
  HPEN pen = CreatePen(PS_SOLID, 1, text);
  HBRUSH brush = CreateSolidBrush(text);
  HGDIOBJ formerPen = SelectObject(DC, pen), formerBrush = SelectObject(DC, brush);
  Polygon(DC, points, 3);
  SelectObject(DC, formerPen);
  SelectObject(DC, formerBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  int top = std::min(c, apex) - 1, bottom = std::max(c, apex) + 2;
  // The box kept out of the clip reaches 1 pixel past the triangle on the left and top, and 2
  // pixels on the right and bottom.
  ExcludeClipRect(DC, x0 - (t - 2) - 1, top, x0 + (t - 2) + 2, bottom);
}

// The active part hot or plain, then two downward chevrons of s rows each.
void TqvBarSubMenuControl::PaintExpandButton(HDC DC) {
  TRect button = ExpandButtonRect();
  TRect active = ExpandButtonActiveRect();
  // The part of the button line above the active part gets the plain ground.
  FillRect(DC, TRect{button.Left, button.Top, button.Right, active.Top}, Brush(bkBackground));
  bool flat = IsFlat();
  if (flat) {
    // In the flat style, a 1-pixel frame column runs left of the button.
    FillRect(DC, TRect{button.Left - 1, button.Top, button.Left, button.Bottom}, BarManager()->FlatBrush(TqvBarManager::fbFrame));
  }
  // State 1 is the hot state that SetMarkState gives while the pointer is on the active part.
  if (MarkState() == 1) {
    if (flat) {
      FrameWithHighlight(DC, active);
      TRect inner = active;
      InflateRect(inner, -1, -1);
      FillRect(DC, inner, Brush(bkSelected));
    } else {
      TRect edge = active;
      FillRect(DC, edge, FRarelyUsedBrush ? FRarelyUsedBrush : Brush(bkBackground));
      DrawEdge(DC, edge, BDR_RAISEDINNER, BF_RECT);
    }
  } else {
    FillRect(DC, active, Brush(bkBackground));
  }
  int s = ChevronSize();
  if (s <= 0) return;
  int x = (active.Left + active.Right - s - 1) / 2;
  int y = active.Top + (active.Height() - 2 * s) / 2;
  COLORREF text = SysColor(COLOR_BTNTEXT);
  for (int row = 0; row < s; ++row) {
    // The second half of the rows moves down by s / 2. For example, s = 4 puts rows at y, y + 1, y
    // + 4 and y + 5, forming two chevrons two rows thick.
    int rowY = y + row + (row >= s / 2 ? s / 2 : 0);
    DrawLine(DC, {x, rowY}, {x + s / 2, rowY + s / 2}, text);
    // Each row is a V from x down to x + s / 2 and back up to x + s + 1, one row higher.
    DrawLine(DC, {x + s / 2, rowY + s / 2}, {x + s + 1, rowY - 1}, text);
  }
}

// --- one line ----------------------------------------------------------------------

HBRUSH TqvBarSubMenuControl::LineBackground(const TqvBarItemControl* Control) const { return ItemBackground(Control); }

// A hidden window is painted whole when it shows.
void TqvBarSubMenuControl::RepaintItem(TqvBarItemControl* Control) {
  if (FClosing || !Control || !Control->ItemLink() || !HandleAllocated() || FAnimate || !IsWindowVisible(Handle()))
    return;
  // It paints straight into the window's canvas and passes no looks.
  PaintLine(Canvas()->Handle(), Control, Control->ItemLink()->ShownIndex(), nullptr);
}

// Into DC, which is the window's while it paints or repaints a line, and an
// image's while the opening animation's picture is drawn.
void TqvBarSubMenuControl::PaintLine(HDC DC, TqvBarItemControl* Control, int ShownIndex, TqvMenuPaintLooks* Looks) {
  TRect line = Control->ItemLink()->ItemRect();
  // A line the layout did not place has an empty rectangle and is not painted.
  if (IsRectEmpty(line)) return;
  HBRUSH background = LineBackground(Control);
  if (ShownIndex >= 0 && SeparatedAbove(ShownIndex)) PaintSeparator(DC, Control, line, background);
  if (!IsFlat()) {
    // Band lines and rarely used shading are drawn only in the raised style.
    if (IsBandStart(Control)) PaintBandLine(DC, Control, line);
    if (IsRarelyUsed(Control)) PaintRarelyUsedGaps(DC, Control, line);
  }
  bool inside = Control->DrawsInsideMenuLine();
  // Buttons drawn inside the menu line may come from the manager's line pictures; when one is
  // painted, only the customizing frame is added.
  if (inside && PaintFromPicture(Control, DC, line, background, Looks)) {
    DrawCustomizingFrame(DC, Control);
    return;
  }
  // A line's drawing handler may free the menu or the line.
  TWeakRef self(this);
  TWeakRef drawn(Control);
  if (inside) {
    Control->Draw(DC, line, dkSubMenu);
  } else {
    int saved = SaveDC(DC);
    // Controls drawing outside the menu line are clipped to their own rectangle.
    IntersectClipRect(DC, line.Left, line.Top, line.Right, line.Bottom);
    Control->Draw(DC, line, dkSubMenu);
    if (!self) return;
    RestoreDC(DC, saved);
  }
  if (self && drawn) DrawCustomizingFrame(DC, Control);
}

bool TqvBarSubMenuControl::PaintFromPicture(TqvBarItemControl* Control, HDC DC, const TRect& Line, HBRUSH Ground,
                                            TqvMenuPaintLooks* Looks) {
  auto* button = dynamic_cast<TqvBarButtonControl*>(Control);
  // Only button controls can use a stored picture.
  return button && BarManager() && BarManager()->MenuLinePictures().Paint(button, DC, Line, Ground, Looks);
}

void TqvBarSubMenuControl::PaintSeparator(HDC DC, TqvBarItemControl* Control, const TRect& Line, HBRUSH Background) {
  TRect gap{Line.Left, Line.Top - BeginGroupSize(), Line.Right, Line.Top};
  // Under a band start the gap moves up 1 pixel, leaving room for the band line.
  if (IsBandStart(Control) && !IsFlat()) OffsetRect(gap, 0, -1);
  int indent = BarManager()->SeparatorIndent();
  if (IsFlat()) {
    // The flat gap keeps the left column, one line height plus a pixel wide, in the manager's
    // background.
    int column = Line.Height() + 1;
    FillRect(DC, TRect{gap.Left, gap.Top, gap.Left + column, gap.Bottom}, BarManager()->FlatBrush(TqvBarManager::fbBackground));
    FillRect(DC, TRect{gap.Left + column, gap.Top, gap.Right, gap.Bottom}, Background);
    // For a gap of 5 above Top, the shadow line falls at Top - 3.
    int y = (gap.Top + gap.Bottom) / 2;
    FillRect(DC, TRect{gap.Left + column + indent, y, gap.Right, y + 1}, GetSysColorBrush(COLOR_BTNSHADOW));
    return;
  }
  FillRect(DC, gap, Background);
  // The raised separator is an etched line, set in by the manager's indent at each side and placed
  // 4 pixels below the gap's top.
  TRect etched{gap.Left + indent, gap.Top + 4, gap.Right - indent, gap.Bottom - 4};
  DrawEdge(DC, etched, EDGE_ETCHED, BF_TOP);
}

// A 1-pixel line above a band: highlight above normal links, shadow above
// rarely used ones.
void TqvBarSubMenuControl::PaintBandLine(HDC DC, TqvBarItemControl* Control, const TRect& Line) {
  // A band line starting a rarely used band is shadow-coloured; the others are highlight.
  int colour = IsRarelyUsed(Control) ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
  FillRect(DC, TRect{Line.Left, Line.Top - 1, Line.Right, Line.Top}, GetSysColorBrush(colour));
}

// The gaps beside a rarely used line, and above the first or below the
// last line of the menu, share its shading.
void TqvBarSubMenuControl::PaintRarelyUsedGaps(HDC DC, TqvBarItemControl* Control, const TRect& Line) {
  HBRUSH brush = FRarelyUsedBrush;
  if (!brush) return;
  // The rarely used shading covers 1 pixel left of the line and 2 pixels right of it.
  FillRect(DC, TRect{Line.Left - 1, Line.Top, Line.Left, Line.Bottom}, brush);
  FillRect(DC, TRect{Line.Right, Line.Top, Line.Right + 2, Line.Bottom}, brush);
  int index = Control->ItemLink()->ShownIndex();
  TRect client = ClientRect();
  // With no detach strip, the first drawn line's shading runs up to the client's top, and a
  // highlight pixel is set at the corner.
  if (index == FTopIndex && !HasDetachStrip()) {
    FillRect(DC, TRect{Line.Left - 1, client.Top + 1, Line.Right + 2, Line.Top}, brush);
    SetPixelV(DC, Line.Right + 1, client.Top + 1, SysColor(COLOR_BTNHIGHLIGHT));
  }
  // With no expand button, the last drawn line's shading runs down to the client's bottom.
  if (index == FLastDrawnIndex && !MarkExists()) {
    FillRect(DC, TRect{Line.Left - 1, Line.Bottom, Line.Right + 2, client.Bottom - 1}, brush);
    if (SideStripWidth() == 0) SetPixelV(DC, Line.Left - 1, client.Bottom - 2, SysColor(COLOR_BTNHIGHLIGHT));
  }
}
