// The bar window's frame: its size for each docking style, where a point
// falls on it, the caption that drags and (double-clicked) docks the bar,
// and a floating window's close button. The window answers its own parts
// as client area, so its mouse handler decides and sees points outside the
// client rectangle; it remembers what the point was in LastHitTest.
// Unit qvBar.
#include <algorithm>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/docking/bar_dock_control.h"
#include "bars/docking/bar_drag.h"
#include "bars/windows/button_press.h"
#include "bars/docking/dock_control.h"
#include "bars/manager/manager.h"
#include "bars/windows/mouse_tracking.h"
#include "platform/controls/form.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
constexpr int CloseNormal = 0;
constexpr int CloseHot = 1;
constexpr int ClosePressed = 2;

int EdgeHit(TqvFloatingPart Part) {
  switch (Part) {
    case TqvFloatingPart::LeftEdge: return HTLEFT;
    case TqvFloatingPart::TopEdge: return HTTOP;
    case TqvFloatingPart::RightEdge: return HTRIGHT;
    default: return HTBOTTOM;
  }
}
}  // namespace

TqvBarCaptionLayout TqvBarControl::CaptionLayout() const {
  return FloatingCaptionLayout({Width(), Height()}, IsFlat(), Bar()->CanUserHide(), MarkExists());
}

void TqvBarControl::CalcFrame(TMessage& Message) {
  TRect& rect = RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0];
  FSizeGripShown = IsDockedBar() && Bar()->ShowsSizeGrip();
  TqvFrameInsets insets = Bar()->FrameInsets(FDockingStyle);
  rect.Left += insets.Left;
  rect.Top += insets.Top;
  rect.Right = std::max(rect.Left, rect.Right - insets.Right);
  rect.Bottom = std::max(rect.Top, rect.Bottom - insets.Bottom);
  Message.Result = 0;
}

// In the client area a press on nothing that can be selected or clicked
// drags the bar (while customizing, any link is the user's to take), as
// does the mark's place outside the enhanced and flat looks; the caption
// buttons are pressed, not dragged.
int TqvBarControl::ClientHitArea(TPoint Point) const {
  TqvBarManager* manager = BarManager();
  bool markTakesPress = manager && manager->Style() != bmsStandard && MarkExists();
  if (IsDockedBar() && markTakesPress && PtInRect(GetMarkRect(), Point)) return HTCLIENT;
  if (CaptionButtonAt(Point) >= 0) return HTCLIENT;
  return TakeableControlAt(Point) ? HTCLIENT : HTCAPTION;
}

TRect TqvBarControl::ClientInWindow() const {
  TRect window;
  GetWindowRect(HandleOrNull(), &window);
  TPoint origin = ClientToScreen(TPoint{0, 0});
  return Bounds(origin.X - window.Left, origin.Y - window.Top, ClientWidth(), ClientHeight());
}

int TqvBarControl::HitTest(TPoint ScreenPoint) {
  TRect window;
  GetWindowRect(HandleOrNull(), &window);
  TPoint client = ScreenToClient(ScreenPoint);
  TPoint inWindow{ScreenPoint.X - window.Left, ScreenPoint.Y - window.Top};
  if (IsDockedBar()) {
    if (!PtInRect(window, ScreenPoint)) return FLastHitTest = HTNOWHERE;
    if (PtInRect(SizeGripRect(), inWindow)) return FLastHitTest = HTBOTTOMRIGHT;
    FLastHitTest = PtInRect(ClientRect(), client) ? ClientHitArea(client) : HTCAPTION;
    return HTCLIENT;
  }
  TqvBarCaptionLayout layout = CaptionLayout();
  TqvFloatingPart part = FloatingPartAt(layout, {window.Width(), window.Height()}, ClientInWindow(), inWindow);
  switch (part) {
    case TqvFloatingPart::Outside: return FLastHitTest = HTNOWHERE;
    case TqvFloatingPart::LeftEdge:
    case TqvFloatingPart::TopEdge:
    case TqvFloatingPart::RightEdge:
    case TqvFloatingPart::BottomEdge: return FLastHitTest = EdgeHit(part);
    case TqvFloatingPart::Close:
      FLastHitTest = HTCLOSE;
      return IsFlat() ? HTCLIENT : HTCLOSE;
    case TqvFloatingPart::Mark: FLastHitTest = IsCustomizing() ? HTCAPTION : HTCLIENT; break;
    case TqvFloatingPart::Caption: FLastHitTest = HTCAPTION; break;
    case TqvFloatingPart::Client: FLastHitTest = ClientHitArea(client); break;
  }
  return HTCLIENT;
}

// After the press went through the links: a press on what drags the bar
// starts the drag, one on the mark opens or closes the quick customization
// window, the flat close button is pressed as a frame button.
void TqvBarControl::FramePressed(TPoint Point) {
  if (FLastHitTest == HTCAPTION) {
    if (TqvBarManager* manager = BarManager()) manager->Bars()->Drag()->TrackBarDrag(this);
    return;
  }
  if (PressesMark(Point)) return ToggleQuickCustomization();
  if (FLastHitTest == HTCLOSE && !IsDockedBar() && !IsCustomizing()) {
    TPoint cursor;
    GetCursorPos(&cursor);
    Perform(WM_NCLBUTTONDOWN, HTCLOSE, PointToLParam(cursor));
  }
}

void TqvBarControl::ToggleDocking() {
  TqvBar* bar = Bar();
  TqvBarManager* manager = BarManager();
  if (!manager || manager->IsDesigning()) return;
  TqvBarDockingStyle style = dsNone;
  bool newRow = false;
  if (!IsDockedBar()) {
    style = bar->DockedDockingStyle();
    newRow = style == dsNone;
    if (newRow) style = dsTop;
  }
  TqvBarDockControl* placed = style != dsNone && !newRow ? bar->DockedDockControl() : nullptr;
  TqvDockControl* dock = placed ? placed : manager->Bars()->ManagerDock(style);
  if (style != dsNone && !dock) return;
  if (!manager->CanDock(bar, style, dock)) return;
  // The bar's window goes with the change; nothing here is touched after.
  bar->SetVisible(false);
  if (newRow) {
    bar->SetOneOnRow(true);
    bar->SetRow(dock->RowCount());
  }
  if (placed) bar->SetDockControl(placed);
  else bar->SetDockingStyle(style);
  bar->SetVisible(true);
}

void TqvBarControl::SetCloseButtonState(int State) {
  if (State == FCloseButtonState) return;
  FCloseButtonState = State;
  RepaintFrame();
}

// The button closes the bar only when the release comes over it.
void TqvBarControl::TrackCloseButton() {
  TWeakRef self(this);
  HideAll();
  if (!self || !HandleAllocated()) return;
  TqvBarManager* manager = BarManager();
  TCustomForm* form = manager ? manager->OwnerForm() : nullptr;
  if (form && form->HandleAllocated() && !manager->HideFloatingBarsWhenInactive()) SetActiveWindow(form->Handle());
  bool close = TrackButtonPress(
      this,
      [this](TPoint ScreenPoint) {
        TRect button = CaptionLayout().Close;
        OffsetRect(button, Left(), Top());
        return PtInRect(button, ScreenPoint);
      },
      [this](bool Over) { SetCloseButtonState(Over ? ClosePressed : CloseHot); });
  if (!self) return;
  SetCloseButtonState(CloseNormal);
  if (close) CloseBar();
}

void TqvBarControl::CloseBar() {
  TqvBar* bar = Bar();
  TqvBarManager* manager = BarManager();
  bar->SetVisible(false);
  if (manager) manager->DoBarClose(bar);
}

// The grip of a borderless bottom bar sizes the form, not the bar.
void TqvBarControl::SizeFormFromCorner(LPARAM ScreenPoint) {
  if (HWND top = GetAncestor(HandleOrNull(), GA_ROOT); top && top != HandleOrNull())
    SendMessage(top, WM_SYSCOMMAND, SC_SIZE | WPARAM(WMSZ_BOTTOMRIGHT), ScreenPoint);
}

TRect TqvBarControl::SizeGripRect() const {
  if (!FSizeGripShown) return TRect{};
  int side = GetSystemMetrics(SM_CXVSCROLL);
  return TRect{Width() - side, Height() - side, Width(), Height()};
}

void TqvBarControl::RecalcFrame() {
  FrameChanged();
  RebuildBar();
}

void TqvBarControl::FrameChanged() {
  if (!HandleAllocated()) return;
  SetWindowPos(HandleOrNull(), nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TqvBarControl::RepaintFrame() {
  if (HandleAllocated() && !IsDockedBar()) SendMessage(HandleOrNull(), WM_NCPAINT, 0, 0);
}

bool TqvBarControl::HandleFrameMessage(TMessage& Message) {
  TWeakRef self(this);
  if (DropsMouseMessage(Message)) return false;
  const bool floating = !IsDockedBar();
  switch (Message.Msg) {
    case WM_NCCALCSIZE: CalcFrame(Message); return true;
    case WM_NCHITTEST: Message.Result = HitTest(LParamToPoint(Message.LParam)); return true;
    case WM_NCPAINT:
      if (!floating) return false;
      if (HDC dc = GetWindowDC(HandleOrNull())) {
        PaintFloatingFrame(dc);
        ReleasePaintDC(HandleOrNull(), dc);
      }
      return true;
    // Captions always look active; the form's state decides their colour.
    case WM_NCACTIVATE:
      inherited::WndProc(Message);
      if (floating && self) RepaintFrame();
      return true;
    case WM_SETTEXT:
      inherited::WndProc(Message);
      RepaintFrame();
      return true;
    case WM_NCLBUTTONDOWN:
      if (!floating && Message.WParam == WPARAM(HTBOTTOMRIGHT)) {
        SizeFormFromCorner(Message.LParam);
        return true;
      }
      [[fallthrough]];
    case WM_NCLBUTTONDBLCLK:
      if (!floating || Message.WParam != WPARAM(HTCLOSE)) return false;
      TrackCloseButton();
      return true;
    // The system's close closes the bar as its button does, never the
    // window under it.
    case WM_SYSCOMMAND:
      if ((Message.WParam & 0xFFF0) != SC_CLOSE) return false;
      if (floating && Bar()->CanUserHide()) CloseBar();
      return true;
    // A quick second press on the flat close button, the mark or a caption
    // button presses it again.
    case WM_LBUTTONDBLCLK: {
      TPoint point = LParamToPoint(Message.LParam);
      if (FLastHitTest == HTCAPTION)
        ToggleDocking();
      else if (FLastHitTest == HTCLOSE || PressesMark(point))
        FramePressed(point);
      else if (!PressCaptionButton(point))
        return false;
      return true;
    }
    case WM_MOUSEMOVE:
      if (floating && IsFlat() && !ActiveBarControl() && FCloseButtonState != ClosePressed) {
        bool overClose = FLastHitTest == HTCLOSE;
        SetCloseButtonState(overClose ? CloseHot : CloseNormal);
        if (overClose) StartMouseTracking(HandleOrNull());
      }
      return false;
    case WM_MOUSELEAVE:
      if (FCloseButtonState == CloseHot) SetCloseButtonState(CloseNormal);
      return false;
    default: return false;
  }
}
