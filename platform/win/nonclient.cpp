/*
 * Lays out the default non-client area of a window from its styles and uses that one layout for
 * hit testing and painting. NonClientLayout works inward from the window rectangle: frame, then
 * caption with close button, then client edge, then scroll bars, and what is left is the client.
 * WindowNonClientLayout fits that layout to the client rectangle the window actually holds.
 * DefaultHitTest and DefaultPaintNonClient both start from WindowNonClientLayout, so the areas
 * they test match the areas they draw. A window framed by the window manager, or a maximised MDI
 * child, gets no frame or caption of its own.
 */
#include "platform/win/nonclient.h"

#include "platform/gfx/draw_edge.h"
#include "platform/gfx/text.h"
#include "platform/win/coordinates.h"
#include "platform/win/mdi_activation.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window_system.h"

namespace {
// The first matching style wins: a thick frame outranks a dialog frame, which outranks a plain
// border, and none of them gives 0.
int FrameWidth(const TWindowRecord& Rec) {
  if (Rec.Style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((Rec.Style & WS_DLGFRAME) || (Rec.ExStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (Rec.Style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

int EdgeWidth(const TWindowRecord& Rec) {
  if (Rec.ExStyle & WS_EX_CLIENTEDGE) return GetSystemMetrics(SM_CXEDGE);
  if (Rec.ExStyle & WS_EX_STATICEDGE) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// Places the scroll bars inside Box (the area within the client edge) and
// shrinks Box to the client area.
void PlaceScrollBars(TNonClientLayout& L, const TWindowRecord& Rec, TRect& Box) {
  int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  int barHeight = GetSystemMetrics(SM_CYHSCROLL);
  // A bar is left out when the box is narrower than it, so a bar never sticks out past the box.
  bool vert = (Rec.Style & WS_VSCROLL) && Box.Width() >= barWidth;
  bool horz = (Rec.Style & WS_HSCROLL) && Box.Height() >= barHeight;
  if (vert) {
    // The vertical bar stops above the horizontal one, and that corner goes to SizeBox.
    L.VertBar = {Box.Right - barWidth, Box.Top, Box.Right, Box.Bottom - (horz ? barHeight : 0)};
    Box.Right -= barWidth;
  }
  if (horz) {
    L.HorzBar = {Box.Left, Box.Bottom - barHeight, Box.Right, Box.Bottom};
    Box.Bottom -= barHeight;
  }
  // The corner exists only when both bars are shown; it takes the vertical bar's width and the
  // horizontal bar's height.
  if (vert && horz) L.SizeBox = {L.VertBar.Left, L.HorzBar.Top, L.VertBar.Right, L.HorzBar.Bottom};
}
}  // namespace

namespace {
bool FramedByWindowManager(const TWindowRecord& Rec) {
  return Rec.IsTopLevel() && WindowSystem().Backend().FramesNativeWindow(Rec.Handle);
}

// A maximised document fills its client without caption and frame.
bool DrawsOwnFrame(const TWindowRecord& Rec) { return !FramedByWindowManager(Rec) && !IsMaximizedMdiChild(Rec); }
}  // namespace

TNonClientLayout NonClientLayout(const TWindowRecord& Rec, TSize WindowSize) {
  TNonClientLayout L;
  L.Window = {0, 0, WindowSize.cx, WindowSize.cy};
  bool ownFrame = DrawsOwnFrame(Rec);
  // When the window manager draws the frame, the layout has no frame and no caption, and the
  // client edge starts at the window's edge.
  L.Frame = ownFrame ? FrameWidth(Rec) : 0;
  L.ThickFrame = ownFrame && (Rec.Style & WS_THICKFRAME);
  TRect box = L.Window;
  InflateRect(box, -L.Frame, -L.Frame);
  // WS_CAPTION is two bits and both must be set, so WS_BORDER alone gives no caption.
  if (ownFrame && (Rec.Style & WS_CAPTION) == WS_CAPTION) {
    // The caption is one pixel shorter than the metric, and the line below it is left for
    // PaintCaption's separator. Example: with SM_CYCAPTION 19, the caption is 18 high, the close
    // button is 14 square and inset 2 from the top and right, and the box starts 19 below the
    // frame.
    int height = GetSystemMetrics((Rec.ExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION) - 1;
    L.Caption = {box.Left, box.Top, box.Right, box.Top + height};
    box.Top += height + 1;
    if (Rec.Style & WS_SYSMENU) {
      int button = height - 4;
      L.CloseButton = Bounds(L.Caption.Right - button - 2, L.Caption.Top + 2, button, button);
    }
  }
  L.EdgeBox = box;
  L.Edge = EdgeWidth(Rec);
  InflateRect(box, -L.Edge, -L.Edge);
  PlaceScrollBars(L, Rec, box);
  // Wide frames, edges or bars can push the far sides past the near ones. Clamping leaves an empty
  // client instead of an inverted one.
  box.Right = std::max(box.Left, box.Right);
  box.Bottom = std::max(box.Top, box.Bottom);
  L.Client = box;
  return L;
}

TNonClientLayout WindowNonClientLayout(const TWindowRecord& Rec) {
  TNonClientLayout L = NonClientLayout(Rec, {Rec.WindowRect.Width(), Rec.WindowRect.Height()});
  // When the stored client equals the default one, the default layout stands as it is.
  if (EqualRect(Rec.ClientRect, L.Client)) return L;
  // Otherwise the window chose its own client in WM_NCCALCSIZE. The box is first widened by the
  // bars' room, so PlaceScrollBars carves the bars out again right beside that client.
  TRect box = Rec.ClientRect;
  if (!IsRectEmpty(L.VertBar)) box.Right += L.VertBar.Width();
  if (!IsRectEmpty(L.HorzBar)) box.Bottom += L.HorzBar.Height();
  L.VertBar = L.HorzBar = L.SizeBox = TRect{};
  PlaceScrollBars(L, Rec, box);
  L.Client = Rec.ClientRect;
  return L;
}

namespace {
int FrameHitCode(const TNonClientLayout& L, TPoint P) {
  int grab = GetSystemMetrics(SM_CYCAPTION);
  // The left/right/top/bottom flags mark the frame strip itself. The near flags reach a caption
  // height in from each side, so a frame point that close to a corner sizes diagonally. Example:
  // with frame 4 and caption 19, the point (2, 15) is on the left strip and near the top, so it
  // answers HTTOPLEFT.
  bool left = P.X < L.Frame, right = P.X >= L.Window.Right - L.Frame;
  bool top = P.Y < L.Frame, bottom = P.Y >= L.Window.Bottom - L.Frame;
  bool nearLeft = P.X < grab, nearRight = P.X >= L.Window.Right - grab;
  bool nearTop = P.Y < grab, nearBottom = P.Y >= L.Window.Bottom - grab;
  if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
  if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
  if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
  if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  // This is only reached for a point in the frame ring, so a point on none of the other three
  // strips is on the bottom.
  return HTBOTTOM;
}
}  // namespace

int DefaultHitTest(HWND Window, TPoint ScreenPoint) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return HTNOWHERE;
  TNonClientLayout L = WindowNonClientLayout(*rec);
  TPoint p = ScreenToWindowPoint(Window, ScreenPoint);
  if (!PtInRect(L.Window, p)) return HTNOWHERE;
  if (PtInRect(L.Client, p)) return HTCLIENT;
  if (PtInRect(L.VertBar, p)) return HTVSCROLL;
  if (PtInRect(L.HorzBar, p)) return HTHSCROLL;
  // The corner between the two scroll bars answers nothing.
  if (PtInRect(L.SizeBox, p)) return HTNOWHERE;
  if (PtInRect(L.CloseButton, p)) return HTCLOSE;
  if (PtInRect(L.Caption, p)) return HTCAPTION;
  TRect inner = L.Window;
  InflateRect(inner, -L.Frame, -L.Frame);
  // Only a thick frame sizes. A thin frame answers HTBORDER, and so does any other leftover
  // non-client point, such as space that a window's own WM_NCCALCSIZE left outside its client.
  if (!PtInRect(inner, p)) return L.ThickFrame ? FrameHitCode(L, p) : HTBORDER;
  return HTBORDER;
}

namespace {
void Fill(HDC DC, const TRect& R, int SysColor) { FillRect(DC, R, GetSysColorBrush(SysColor)); }

void PaintFrame(HDC DC, const TWindowRecord& Rec, const TNonClientLayout& L) {
  if (L.Frame == 0) return;
  // A one-pixel frame is a plain line. A wider frame fills the ring with the button face colour
  // and draws a raised edge around the outside.
  if (L.Frame == 1) {
    FrameRect(DC, L.Window, GetSysColorBrush(COLOR_WINDOWFRAME));
    return;
  }
  TRect inner = L.Window;
  InflateRect(inner, -L.Frame, -L.Frame);
  TRegion ring(L.Window);
  ring.Subtract(inner);
  for (const TRect& r : ring.Rects()) Fill(DC, r, COLOR_BTNFACE);
  TRect outer = L.Window;
  DrawEdge(DC, outer, EDGE_RAISED, BF_RECT);
}

void PaintCaption(HDC DC, const TWindowRecord& Rec, const TNonClientLayout& L) {
  if (IsRectEmpty(L.Caption)) return;
  Fill(DC, L.Caption, Rec.CaptionActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  // Fills the one-pixel separator that NonClientLayout left below the caption.
  Fill(DC, {L.Caption.Left, L.Caption.Bottom, L.Caption.Right, L.Caption.Bottom + 1}, COLOR_BTNFACE);
  TRect text = L.Caption;
  text.Left += 4;
  // The text stops 2 pixels short of the close button, so the ellipsis does not run under it.
  text.Right = IsRectEmpty(L.CloseButton) ? text.Right : L.CloseButton.Left - 2;
  SetBkMode(DC, TRANSPARENT);
  SetTextColor(DC, GetSysColor(Rec.CaptionActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawText(DC, Rec.Text, text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (IsRectEmpty(L.CloseButton)) return;
  TRect button = L.CloseButton;
  DrawEdge(DC, button, BDR_RAISEDOUTER, BF_RECT | BF_SOFT | BF_MIDDLE);
  // Draws the cross as two diagonals, one pixel per step, 3 pixels in from each side. For a
  // 14-pixel button, i runs from 3 to 10.
  for (int i = 3; i < button.Width() - 3; ++i) {
    SetPixel(DC, button.Left + i, button.Top + i, GetSysColor(COLOR_BTNTEXT));
    SetPixel(DC, button.Right - 1 - i, button.Top + i, GetSysColor(COLOR_BTNTEXT));
  }
}

void PaintClientEdge(HDC DC, const TNonClientLayout& L) {
  if (L.Edge == 0) return;
  TRect r = L.EdgeBox;
  // A one-pixel edge (a static edge) is a single sunken line; a wider one gets the full sunken
  // edge.
  DrawEdge(DC, r, L.Edge == 1 ? BDR_SUNKENOUTER : EDGE_SUNKEN, BF_RECT);
}
}  // namespace

void DefaultPaintNonClient(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return;
  TNonClientLayout L = WindowNonClientLayout(*rec);
  HDC dc = GetWindowDC(Window);
  // The frame is painted first, then the caption and client edge inside it, and the scroll bars
  // and corner box last.
  PaintFrame(dc, *rec, L);
  PaintCaption(dc, *rec, L);
  PaintClientEdge(dc, L);
  PaintWindowScrollBars(Window, dc, L);
  if (!IsRectEmpty(L.SizeBox)) Fill(dc, L.SizeBox, COLOR_BTNFACE);
  // Shown with the client's paint that usually follows.
  ReleasePaintDC(Window, dc);
}
