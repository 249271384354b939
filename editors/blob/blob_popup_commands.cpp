// The blob popup's commands: the clipboard, the picture dialogs, and the
// context menus of the memo and of the picture that offer them.
// Unit qvExEdtr.

#include "editors/framework/context_menu.h"
#include "editors/text/text_editor.h"
#include "editors/blob/blob_popup.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/controls/shortcuts.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/picture.h"
#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/picture_clipboard.h"
#include "platform/win/window.h"

// --- commands -------------------------------------------------------------------------

bool TCustomqvBlobPopup::EditorAllowsEdit() { return !Editor() || Editor()->IsEditable(); }

// In memo mode the copy is left to the memo control through WM_COPY. In picture mode the graphic
// goes to the clipboard only when there is one, and otherwise nothing happens.
void TCustomqvBlobPopup::CopyContent() {
  if (IsMemo()) SendToMemo(WM_COPY);
  else if (HasGraphic()) CopyPictureToClipboard(FPicture.get());
}

// The memo handles its own cut. A picture is always copied first and then cleared only when the
// popup and its editor both allow editing, so Cut on a read-only picture acts as Copy.
void TCustomqvBlobPopup::CutContent() {
  if (IsMemo()) {
    SendToMemo(WM_CUT);
    return;
  }
  CopyContent();
  if (!FReadOnly && HasGraphic() && EditorAllowsEdit()) FPicture->SetGraphic(nullptr);
}

void TCustomqvBlobPopup::PasteContent() {
  // Paste is refused in both modes while read-only, before the memo ever sees WM_PASTE.
  if (FReadOnly) return;
  if (IsMemo()) SendToMemo(WM_PASTE);
  else if (ClipboardHasPictureFormat(FClipboardFormat) && EditorAllowsEdit()) PastePicture();
}

// The popup cannot go on with what failed; it closes before the error is
// shown, as losing the focus to the message would close it anyway.
void TCustomqvBlobPopup::PastePicture() {
  try {
    // When the paste fails, the popup closes without accepting, and the exception goes on to the
    // caller to be shown.
    PastePictureFromClipboard(Picture(), FClipboardFormat);
  } catch (...) {
    ClosePopup(false);
    throw;
  }
}

void TCustomqvBlobPopup::ClearPicture() {
  // Clears the graphic only in picture mode, only when writable, and only when a graphic exists.
  // In memo mode, Delete goes to the memo as WM_CLEAR instead.
  if (!IsMemo() && !FReadOnly && HasGraphic()) FPicture->SetGraphic(nullptr);
}

// Read-only is not checked here. Memo mode asks the memo through EM_CANPASTE, and picture mode
// looks for FClipboardFormat on the clipboard. The menus combine the answer with the writable
// state themselves.
bool TCustomqvBlobPopup::CanPaste() {
  if (IsMemo()) return SendToMemo(EM_CANPASTE) != 0;
  return ClipboardHasPictureFormat(FClipboardFormat);
}

// A dialog takes the focus, which would close the popup: it stays open
// and has the focus back once the dialog is gone.
template <typename Choose>
bool TCustomqvBlobPopup::RunDialog(Choose Choice) {
  bool chosen = false;
  FRunningDialog = true;
  try {
    chosen = Choice();
  } catch (...) {
    // The flag is reset before the exception leaves, so later focus losses close the popup again.
    FRunningDialog = false;
    throw;
  }
  FRunningDialog = false;
  // The focus is returned only when the window still exists and is visible, because the dialog may
  // have ended with the popup gone.
  if (HandleAllocated() && IsWindowVisible(HandleOrNull())) ::SetFocus(HandleOrNull());
  return chosen;
}

void TCustomqvBlobPopup::LoadPicture() {
  if (IsMemo() || FReadOnly) return;
  std::string fileName;
  // Editing rights are checked after the dialog returns. If the user cancels, or the editor no
  // longer allows edits, nothing is loaded.
  if (!RunDialog([&] { return ChoosePictureToLoad(FPictureFilter, fileName); }) || !EditorAllowsEdit()) return;
  LoadPictureFile(fileName);
}

void TCustomqvBlobPopup::LoadPictureFile(const std::string& FileName) {
  try {
    // Same pattern as PastePicture: the popup closes, then the error is rethrown.
    Picture()->LoadFromFile(FileName);
  } catch (...) {
    ClosePopup(false);
    throw;
  }
}

void TCustomqvBlobPopup::SavePicture() {
  // Saving is allowed while read-only, since it leaves the value unchanged.
  if (IsMemo() || !HasGraphic()) return;
  std::string fileName;
  TGraphic* graphic = FPicture->Graphic();
  if (RunDialog([&] { return ChoosePictureToSave(graphic, FPictureFilter, fileName); }))
    FPicture->SaveToFile(fileName);
}

// --- the context menus ----------------------------------------------------------------

namespace {

// Tag carries the command and the image index into the editor's tool images. A negative tag, as on
// the separator, gets no image and later no click handler. Key 0 means no shortcut.
TMenuItem* AddItem(TPopupMenu* Menu, const std::string& Caption, int Tag, bool Enabled, TShortCut Key = 0) {
  auto* item = new TMenuItem(Menu);
  item->SetCaption(Caption);
  item->SetTag(Tag);
  item->SetEnabled(Enabled);
  item->SetShortCut(Key);
  if (Tag >= 0) item->SetImageIndex(Tag);
  Menu->Items()->Add(item);
  return item;
}

}  // namespace

// Rebuilt at every request, so the items follow the settings.
void TCustomqvBlobPopup::BuildPictureMenu() {
  // Replacing the owned menu destroys the previous one and its items.
  FContextMenu.reset(new TPopupMenu(nullptr));
  TPopupMenu* menu = FContextMenu.get();
  menu->SetImages(EditorToolImages());
  bool graphic = HasGraphic(), writable = !FReadOnly;
  auto caption = [](TqvGraphicCommand Command) { return GraphicCommandText(Command).Caption; };
  AddItem(menu, caption(gcCut), gcCut, graphic && writable, ShortCut('X', {ssCtrl}));
  AddItem(menu, caption(gcCopy), gcCopy, graphic, ShortCut('C', {ssCtrl}));
  AddItem(menu, caption(gcPaste), gcPaste, writable && CanPaste(), ShortCut('V', {ssCtrl}));
  AddItem(menu, caption(gcDelete), gcDelete, graphic && writable);
  AddItem(menu, "-", -1, true);
  // Load and Save appear only with FShowExPopupItems. The separator above them is added either
  // way.
  if (FShowExPopupItems) {
    AddItem(menu, caption(gcLoad), gcLoad, writable);
    AddItem(menu, caption(gcSave), gcSave, graphic);
  }
  // Handlers are attached after all items are added. Each captures its command by value, so it
  // never reads the item again.
  for (int i = 0; i < menu->Items()->Count(); ++i) {
    TMenuItem* item = menu->Items()->Items(i);
    if (item->Tag() >= 0) item->OnClick = [this, command = int(item->Tag())](TObject*) { RunPictureCommand(command); };
  }
}

// Unknown commands are ignored. Each command re-checks its own conditions, so an item left enabled
// cannot get around them.
void TCustomqvBlobPopup::RunPictureCommand(int Command) {
  switch (Command) {
    case gcCut: CutContent(); break;
    case gcCopy: CopyContent(); break;
    case gcPaste: PasteContent(); break;
    case gcDelete: ClearPicture(); break;
    case gcLoad: LoadPicture(); break;
    case gcSave: SavePicture(); break;
  }
}

bool TCustomqvBlobPopup::HasSelection() { return GetSelLength() > 0; }

// Compares the selection length with the memo's text length. An empty memo with no selection
// counts as all selected, since 0 == 0.
bool TCustomqvBlobPopup::WholeTextSelected() {
  return GetSelLength() == int(SendToMemo(WM_GETTEXTLENGTH));
}

void TCustomqvBlobPopup::BuildMemoMenu() {
  // The shared text-edit menu sends its clicks back to RunMemoCommand. The enabled states below
  // are taken at the moment of this request.
  FContextMenu.reset(CreateTextEditMenu([this](TqvTextEditCommand Command) { RunMemoCommand(Command); }));
  TqvTextEditMenuState state;
  state.CanUndo = CanUndo();
  state.CanRedo = CanRedo();
  state.Selected = HasSelection();
  state.Writable = !FReadOnly;
  state.CanPaste = CanPaste();
  state.AllSelected = WholeTextSelected();
  EnableTextEditMenu(FContextMenu.get(), state);
}

// Cut, copy and paste go through the popup's own methods, so paste is still refused while
// read-only. The other commands go straight to the memo.
void TCustomqvBlobPopup::RunMemoCommand(int Command) {
  switch (Command) {
    case tecUndo: SendToMemo(EM_UNDO); break;
    case tecRedo: SendToMemo(EM_REDO); break;
    case tecCut: CutContent(); break;
    case tecCopy: CopyContent(); break;
    case tecPaste: PasteContent(); break;
    case tecDelete: SendToMemo(WM_CLEAR); break;
    // Start 0 and end -1 select the whole text.
    case tecSelectAll: SendToMemo(EM_SETSEL, 0, -1); break;
  }
}

bool TCustomqvBlobPopup::PopupMenuIsOffered() {
  // A popup menu set further up the parent chain takes precedence. For pictures, the menu is
  // offered only with FShowPicturePopup.
  return !HasPopupMenuUpTheChain(this) && (IsMemo() || FShowPicturePopup);
}

void TCustomqvBlobPopup::WMContextMenu(TMessage& Message) {
  TqvInplacePopupControl::WMContextMenu(Message);
  // A nonzero result means the base handler already handled the message.
  if (Message.Result != 0 || !PopupMenuIsOffered()) return;
  TPoint at = LParamToPoint(Message.LParam);
  // (-1, -1) is what WM_CONTEXTMENU sends when the menu is asked for from the keyboard, so a point
  // derived from the control is used instead.
  if (at.X == -1 && at.Y == -1) at = KeyboardMenuPoint(this);
  if (IsMemo()) BuildMemoMenu();
  else BuildPictureMenu();
  FContextMenu->SetPopupComponent(this);
  // Marks the message as handled before the menu is shown.
  Message.Result = 1;
  FContextMenu->Popup(at.X, at.Y);
}
