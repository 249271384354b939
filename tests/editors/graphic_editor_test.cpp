// The graphic editor: its value as picture text, the commands and their
// keys, the picture's place in the cell, the tool window's placement and
// enabled states (Paste follows the clipboard), and the context menu's
// items.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/pictures/graphic_editor.h"
#include "editors/pictures/picture_text.h"
#include "editors/framework/drawing.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/controls/stdctrls/speed_button.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic_reference.h"
#include "platform/gfx/picture.h"
#include "platform/win/clipboard.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/picture_clipboard.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/support/temp_folder.h"

namespace {

// Builds picture text for a blank bitmap of the given size, so a test can load a known width and
// height through the same text form the editor's value uses.
std::string BitmapText(int Width, int Height) {
  TPicture picture;
  picture.Bitmap()->SetSize(Width, Height);
  return SavePictureToText(&picture);
}

// Activate asks the container for the graphic editor, loads a value (by default a 4×3 bitmap's
// text), shows it in a 140×100 rectangle and pumps messages so the window exists before the test
// drives it.
class GraphicEditTest : public ContainerTest {
protected:
  TqvInplaceGraphicEdit* Activate(const TVariant& Value = TVariant(BitmapText(4, 3))) {
    auto* editor =
        static_cast<TqvInplaceGraphicEdit*>(Container->GetEditor(TqvInplaceGraphicEdit::StaticEditorClass()));
    Container->LoadEditor(editor, Value);
    editor->ShowEditorAt(Rect(20, 20, 160, 120));
    Process();
    return editor;
  }
  // Empties the clipboard with no owner window, so a test starts from a clipboard that holds no
  // picture format.
  void ClearClipboard() {
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
  }
};

// Expected rectangles, traced: 200×100 stretched into 100×100 halves to 100×50 at the top left;
// 50×200 in the box at (10,10) halves to 25×100, giving (10,10,35,110); a 20×10 picture stretched
// also grows to 100×50; unstretched and centred it sits at ((100−20)/2, (100−10)/2) = (40,45);
// 15×30 centred in 10×10 expects x −2, which is −2.5 truncated toward zero, and y −10, so it
// overhangs the area.
TEST(GraphicDrawRect, FitsCentresOrKeepsThePicture) {
  struct TCase {
    TRect Area;
    int W, H;
    bool Stretch, Center;
    TRect Expected;
  } cases[] = {
      {Rect(0, 0, 100, 100), 200, 100, true, true, Rect(0, 0, 100, 50)},
      {Rect(10, 10, 110, 110), 50, 200, true, false, Rect(10, 10, 35, 110)},
      {Rect(0, 0, 100, 100), 20, 10, true, true, Rect(0, 0, 100, 50)},
      {Rect(0, 0, 100, 100), 20, 10, false, true, Rect(40, 45, 60, 55)},
      {Rect(0, 0, 100, 100), 20, 10, false, false, Rect(0, 0, 20, 10)},
      {Rect(0, 0, 10, 10), 15, 30, false, true, Rect(-2, -10, 13, 20)},
  };
  for (const TCase& c : cases) {
    TRect r = GraphicDrawRect(c.Area, c.W, c.H, c.Stretch, c.Center);
    EXPECT_EQ(r, c.Expected) << c.W << "x" << c.H << " stretch " << c.Stretch << " centre " << c.Center;
  }
}

// Loading is not an edit, so Modified stays false; the text value fetched back refers to the same
// graphic the picture holds.
TEST_F(GraphicEditTest, ValueLoadsQuietlyAndDamagedTextKeepsThePicture) {
  TqvInplaceGraphicEdit* editor = Activate();
  EXPECT_FALSE(editor->Modified());
  EXPECT_EQ(editor->Picture()->Width(), 4);
  TVariant reference;
  editor->FetchTextValue(reference);
  EXPECT_EQ(VarToGraphic(reference), editor->Picture()->Graphic());

  // Malformed picture text throws EInvalidGraphic and leaves the 4-wide picture and the Modified
  // flag as they were.
  EXPECT_THROW(editor->AssignEditValue(TVariant(std::string("BM") + std::string(20, 'x'))), EInvalidGraphic);
  EXPECT_EQ(editor->Picture()->Width(), 4) << "the damaged value changes nothing";
  EXPECT_FALSE(editor->Modified());

  // An empty string empties the picture and fetches back as no graphic, still without marking the
  // editor modified.
  editor->AssignEditValue(TVariant(""));
  EXPECT_TRUE(IsPictureEmpty(editor->Picture()));
  editor->FetchTextValue(reference);
  EXPECT_EQ(VarToGraphic(reference), nullptr);
  EXPECT_FALSE(editor->Modified());
}

TEST_F(GraphicEditTest, KeysRunTheClipboardCommands) {
  // Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert pastes; each is checked through the
  // clipboard's picture format or the picture's width.
  TqvInplaceGraphicEdit* editor = Activate();
  ClearClipboard();
  Headless->KeyDown(VK_CONTROL);
  Headless->KeyDown(VK_INSERT);
  Headless->KeyUp(VK_INSERT);
  Headless->KeyUp(VK_CONTROL);
  Process();
  EXPECT_TRUE(ClipboardHasPictureFormat(PictureClipboardFormat())) << "Ctrl+Insert copies";
  EXPECT_FALSE(editor->Modified());

  // Both the container's answer and the editor's own flag are set to read-only, so the cut below
  // still copies but must not clear the picture.
  Container->ReadOnlyAnswer = true;
  editor->SetReadOnly(true);
  ClearClipboard();
  Headless->KeyDown(VK_SHIFT);
  Headless->KeyDown(VK_DELETE);
  Headless->KeyUp(VK_DELETE);
  Headless->KeyUp(VK_SHIFT);
  Process();
  EXPECT_TRUE(ClipboardHasPictureFormat(PictureClipboardFormat())) << "Shift+Delete copies";
  EXPECT_FALSE(IsPictureEmpty(editor->Picture())) << "but a read-only editor keeps its picture";

  editor->SetReadOnly(false);
  Container->ReadOnlyAnswer = false;
  // ClearPicture counts as an edit, unlike loading an empty value; the paste that follows brings
  // back the 4-wide bitmap the cut left on the clipboard.
  editor->ClearPicture();
  EXPECT_TRUE(IsPictureEmpty(editor->Picture()));
  EXPECT_TRUE(editor->Modified());
  Headless->KeyDown(VK_SHIFT);
  Headless->KeyDown(VK_INSERT);
  Headless->KeyUp(VK_INSERT);
  Headless->KeyUp(VK_SHIFT);
  Process();
  EXPECT_EQ(editor->Picture()->Width(), 4) << "Shift+Insert pastes";
}

TEST_F(GraphicEditTest, LoadAndSaveGoThroughThePictureDialogs) {
  TTempFolder folder;
  std::string chosen = folder.WriteFile("in.bmp", BitmapText(7, 2));
  std::vector<std::string> filters;
  // The picture dialog service records each dialog's filter and default extension, then answers a
  // save with out.bmp in the temp folder and an open with the prepared 7×2 file, confirming every
  // time.
  TScopedServices dialogs([&](TServices& Record) {
    Record.PictureDialog = [&](TOpenPictureDialog& Dialog) {
      filters.push_back(Dialog.Filter() + " ext=" + Dialog.DefaultExt());
      Dialog.SetFileName(Dialog.Saving() ? folder.Path() + "/out.bmp" : chosen);
      return true;
    };
  });
  TqvInplaceGraphicEdit* editor = Activate();
  editor->ToolbarCommand(editor, ptbLoad);
  // Loading through the dialog is a user edit, so Modified turns true.
  EXPECT_EQ(editor->Picture()->Width(), 7);
  EXPECT_TRUE(editor->Modified());
  editor->ToolbarCommand(editor, ptbSave);
  TPicture saved;
  saved.LoadFromFile(folder.Path() + "/out.bmp");
  EXPECT_EQ(saved.Width(), 7);
  // Two dialogs ran, open then save; the second entry holds the save dialog's filter and
  // extension.
  ASSERT_EQ(filters.size(), 2u);
  EXPECT_EQ(filters[1], "All (*.bmp)|*.bmp|Bitmaps (*.bmp)|*.bmp ext=bmp");
}

TEST_F(GraphicEditTest, ToolWindowSitsBesideTheEditorInsideTheWorkArea) {
  TqvInplaceGraphicEdit* editor = Activate();
  TqvPopupToolBar* bar = editor->ToolBar();
  bar->SetBounds(0, 0, 60, 30);
  TRect work = GetMonitorWorkArea({0, 0});
  TSize size{100, 40};
  // Bar 60×30 beside an editor of 100×40 at At, traced: below (200,200) gives y 240; near the
  // bottom y would be work.Bottom−10, too low for 30 pixels, so it flips above to work.Bottom−80;
  // above y 10 would be −20, so it goes below to 50; right of work.Right−120 would pass the edge,
  // so it goes left to work.Right−180; left of x 20 would be −40, so it goes right to 120.
  struct TCase {
    TqvPopupToolBarAlignment Alignment;
    TPoint At;
    TPoint Expected;
  } cases[] = {
      {ptaBottom, {200, 200}, {200, 240}},
      {ptaBottom, {200, work.Bottom - 50}, {200, work.Bottom - 80}},
      {ptaTop, {200, 10}, {200, 50}},
      {ptaRight, {work.Right - 120, 200}, {work.Right - 180, 200}},
      {ptaLeft, {20, 200}, {120, 200}},
      {ptaLeft, {work.Right - 10, 200}, {work.Right - 70, 200}},
  };
  for (const TCase& c : cases) {
    bar->SetAlignment(c.Alignment);
    // Bounds are reset each pass so one case's position cannot feed the next; the width check
    // shows placement moves the bar without resizing it.
    bar->SetBounds(0, 0, 60, 30);
    bar->PlaceBeside(c.At, size);
    EXPECT_EQ(bar->BoundsRect().TopLeft(), c.Expected) << int(c.Alignment) << " at " << c.At.X << "," << c.At.Y;
    EXPECT_EQ(bar->Width(), 60);
  }
}

TEST_F(GraphicEditTest, ToolWindowShowsBesideTheEditorAndPasteFollowsTheClipboard) {
  ClearClipboard();
  TqvInplaceGraphicEdit* editor = Activate();
  // With the popup-menu form turned off, ShowPopupToolbar brings up the tool window checked below.
  editor->PopupToolBar()->SetIsPopupMenu(false);
  editor->ShowPopupToolbar();
  Process();
  TqvPopupToolBar* bar = editor->ToolBar();
  ASSERT_TRUE(IsWindowVisible(bar->Handle()));
  TPoint shownAt = bar->BoundsRect().TopLeft();
  TRect editorWindow;
  GetWindowRect(editor->Handle(), &editorWindow);
  // Placing again from the editor's window rectangle and size must land where the shown bar
  // already stands.
  bar->PlaceBeside(editorWindow.TopLeft(), {editor->Width(), editor->Height()});
  EXPECT_EQ(shownAt, bar->BoundsRect().TopLeft()) << "placed from the editor's window rectangle, border included";
  EXPECT_TRUE(bar->InClipboardChain());
  EXPECT_EQ(bar->ClientHeight(), 22) << "one row of buttons below the editor";
  EXPECT_FALSE(bar->Button(ptbPaste)->Enabled());
  EXPECT_TRUE(bar->Button(ptbCut)->Enabled());

  // Text on the clipboard leaves Paste disabled; the picture copied next enables it without any
  // call to UpdateButtons.
  SetClipboardText("no picture");
  EXPECT_FALSE(bar->Button(ptbPaste)->Enabled());
  TPicture other;
  other.Bitmap()->SetSize(2, 2);
  CopyPictureToClipboard(&other);
  EXPECT_TRUE(bar->Button(ptbPaste)->Enabled()) << "the clipboard's change notification reaches the tool window";

  editor->SetReadOnly(true);
  Container->ReadOnlyAnswer = true;
  // Read-only: Paste, Cut and Delete disable after PrepareToolbar and UpdateButtons, while Copy
  // and the custom button stay enabled.
  editor->PrepareToolbar();
  bar->UpdateButtons();
  EXPECT_FALSE(bar->Button(ptbPaste)->Enabled());
  EXPECT_FALSE(bar->Button(ptbCut)->Enabled());
  EXPECT_FALSE(bar->Button(ptbDelete)->Enabled());
  EXPECT_TRUE(bar->Button(ptbCopy)->Enabled());
  EXPECT_TRUE(bar->Button(ptbCustom)->Enabled());

  // A close sent to the tool window hides it and ShowToolbar then keeps it hidden; only the
  // editor's ShowPopupToolbar brings it back.
  SendMessage(bar->Handle(), WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(bar->Handle()));
  bar->ShowToolbar();
  EXPECT_FALSE(IsWindowVisible(bar->Handle())) << "closed by the user, it stays closed";
  editor->ShowPopupToolbar();
  EXPECT_TRUE(IsWindowVisible(bar->Handle()));
}

TEST_F(GraphicEditTest, MenuItemsFollowTheButtonsSet) {
  TqvInplaceGraphicEdit* editor = Activate();
  // Visible flags per case, index 0 Cut to 8 custom: the default set shows items 0 to 6; {Copy,
  // Custom} shows 1, 7 and 8; {Save} shows 4 and 6. In each case the menu holds nine items, hidden
  // rather than removed.
  struct TCase {
    TqvPopupToolBarButtons Buttons;
    std::vector<bool> Visible;  // 0 Cut .. 8 custom
  } cases[] = {
      {DefaultToolBarButtons, {true, true, true, true, true, true, true, false, false}},
      {{ptbCopy, ptbCustom}, {false, true, false, false, false, false, false, true, true}},
      {{ptbSave}, {false, false, false, false, true, false, true, false, false}},
  };
  for (const TCase& c : cases) {
    editor->PopupToolBar()->SetButtons(c.Buttons);
    // PrepareToolbar runs after SetButtons so the menu items follow the new set.
    editor->PrepareToolbar();
    TMenuItem* items = editor->CommandMenu()->Items();
    ASSERT_EQ(items->Count(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(items->Items(i)->Visible(), c.Visible[std::size_t(i)]) << i;
  }
  // The custom caption reaches menu item 8, and clicking that item runs OnCustomClick once.
  editor->PopupToolBar()->SetCustomButtonCaption("Scan");
  editor->PrepareToolbar();
  EXPECT_EQ(editor->CommandMenu()->Items()->Items(8)->Caption(), "Scan");
  int customs = 0;
  editor->OnCustomClick = [&](TObject*) { ++customs; };
  editor->CommandMenu()->Items()->Items(8)->Click();
  EXPECT_EQ(customs, 1);
}

}  // namespace
