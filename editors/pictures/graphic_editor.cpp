// The graphic editor's value, settings, commands, keys and focus.
// Unit qvExEdtr.

#include "editors/pictures/graphic_editor.h"

#include "editors/pictures/picture_text.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic_reference.h"
#include "platform/gfx/picture.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/picture_clipboard.h"
#include "platform/win/virtual_keys.h"

IMPLEMENT_COMPONENT(TqvInplaceGraphicEdit, TqvInplaceEdit, nullptr);

// A single descriptor is built on the first call and chained to the base editor's descriptor.
// Every editor made through the one-argument constructor shares it.
const TqvInplaceEditClass& TqvInplaceGraphicEdit::StaticEditorClass() {
  static const TqvGraphicEditClass descriptor(StaticClass(), &TqvInplaceEdit::StaticEditorClass());
  return descriptor;
}

// The clipboard format starts as the picture format. The picture's OnChange is wired to
// PictureChanged below, so changes that FPicture reports through OnChange go through it.
TqvInplaceGraphicEdit::TqvInplaceGraphicEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceEdit(AOwner, EditorClass),
      FClipboardFormat(PictureClipboardFormat()),
      FPicture(new TPicture),
      FPopupToolBar(new TqvPopupToolBarWindow(this)) {
  SetControlStyle(TControlStyle{csClickEvents, csSetCaption, csDoubleClicks});
  SetParentColor(false);
  // Only the size changes here; the current position is kept.
  SetBounds(Left(), Top(), 140, 100);
  FPicture->OnChange = TNotifyEvent(this, &TqvInplaceGraphicEdit::PictureChanged);
  // The tool window is created with the editor as its owner, not held in a TOwned field.
  FToolBar = TCustomForm::Create<TqvPopupToolBar>(this);
  FToolBar->OnButtonClick = TqvToolBarClickEvent(this, &TqvInplaceGraphicEdit::ToolbarCommand);
}

TqvInplaceGraphicEdit::~TqvInplaceGraphicEdit() = default;

// --- the value ------------------------------------------------------------------------------

namespace {

// Keeps Modified and the internal-update flag for a scope, also when the
// value raises.
class TInternalUpdate {
public:
  // Modified is read before the flag is raised, so the destructor can put back the state from
  // before the scope.
  TInternalUpdate(TqvInplaceEdit* Editor, bool& Flag) : FEditor(Editor), FFlag(Flag), FModified(Editor->Modified()) {
    FFlag = true;
  }
  // The destructor also runs when the body throws, so the flag is never left raised.
  ~TInternalUpdate() {
    FFlag = false;
    FEditor->SetModified(FModified);
  }
  TInternalUpdate(const TInternalUpdate&) = delete;
  TInternalUpdate& operator=(const TInternalUpdate&) = delete;

private:
  TqvInplaceEdit* FEditor;
  // This is a reference to the editor's own flag, so the guard must not outlive the editor.
  bool& FFlag;
  bool FModified;
};

}  // namespace

// The guard keeps PictureChanged from calling EditChanged and SetModified, so loading a value is
// not an edit. For example, with Modified false, loading a bitmap fires PictureChanged inside the
// scope, which returns early, and the destructor puts Modified back to false. Only an empty string
// clears the picture; any other value, a non-string one included, goes to LoadPictureFromValue.
void TqvInplaceGraphicEdit::AssignEditValue(const TVariant& Value) {
  TInternalUpdate update(this, FInternalUpdate);
  if (Value.VarType() == varString && Value.AsString().empty()) FPicture->SetGraphic(nullptr);
  else LoadPictureFromValue(FPicture.get(), GetGraphicClass(), Value);
}

// The editor's Text is reported here, not the picture.
void TqvInplaceGraphicEdit::FetchEditValue(TVariant& Value) { Value = TVariant(Text()); }

// OnAssignPicture receives the local pointer and may swap it, even to null, before the reference
// is taken. FPicture itself is not reassigned.
void TqvInplaceGraphicEdit::FetchTextValue(TVariant& Value) {
  TPicture* picture = FPicture.get();
  DoAssignPicture(picture);
  Value = GraphicReference(picture ? picture->Graphic() : nullptr);
}

void TqvInplaceGraphicEdit::DoAssignPicture(TPicture*& APicture) {
  if (OnAssignPicture) OnAssignPicture(this, APicture);
}

// The result is null when no handler is set or the handler leaves it untouched.
TGraphicClass TqvInplaceGraphicEdit::GetGraphicClass() {
  TGraphicClass graphicClass = nullptr;
  if (OnGetGraphicClass) OnGetGraphicClass(this, graphicClass);
  return graphicClass;
}

void TqvInplaceGraphicEdit::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

// Restyling and transparency are applied on every call, internal ones too. Only a change made
// outside a TInternalUpdate scope and outside loading counts as an edit and sets Modified.
void TqvInplaceGraphicEdit::PictureChanged(TObject* Sender) {
  StyleChanged();
  ApplyGraphicTransparency(FPicture.get(), FGraphicTransparency);
  if (FInternalUpdate || ComponentState().Contains(csLoading)) return;
  EditChanged();
  SetModified(true);
}

// --- settings ----------------------------------------------------------------------------------

void TqvInplaceGraphicEdit::SetCenter(bool Value) {
  // An equal value returns early, so nothing is restyled.
  if (FCenter == Value) return;
  FCenter = Value;
  // No guard is held here, so changing Center is reported through EditChanged and marks the value
  // modified.
  PictureChanged(this);
}

void TqvInplaceGraphicEdit::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  PictureChanged(this);
}

void TqvInplaceGraphicEdit::SetGraphicTransparency(TqvGraphicEditTransparency Value) {
  if (FGraphicTransparency == Value) return;
  FGraphicTransparency = Value;
  // Unlike Center and Stretch, this change runs inside the guard, so transparency is reapplied
  // without marking the value modified.
  TInternalUpdate update(this, FInternalUpdate);
  PictureChanged(this);
}

void TqvInplaceGraphicEdit::SetPopupToolBar(TqvPopupToolBarWindow* Value) { FPopupToolBar->Assign(Value); }

void TqvInplaceGraphicEdit::SetPopupToolbarPosStored(bool Value) {
  FPopupToolbarPosStored = Value;
  // Turning storage off forgets the stored position, so ShowPopupToolbar places the window beside
  // the editor again.
  if (!Value) FStoredToolbarPos = {-10000, -10000};
}

// --- commands ----------------------------------------------------------------------------------

void TqvInplaceGraphicEdit::CopyToClipboard() {
  if (FPicture->Graphic()) CopyPictureToClipboard(FPicture.get());
}

void TqvInplaceGraphicEdit::CutToClipboard() {
  CopyToClipboard();
  // The copy happens even when the editor is read-only, but only a writable editor clears the
  // picture.
  if (IsWritable()) FPicture->SetGraphic(nullptr);
}

void TqvInplaceGraphicEdit::PasteFromClipboard() {
  // Nothing happens unless the editor can write, the clipboard holds FClipboardFormat and the
  // editor is editable.
  if (!IsWritable() || !ClipboardHasPictureFormat(FClipboardFormat) || !IsEditable()) return;
  PastePictureFromClipboard(FPicture.get(), FClipboardFormat);
}

void TqvInplaceGraphicEdit::ClearPicture() {
  if (IsEditable()) FPicture->SetGraphic(nullptr);
}

void TqvInplaceGraphicEdit::LoadPicture() {
  std::string fileName;
  // The file dialog is shown only when the editor is editable; a cancelled dialog leaves the
  // picture as it was.
  if (IsEditable() && ChoosePictureToLoad(FCustomFilter, fileName)) FPicture->LoadFromFile(fileName);
}

void TqvInplaceGraphicEdit::SavePicture() {
  std::string fileName;
  // Saving needs only a graphic, not write access.
  if (FPicture->Graphic() && ChoosePictureToSave(FPicture->Graphic(), FCustomFilter, fileName))
    FPicture->SaveToFile(fileName);
}

void TqvInplaceGraphicEdit::CustomClick() {
  if (OnCustomClick) OnCustomClick(this);
}

void TqvInplaceGraphicEdit::ToolbarCommand(TObject* Sender, int Index) {
  switch (Index) {
    case ptbCut: CutToClipboard(); break;
    case ptbCopy: CopyToClipboard(); break;
    case ptbPaste: PasteFromClipboard(); break;
    case ptbDelete: ClearPicture(); break;
    case ptbLoad: LoadPicture(); break;
    case ptbSave: SavePicture(); break;
    case ptbCustom: CustomClick(); break;
  }
  // After any command, the settings and state such as PictureEmpty and ReadOnly are pushed to the
  // tool window again and it is laid out, so its buttons follow, say, a picture just cleared.
  PrepareToolbar();
  FToolBar->UpdateLayout();
}

// --- keys, mouse and focus ----------------------------------------------------------------------

void TqvInplaceGraphicEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_LEFT) AskContainer(true);
  if (Key == VK_RIGHT) AskContainer(false);
  TqvInplaceEdit::KeyDown(Key, Shift);
  bool shift = Shift.Contains(ssShift), ctrl = Shift.Contains(ssCtrl);
  // These clipboard keys are checked after the base handler, so if that handler zeroed Key they do
  // not run.
  if (Key == VK_INSERT && shift) PasteFromClipboard();
  else if (Key == VK_INSERT && ctrl) CopyToClipboard();
  else if (Key == VK_DELETE && shift) CutToClipboard();
}

void TqvInplaceGraphicEdit::KeyPress(char32_t& Key) {
  TqvInplaceEdit::KeyPress(Key);
  // After the base handler has had its chance to change Key, the control characters 3, 22 and 24
  // run copy, paste and cut.
  switch (Key) {
    case 3: CopyToClipboard(); break;
    case 22: PasteFromClipboard(); break;
    case 24: CutToClipboard(); break;
  }
}

void TqvInplaceGraphicEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TqvInplaceEdit::MouseDown(Button, Shift, X, Y);
  // With DblClickActivate, the tool window opens on a double-click press; otherwise HandleFocusGot
  // opens it.
  if (Shift.Contains(ssDouble) && FDblClickActivate) ShowPopupToolbar();
}

void TqvInplaceGraphicEdit::HandleFocusGot() {
  TqvInplaceEdit::HandleFocusGot();
  if (!FDblClickActivate) ShowPopupToolbar();
}

void TqvInplaceGraphicEdit::HandleFocusLost(TMessage& Message) {
  HWND gaining = HandleFromParam<HWND>(Message.WParam);
  // The tool window hides unless the focus is moving into it, so pressing one of its buttons does
  // not close it. A tool window with no handle yet is always hidden.
  if (!FToolBar->HandleAllocated() || gaining != FToolBar->HandleOrNull()) FToolBar->HideToolbar();
  TqvInplaceEdit::HandleFocusLost(Message);
}

bool TqvInplaceGraphicEdit::IsFocused() {
  // Focus inside the tool window still counts as the editor being focused.
  return TqvInplaceEdit::IsFocused() || (FToolBar->HandleAllocated() && GetFocus() == FToolBar->HandleOrNull());
}

void TqvInplaceGraphicEdit::Dispatch(TMessage& Message) {
  TqvInplaceEdit::Dispatch(Message);
  // The flags are added after the base answer, so the dialog leaves arrows and other keys to the
  // editor and KeyDown gets to see Left, Right, Insert and Delete.
  if (Message.Msg == WM_GETDLGCODE) Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}
