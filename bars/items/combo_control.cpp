// Unit qvBar.
#include "bars/items/combo_control.h"

#include <algorithm>
#include <utility>

#include "bars/items/combo_item.h"
#include "bars/windows/link_window.h"
#include "bars/items/item_link.h"
#include "bars/items/caption_text.h"
#include "platform/controls/shift_state.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/weak_ref.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

TCustomqvBarComboControl::TCustomqvBarComboControl(TqvBarItemLink* ALink) : TqvBarEditControl(ALink) {}

// A list still down goes up with its control, unless its item goes too.
TCustomqvBarComboControl::~TCustomqvBarComboControl() {
  // The click hook's callback captures this, so it is removed first; a press after the control is
  // gone would otherwise call SetDroppedDown on it.
  StopWatchingClicks();
  TCustomqvBarCombo* combo = Combo();
  // A list that is still down is closed through the combo, which hides the drop-down window and
  // fires OnCloseUp. This is skipped while the combo is itself being destroyed.
  if (FDroppedDown && combo && !combo->ComponentState().Contains(csDestroying)) combo->DoCloseUp();
}

TCustomqvBarCombo* TCustomqvBarComboControl::Combo() const { return dynamic_cast<TCustomqvBarCombo*>(Item()); }

// Two widths of "0" less one pixel. Example: if "0" is 7 pixels wide in the bar's font, the button
// is 13 pixels wide.
int TCustomqvBarComboControl::ButtonWidth() const { return 2 * BarTextWidth(BarControl(), "0") - 1; }

TRect TCustomqvBarComboControl::DropDownButtonRect() const {
  TRect r = ItemLink()->ItemRect();
  // The frame takes 1 pixel a side in flat looks and 2 otherwise.
  InflateRect(r, IsFlat() ? -1 : -2, IsFlat() ? -1 : -2);
  // Example: an interior of 10..110 with a 13-pixel button gives 97..110. In a link narrower than
  // the button, Left stays put and the button takes the whole interior.
  r.Left = std::max(r.Left, r.Right - ButtonWidth());
  return r;
}

// The edit ends one pixel before the button; without editor it is empty.
TRect TCustomqvBarComboControl::EditPart(const TRect& Interior) const {
  TRect r = Interior;
  // Example: an interior of 10..110 with a 13-pixel button ends the edit at 96. The max keeps
  // Right from passing Left on narrow links.
  r.Right = std::max(r.Left, r.Right - ButtonWidth() - 1);
  if (!Combo()->ShowEditor()) r.Right = r.Left;
  return r;
}

void TCustomqvBarComboControl::SetFocused(bool Value) {
  TqvBarEditControl::SetFocused(Value);
  // Only when focus really arrived. A control without editor paints the text itself, so the edit
  // window must not change it.
  if (Value && Focused() && !Combo()->ShowEditor()) SendMessage(EditWindow(), EM_SETREADONLY, 1, 0);
}

void TCustomqvBarComboControl::SetEditText(const std::string& Text) {
  TqvBarEditControl::SetEditText(Text);
  // Without editor the edit part has no width, so the new text shows only once the control
  // repaints.
  if (!Combo()->ShowEditor()) Repaint();
}

// Handlers of the item's drop-down and close-up may free this control:
// nothing is touched after them.
void TCustomqvBarComboControl::SetDroppedDown(bool Value) {
  TCustomqvBarCombo* combo = Combo();
  // FDroppedDown stays as it is when the value is unchanged, the item is missing or the item is
  // read-only.
  if (Value == FDroppedDown || !combo || combo->ReadOnly()) return;
  // The state is set and painted before the handlers run, since they may free the control.
  FDroppedDown = Value;
  Repaint();
  if (!Value) {
    StopWatchingClicks();
    combo->DoCloseUp();
    return;
  }
  TRect link = ItemLink()->ItemRect();
  // In a submenu or on a vertical bar, the list starts at the link's top-right corner. Otherwise
  // it starts below the link, where the text part begins after the caption. The point is then made
  // screen coordinates.
  TPoint start = InSubMenu() || BarControl()->IsVertical() ? TPoint{link.Right, link.Top}
                                                            : TPoint{link.Left + CaptionPartWidth(), link.Bottom};
  ClientToScreen(BarControl()->WindowHandle(), &start);
  // The hook is installed before DoDropDown, since this may no longer exist afterwards.
  WatchClicks();
  combo->DoDropDown(start);
}

void TCustomqvBarComboControl::CloseUp(bool Immediately) {
  TWeakRef self(this);
  SetDroppedDown(false);
  // SetDroppedDown(false) runs OnCloseUp, which may free this; the weak reference guards the base
  // call.
  if (self) TqvBarEditControl::CloseUp(Immediately);
}

// --- the mouse ------------------------------------------------------------------

TPoint TCustomqvBarComboControl::CursorInWindow() const {
  TPoint p;
  GetCursorPos(&p);
  ScreenToClient(BarControl()->WindowHandle(), &p);
  return p;
}

bool TCustomqvBarComboControl::InTogglePart(TPoint Point) const {
  // With an editor, only the button toggles the list. Without one, any point of the link from the
  // edit part's left edge on toggles it.
  if (Combo()->ShowEditor()) return PtInRect(DropDownButtonRect(), Point);
  return PtInRect(ItemLink()->ItemRect(), Point) && Point.X >= EditRect().Left;
}

void TCustomqvBarComboControl::ControlActivate(bool ByMouse) {
  // The state before the base activation is what the press and its release are judged by.
  bool wasDown = FDroppedDown;
  TWeakRef self(this);
  TqvBarEditControl::ControlActivate(ByMouse);
  // Keyboard activation, a lost focus or an already released button opens nothing.
  if (!self || !ByMouse || !Focused() || !IsKeyDown(VK_LBUTTON)) return;
  FDroppedDownAtPress = wasDown;
  if (!wasDown && InTogglePart(CursorInWindow())) SetDroppedDown(true);
}

void TCustomqvBarComboControl::ControlClick(bool ByMouse) {
  // Example: with the list up, a press on the button records true and leaves the list up; the
  // release on the button then closes it. The press that opened the list recorded false, so its
  // release keeps the list open.
  bool closes = ByMouse && FDroppedDownAtPress && FDroppedDown && InTogglePart(CursorInWindow());
  FDroppedDownAtPress = false;
  if (closes)
    SetDroppedDown(false);
  else
    TqvBarEditControl::ControlClick(ByMouse);
}

// While the list is down, a press anywhere but on the list or on this
// control puts it up; the press goes on where it was meant.
void TCustomqvBarComboControl::WatchClicks() {
  StopWatchingClicks();
  // A thread mouse hook sees each mouse message of this thread before its window does.
  FClickHook = SetThreadHook(WH_MOUSE, [this](int Code, WPARAM WParam, LPARAM LParam) {
    HHOOK hook = FClickHook;
    // The rest of the chain is called first, and its result is returned, so the press still
    // reaches the window it was meant for.
    LRESULT next = CallNextHook(hook, Code, WParam, LParam);
    // HC_ACTION is the code under which LParam carries the mouse data.
    if (Code == HC_ACTION && IsButtonDownMessage(UINT(WParam)) && IsOutside(*reinterpret_cast<MOUSEHOOKSTRUCT*>(LParam)))
      SetDroppedDown(false);
    return next;
  });
}

void TCustomqvBarComboControl::StopWatchingClicks() {
  // The field is cleared as the hook goes, so a second call does nothing.
  if (FClickHook) RemoveThreadHook(std::exchange(FClickHook, nullptr));
}

bool TCustomqvBarComboControl::IsOutside(const MOUSEHOOKSTRUCT& Press) const {
  HWND dropDown = Combo()->GetDropDownWindow();
  // A press on the drop-down window or any of its children keeps the list down.
  if (dropDown && (Press.hwnd == dropDown || IsChild(dropDown, Press.hwnd))) return false;
  TPoint p = Press.pt;
  ScreenToClient(BarControl()->WindowHandle(), &p);
  // A press on the link itself is left to ControlActivate and ControlClick.
  return !PtInRect(ItemLink()->ItemRect(), p);
}

// --- the keys --------------------------------------------------------------------

bool TCustomqvBarComboControl::PassKeyToDropDown(UINT Message, WPARAM WParam, LPARAM LParam) {
  TCustomqvBarCombo* combo = Combo();
  HWND window = combo->GetDropDownWindow();
  // If there is no window or the item refuses the key, false is returned and the key goes on to
  // the edit.
  if (!window || !combo->CheckKeyForDropDownWindow(WORD(WParam), KeyDataToShiftState(LParam))) return false;
  // The same message is sent, so the drop-down window gets both the down and the up of each key
  // passed.
  SendMessage(window, Message, WParam, LParam);
  return true;
}

// F4 toggles the list, and so do Alt+Up and Alt+Down, whose Alt then opens
// no menu; keys the item accepts go to the open list.
LRESULT TCustomqvBarComboControl::EditWndProc(UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_KEYDOWN:
      if (WParam == VK_F4) {
        SetDroppedDown(!FDroppedDown);
        return 0;
      }
      // Other key downs take the key-up path.
      [[fallthrough]];
    case WM_KEYUP:
      // A passed key is consumed, so the edit does not act on it as well.
      if (FDroppedDown && PassKeyToDropDown(Message, WParam, LParam)) return 0;
      break;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // Alt combinations other than Up and Down go on to the base handler.
      if (WParam != VK_UP && WParam != VK_DOWN) break;
      ForgetSystemKeys();
      // Only the down toggles; the up is consumed too, so neither half reaches the edit.
      if (Message == WM_SYSKEYDOWN) SetDroppedDown(!FDroppedDown);
      return 0;
    default:
      break;
  }
  return TqvBarEditControl::EditWndProc(Message, WParam, LParam);
}

// --- the string combo's control ----------------------------------------------------

TqvBarComboControl::TqvBarComboControl(TqvBarItemLink* ALink) : TCustomqvBarComboControl(ALink) {}

TqvBarCustomCombo* TqvBarComboControl::StringCombo() const { return dynamic_cast<TqvBarCustomCombo*>(Item()); }

void TqvBarComboControl::SetItemIndex(int Value) {
  FItemIndex = Value;
  TqvBarCustomCombo* combo = StringCombo();
  // FItemIndex keeps Value even when it is outside the list. Example: -1 shows the item's text.
  bool inList = Value >= 0 && Value < combo->Items()->Count();
  SetEditText(inList ? combo->Items()->Strings(Value) : combo->Text());
}

void TqvBarComboControl::SetFocused(bool Value) {
  // Only when focus newly arrives, so a refocus keeps an index already stepped.
  if (Value && !Focused()) FItemIndex = StringCombo()->ItemIndex();
  TCustomqvBarComboControl::SetFocused(Value);
}

void TqvBarComboControl::StepIndex(WPARAM Key) {
  int count = StringCombo()->Items()->Count();
  if (count == 0) return;
  int index = Key == VK_DOWN ? FItemIndex + 1 : FItemIndex - 1;
  // Example: with 5 items, Down at index 4 stays 4, Up at -1 becomes 0, and Down at -1 becomes 0.
  SetItemIndex(std::clamp(index, 0, count - 1));
}

// While the edit still shows the string at the index, the item takes the
// index; the key goes on only while the edit is still open.
bool TqvBarComboControl::ChooseIndex(WPARAM Key) {
  TqvBarCustomCombo* combo = StringCombo();
  // Enter counts as a use of the real link; Tab does not.
  if (Key == VK_RETURN) ItemLink()->RealLink()->RegisterUse(true);
  TWeakRef self(this);
  // The item's SetItemIndex may set the text and run change handlers, which can close the edit or
  // free this.
  combo->SetItemIndex(FItemIndex);
  return self && EditWindow() && IsWindowVisible(EditWindow());
}

LRESULT TqvBarComboControl::EditWndProc(UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message != WM_KEYDOWN) return TCustomqvBarComboControl::EditWndProc(Message, WParam, LParam);
  // Modifiers are read from the keyboard state.
  bool plain = !IsKeyDown(VK_SHIFT) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU);
  // With the list down, Up and Down take the base path, which passes them to the list.
  if ((WParam == VK_UP || WParam == VK_DOWN) && plain && !DroppedDown()) {
    StepIndex(WParam);
    return 0;
  }
  TqvBarCustomCombo* combo = StringCombo();
  // Once the user has typed over the string, Enter and Tab take the ordinary edit path instead.
  bool showsIndex = FItemIndex >= 0 && FItemIndex < combo->Items()->Count() &&
                    GetEditText() == combo->Items()->Strings(FItemIndex);
  if ((WParam == VK_RETURN || WParam == VK_TAB) && showsIndex) {
    if (!ChooseIndex(WParam)) return 0;
    // The key then goes to TqvBarWinControl's handler, past both combo and edit-control handling,
    // since the item already holds the index.
    return TqvBarWinControl::EditWndProc(Message, WParam, LParam);
  }
  return TCustomqvBarComboControl::EditWndProc(Message, WParam, LParam);
}
