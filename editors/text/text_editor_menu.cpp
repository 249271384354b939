// The text editor's own context menu: Undo, Redo, the clipboard commands
// and Select All, shown when neither a menu of the editor's nor one of its
// parents' takes the request.
// Unit qvEditor.

#include "editors/text/text_editor.h"
#include "editors/framework/context_menu.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/win/message_send.h"

namespace {

// The items' order from top to bottom. Both separators carry tecSeparator, which is why only the
// commands are ever looked up by tag.
constexpr TqvTextEditCommand MenuLayout[] = {tecUndo,  tecRedo,   tecSeparator, tecCut,      tecCopy,
                                             tecPaste, tecDelete, tecSeparator, tecSelectAll};

// Finds the first item whose Tag equals the command, or null when none does.
TMenuItem* ItemOf(TPopupMenu* Menu, TqvTextEditCommand Command) {
  for (int i = 0; i < Menu->Items()->Count(); ++i)
    if (Menu->Items()->Items(i)->Tag() == Command) return Menu->Items()->Items(i);
  return nullptr;
}

}  // namespace

TPopupMenu* CreateTextEditMenu(std::function<void(TqvTextEditCommand)> Execute) {
  // Made with no owner; ContextMenu keeps it in FContextMenu.
  auto* menu = new TPopupMenu(nullptr);
  for (TqvTextEditCommand command : MenuLayout) {
    auto* item = new TMenuItem(menu);
    item->SetTag(command);
    item->SetCaption(command == tecSeparator ? std::string("-") : TextEditCommandCaption(command));
    // The handler copies Execute and the command, so each click runs the command its item was made
    // for; separators get no handler.
    if (command != tecSeparator) item->OnClick = [Execute, command](TObject*) { Execute(command); };
    menu->Items()->Add(item);
  }
  return menu;
}

void EnableTextEditMenu(TPopupMenu* Menu, const TqvTextEditMenuState& State) {
  bool selected = State.Selected, writable = State.Writable, secret = State.Secret;
  ItemOf(Menu, tecUndo)->SetEnabled(State.CanUndo);
  ItemOf(Menu, tecRedo)->SetEnabled(State.CanRedo);
  // Cut needs a selection, a writable editor and no secret. Copy drops the writable test, so a
  // read-only selection can still be copied. Delete ignores Secret.
  ItemOf(Menu, tecCut)->SetEnabled(selected && writable && !secret);
  ItemOf(Menu, tecCopy)->SetEnabled(selected && !secret);
  ItemOf(Menu, tecPaste)->SetEnabled(writable && State.CanPaste);
  ItemOf(Menu, tecDelete)->SetEnabled(selected && writable);
  ItemOf(Menu, tecSelectAll)->SetEnabled(!State.AllSelected);
}

TPopupMenu* TqvInplaceTextEdit::ContextMenu() {
  // Made on first use; its handler runs the chosen command against this editor.
  if (!FContextMenu) FContextMenu.reset(CreateTextEditMenu([this](TqvTextEditCommand Command) { ExecuteCommand(Command); }));
  return FContextMenu.get();
}

void TqvInplaceTextEdit::EnableContextMenuItems() {
  bool window = UsesTextWindow();
  TqvTextEditMenuState state;
  // Without a text window, Undo, Redo and Paste stay disabled, as those commands do nothing there.
  state.CanUndo = window && SendToWindow(EM_CANUNDO) != 0;
  state.CanRedo = window && SendToWindow(EM_CANREDO) != 0;
  state.Selected = GetSelLength() > 0;
  state.Writable = IsWritable();
  state.CanPaste = window && SendToWindow(EM_CANPASTE) != 0;
  // Any password character counts as secret, which disables Cut and Copy.
  state.Secret = FPasswordChar != 0;
  // An empty text counts as all selected (0 equals 0), so Select All is disabled then.
  state.AllSelected = GetSelLength() == GetTextLength();
  EnableTextEditMenu(ContextMenu(), state);
}

void TqvInplaceTextEdit::ExecuteCommand(TqvTextEditCommand Command) {
  switch (Command) {
    case tecUndo: Undo(); break;
    case tecRedo: Redo(); break;
    case tecCut: CutToClipboard(); break;
    case tecCopy: CopyToClipboard(); break;
    case tecPaste: PasteFromClipboard(); break;
    case tecDelete: ClearSelection(); break;
    case tecSelectAll: SelectAllText(); break;
    case tecSeparator: break;
  }
}

// A keyboard request (-1, -1) opens at the caret, kept inside the client
// width; a click opens where it was made, inside the client area only.
// Answers (-1, -1) for no menu.
TPoint TqvInplaceTextEdit::ContextMenuPoint(TPoint ScreenPoint) {
  // An LParam of (-1, -1) marks a request from the keyboard.
  if (ScreenPoint.X == -1 && ScreenPoint.Y == -1) return KeyboardMenuPoint(this);
  return PtInRect(ClientRect(), ScreenToClient(ScreenPoint)) ? ScreenPoint : TPoint{-1, -1};
}

void TqvInplaceTextEdit::WMContextMenu(TMessage& Message) {
  TqvInplaceEdit::WMContextMenu(Message);
  // The base handler or a popup menu higher up the chain wins; a nonzero Result means the request
  // was already taken.
  if (Message.Result != 0 || HasPopupMenuUpTheChain(this)) return;
  TPoint at = ContextMenuPoint(LParamToPoint(Message.LParam));
  if (at.X == -1 && at.Y == -1) return;
  EnableContextMenuItems();
  TPopupMenu* menu = ContextMenu();
  menu->SetPopupComponent(this);
  // Result is set before Popup, so the message counts as handled.
  Message.Result = 1;
  menu->Popup(at.X, at.Y);
}
