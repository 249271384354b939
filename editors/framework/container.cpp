// Unit qvCntner.
#include "editors/framework/container.h"

#include "platform/core/exceptions.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/font.h"
#include "platform/win/flat_scroll_bar.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"

IMPLEMENT_ABSTRACT(TCustomqvContainer, TCustomControl, nullptr);

TCustomqvContainer::TCustomqvContainer(TComponent* AOwner) : TCustomControl(AOwner) {}

// Its editors, freed after this as its child controls, must find no
// container when they ask for it.
TCustomqvContainer::~TCustomqvContainer() { TLifeAnchor::EndLife(this); }

// --- editors ----------------------------------------------------------------------

TqvInplaceEdit* TCustomqvContainer::FindEditor(const TqvInplaceEditClass& EditorClass) const {
  // FEditors is keyed by descriptor address, so a lookup finds only an editor of exactly that
  // class, never one of a derived class.
  auto found = FEditors.find(&EditorClass);
  return found == FEditors.end() ? nullptr : found->second;
}

TqvInplaceEdit* TCustomqvContainer::GetEditor(const TqvInplaceEditClass& EditorClass) {
  if (TqvInplaceEdit* editor = FindEditor(EditorClass)) return editor;
  TqvInplaceEdit* editor = EditorClass.CreateEditor(this);
  // The new editor is recorded before it is parented. Notification drops the entry when the editor
  // is freed, so a later GetEditor makes a new one.
  FEditors[&EditorClass] = editor;
  editor->SetParent(this);
  return editor;
}

void TCustomqvContainer::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Removing any component drops the entries holding it, so FEditors never keeps a freed editor.
  std::erase_if(FEditors, [AComponent](const auto& Entry) { return Entry.second == AComponent; });
}

TqvEditStyle* TCustomqvContainer::CreateEditStyle(TqvInplaceEdit* Editor) {
  return Editor->EditorClass().CreateEditStyle(Editor);
}

void TCustomqvContainer::InitEditor(TqvInplaceEdit* Editor) {
  Editor->SetColor(EditorColor());
  Editor->SetFont(EditorFont());
  Editor->ApplyReadOnly(IsReadOnly());
}

// The loaded text runs the editor's OnChange, which may free it.
void TCustomqvContainer::LoadEditor(TqvInplaceEdit* Editor, const TVariant& Value) {
  // EndEditorLoad runs on every exit: the early return, a rethrown exception and the normal end.
  BeginEditorLoad();
  try {
    InitEditor(Editor);
    TWeakRef editor(Editor);
    Editor->AssignEditValue(Value);
    // If the value's OnChange freed the editor, the load stops before touching it again.
    if (!editor) return EndEditorLoad();
    // Clearing Modified after the load keeps the loaded value from counting as a user edit.
    Editor->SetModified(false);
    Editor->FocusChanged(true);
  } catch (...) {
    EndEditorLoad();
    throw;
  }
  EndEditorLoad();
}

void TCustomqvContainer::ForwardActivationClick(TqvInplaceEdit* Editor, int X, int Y, DWORD Time) {
  // The time is set before the mouse-down and click are forwarded to the editor.
  Editor->SetActivationTime(Time);
  Editor->MouseDownAfterActivation(X, Y);
  Editor->ClickAfterActivation();
}

// An editor its validation freed has no value to give: nothing is posted.
TVariant TCustomqvContainer::PostEditor(TqvInplaceEdit* Editor) {
  TWeakRef editor(Editor);
  Editor->CheckValue();
  // Abort leaves the post by raising, so the caller receives no value.
  if (!editor) Abort();
  TVariant value;
  Editor->FetchTextValue(value);
  return value;
}

// --- keys and scrolling -----------------------------------------------------------

void TCustomqvContainer::EditorKeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TCustomqvContainer::ScrollLines(bool Up, int Count) {
  // Each line is one WM_VSCROLL sent through Perform, so the container's own scroll handling runs
  // Count times.
  for (int i = 0; i < Count; ++i) Perform(WM_VSCROLL, Up ? SB_LINEUP : SB_LINEDOWN, 0);
}

void TCustomqvContainer::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_MOUSEWHEEL) {
    WMMouseWheel(Message);
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TCustomqvContainer::WMMouseWheel(TMessage& Message) {
  // The base handling runs first, then the view scrolls by the system's wheel-lines setting. 3
  // remains if SystemParametersInfo writes nothing, and a positive delta scrolls up.
  TCustomControl::Dispatch(Message);
  UINT lines = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  ScrollLines(GET_WHEEL_DELTA_WPARAM(Message.WParam) > 0, int(lines));
}

// --- scroll bars -------------------------------------------------------------------

void TCustomqvContainer::SetScrollBarStyle(int Value) {
  if (FScrollBarStyle == Value) return;
  FScrollBarStyle = Value;
  // The window is recreated because CreateWnd is where the flat scroll bar style is applied.
  RecreateWnd();
}

void TCustomqvContainer::CreateWnd() {
  TCustomControl::CreateWnd();
  // Flat scroll bars are initialised only outside right-to-left locales, but the style is set
  // either way.
  if (!IsRightToLeftLocale()) InitializeFlatSB(HandleOrNull());
  FlatSB_SetScrollProp(HandleOrNull(), WSB_PROP_HSTYLE | WSB_PROP_VSTYLE, FScrollBarStyle, true);
}

bool TCustomqvContainer::GetFlatScrollInfo(int Bar, SCROLLINFO& Info) {
  return FlatSB_GetScrollInfo(Handle(), Bar, &Info);
}

int TCustomqvContainer::SetFlatScrollInfo(int Bar, const SCROLLINFO& Info, bool Redraw) {
  return FlatSB_SetScrollInfo(Handle(), Bar, &Info, Redraw);
}
