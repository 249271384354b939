// Unit qvBar.
#include "bars/items/combo_list.h"

#include "bars/items/combo_item.h"
#include "bars/windows/link_window.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/control_messages.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"

IMPLEMENT_ABSTRACT(TqvBarDropDownListBox, TCustomListBox, nullptr);

TqvBarDropDownListBox::TqvBarDropDownListBox(TqvBarCustomCombo* ACombo) : TCustomListBox(nullptr), FCombo(ACombo) {
  SetVisible(false);
  SetTabStop(false);
  SetBorderStyle(bsNone);
  SetStyle(lbOwnerDrawVariable);
  SetDrawFocused(true);
}

// A window of its own above everything that the window system never
// activates; the client edge gives it the room of its 2-pixel frame.
void TqvBarDropDownListBox::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  Params.Style = (Params.Style & ~(WS_CHILD | WS_BORDER)) | WS_POPUP;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_CLIENTEDGE;
  Params.WindowClass.style |= CS_SAVEBITS;
  Params.WndParent = nullptr;
}

void TqvBarDropDownListBox::StartTracking() {
  FTracking = HandleAllocated() && IsKeyDown(VK_LBUTTON);
  if (FTracking) SetCapture(HandleOrNull());
}

void TqvBarDropDownListBox::StopTracking() {
  if (!FTracking) return;
  FTracking = false;
  if (GetCapture() == HandleOrNull()) ReleaseCapture();
}

void TqvBarDropDownListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
    case WM_ERASEBKGND: Message.Result = 1; return;
    case WM_LBUTTONUP:
      // The release of the opening press keeps the list open.
      if (FTracking) return StopTracking();
      TCustomListBox::Dispatch(Message);
      return;
    case WM_CAPTURECHANGED:
      FTracking = false;
      TCustomListBox::Dispatch(Message);
      return;
    default: TCustomListBox::Dispatch(Message);
  }
}

// Flat: a button-shadow frame with a window-colour frame inside; the other
// looks: a raised edge.
void TqvBarDropDownListBox::WMNCPaint(TMessage& Message) {
  TCustomListBox::Dispatch(Message);
  HWND window = HandleOrNull();
  TRect bounds;
  GetWindowRect(window, &bounds);
  TRect frame{0, 0, bounds.Width(), bounds.Height()};
  HDC dc = GetWindowDC(window);
  if (FCombo->BarManager() && FCombo->BarManager()->IsFlat()) {
    FrameRect(dc, frame, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(frame, -1, -1);
    FrameRect(dc, frame, GetSysColorBrush(COLOR_WINDOW));
  } else {
    DrawEdge(dc, frame, EDGE_RAISED, BF_RECT);
  }
  ReleaseDC(window, dc);
}

void TqvBarDropDownListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  FCombo->DrawItem(Index, Rect, State);
}

void TqvBarDropDownListBox::MeasureItem(int Index, int& Height) { Height = FCombo->MeasureItemHeight(Index); }

// The first move into the list while the opening press is held hands the
// list that press, so the list tracks the button from there.
void TqvBarDropDownListBox::MouseMove(TShiftState Shift, int X, int Y) {
  bool inside = PtInRect(ClientRect(), TPoint{X, Y});
  if (FTracking && inside) {
    StopTracking();
    Perform(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
    return;
  }
  // A held button selects as a click does; a free pointer only highlights.
  if (inside && !Shift.Contains(ssLeft)) {
    int index = ItemAtPos({X, Y}, true);
    if (index >= 0) SetItemIndex(index);
  }
  TCustomListBox::MouseMove(Shift, X, Y);
}

// A release after the opening one picks the selected item.
void TqvBarDropDownListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button != mbLeft) return TCustomListBox::MouseUp(Button, Shift, X, Y);
  TWeakRef watch(this);
  TCustomListBox::MouseUp(Button, Shift, X, Y);
  if (watch.Alive()) Accept();
}

// Closing the menus and the combo's change handlers may free the combo and
// this list with it: nothing is touched after them.
void TqvBarDropDownListBox::Accept() {
  TqvBarItemLink* link = FCombo->ActiveLink();
  TqvBarItemControl* control = link ? link->Control() : nullptr;
  int index = ItemIndex();
  TqvBarCustomCombo* combo = FCombo;
  TWeakRef watch(this);
  if (control) {
    TWeakRef controlRef(control);
    link->RealLink()->RegisterUse(true);
    if (TCustomqvBarControl* window = controlRef ? control->BarControl() : nullptr) window->HideAll();
  }
  if (watch.Alive() && index >= 0) combo->SetItemIndex(index);
}

void TqvBarDropDownListBox::KeyDown(WORD& Key, TShiftState Shift) {
  if (ItemIndex() < 0 && Items()->Count() > 0) SetItemIndex(TopIndex());
  TCustomListBox::KeyDown(Key, Shift);
}

void TqvBarDropDownListBox::Click() {
  TWeakRef watch(this);
  TCustomListBox::Click();
  if (watch.Alive()) FCombo->ListItemChosen(ItemIndex());
}
