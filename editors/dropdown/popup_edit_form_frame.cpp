// The popup edit form's own frame for the simple and system-panel styles:
// the edge round the client area, and the system panel's bar with its
// close button and size grip, on the side of the grip corner.
// Unit qvExEdtr.

#include <algorithm>

#include "editors/dropdown/popup_edit_form.h"
#include "platform/gfx/draw_edge.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_record.h"
#include "platform/win/metrics.h"
#include "platform/win/mouse_tracking.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
bool IsBarMessage(UINT Message) {
  return IsNonClientMouseMessage(Message) || Message == WM_MOUSEMOVE || Message == WM_LBUTTONUP ||
         Message == WM_CAPTURECHANGED || Message == WM_NCMOUSELEAVE || Message == WM_MOUSELEAVE;
}
}  // namespace

int TqvPopupEditForm::ClientEdgeWidth() const { return FClientEdge ? (FFlatBorder ? 3 : 2) : 0; }

TPoint TqvPopupEditForm::ToWindowPoint(TPoint ScreenPoint) {
  TRect window;
  GetWindowRect(Handle(), &window);
  return {ScreenPoint.X - window.Left, ScreenPoint.Y - window.Top};
}

// The bar is as high as a scroll bar with a pixel round it, and never lower
// than the drop-down header's close button needs; a flat border without an
// edge gets a line between the bar and the client area.
void TqvPopupEditForm::WMNCCreate(TMessage& Message) {
  FBarHeight = FExtraLine = 0;
  if (FPopupBorderStyle == pbsSysPanel) {
    FBarHeight = std::max(GetSystemMetrics(SM_CYHSCROLL) + 2, DropDownHeaderHeight() - 1);
    if (FFlatBorder && !FClientEdge) FExtraLine = 1;
    FBarHeight += FExtraLine;
  }
  TCustomForm::Dispatch(Message);
}

// The bar stands against the frame; the edge goes round what is left.
void TqvPopupEditForm::WMNCCalcSize(TMessage& Message) {
  TCustomForm::Dispatch(Message);
  if (!HasOwnFrame()) return;
  TRect& client = RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0];
  if (IsBottomCorner(FGripCorner)) client.Bottom -= FBarHeight;
  else client.Top += FBarHeight;
  int edge = ClientEdgeWidth();
  InflateRect(client, -edge, -edge);
  client.Right = std::max(client.Left, client.Right);
  client.Bottom = std::max(client.Top, client.Bottom);
}

// The frame is as wide at the sides as at the top and bottom.
TRect TqvPopupEditForm::BarRect() {
  if (FPopupBorderStyle != pbsSysPanel || !HandleAllocated()) return {};
  TRect window;
  GetWindowRect(HandleOrNull(), &window);
  int frame = ClientToScreen({0, 0}).X - window.Left - ClientEdgeWidth();
  int width = window.Width(), height = window.Height();
  if (IsBottomCorner(FGripCorner)) return Rect(frame, height - frame - FBarHeight, width - frame, height - frame);
  return Rect(frame, frame, width - frame, frame + FBarHeight);
}

TRect TqvPopupEditForm::BarContent() {
  TRect bar = BarRect();
  if (IsBottomCorner(FGripCorner)) bar.Top += FExtraLine;
  else bar.Bottom -= FExtraLine;
  return bar;
}

TRect TqvPopupEditForm::CloseButtonRect() {
  if (FPopupBorderStyle != pbsSysPanel) return {};
  return ::CloseButtonRect(BarContent(), FGripCorner);
}

TRect TqvPopupEditForm::GripRect() {
  if (FPopupBorderStyle != pbsSysPanel || !FSizeable) return {};
  return SizeGripRect(BarContent(), FGripCorner);
}

// --- the close button -------------------------------------------------------------------

// A mouse message's point in window coordinates: non-client ones carry a
// screen point, and a release queued before the press took the capture
// comes as one.
TPoint TqvPopupEditForm::MessagePoint(const TMessage& Message) {
  TPoint p = LParamToPoint(Message.LParam);
  return ToWindowPoint(IsNonClientMouseMessage(Message.Msg) ? p : ClientToScreen(p));
}

void TqvPopupEditForm::HitTestBar(TMessage& Message, TPoint WindowPoint) {
  if (PtInRect(GripRect(), WindowPoint)) {
    Message.Result = CornerHitTest(FGripCorner);
    return;
  }
  if (!FClosePressed) {
    HWND capture = GetCapture();
    bool free = !capture || capture == HandleOrNull();
    SetCloseButtonState(free && PtInRect(CloseButtonRect(), WindowPoint), false);
  }
  if (FCloseHot) Message.Result = HTBORDER;
}

void TqvPopupEditForm::SetCloseButtonState(bool Hot, bool Pressed) {
  if (Hot == FCloseHot && Pressed == FClosePressed) return;
  bool becameHot = Hot && !FCloseHot;
  FCloseHot = Hot;
  FClosePressed = Pressed;
  if (becameHot) {
    TRACKMOUSEEVENT leave;
    leave.dwFlags = TME_LEAVE | TME_NONCLIENT;
    leave.hwndTrack = HandleOrNull();
    TrackMouseEvent(&leave);
  }
  RedrawBar();
}

// A press on the hot button holds the mouse until the release, which closes
// the form when it comes over the button. Leaving the window while the
// button is held changes nothing: the release ends the press.
bool TqvPopupEditForm::TrackCloseButton(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:  // a second quick press presses it again
      if (!FCloseHot) return false;
      SetCloseButtonState(true, true);
      SetCapture(HandleOrNull());
      return true;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      if (!FClosePressed) return false;
      SetCloseButtonState(PtInRect(CloseButtonRect(), MessagePoint(Message)), true);
      return true;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP: {
      if (!FClosePressed) return false;
      bool close = PtInRect(CloseButtonRect(), MessagePoint(Message));
      ReleaseCapture();
      SetCloseButtonState(false, false);
      if (close) PostMessage(HandleOrNull(), WM_CLOSE, 0, 0);
      return true;
    }
    case WM_CAPTURECHANGED:
      SetCloseButtonState(false, false);
      return false;
    case WM_NCMOUSELEAVE:
    case WM_MOUSELEAVE:
      if (!FClosePressed) SetCloseButtonState(false, false);
      return false;
    default:
      return false;
  }
}

// --- painting ----------------------------------------------------------------------------

void TqvPopupEditForm::RedrawBar() {
  if (!HandleAllocated() || FPopupBorderStyle != pbsSysPanel || !IsWindowVisible(HandleOrNull())) return;
  HDC dc = GetWindowDC(HandleOrNull());
  PaintBar(dc);
  ReleaseDC(HandleOrNull(), dc);
}

void TqvPopupEditForm::WMNCPaint(TMessage& Message) {
  TCustomForm::Dispatch(Message);
  if (!HasOwnFrame()) return;
  HDC dc = GetWindowDC(HandleOrNull());
  if (int edge = ClientEdgeWidth()) {
    TPoint origin = ToWindowPoint(ClientToScreen({0, 0}));
    TRect ring = Bounds(origin.X, origin.Y, ClientWidth(), ClientHeight());
    InflateRect(ring, edge, edge);
    DrawEdge(dc, ring, FFlatBorder ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    if (edge > 2) FrameRect(dc, ring, GetSysColorBrush(COLOR_BTNFACE));
  }
  if (FPopupBorderStyle == pbsSysPanel) PaintBar(dc);
  ReleaseDC(HandleOrNull(), dc);
}

void TqvPopupEditForm::PaintBar(HDC DC) {
  TRect bar = BarRect();
  FillRect(DC, bar, GetSysColorBrush(COLOR_BTNFACE));
  TRect content = BarContent();
  if (FExtraLine) {
    TRect line = bar;
    if (IsBottomCorner(FGripCorner)) line.Bottom = content.Top;
    else line.Top = content.Bottom;
    FillRect(DC, line, GetSysColorBrush(FFlatBorder ? COLOR_WINDOWFRAME : COLOR_BTNFACE));
  }
  if (FSizeable) {
    TRect grip = content;
    PaintSizeGrip(DC, grip, FGripCorner);
  }
  TRect button = content;
  PaintCloseButton(DC, button, FCloseHot, FGripCorner, FClosePressed ? 1 : 0);
}

bool TqvPopupEditForm::DispatchBar(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCREATE: WMNCCreate(Message); return true;
    case WM_NCCALCSIZE: WMNCCalcSize(Message); return true;
    case WM_NCPAINT: WMNCPaint(Message); return true;
  }
  return FPopupBorderStyle == pbsSysPanel && IsBarMessage(Message.Msg) && TrackCloseButton(Message);
}
