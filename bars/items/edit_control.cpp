// Unit qvBar.
#include "bars/items/edit_control.h"

#include <algorithm>

#include "bars/windows/link_window.h"
#include "bars/items/edit_item.h"
#include "bars/items/item_link.h"
#include "bars/items/caption_text.h"
#include "bars/manager/manager.h"
#include "bars/menus/thread_hooks.h"
#include "platform/controls/form.h"
#include "platform/controls/shift_state.h"
#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/core/weak_ref.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
// The messages after which the edit window's text may differ.
bool ChangesText(UINT Message) {
  switch (Message) {
    case WM_CHAR: case WM_KEYDOWN: case WM_SETTEXT: case WM_CUT: case WM_PASTE: case WM_CLEAR: case WM_UNDO:
    case EM_UNDO: case EM_REDO: case EM_REPLACESEL:
      return true;
    default:
      return false;
  }
}
}  // namespace

TqvBarWinControl::TqvBarWinControl(TqvBarItemLink* ALink) : TqvBarItemControl(ALink) {}

// The edit window is destroyed along with the control.
TqvBarWinControl::~TqvBarWinControl() { DestroyEditWindow(); }

TqvBarWindowItem* TqvBarWinControl::WindowItem() const { return dynamic_cast<TqvBarWindowItem*>(Item()); }

// Derived controls create the window and set its handle first, then call this to hook it.
void TqvBarWinControl::CreateEditWindow() { HookEditWindow(); }

void TqvBarWinControl::HookEditWindow() {
  if (!FEditWindow) return;
  // Every message to the edit goes to EditWndProc, and the former procedure is kept for Default.
  FFormerProc = SubclassWindow(FEditWindow, [this](HWND, UINT Message, WPARAM WParam, LPARAM LParam) {
    return EditWndProc(Message, WParam, LParam);
  });
}

void TqvBarWinControl::DestroyEditWindow() {
  if (FEditWindow) DestroyWindow(FEditWindow);
}

LRESULT TqvBarWinControl::Default(UINT Message, WPARAM WParam, LPARAM LParam) {
  return CallWindowProc(FFormerProc, FEditWindow, Message, WParam, LParam);
}

std::string TqvBarWinControl::GetEditText() const { return FEditWindow ? GetWindowText(FEditWindow) : std::string(); }

void TqvBarWinControl::WriteEditText(const std::string& Text) {
  // While the flag is set, NoticeTextChange ignores the change, so writing text from code never
  // raises DoCurChange.
  FSettingText = true;
  SetWindowText(FEditWindow, Text);
  FShownText = Text;
  FSettingText = false;
}

void TqvBarWinControl::SetEditText(const std::string& Text) {
  if (FEditWindow) WriteEditText(Text);
}

void TqvBarWinControl::SetFocused(bool Value) {
  if (FFocused == Value || !FEditWindow) return;
  FFocused = Value;
  if (Value) {
    HWND focus = GetFocus();
    // The focused window is remembered for ReturnFocus. The owner form stands in when nothing
    // visible has focus.
    FFormerFocus = focus && IsWindowVisible(focus) ? focus : BarManager()->OwnerForm()->Handle();
    SendMessage(FEditWindow, WM_SETFONT, WPARAM(BarControl()->ItemFont()), 0);
    DropDown(true);
    // A disabled control gets an empty rectangle, so its edit is shown with no size.
    TRect r = GetEnabled() ? FEditRect : TRect();
    SetWindowPos(FEditWindow, nullptr, r.Left, r.Top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(FEditWindow, SW_SHOWNA);
    WriteEditText(WindowItem()->Text());
    SetFocus(FEditWindow);
    return;
  }
  // FFocused is already false at this point, so the WM_KILLFOCUS that follows does not hide the
  // menus again.
  ShowWindow(FEditWindow, SW_HIDE);
  ReturnFocus();
  TqvBarItemControl::CloseUp(true);
  // Esc counts as escaping only when Ctrl and Alt are both up.
  bool escaping = IsKeyDown(VK_ESCAPE) && !IsKeyDown(VK_CONTROL) && !IsKeyDown(VK_MENU);
  // An edit closing with its item writes nothing back: OnDestroy was the item's last event.
  if (BarManager()->AlwaysSaveText() && !escaping && !WindowItem()->IsGoing()) WindowItem()->SetText(GetEditText());
}

void TqvBarWinControl::ReturnFocus() {
  // Focus is returned only if the edit still has it; focus already moved elsewhere stays where it
  // is.
  if (GetFocus() != FEditWindow) return;
  TCustomForm* form = BarManager()->OwnerForm();
  if (FFormerFocus && IsWindow(FFormerFocus) && IsWindowVisible(FFormerFocus))
    SetFocus(FFormerFocus);
  else if (form->HandleAllocated() && IsWindowVisible(form->Handle()))
    SetFocus(form->Handle());
}

void TqvBarWinControl::CloseUp(bool Immediately) {
  SetFocused(false);
  TqvBarItemControl::CloseUp(Immediately);
}

void TqvBarWinControl::ControlActivate(bool ByMouse) {
  SetFocused(true);
  TqvBarItemControl::ControlActivate(ByMouse);
}

void TqvBarWinControl::DiscardPendingCharacters() {
  MSG message;
  // Every character queued for the edit is removed, so the character the navigation key produced
  // does not arrive after the edit has closed.
  while (PeekMessage(&message, FEditWindow, WM_CHAR, WM_CHAR, PM_REMOVE)) {
  }
}

void TqvBarWinControl::NoticeTextChange() {
  if (FSettingText || !FEditWindow) return;
  std::string text = GetWindowText(FEditWindow);
  // DoCurChange fires only when the text differs from the text last seen, not on every message
  // that could change it.
  if (text == FShownText) return;
  FShownText = text;
  WindowItem()->DoCurChange();
}

// A system key going down is counted; one coming up uncounted was pressed
// elsewhere and is dropped. Alt going down stays with the edit; any other
// system key closes the menus and goes to the keyboard hook.
LRESULT TqvBarWinControl::SystemKey(UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_SYSKEYDOWN) {
    ++FSystemKeysDown;
    if (WParam == VK_MENU) return Default(Message, WParam, LParam);
  } else if (FSystemKeysDown == 0) {
    return 0;
  }
  // Example: one WM_SYSKEYDOWN for F4 sets the count to 1, hides the menus and goes to the hook.
  // The matching key up then finds 0 and is dropped.
  FSystemKeysDown = 0;
  TWeakRef window(BarControl());
  TWeakRef self(this);
  // Hiding the menus or the hook may free the bar window and this control, which the weak
  // references detect.
  window->HideAll();
  if (WParam == VK_F10 && IsKeyDown(VK_SHIFT)) return 0;
  if (CallKeyboardHookFromEdit(WParam, LParam)) return 0;
  if (!window || !self || !FEditWindow) return 0;
  return Default(Message, WParam, LParam);
}

// Tab moves to the next link of the bar; Enter closes the menus; Esc keeps
// the control selected while the edit closes without writing its text.
LRESULT TqvBarWinControl::NavigationKey(WPARAM Key, LPARAM LParam) {
  TCustomqvBarControl* window = BarControl();
  TWeakRef windowRef(window);
  DiscardPendingCharacters();
  if (Key == VK_TAB) {
    // Tab is passed to the bar window as its own key down, and the bar moves the selection.
    SendMessage(window->WindowHandle(), WM_KEYDOWN, Key, LParam);
    return 0;
  }
  window->SetSelectedItem(nullptr);
  if (Key == VK_ESCAPE) window->SetSelectedItem(this);
  // The window no longer selects this control, so closing the menus would
  // leave its edit open: it closes first.
  CloseUp(true);
  // CloseUp may free the bar window, so the menus are hidden only if it still exists.
  if (Key == VK_RETURN && windowRef) window->HideAll();
  return 0;
}

// The item's handlers may free the item and this control with it.
LRESULT TqvBarWinControl::EditWndProc(UINT Message, WPARAM WParam, LPARAM LParam) {
  TqvBarWindowItem* item = WindowItem();
  TWeakRef self(this);
  switch (Message) {
    case WM_SETFOCUS:
      item->DoEnter();
      break;
    case WM_KILLFOCUS: {
      // The edit first handles losing focus, then the menus close.
      LRESULT result = Default(Message, WParam, LParam);
      if (FFocused) BarControl()->HideAll();
      if (!item->IsGoing()) item->DoExit();
      return result;
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
      WORD key = WORD(WParam);
      auto handler = Message == WM_KEYDOWN ? &TqvBarWindowItem::DoKeyDown : &TqvBarWindowItem::DoKeyUp;
      (item->*handler)(key, KeyDataToShiftState(LParam));
      // A handler may change the key; 0 swallows it, and a freed control stops here.
      if (key == 0 || !self) return 0;
      if (Message == WM_KEYDOWN && (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE))
        return NavigationKey(key, LParam);
      // The key as the handler left it goes on to the edit.
      WParam = key;
      break;
    }
    case WM_CHAR: {
      char32_t character = char32_t(WParam);
      item->DoKeyPress(character);
      if (character == 0 || !self) return 0;
      WParam = WPARAM(character);
      break;
    }
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      return SystemKey(Message, WParam, LParam);
    case WM_RBUTTONDOWN: {
      // The position is mapped from the edit's client area to the bar window's client area, so the
      // bar handles the right click as its own.
      TPoint p{short(LOWORD(LParam)), short(HIWORD(LParam))};
      ClientToScreen(FEditWindow, &p);
      ScreenToClient(BarControl()->WindowHandle(), &p);
      return SendMessage(BarControl()->WindowHandle(), Message, WParam, MAKELPARAM(p.X, p.Y));
    }
    case WM_NCDESTROY: {
      // The control unfocuses while the window still exists. The handle is cleared after the
      // default handling, so later calls skip the window.
      SetFocused(false);
      LRESULT result = Default(Message, WParam, LParam);
      FEditWindow = nullptr;
      return result;
    }
  }
  LRESULT result = Default(Message, WParam, LParam);
  if (ChangesText(Message) && self) NoticeTextChange();
  return result;
}

// --- edit control ----------------------------------------------------------

TqvBarEdit* TqvBarEditControl::Edit() const { return dynamic_cast<TqvBarEdit*>(Item()); }

void TqvBarEditControl::CreateEditWindow() {
  RegisterTextEditClasses();
  // The window starts at a placeholder size; SetFocused places it over the edit rectangle.
  DWORD style = DWORD(WS_CHILD) | DWORD(ES_AUTOHSCROLL) | (IsFlat() ? DWORD(ES_MULTILINE) : 0);
  HWND edit =
      CreateWindowEx(0, EditClassName, "", style, 0, 0, 100, 100, BarControl()->WindowHandle());
  // The item's MaxLength sets the edit's text limit.
  SendMessage(edit, EM_LIMITTEXT, WPARAM(Edit()->MaxLength()), 0);
  SetEditWindowHandle(edit);
  // The text is written before the hook is installed, so it raises no change event.
  WriteEditText(Edit()->Text());
  TqvBarWinControl::CreateEditWindow();
}

TqvBarEditControl::TqvBarEditControl(TqvBarItemLink* ALink) : TqvBarWinControl(ALink) {
  // The edit window is made only when the bar window already has a handle.
  if (BarControl() && BarControl()->WindowHandle()) CreateEditWindow();
}

// The edit window goes while the control can still answer its messages.
TqvBarEditControl::~TqvBarEditControl() { DestroyEditWindow(); }

void TqvBarEditControl::ControlActivate(bool ByMouse) {
  TqvBarWinControl::ControlActivate(ByMouse);
  // On activation all the text is selected.
  if (Focused()) SendMessage(EditWindow(), EM_SETSEL, 0, -1);
}

bool TqvBarEditControl::IsDrawnSelected() const { return IsSelected() && !BarControl()->IsCustomizing(); }

int TqvBarEditControl::CaptionPartWidth() const {
  if (!InSubMenu() && !(Edit() && Edit()->ShowCaption())) return 0;
  // Example: a caption 40 pixels wide takes 51 pixels in the flat look, 46 otherwise. On a bar
  // without ShowCaption it takes none.
  return BarTextWidth(BarControl(), GetCaption()) + (IsFlat() ? 11 : 6);
}

int TqvBarEditControl::GetDefaultHeight() const { return BarControl()->ItemHeight(); }

int TqvBarEditControl::GetMinWidth() const { return CaptionPartWidth() + 20; }

int TqvBarEditControl::GetDefaultWidth() const {
  TqvBarItemLink* link = ItemLink();
  // A width the user set on the link wins over the item's Width.
  int width = link->UserDefine().Contains(udWidth) ? link->UserWidth() : Edit()->Width();
  return CaptionPartWidth() + width;
}

TRect TqvBarEditControl::EditArea(const TRect& R) const {
  TRect r = R;
  r.Left += CaptionPartWidth();
  InflateRect(r, IsFlat() ? -1 : -2, IsFlat() ? -1 : -2);
  return EditPart(r);
}

void TqvBarEditControl::SetFocused(bool Value) {
  if (Value == Focused()) return;
  // The rectangle is set before the base places and shows the window.
  if (Value) SetEditRect(EditArea(ItemLink()->ItemRect()));
  TqvBarWinControl::SetFocused(Value);
  if (!Value || !EditWindow()) return;
  // Outside the flat look, the edit gets 2 pixel margins on both sides.
  if (!IsFlat()) SendMessage(EditWindow(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(2, 2));
  SendMessage(EditWindow(), EM_SETREADONLY, Edit()->ReadOnly(), 0);
}

void TqvBarEditControl::SetEditText(const std::string& Text) {
  TqvBarWinControl::SetEditText(Text);
  if (EditWindow()) SendMessage(EditWindow(), EM_SETSEL, 0, -1);
}

bool TqvBarEditControl::WriteBack(WPARAM Key) {
  // Only Enter registers a use of the real link.
  if (Key == VK_RETURN) ItemLink()->RealLink()->RegisterUse(true);
  TqvBarEdit* edit = Edit();
  TWeakRef self(this);
  edit->SetText(GetEditText());
  // Handlers of SetText may free this control or close its edit. A false result makes EditWndProc
  // swallow the key.
  return self && EditWindow() && IsWindowVisible(EditWindow());
}

LRESULT TqvBarEditControl::EditWndProc(UINT Message, WPARAM WParam, LPARAM LParam) {
  // Enter and Tab write the text back before the navigation they cause; if the edit is gone, the
  // key stops here.
  if (Message == WM_KEYDOWN && (WParam == VK_RETURN || WParam == VK_TAB) && !WriteBack(WParam)) return 0;
  return TqvBarWinControl::EditWndProc(Message, WParam, LParam);
}
