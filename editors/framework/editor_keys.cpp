// The editor's keys: validation before navigation, and the routing of
// navigation keys, key-ups and double clicks to the container.
// Unit qvCntner.

#include "editors/framework/container.h"

#include "platform/core/string_table.h"
#include "platform/core/weak_ref.h"
#include "platform/win/bell.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

// These keys make KeyDown validate before routing, whatever the shift state.
bool ValidatesBeforeKey(WORD Key) {
  switch (Key) {
    case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN:
    case VK_INSERT: return true;
    default: return false;
  }
}

// The keys that leave the editor for the container's own KeyDown.
bool IsNavigationKey(WORD Key, TShiftState Shift) {
  switch (Key) {
    // Alt+Tab is left to the system.
    case VK_TAB: return !Shift.Contains(ssAlt);
    case VK_RETURN: case VK_ESCAPE: case VK_PRIOR: case VK_NEXT: case VK_UP: case VK_DOWN: return true;
    // Insert counts only with none of Shift, Alt or Ctrl held.
    case VK_INSERT: return (Shift * TShiftState{ssShift, ssAlt, ssCtrl}).Empty();
    default: return false;
  }
}

// Raised while a key is handed to the container, so a post the container
// makes there does not validate a second time.
class TValidationLock {
public:
  // Locks nest: the counter stays nonzero until the outermost lock ends.
  explicit TValidationLock(int& Counter) : FCounter(Counter) { ++FCounter; }
  ~TValidationLock() { --FCounter; }
  TValidationLock(const TValidationLock&) = delete;
  TValidationLock& operator=(const TValidationLock&) = delete;

private:
  int& FCounter;
};

}  // namespace

void TqvInplaceEdit::CheckValue() {
  // Validation happens only for a modified value and outside a key routing lock.
  if (!GetModified() || FValidationLock != 0) return;
  std::string errorText = LoadStr(SqvInvalidInput);
  bool accept = true;
  TWeakRef self(this);
  // The handler may replace the message and clear accept; the weak reference detects whether the
  // editor was destroyed during the handler.
  OnValidate(this, errorText, accept);
  if (accept) return;
  MessageBeep(0);
  if (self && HandleAllocated() && IsWindowVisible(HandleOrNull())) ::SetFocus(HandleOrNull());
  // The exception stops the key or the focus change that called CheckValue.
  throw EqvEditInvalidInput(errorText);
}

bool TqvInplaceEdit::IsTextChangingKey(WORD Key, TShiftState Shift) {
  switch (Key) {
    case VK_BACK: case VK_DELETE: return true;
    // Shift state must match exactly: Shift+Insert and Ctrl+V/X are pastes and cuts, but
    // Ctrl+Shift+V is not.
    case VK_INSERT: return Shift == TShiftState{ssShift};
    case 'V': case 'X': return Shift == TShiftState{ssCtrl};
    default: return false;
  }
}

// A negative state means the key is down; AltGr sends Ctrl with Alt, so it is excluded.
bool TqvInplaceEdit::IsCtrlKeyDown() { return GetAsyncKeyState(VK_CONTROL) < 0 && GetAsyncKeyState(VK_MENU) >= 0; }

void TqvInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // Escape restores the text before validation, so CheckValue sees the restored value.
  if (Key == VK_ESCAPE) RestoreSavedText();
  if (ValidatesBeforeKey(Key)) {
    TWeakRef self(this);
    CheckValue();
    // A refusal throws, so this return covers only an editor destroyed during validation.
    if (!self) return;
  }
  TValidationLock lock(FValidationLock);
  if (RouteKeyToContainer(Key, Shift)) return;
  TWinControl::KeyDown(Key, Shift);
}

// Answers true when the key's processing ends here.
bool TqvInplaceEdit::RouteKeyToContainer(WORD& Key, TShiftState Shift) {
  TCustomqvContainer* container = GetContainer();
  if (!container) return false;
  if (IsNavigationKey(Key, Shift)) {
    container->KeyDown(Key, Shift);
    Key = 0;
    return true;
  }
  // Shift+Insert and Delete are dropped when the container forbids changes.
  if (Key == VK_INSERT && Shift == TShiftState{ssShift} && !container->CanEditorModify()) Key = 0;
  if (Key == VK_F2) {
    container->EditorKeyDown(Key, Shift);
    // The container leaving F2 unchanged means the editor takes it: the caret moves to the end.
    if (Key == VK_F2) {
      CaretToEnd();
      return true;
    }
  }
  if (Key == VK_DELETE && !container->CanEditorModify()) Key = 0;
  if (Key == 0) return true;
  container->EditorKeyDown(Key, Shift);
  // A writable but non-editable editor drops the keys that would change its text.
  if (Key != 0 && IsTextChangingKey(Key, Shift) && IsWritable() && !IsEditable()) Key = 0;
  return Key == 0;
}

void TqvInplaceEdit::KeyPress(char32_t& Key) {
  if (TCustomqvContainer* container = GetContainer()) container->KeyPress(Key);
  // Control characters below 32 skip the character check.
  if (Key > 31 && !IsCharAccepted(Key)) {
    Key = 0;
    MessageBeep(0);
  }
  if (Key == '\t' && !WantsTab()) Key = 0;
  if (Key == 27) Key = 0;
  // Tab and printable characters up to 255 are dropped when a text window is not editable.
  if ((Key == '\t' || (Key >= 32 && Key <= 255)) && HasTextWindow() && !IsEditable()) Key = 0;
  if (Key != 0) TWinControl::KeyPress(Key);
}

void TqvInplaceEdit::KeyUp(WORD& Key, TShiftState Shift) {
  if (TCustomqvContainer* container = GetContainer())
    container->KeyUp(Key, Shift);
  else
    TWinControl::KeyUp(Key, Shift);
}

void TqvInplaceEdit::DblClick() {
  if (TCustomqvContainer* container = GetContainer())
    container->DblClick();
  else
    TWinControl::DblClick();
}
