// TWinControl: keyboard focus, tab order and key messages.

#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/controls/win_control.h"
#include "platform/core/weak_ref.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

// --- tab order --------------------------------------------------------------------

void TWinControl::SetTabStop(bool Value) {
  // Unchanged values return at once, so no CM_TABSTOPCHANGED is sent.
  if (FTabStop == Value) return;
  FTabStop = Value;
  // Without a handle only the field changes; otherwise the style bit is kept in step.
  if (FHandle) {
    DWORD style = DWORD(GetWindowLongPtr(FHandle, GWL_STYLE));
    SetWindowLongPtr(FHandle, GWL_STYLE, Value ? style | WS_TABSTOP : style & ~DWORD(WS_TABSTOP));
  }
  Perform(CM_TABSTOPCHANGED);
}

int TWinControl::TabOrder() const {
  // -1 without a parent or when absent from the parent's tab list.
  if (!FParent) return -1;
  auto& list = FParent->FTabList;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : int(it - list.begin());
}

// While a form is read the orders arrive in any sequence; the parent sorts
// its list once all its children are there.
void TWinControl::SetTabOrder(int Value) {
  // The value waits in FPendingTabOrder for the parent's FixupTabList.
  if (ControlState().Contains(csReadingState)) {
    FPendingTabOrder = Value;
    return;
  }
  int current = TabOrder();
  if (current < 0) return;
  auto& list = FParent->FTabList;
  // Out-of-range orders clamp: with 3 siblings, 10 becomes 2 and -4 becomes 0.
  Value = std::clamp(Value, 0, int(list.size()) - 1);
  if (Value == current) return;
  // The index counts after removal: moving A to 2 in [A,B,C] gives [B,C], then [B,C,A].
  list.erase(list.begin() + current);
  list.insert(list.begin() + Value, this);
}

void TWinControl::FixupTabList() {
  // One slot per sibling; a pending order out of range, or one whose slot is already taken, is
  // dropped.
  std::vector<TWinControl*> ordered(FTabList.size(), nullptr);
  for (TWinControl* child : FTabList) {
    int wanted = child->FPendingTabOrder;
    if (wanted >= 0 && size_t(wanted) < ordered.size() && !ordered[size_t(wanted)]) ordered[size_t(wanted)] = child;
    child->FPendingTabOrder = -1;
  }
  // Applied in ascending order. E.g. [A,B,C] with pending C=0, A=1 fills slots [C,A,empty] and
  // ends as [C,A,B].
  for (size_t i = 0; i < ordered.size(); ++i)
    if (ordered[i]) ordered[i]->SetTabOrder(int(i));
}

// Depth first: each child is followed by all its descendants before its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) const {
  for (TWinControl* child : FTabList) {
    List.push_back(child);
    child->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) const {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return nullptr;
  int count = int(list.size());
  auto found = std::find(list.begin(), list.end(), CurControl);
  // An unknown CurControl starts the walk just outside the list, so forward begins at index 0 and
  // backward at the last.
  int start = found != list.end() ? int(found - list.begin()) : (GoForward ? count - 1 : 0);
  int i = start;
  do {
    // Wraps at both ends; CurControl itself is tested last, so it is returned when nothing else
    // qualifies.
    i = GoForward ? (i + 1) % count : (i + count - 1) % count;
    TWinControl* candidate = list[size_t(i)];
    if (candidate->CanFocus() && (!CheckTabStop || candidate->TabStop()) &&
        (!CheckParent || candidate->Parent() == this))
      return candidate;
  } while (i != start);
  return nullptr;
}

void TWinControl::SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop) {
  // Ignoring tab stops restricts the search to direct children.
  TWinControl* next = FindNextControl(CurControl, GoForward, CheckTabStop, !CheckTabStop);
  if (next) next->SetFocus();
}

// --- focus ------------------------------------------------------------------------

bool TWinControl::CanFocus() const {
  TCustomForm* form = GetParentForm(this);
  if (!form) return false;
  // The form's own visibility and enabling are not tested, only each control from this one up to
  // it.
  for (const TControl* control = this; control != form; control = control->Parent())
    if (!control->Visible() || !control->Enabled()) return false;
  return true;
}

bool TWinControl::Focused() const { return FHandle && GetFocus() == FHandle; }

void TWinControl::SetFocus() {
  // Inside a form the form does the focusing; the window system is called directly only for a
  // control without one.
  if (TCustomForm* form = GetParentForm(this)) {
    form->FocusControl(this);
    return;
  }
  if (!FParentWindow) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
  ::SetFocus(Handle());
}

void TWinControl::WMSetFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::WMKillFocus(TMessage& Message) { DefaultHandler(Message); }

void TWinControl::CMEnter(TMessage&) { DoEnter(); }

void TWinControl::CMExit(TMessage&) { DoExit(); }

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

// --- keys -------------------------------------------------------------------------

void TWinControl::KeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

namespace {
// The form sees the key first when it asks for a preview.
TWinControl* PreviewingForm(TWinControl* Control) {
  TCustomForm* form = GetParentForm(Control);
  // Excluding the form itself stops the form's own DoKeyDown from previewing itself again.
  if (form && form != Control && form->KeyPreview()) return form;
  return nullptr;
}

// The previewing form, then the control's handler; true when either ate
// the key (or the control went meanwhile).
template <class Key, class Preview, class Handle>
bool DoKeyMessage(TWinControl* Control, TMessage& Message, Preview PreviewKey, Handle HandleKey) {
  // Handlers may free the control; the weak reference shows whether it still exists.
  TWeakRef watch(Control);
  if (TWinControl* form = PreviewingForm(Control); form && PreviewKey(form)) return true;
  if (!watch.Alive()) return true;
  // Without standard events the key goes on to DefaultHandler untouched.
  if (Control->ControlStyle().Contains(csNoStdEvents)) return false;
  // WParam is cut to the handler's key type: WORD for key messages, char32_t for characters.
  Key key = Key(Message.WParam);
  HandleKey(key);
  // The handler's changes reach DefaultHandler; a key set to 0 counts as eaten.
  Message.WParam = key;
  return key == 0 || !watch.Alive();
}
}  // namespace

bool TWinControl::DoKeyDown(TMessage& Message) {
  return DoKeyMessage<WORD>(
      this, Message, [&](TWinControl* Form) { return Form->DoKeyDown(Message); },
      [&](WORD& Key) { KeyDown(Key, KeyDataToShiftState(Message.LParam)); });
}

bool TWinControl::DoKeyUp(TMessage& Message) {
  return DoKeyMessage<WORD>(
      this, Message, [&](TWinControl* Form) { return Form->DoKeyUp(Message); },
      [&](WORD& Key) { KeyUp(Key, KeyDataToShiftState(Message.LParam)); });
}

bool TWinControl::DoKeyPress(TMessage& Message) {
  return DoKeyMessage<char32_t>(
      this, Message, [&](TWinControl* Form) { return Form->DoKeyPress(Message); },
      [&](char32_t& Key) { KeyPress(Key); });
}

void TWinControl::WMKeyDown(TMessage& Message) {
  // DefaultHandler runs only for keys nobody ate.
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMSysKeyDown(TMessage& Message) {
  if (!DoKeyDown(Message)) DefaultHandler(Message);
}

void TWinControl::WMKeyUp(TMessage& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

// Keys released with Alt held reach KeyUp like any other.
void TWinControl::WMSysKeyUp(TMessage& Message) {
  if (!DoKeyUp(Message)) DefaultHandler(Message);
}

void TWinControl::WMChar(TMessage& Message) {
  if (!DoKeyPress(Message)) DefaultHandler(Message);
}

// No KeyPress for Alt-held characters.
void TWinControl::WMSysChar(TMessage& Message) { DefaultHandler(Message); }

// A key may be a shortcut of the main form (CM_APPKEYDOWN, the menus take
// their own shortcuts before). Tab, arrows, Enter and Esc become dialog
// keys of the form unless the control asks for them (CM_WANTSPECIALKEY, or
// its WM_GETDLGCODE answer). Ctrl+Tab always does: it is the way out of a
// control that takes Tab itself.
void TWinControl::CNKeyDown(TMessage& Message) {
  // Result 1 stays when the key is taken below; falling through to the end sets 0.
  Message.Result = 1;
  // A nonzero answer from the application window means it used the key.
  if (Application && SendMessage(Application->Handle(), CM_APPKEYDOWN, Message.WParam, Message.LParam) != 0) return;
  if (!ComponentState().Contains(csDesigning)) {
    LRESULT mask = 0;
    // Keys not listed keep mask 0 and never become dialog keys.
    switch (Message.WParam) {
      case VK_TAB: mask = DLGC_WANTTAB; break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN: mask = DLGC_WANTARROWS; break;
      case VK_RETURN:
      case VK_ESCAPE:
      case VK_CANCEL: mask = DLGC_WANTALLKEYS; break;
    }
    TCustomForm* form = GetParentForm(this);
    bool ctrlTab = Message.WParam == VK_TAB && IsKeyDown(VK_CONTROL);
    // CM_WANTSPECIALKEY is asked first and WM_GETDLGCODE only if it declines; Ctrl+Tab asks
    // neither.
    bool wanted = !ctrlTab && (Perform(CM_WANTSPECIALKEY, Message.WParam, Message.LParam) != 0 ||
                               (Perform(WM_GETDLGCODE) & mask) != 0);
    // Only a nonzero answer from the form keeps Result at 1.
    if (mask && form && !wanted && form->Perform(CM_DIALOGKEY, Message.WParam, Message.LParam) != 0) return;
  }
  Message.Result = 0;
}

void TWinControl::CNChar(TMessage& Message) {
  Message.Result = 1;
  TCustomForm* form = GetParentForm(this);
  // Characters go to the form as dialog characters unless the control's WM_GETDLGCODE answer
  // includes DLGC_WANTCHARS.
  if (!ComponentState().Contains(csDesigning) && form && (Perform(WM_GETDLGCODE) & DLGC_WANTCHARS) == 0 &&
      form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam) != 0)
    return;
  Message.Result = 0;
}

// Alt with a key: an accelerator of some control on the form.
void TWinControl::CNSysChar(TMessage& Message) {
  TCustomForm* form = GetParentForm(this);
  // Alt+Space is not passed to the form; otherwise the form's answer becomes Result.
  if (!ComponentState().Contains(csDesigning) && form && Message.WParam != VK_SPACE)
    Message.Result = form->Perform(CM_DIALOGCHAR, Message.WParam, Message.LParam);
}

void TWinControl::CMDialogKey(TMessage& Message) { Broadcast(Message); }

void TWinControl::CMDialogChar(TMessage& Message) { Broadcast(Message); }
