// The graphic editor's commands offered to the user: the tool window,
// shown beside the editor where the user last left it, or the context menu
// of the same commands.
// Unit qvExEdtr.

#include "editors/pictures/graphic_editor.h"
#include "editors/framework/context_menu.h"
#include "editors/pictures/picture_text.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/picture.h"
#include "platform/win/message_send.h"
#include "platform/win/window_pos.h"

namespace {

// This tag marks separator items, so RefreshCommandMenu skips them when it matches tags to toolbar
// buttons.
constexpr intptr_t SeparatorTag = 2147483647;
// Positions of the menu: 0 Cut, 1 Copy, 2 Paste, 3 Delete, 4 separator,
// 5 Load, 6 Save, 7 separator, 8 custom.
constexpr int FirstSeparator = 4;
constexpr int SecondSeparator = 7;
// These positions hold only while BuildCommandMenu adds a separator before Load and before the
// custom item; changing the command order breaks them.
constexpr int CustomItem = 8;

// Each item is created with Menu as its owner and appended at the end, so the order of calls fixes
// the positions.
TMenuItem* AddItem(TPopupMenu* Menu, const std::string& Caption, intptr_t Tag) {
  auto* item = new TMenuItem(Menu);
  item->SetCaption(Caption);
  item->SetTag(Tag);
  Menu->Items()->Add(item);
  return item;
}

bool SamePoint(TPoint A, TPoint B) { return A.X == B.X && A.Y == B.Y; }
// This is the marker for no position, and also the starting value of the position fields.
constexpr TPoint NoPosition{-10000, -10000};

}  // namespace

// Each item's tag is its command index, which RefreshCommandMenu reads back as a toolbar button.
// Every item except the custom one takes its image by the same index; the custom item gets its
// glyph later. The lambda captures command by value, so each item runs its own command.
void TqvInplaceGraphicEdit::BuildCommandMenu() {
  FCommandMenu.reset(new TPopupMenu(nullptr));
  FCommandMenu->SetImages(EditorToolImages());
  for (int command = ptbCut; command <= ptbCustom; ++command) {
    if (command == ptbLoad || command == ptbCustom) AddItem(FCommandMenu.get(), "-", SeparatorTag);
    TMenuItem* item = AddItem(FCommandMenu.get(), GraphicCommandText(TqvGraphicCommand(command)).Caption, command);
    if (command != ptbCustom) item->SetImageIndex(command);
    item->OnClick = [this, command](TObject* Sender) { ToolbarCommand(Sender, command); };
  }
}

// Each command item shows only when its button is in PopupToolBar's set, and each separator only
// when a command after it shows. For example, the buttons Cut and Save leave positions 0, 4 and 6
// visible.
void TqvInplaceGraphicEdit::RefreshCommandMenu() {
  TMenuItem* items = FCommandMenu->Items();
  TqvPopupToolBarButtons buttons = FPopupToolBar->Buttons();
  for (int i = 0; i < items->Count(); ++i) {
    TMenuItem* item = items->Items(i);
    if (item->Tag() != SeparatorTag) item->SetVisible(buttons.Contains(TqvPopupToolBarButton(item->Tag())));
  }
  items->Items(FirstSeparator)->SetVisible(buttons.Contains(ptbLoad) || buttons.Contains(ptbSave));
  items->Items(SecondSeparator)->SetVisible(buttons.Contains(ptbCustom));
  TMenuItem* custom = items->Items(CustomItem);
  custom->SetCaption(FPopupToolBar->CustomButtonCaption());
  TBitmap* glyph = FPopupToolBar->CustomButtonGlyph();
  // Transparency is set on PopupToolBar's own glyph before that glyph is given to the item.
  glyph->SetTransparent(true);
  custom->SetBitmap(glyph);
}

// The menu is built on first use, and in tool-window mode the settings are copied onto FToolBar.
// The lines after the branch run in both modes, so FToolBar always gets the menu, the edit window,
// the clipboard format, the emptiness and the read-only state.
void TqvInplaceGraphicEdit::PrepareToolbar() {
  TqvPopupToolBarWindow* settings = FPopupToolBar.get();
  if (settings->IsPopupMenu()) {
    if (!FCommandMenu) BuildCommandMenu();
    RefreshCommandMenu();
  } else {
    FToolBar->SetToolbarVisible(settings->Visible());
    FToolBar->SetCustomButtonCaption(settings->CustomButtonCaption());
    FToolBar->SetCustomButtonGlyph(settings->HasCustomButtonGlyph() ? settings->CustomButtonGlyph() : nullptr);
    FToolBar->Font()->Assign(Font());
    FToolBar->SetShowCaptions(settings->ShowCaptions());
    FToolBar->SetAlignment(settings->Alignment());
    FToolBar->SetButtons(settings->Buttons());
  }
  FToolBar->SetPopupMenu(FCommandMenu.get());
  FToolBar->SetIsPopupMenu(settings->IsPopupMenu());
  FToolBar->SetEditorWindow(HandleOrNull());
  FToolBar->SetClipboardFormat(FClipboardFormat);
  FToolBar->SetPictureEmpty(IsPictureEmpty(FPicture.get()));
  FToolBar->SetReadOnly(!IsWritable());
}

TPoint TqvInplaceGraphicEdit::WindowTopLeft() {
  TRect window;
  GetWindowRect(Handle(), &window);
  return window.TopLeft();
}

void TqvInplaceGraphicEdit::ShowPopupToolbar() {
  if (FPopupToolBar->IsPopupMenu() || !FPopupToolBar->Visible()) return;
  PrepareToolbar();
  TPoint at = FToolBar->BoundsRect().TopLeft();
  // A move by the user is detected here: if the window no longer stands where it was last placed,
  // its current top-left becomes the stored position. For example, placed at (300,200) and dragged
  // to (350,220), the next show stores (350,220) and reuses it while PopupToolbarPosStored is on.
  if (!SamePoint(FLastToolbarPos, NoPosition) && !SamePoint(FLastToolbarPos, at)) FStoredToolbarPos = at;
  if (!FPopupToolbarPosStored || SamePoint(FStoredToolbarPos, NoPosition))
    FToolBar->PlaceBeside(WindowTopLeft(), {Width(), Height()});
  else
    FToolBar->SetBounds(FStoredToolbarPos.X, FStoredToolbarPos.Y, FToolBar->Width(), FToolBar->Height());
  FLastToolbarPos = FToolBar->BoundsRect().TopLeft();
  FToolBar->SetClosedByUser(false);
  FToolBar->UpdateLayout();
  FToolBar->ShowToolbar();
}

void TqvPopupToolBarWindow::SetIsPopupMenu(bool Value) {
  FIsPopupMenu = Value;
  // When these settings belong to an editor, the mode is also pushed to that editor's tool window.
  if (FEditor) FEditor->ToolBar()->SetIsPopupMenu(Value);
}

// --- the context menu -----------------------------------------------------------------------

void TqvInplaceGraphicEdit::WMContextMenu(TMessage& Message) {
  TqvInplaceEdit::WMContextMenu(Message);
  // The command menu is used only when the base handler left Result at zero,
  // HasPopupMenuUpTheChain finds none, and menu mode is on.
  if (Message.Result != 0 || HasPopupMenuUpTheChain(this) || !FPopupToolBar->IsPopupMenu()) return;
  TPoint at = LParamToPoint(Message.LParam);
  // A menu opened from the keyboard arrives as (-1,-1), so a point taken from the editor is used
  // instead.
  if (at.X == -1 && at.Y == -1) at = KeyboardMenuPoint(this);
  PrepareToolbar();
  FToolBar->UpdateButtons();
  FCommandMenu->SetPopupComponent(this);
  Message.Result = 1;
  FCommandMenu->Popup(at.X, at.Y);
}
