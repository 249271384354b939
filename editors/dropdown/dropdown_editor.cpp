// The drop-down editor's behaviour: its settings, the popup opened by a
// posted message, placed under or above the editor and closed on focus
// loss, a click elsewhere, Enter or Escape; the keys it routes to an open
// popup and the wheel.
// Unit qvExEdtr.

#include "editors/dropdown/dropdown_editor.h"

#include "editors/framework/drawing.h"
#include "platform/controls/application.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/shift_state.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

IMPLEMENT_COMPONENT(TqvInplaceDropDownEdit, TqvInplaceMaskEdit, nullptr);

const TqvInplaceEditClass& TqvInplaceDropDownEdit::StaticEditorClass() {
  static const TqvDropDownEditClass descriptor(TqvInplaceDropDownEdit::StaticClass(),
                                               &TqvInplaceMaskEdit::StaticEditorClass());
  return descriptor;
}

TqvInplaceDropDownEdit::TqvInplaceDropDownEdit(TComponent* AOwner)
    : TqvInplaceDropDownEdit(AOwner, StaticEditorClass()) {}

TqvInplaceDropDownEdit::TqvInplaceDropDownEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceMaskEdit(AOwner, EditorClass) {}

TqvInplaceDropDownEdit::~TqvInplaceDropDownEdit() = default;

void TqvInplaceDropDownEdit::SetButtonGlyph(TBitmap* Value) {
  // A null or empty bitmap removes the glyph. Otherwise the editor copies the bitmap into one it
  // owns, which it allocates only once. Either way the editor is laid out again.
  if (!Value || Value->Empty()) {
    FButtonGlyph.reset();
  } else {
    if (!FButtonGlyph) FButtonGlyph.reset(new TBitmap());
    FButtonGlyph->Assign(Value);
  }
  StyleChanged();
}

TqvPopupBorder TqvInplaceDropDownEdit::GetPopupBorder() {
  // An explicit border wins. pbDefault asks the container, passing the style's border, and falls
  // back to a 3D frame when there is no container.
  if (FPopupBorder != pbDefault) return FPopupBorder;
  TCustomqvContainer* container = GetContainer();
  return container ? container->DropDownBorder(Style()->BorderStyle()) : pbFrame3D;
}

std::unique_ptr<TqvEditViewData> TqvInplaceDropDownEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceMaskEdit::BuildViewData();
  auto& view = static_cast<TqvDropDownEditViewData&>(*data);
  view.Glyph = FButtonGlyph && !FButtonGlyph->Empty() ? FButtonGlyph.get() : nullptr;
  // The buttons are hidden only under ebtHideInactive, and only while the editor is neither hot
  // nor focused.
  view.ButtonsHidden = Style()->ButtonTransparence() == ebtHideInactive && !IsHotOrFocused();
  view.HotButton = FHotButton;
  view.PressedButton = FPressedButton;
  return data;
}

// --- the popup ---------------------------------------------------------------------

bool TqvInplaceDropDownEdit::PopupContainsWindow(HWND Window) {
  if (!Window || !FPopupWindow || !FPopupWindow->HandleAllocated()) return false;
  HWND popup = FPopupWindow->HandleOrNull();
  // True for the popup itself and for any of its child windows. A null window or a popup without a
  // handle gives false.
  return Window == popup || IsChild(popup, Window);
}

bool TqvInplaceDropDownEdit::IsPopupVisible() {
  if (!FPopupWindow || !FPopupWindow->HandleAllocated() || !IsWindowVisible(FPopupWindow->HandleOrNull()))
    return false;
  // A shown popup counts as open only in keep-focus mode or while the focus is inside it.
  return FEditorKeepsFocus || PopupContainsWindow(GetFocus());
}

// Focus inside the popup still counts as the editor's, so moving into the list is not taken as
// leaving the editor.
bool TqvInplaceDropDownEdit::IsFocused() { return TqvInplaceMaskEdit::IsFocused() || PopupContainsWindow(GetFocus()); }

void TqvInplaceDropDownEdit::SetDroppedDown(bool Value) {
  if (Value == IsPopupVisible()) return;
  if (Value) {
    // Opening is posted and handled as QVM_DROPDOWN in Dispatch, so it runs after the current
    // message. Without a handle nothing opens. Closing happens at once and does not accept.
    if (HandleAllocated()) PostMessage(HandleOrNull(), QVM_DROPDOWN, 0, 0);
  } else {
    CloseUp(false);
  }
}

void TqvInplaceDropDownEdit::RefocusEditor() {
  if (!HandleAllocated() || TqvInplaceMaskEdit::IsFocused()) return;
  HWND window = HandleOrNull();
  // The editor takes the focus back only when it is visible, enabled and the application is
  // active, so another application's window never loses the focus to it.
  if (IsWindowVisible(window) && IsWindowEnabled(window) && Application && Application->Active()) ::SetFocus(window);
}

void TqvInplaceDropDownEdit::PopupListMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button != mbLeft) return;
  auto* list = dynamic_cast<TControl*>(Sender);
  // A release inside the list's client area accepts; X = -5 or a sender that is not a control
  // closes without accepting.
  CloseUp(list && PtInRect(list->ClientRect(), TPoint{X, Y}));
}

void TqvInplaceDropDownEdit::DoCloseUp(std::string& Text, bool& Accept) {
  if (OnCloseUp) OnCloseUp(this, Text, Accept);
}

void TqvInplaceDropDownEdit::DoEditButtonClick() {
  TWeakRef self(this);
  // The first handler may free the editor, so the second runs only if the weak reference is still
  // set.
  OnButtonClickNotify(this);
  if (self) OnEditButtonClick(this);
}

// Under the editor's border (as wide as it with AdjustWidth), aligned as
// asked, and kept inside the work area of the monitor, above the editor
// when there is more room there.
void TqvInplaceDropDownEdit::PositionPopup(TControl* Popup, bool AdjustWidth) {
  TRect r;
  GetWindowRect(Handle(), &r);
  std::unique_ptr<TqvEditViewData> data = BuildViewData();
  TqvEditViewInfo info;
  EditorClass().CalculateViewInfo(*data, false, info);
  // Matches the border and adds 2 pixels for a shadow: a 100-pixel border with a shadow gives 102,
  // so an 80-pixel popup with AdjustWidth becomes 102 wide.
  int width = info.BorderRect.Width() + (info.ShadowSize > 0 ? 2 : 0);
  int popupWidth = AdjustWidth ? std::max(Popup->Width(), width) : Popup->Width();
  r.Left += info.BorderRect.Left;
  r.Right = r.Left + width;
  // For no border or a single border, both edges of r move in by one pixel, so the popup starts
  // one pixel higher.
  if (data->BorderStyle == xbsNone || data->BorderStyle == xbsSingle) InflateRect(r, 0, -1);
  TPoint topLeft{r.Left, r.Bottom};
  if (FPopupAlignment == taRightJustify) topLeft.X = r.Right - popupWidth;
  else if (FPopupAlignment == taCenter) topLeft.X = (r.Left + r.Right) / 2 - popupWidth / 2;
  // Also gets the editor's height, which it needs to place the popup above the editor instead.
  FitPopupToWorkArea(topLeft, popupWidth, Popup->Height(), r.Height());
  Popup->SetBounds(topLeft.X, topLeft.Y, popupWidth, Popup->Height());
}

void TqvInplaceDropDownEdit::ShowPopupWindow() {
  PositionPopup(FPopupWindow, true);
  // Shown topmost without being activated, so the keyboard focus stays where it is.
  SetWindowPos(FPopupWindow->Handle(), HWND_TOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  FDroppedDown = true;
  Invalidate();
}

void TqvInplaceDropDownEdit::HidePopupWindow() {
  // A capture is cancelled first, so a drag held inside the popup ends before it hides. The focus
  // returns to the editor before the hide, so it does not fall to another window.
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  RefocusEditor();
  if (FPopupWindow && FPopupWindow->HandleAllocated())
    SetWindowPos(FPopupWindow->HandleOrNull(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  FDroppedDown = false;
  Invalidate();
}

// --- showing --------------------------------------------------------------------------

void TqvInplaceDropDownEdit::EditorShown() {
  TqvInplaceMaskEdit::EditorShown();
  // An immediate popup opens through the posted message, after the editor has finished showing.
  if (FImmediatePopup) SetDroppedDown(true);
}

void TqvInplaceDropDownEdit::ShowEditor() {
  // Clears a stale flag left from an earlier showing.
  FDroppedDown = false;
  TqvInplaceMaskEdit::ShowEditor();
}

void TqvInplaceDropDownEdit::HideEditor() {
  // The popup is closed by a posted message, but the flag is cleared at once.
  if (FPopupWindow && FPopupWindow->HandleAllocated() && IsWindowVisible(FPopupWindow->HandleOrNull()))
    PostMessage(FPopupWindow->HandleOrNull(), WM_CLOSE, 0, 0);
  FDroppedDown = false;
  TqvInplaceMaskEdit::HideEditor();
}

// The click that activated the editor presses the button under it.
void TqvInplaceDropDownEdit::MouseDownAfterActivation(int X, int Y) {
  // The point is in the container's client coordinates, or the parent's when there is no
  // container. A hit test followed by a non-client button-down replays the click, so WMNCHitTest
  // marks the button under it hot and WMNCLButtonDown presses it.
  TControl* host = GetContainer() ? static_cast<TControl*>(GetContainer()) : Parent();
  if (!host || !HandleAllocated()) return;
  TPoint screen = host->ClientToScreen({X, Y});
  if (GetCapture()) ReleaseCapture();
  LRESULT hit = SendMessage(HandleOrNull(), WM_NCHITTEST, 0, PointToLParam(screen));
  SendMessage(HandleOrNull(), WM_NCLBUTTONDOWN, WPARAM(hit), PointToLParam(screen));
}

void TqvInplaceDropDownEdit::ClickAfterActivation() {
  if (FClickOpensPopup && !FDroppedDown) DropDown();
}

// --- buttons ----------------------------------------------------------------------------

int TqvInplaceDropDownEdit::ButtonAtScreenPoint(TPoint ScreenPoint) {
  // The view data is built again on each call. Buttons are scanned from the last one, so a later
  // rectangle wins where two overlap; -1 means no button.
  TPoint p = ScreenToWindowPoint(HandleOrNull(), ScreenPoint);
  std::unique_ptr<TqvEditViewData> data = BuildViewData();
  TqvEditViewInfo info;
  EditorClass().CalculateViewInfo(*data, false, info);
  auto& view = static_cast<TqvDropDownEditViewData&>(*data);
  std::array<TRect, MaxEditButtons> rects = TqvDropDownEditClass::ButtonRects(info, view);
  for (int i = view.ButtonCount - 1; i >= 0; --i)
    if (PtInRect(rects[i], p)) return i;
  return -1;
}

void TqvInplaceDropDownEdit::RedrawButtons() {
  // wParam 1 repaints the whole non-client area, where the buttons are drawn.
  if (HandleAllocated() && IsWindowVisible(HandleOrNull())) SendMessage(HandleOrNull(), WM_NCPAINT, 1, 0);
}

void TqvInplaceDropDownEdit::SetHotButton(int Value) {
  if (FHotButton == Value) return;
  FHotButton = Value;
  RedrawButtons();
}

void TqvInplaceDropDownEdit::SetHotState(bool Value) {
  TqvInplaceMaskEdit::SetHotState(Value);
  // Leaving the hot state also clears the hot button.
  if (!Value) SetHotButton(-1);
}

void TqvInplaceDropDownEdit::ButtonMouseDown(bool InText, int ButtonIndex) {
  // In keep-focus mode, a press while the popup is open closes it without accepting, so the button
  // toggles. In the other mode a press while open is ignored.
  if (FPopupWindow && FDroppedDown && FEditorKeepsFocus) {
    CloseUp(false);
    return;
  }
  if (FDroppedDown) return;
  FPressedButton = FHotButton;
  // The mouse is captured only for a press on a button. WndProc calls with InText true and index
  // 0, so a click in the text opens the popup when FClickOpensPopup is set.
  if (!InText) SetCapture(HandleOrNull());
  RedrawButtons();
  if (ButtonIndex != -1) SetDroppedDown(true);
}

void TqvInplaceDropDownEdit::StopTracking() {
  if (FPressedButton == -1) return;
  FPressedButton = -1;
  if (GetCapture() == HandleOrNull()) ReleaseCapture();
  RedrawButtons();
}

// Over a button the non-client hit is the border; a pressed button shows
// hot (and so pressed) only while the pointer is over it.
void TqvInplaceDropDownEdit::WMNCHitTest(TMessage& Message) {
  TqvInplaceMaskEdit::Dispatch(Message);
  // At design time no button is ever hot.
  if (ComponentState().Contains(csDesigning)) {
    SetHotButton(-1);
    return;
  }
  int index = ButtonAtScreenPoint(LParamToPoint(Message.LParam));
  if (index == -1) {
    SetHotButton(-1);
    return;
  }
  // While the editor holds the capture and no button is pressed, the hot button and result are
  // left as the base set them.
  if (GetCapture() == HandleOrNull() && FPressedButton == -1) return;
  // A pressed button shows hot only over itself; over another button nothing is hot. Answering
  // HTBORDER stops the edit control from treating the point as text.
  SetHotButton(FPressedButton == -1 || FPressedButton == index ? index : -1);
  Message.Result = HTBORDER;
}

void TqvInplaceDropDownEdit::WMNCLButtonDown(TMessage& Message) {
  TqvInplaceMaskEdit::Dispatch(Message);
  // Only a press over a hot button counts. Afterwards the editor takes the focus if it lacks it.
  if (FHotButton == -1) return;
  ButtonMouseDown(false, FHotButton);
  if (HandleAllocated() && !TqvInplaceMaskEdit::IsFocused()) ::SetFocus(HandleOrNull());
}

void TqvInplaceDropDownEdit::WMLButtonUp(TMessage& Message) {
  // Both values are read before StopTracking clears FPressedButton. A click happens only when the
  // release lands on the pressed button, which is the only button that can then be hot.
  int clicked = FPressedButton != -1 ? FHotButton : -1;
  bool tracking = FPressedButton != -1;
  StopTracking();
  TqvInplaceMaskEdit::Dispatch(Message);
  if (tracking && clicked != -1) ButtonClick(clicked);
}

// The capture keeps hit testing away from the editor while a button is
// held, so the move tests the buttons itself; dragging from the button into
// the open popup hands the press to the popup.
void TqvInplaceDropDownEdit::WMMouseMove(TMessage& Message) {
  TPoint client = LParamToPoint(Message.LParam);
  TPoint screen = ClientToScreen(client);
  if (FPressedButton != -1) SetHotButton(ButtonAtScreenPoint(screen) == FPressedButton ? FPressedButton : -1);
  bool dragging = FPressedButton != -1 || (FClickOpensPopup && (Message.WParam & MK_LBUTTON));
  // When a drag from the button (or from the text, with FClickOpensPopup) reaches the open popup's
  // client area, tracking and capture end. The popup then gets a button-down at the same point and
  // continues the drag itself.
  if (dragging && FDroppedDown && FPopupWindow && FPopupWindow->HandleAllocated()) {
    TPoint inPopup = FPopupWindow->ScreenToClient(screen);
    if (PtInRect(FPopupWindow->ClientRect(), inPopup)) {
      StopTracking();
      if (GetCapture() == HandleOrNull()) ReleaseCapture();
      SendMessage(FPopupWindow->HandleOrNull(), WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(inPopup));
      return;
    }
  }
  TqvInplaceMaskEdit::WMMouseMove(Message);
}

// --- keys and the wheel ---------------------------------------------------------------

namespace {

bool IsToggleKey(WORD Key, TShiftState Shift) {
  bool alt = Shift.Contains(ssAlt);
  // Alt+Up, Alt+Down, or F4 without Alt; Alt+F4 is left alone.
  return ((Key == VK_UP || Key == VK_DOWN) && alt) || (Key == VK_F4 && !alt);
}

// The keys that scroll the list while the editor keeps the typing.
bool IsPopupNavigationKey(WORD Key) {
  return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN;
}

bool IsTextEditingMessage(const TMessage& Message) {
  if (Message.Msg == WM_CHAR) return true;
  return Message.Msg == WM_KEYDOWN && (Message.WParam == VK_BACK || Message.WParam == VK_DELETE);
}

}  // namespace

void TqvInplaceDropDownEdit::DropDownKeyDown(WORD& Key, TShiftState Shift) {
  if (IsToggleKey(Key, Shift)) {
    // A toggle key closes an open popup with acceptance. Key = 0 marks the key as used, which
    // RouteKeyToPopup checks.
    if (FDroppedDown) CloseUp(true);
    else DropDown();
    Key = 0;
    return;
  }
  // Enter accepts and Escape cancels, only while the popup is open. Enter's queued WM_CHAR is
  // removed, so its character never reaches the text.
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && !Shift.Contains(ssAlt) && FDroppedDown) {
    bool enter = Key == VK_RETURN;
    CloseUp(enter);
    if (enter && HandleAllocated()) RemovePendingMessage(HandleOrNull(), WM_CHAR);
    Key = 0;
  }
}

void TqvInplaceDropDownEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // In keep-focus mode, WndProc already sends toggle keys through RouteKeyToPopup, so they are
  // handled here only in the other mode.
  if (!FEditorKeepsFocus && IsToggleKey(Key, Shift)) {
    DropDown();
    Key = 0;
    return;
  }
  TqvInplaceMaskEdit::KeyDown(Key, Shift);
}

// Returns true when the message has been used up. Key messages go first to DropDownKeyDown. With
// no open popup, false lets the edit handle the key, and Alt+F4 is never forwarded. When the popup
// follows the text, typing, Backspace and Delete edit the text and the new text goes to the popup.
// Only Page Up, Page Down, Up and Down are then forwarded, and other keys stay in the edit.
// Otherwise the popup gets every key.
bool TqvInplaceDropDownEdit::RouteKeyToPopup(TMessage& Message) {
  if (Message.Msg != WM_CHAR) {
    WORD key = WORD(Message.WParam);
    DropDownKeyDown(key, KeyDataToShiftState(Message.LParam));
    if (key == 0) {
      Message.Result = 0;
      return true;
    }
  }
  if (!FDroppedDown || !FPopupWindow || !FPopupWindow->HandleAllocated()) return false;
  if (Message.Msg == WM_SYSKEYDOWN && Message.WParam == VK_F4) return false;
  if (FPopupFollowsText) {
    if (IsTextEditingMessage(Message)) {
      TqvInplaceMaskEdit::WndProc(Message);
      PopupTextChanged(GetValueText());
      return true;
    }
    if (Message.Msg != WM_KEYDOWN || !IsPopupNavigationKey(WORD(Message.WParam))) return false;
  }
  SendMessage(FPopupWindow->HandleOrNull(), Message.Msg, Message.WParam, Message.LParam);
  return true;
}

void TqvInplaceDropDownEdit::WMMouseWheel(TMessage& Message) {
  int delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
  // A positive delta scrolls the open list up a line; with the popup closed it selects the
  // previous value instead.
  if (IsPopupVisible()) SendMessage(FPopupWindow->HandleOrNull(), WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  else SelectNext(delta > 0 ? -1 : 1, false);
  Message.Result = 1;
}

// --- messages -------------------------------------------------------------------------

void TqvInplaceDropDownEdit::WMKillFocusMessage(TMessage& Message) {
  // The window gaining the focus is read before the base handles the message. Focus moving into
  // the popup keeps the popup open.
  HWND gaining = HandleFromParam<HWND>(Message.WParam);
  TqvInplaceMaskEdit::WndProc(Message);
  if (!PopupContainsWindow(gaining)) CloseUp(false);
}

void TqvInplaceDropDownEdit::CMCancelMode(TMessage& Message) {
  TControl* sender = RecordOf<CM_CANCELMODE>(Message.LParam);
  // A cancel-mode notice sent by the editor itself or by its popup does not close the popup.
  if (sender != this && sender != FPopupWindow) CloseUp(false);
}

void TqvInplaceDropDownEdit::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
      if (FEditorKeepsFocus && RouteKeyToPopup(Message)) return;
      break;
    case WM_KILLFOCUS: WMKillFocusMessage(Message); return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A press in the text opens the popup when FClickOpensPopup is set, before the edit handles
      // the press.
      if (FClickOpensPopup) ButtonMouseDown(true, 0);
      break;
  }
  TqvInplaceMaskEdit::WndProc(Message);
}

void TqvInplaceDropDownEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCHITTEST: WMNCHitTest(Message); return;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: WMNCLButtonDown(Message); return;
    case WM_LBUTTONUP: WMLButtonUp(Message); return;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); return;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      StopTracking();
      break;
    case CM_CANCELMODE: CMCancelMode(Message); return;
    case CM_HINTSHOW:
      // While the popup is visible the hint request is answered with 1 and not passed on.
      if (IsPopupVisible()) {
        Message.Result = 1;
        return;
      }
      break;
    case QVM_DROPDOWN: DropDown(); return;
    // Only clears the flag; the popup has already closed itself.
    case QVM_POPUPCLOSED: FDroppedDown = false; return;
  }
  TqvInplaceMaskEdit::Dispatch(Message);
}
