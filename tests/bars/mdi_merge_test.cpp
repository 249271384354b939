// A small MDI form with two documents, each with a manager and a main menu
// bar of its own: the frame's menu bar takes the active document's menu
// and its system-menu item, and ends with the document's caption buttons.
#include <map>
#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/items/system_menu_item.h"
#include "platform/controls/application.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"
#include "tests/bars/client_picture.h"
#include "tests/bars/docks_fixture.h"
#include "tests/support/screen_shot.h"

namespace {

// Fixture with an MDI frame and two documents. The frame has its own manager and a main menu of
// File and Window. First has a main menu of Edit and View, Second one of Tools, each under a
// manager of its own, and every document's bar is recorded in Menu.
class MdiMergeTest : public DocksTest {
protected:
  // The frame is made an MDI form and shown before any document is created, because Document makes
  // its forms MDI children of it. RunUntilIdle lets the messages from showing all three forms
  // settle before a test starts.
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
    Frame = Application->CreateForm<TForm>();
    Frame->SetFormStyle(fsMDIForm);
    Frame->SetBounds(0, 0, 500, 400);
    FrameManager = new TqvBarManager(Frame);
    FrameMenu = MainMenu(FrameManager, Frame, {"File", "Window"});
    Frame->Show();
    // Second is created after First; the tests do not rely on this order for activation and send
    // WM_MDIACTIVATE themselves.
    First = Document("First", {"Edit", "View"});
    Second = Document("Second", {"Tools"});
    Headless->RunUntilIdle();
  }

  // Builds one MDI child owned by Application. Its name becomes the prefix of its menu items'
  // names, and its main menu bar is stored under the form in Menu, so tests can check whether that
  // bar is hidden while merged.
  TForm* Document(const std::string& Name, const std::vector<std::string>& Menus) {
    TForm* form = TForm::CreateNew(Application);
    form->SetName(Name);
    form->SetFormStyle(fsMDIChild);
    form->SetBounds(10, 10, 200, 150);
    // The manager is owned by the form, so it and its bars go when the document is closed.
    auto* manager = new TqvBarManager(form);
    Menu[form] = MainMenu(manager, form, Menus);
    form->Show();
    return form;
  }

  // Adds a bar flagged as main menu to Manager, with one sub item per caption in the given order.
  // Each item is named Form's name plus the caption, for example "SecondTools", which keeps names
  // apart across documents that share a caption.
  TqvBar* MainMenu(TqvBarManager* Manager, TForm* Form, const std::vector<std::string>& Menus) {
    TqvBar* bar = Manager->Bars()->Add();
    bar->SetCaption("Menu");
    bar->SetIsMainMenu(true);
    for (const std::string& caption : Menus) {
      // Items are owned by the form, not by the manager or the bar.
      auto* item = new TqvBarSubItem(Form);
      item->SetName(Form->Name() + caption);
      item->SetCaption(caption);
      Link(bar->ItemLinks(), item);
    }
    bar->SetDockingStyle(dsTop);
    bar->SetVisible(true);
    return bar;
  }

  // What the frame's menu bar shows: "[icon]" for the system-menu item.
  std::vector<std::string> FrameLinks() const {
    // Walks the frame menu's links in order, so the vector shows merge order as well as content.
    std::vector<std::string> captions;
    TqvBarItemLinks* links = FrameMenu->ItemLinks();
    for (int i = 0; i < links->Count(); ++i) {
      TqvBarItem* item = links->Items(i)->Item();
      // The dynamic_cast is what tells the merged system-menu item from an ordinary sub item; a
      // null result means an ordinary item and its caption is used.
      captions.push_back(dynamic_cast<TSystemMenuSubItem*>(item) ? "[icon]" : item->Caption());
    }
    return captions;
  }

  // The client's messages, then the manager's look at the change (the
  // call-window hook makes that call in the program).
  void ToClient(UINT Message, TForm* Document) {
    // The document's handle goes in WPARAM, as the MDI client messages expect.
    SendMessage(Frame->ClientHandle(), Message, WPARAM(Document->Handle()), 0);
    // Without this direct call, nothing in the test would make the frame's manager look at the new
    // active or maximized child.
    FrameManager->MDIChildChange();
    Headless->RunUntilIdle();
  }

  // The caption buttons belong to the control that hosts the frame's menu bar. The dynamic_cast
  // yields null if that control is some other kind.
  TqvBarControl* FrameWindow() const { return dynamic_cast<TqvBarControl*>(FrameMenu->Control()); }

  TForm* Frame = nullptr;
  TqvBarManager* FrameManager = nullptr;
  TqvBar* FrameMenu = nullptr;
  TForm* First = nullptr;
  TForm* Second = nullptr;
  // Maps each document form to its own main menu bar; Document fills it, and the tests read it for
  // visibility and for the bar's manager.
  std::map<TForm*, TqvBar*> Menu;
};

// The frame menu's captions when nothing is merged.
const std::vector<std::string> FrameOwn{"File", "Window"};

TEST_F(MdiMergeTest, MaximizingMergesTheMenuBehindTheIconAndRestoringTakesBothAway) {
  ToClient(WM_MDIACTIVATE, Second);
  EXPECT_EQ(FrameLinks(), FrameOwn) << "a document that is not maximized keeps its menu";
  EXPECT_TRUE(FrameWindow()->CaptionButtons().empty());
  // Taken before maximizing so the restore can be checked against the same rectangle.
  TRect bounds = Second->BoundsRect();

  ToClient(WM_MDIMAXIMIZE, Second);
  // Merge order: the system-menu icon first, then the frame's own items, then the document's.
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"[icon]", "File", "Window", "Tools"}));
  // While its items show in the frame's bar, the document's own bar is hidden.
  EXPECT_FALSE(Menu[Second]->Visible());
  ASSERT_TRUE(FrameWindow()->ShowsMDIButtons());
  std::vector<TqvCaptionButton> buttons = FrameWindow()->CaptionButtons();
  // Three buttons, with restore at index 1 as the message says; 50 is the width the control
  // reports for them.
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(FrameWindow()->CaptionButtonWidth(), 50);
  EXPECT_TRUE(buttons[1].Enabled) << "restore";

  // Restoring removes the icon, the document's items and the caption buttons together.
  ToClient(WM_MDIRESTORE, Second);
  EXPECT_EQ(FrameLinks(), FrameOwn);
  EXPECT_TRUE(Menu[Second]->Visible()) << "the document's own bar shows again";
  EXPECT_EQ(Second->BoundsRect(), bounds);
  EXPECT_TRUE(FrameWindow()->CaptionButtons().empty());
}

// With AlwaysMerge the active document's items are merged on activation alone. Maximizing only
// puts the icon in front, and restoring takes only the icon away.
TEST_F(MdiMergeTest, AlwaysMergeMergesOnActivationAndMaximizingAddsOnlyTheIcon) {
  FrameManager->SetAlwaysMerge(true);
  ToClient(WM_MDIACTIVATE, First);
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"File", "Window", "Edit", "View"}));
  ToClient(WM_MDIMAXIMIZE, First);
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"[icon]", "File", "Window", "Edit", "View"}));
  ToClient(WM_MDIRESTORE, First);
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"File", "Window", "Edit", "View"}));
  // Activating another document replaces First's Edit and View with Second's Tools rather than
  // adding to them.
  ToClient(WM_MDIACTIVATE, Second);
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"File", "Window", "Tools"}));
}

TEST_F(MdiMergeTest, SwitchingMaximizedDocumentsUnmergesTheFirstBeforeMergingTheSecond) {
  ToClient(WM_MDIACTIVATE, First);
  // First is maximized while active, so activating Second must move the maximized state and the
  // merge over to it.
  ToClient(WM_MDIMAXIMIZE, First);
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"[icon]", "File", "Window", "Edit", "View"}));
  ToClient(WM_MDIACTIVATE, Second);
  ASSERT_TRUE(IsZoomed(Second->Handle())) << "the new active document is maximized in turn";
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"[icon]", "File", "Window", "Tools"}));
  // Unmerging First brings its own bar back, while Second's is hidden for its merge.
  EXPECT_TRUE(Menu[First]->Visible());
  EXPECT_FALSE(Menu[Second]->Visible());
  auto* icon = dynamic_cast<TSystemMenuSubItem*>(FrameMenu->ItemLinks()->Items(0)->Item());
  ASSERT_NE(icon, nullptr);
  // The icon is bound to the newly active child's window, so its system menu acts on Second.
  EXPECT_EQ(icon->Child(), Second->Handle());
}

TEST_F(MdiMergeTest, OnMenuMergeReplacesTheCopying) {
  std::vector<bool> calls;
  // With this handler set, the manager calls it and does not copy the document's items itself.
  // AddItems is true on merging and false on unmerging, and Child is the document's manager.
  FrameManager->OnMenuMerge = [&](TqvBarManager* Sender, TqvBarManager* Child, bool AddItems) {
    EXPECT_EQ(Sender, FrameManager);
    EXPECT_EQ(Child, Menu[Second]->BarManager());
    calls.push_back(AddItems);
  };
  ToClient(WM_MDIACTIVATE, Second);
  ToClient(WM_MDIMAXIMIZE, Second);
  // Only the icon is added: the copying of Tools was left to the handler, which adds nothing.
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"[icon]", "File", "Window"}));
  ToClient(WM_MDIRESTORE, Second);
  EXPECT_EQ(calls, (std::vector<bool>{true, false}));
  // The handler captures locals by reference, so it is cleared before they go out of scope.
  FrameManager->OnMenuMerge = nullptr;
}

TEST_F(MdiMergeTest, TheIconItemOpensTheSystemMenuAndADoubleClickClosesTheDocument) {
  ToClient(WM_MDIACTIVATE, Second);
  ToClient(WM_MDIMAXIMIZE, Second);
  auto* icon = dynamic_cast<TSystemMenuSubItem*>(FrameMenu->ItemLinks()->Items(0)->Item());
  ASSERT_NE(icon, nullptr);
  // A click builds the icon's item list from the child's system menu.
  icon->DirectClick();
  TqvBarItemLinks* links = icon->ItemLinks();
  std::vector<std::string> captions;
  for (int i = 0; i < links->Count(); ++i) captions.push_back(links->Items(i)->Item()->Caption());
  // Six items are expected; the menu's separator yields no item of its own.
  ASSERT_EQ(captions.size(), 6u) << "the separator is no item";
  // The separator shows as BeginGroup on the item that follows it.
  EXPECT_TRUE(links->Items(5)->BeginGroup()) << "the entry after the separator starts a group";
  for (int i = 0; i < links->Count(); ++i) {
    TqvBarItem* item = links->Items(i)->Item();
    // Each item's Tag holds the system command it sends, which is how the entries are told apart
    // here.
    if (item->Tag() == SC_MAXIMIZE) {
      EXPECT_FALSE(item->Enabled()) << "a maximized document cannot be maximized";
    }
    if (item->Tag() == SC_RESTORE) {
      EXPECT_TRUE(item->Enabled());
    }
    if (item->Tag() == SC_CLOSE) {
      EXPECT_FALSE(item->Glyph()->Empty()) << "the program's close picture";
    }
  }
  // A second click must rebuild the list; the count staying at 6 shows it was not appended to.
  icon->DirectClick();
  EXPECT_EQ(icon->ItemLinks()->Count(), 6) << "built again, not added to";

  auto* control = dynamic_cast<TSystemMenuSubItemControl*>(FrameMenu->ItemLinks()->Items(0)->Control());
  ASSERT_NE(control, nullptr);
  EXPECT_FALSE(control->IsCustomizable());
  // 16 is the width the icon control reports by default.
  EXPECT_EQ(control->GetDefaultWidth(), 16);
  // A double click runs the system menu's default command, which here closes the document.
  control->DblClick();
  Headless->RunUntilIdle();
  // Both the headless loop and the application's queue are run before MDIChildCount is read, so
  // the close has finished.
  Application->ProcessMessages();
  EXPECT_EQ(Frame->MDIChildCount(), 1) << "the default command closed the document";
}

TEST_F(MdiMergeTest, TheCaptionButtonsMinimizeRestoreAndClose) {
  ToClient(WM_MDIACTIVATE, Second);
  ToClient(WM_MDIMAXIMIZE, Second);
  // Clicks 4 pixels inside the button's top-left corner, in screen coordinates. MDIChildChange
  // then stands in for the call-window hook, as in ToClient.
  auto press = [&](size_t Index) {
    TRect r = FrameWindow()->CaptionButtons().at(Index).Rect;
    PressAndRun(FrameWindow()->ClientToScreen(TPoint{r.Left + 4, r.Top + 4}), {});
    FrameManager->MDIChildChange();
    Headless->RunUntilIdle();
  };
  // Index 1 is restore, so the document leaves the maximized state and the frame's menu returns to
  // its own items.
  press(1);
  EXPECT_FALSE(IsZoomed(Second->Handle())) << "restored";
  EXPECT_EQ(FrameLinks(), FrameOwn);
  // Restoring removed the caption buttons, so the document is maximized again before minimize,
  // index 0, is pressed.
  ToClient(WM_MDIMAXIMIZE, Second);
  press(0);
  EXPECT_TRUE(IsIconic(Second->Handle())) << "minimized";
  // First is activated and maximized so the close button, index 2, acts on First while Second
  // stays minimized.
  ToClient(WM_MDIACTIVATE, First);
  ToClient(WM_MDIMAXIMIZE, First);
  press(2);
  Application->ProcessMessages();
  EXPECT_EQ(Frame->MDIChildCount(), 1) << "closed";
}

}  // namespace

namespace {

// The platform's own messages only: the call-window hook sees the children
// activated and destroyed and the frame's manager merges again.
TEST_F(MdiMergeTest, TheMergeFollowsChildrenActivatedAndDestroyedByThePlatform) {
  HWND client = Frame->ClientHandle();
  // Raw SendMessage with no MDIChildChange call: only the platform's messages and the hook drive
  // the merge from here on.
  SendMessage(client, WM_MDIACTIVATE, WPARAM(Second->Handle()), 0);
  SendMessage(client, WM_MDIMAXIMIZE, WPARAM(Second->Handle()), 0);
  Headless->RunUntilIdle();
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"[icon]", "File", "Window", "Tools"}))
      << "the active child maximized";
  SendMessage(client, WM_MDIRESTORE, WPARAM(Second->Handle()), 0);
  Headless->RunUntilIdle();
  EXPECT_EQ(FrameLinks(), FrameOwn) << "and restored";

  // First is not active when maximized; the expected merge shows it became the active child.
  SendMessage(client, WM_MDIMAXIMIZE, WPARAM(First->Handle()), 0);
  Headless->RunUntilIdle();
  ASSERT_TRUE(IsZoomed(First->Handle()));
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"[icon]", "File", "Window", "Edit", "View"}))
      << "maximizing a child in the back activates it";

  // WM_MDINEXT moves activation to the next child, Second, which then becomes maximized and merged
  // in First's place.
  SendMessage(client, WM_MDINEXT, 0, 0);
  Headless->RunUntilIdle();
  ASSERT_EQ(HWND(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), Second->Handle());
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"[icon]", "File", "Window", "Tools"}))
      << "the next child takes the maximized state and the merge";
  EXPECT_TRUE(Menu[First]->Visible());

  // Destroying the active maximized child hands activation, and the maximized state, to First.
  SendMessage(client, WM_MDIDESTROY, WPARAM(Second->Handle()), 0);
  Headless->RunUntilIdle();
  ASSERT_EQ(HWND(SendMessage(client, WM_MDIGETACTIVE, 0, 0)), First->Handle());
  ASSERT_TRUE(IsZoomed(First->Handle())) << "the maximized state went on to the child left";
  EXPECT_EQ(FrameLinks(), (std::vector<std::string>{"[icon]", "File", "Window", "Edit", "View"}));

  // With the last child gone WM_MDIGETACTIVE returns 0, and the frame shows only its own menu with
  // no caption buttons.
  SendMessage(client, WM_MDIDESTROY, WPARAM(First->Handle()), 0);
  Headless->RunUntilIdle();
  EXPECT_EQ(SendMessage(client, WM_MDIGETACTIVE, 0, 0), 0);
  EXPECT_EQ(FrameLinks(), FrameOwn) << "no child is left to merge";
  EXPECT_TRUE(FrameWindow()->CaptionButtons().empty());
}

TEST_F(MdiMergeTest, GoldenPictureOfTheFlatCaptionButtonsOfAMaximizedChild) {
  // The flat style is set before the merge, so the caption buttons are drawn flat.
  FrameManager->SetStyle(bmsFlat);
  ToClient(WM_MDIACTIVATE, Second);
  ToClient(WM_MDIMAXIMIZE, Second);
  Application->ProcessMessages();
  std::vector<TqvCaptionButton> buttons = FrameWindow()->CaptionButtons();
  ASSERT_EQ(buttons.size(), 3u);
  // The compared block takes its top and bottom from the minimize button and spans from its left
  // edge to the close button's right edge.
  TRect block = buttons[0].Rect;
  block.Right = buttons[2].Rect.Right;
  // Minimize, restore and, two pixels apart, close: each face flat in a
  // shadow line, inside a frame of the bar's background.
  const std::vector<std::string> expected = {
      "..................................................", ".dddddddddddddd..dddddddddddddd....dddddddddddddd.",
      ".d............d..d............d....d............d.", ".d............d..d....######..d....d..##....##..d.",
      ".d............d..d....######..d....d...##..##...d.", ".d............d..d....#....#..d....d....####....d.",
      ".d............d..d.######..#..d....d.....##.....d.", ".d............d..d.######..#..d....d....####....d.",
      ".d............d..d.#....####..d....d...##..##...d.", ".d...######...d..d.#....#.....d....d..##....##..d.",
      ".d...######...d..d.#....#.....d....d............d.", ".d............d..d.######.....d....d............d.",
      ".dddddddddddddd..dddddddddddddd....dddddddddddddd.", "..................................................",
  };
  // Compares the pixels of that block with the expected rows, then saves a screenshot of the
  // frame's bar.
  EXPECT_EQ(ClientPicture(*Headless, FrameWindow(), block), expected);
  SaveScreenOver(*Headless, FrameWindow()->Handle(), "mdi-menu-bar.png");
}

TEST_F(MdiMergeTest, TheActiveDocumentsOwnBarsTakeTheirShortcutsWhileTheFrameIsActive) {
  // The test presses B with Control held and expects this shortcut to fire the button once.
  auto* bold = new TqvBarButton(First);
  bold->SetName("Bold");
  bold->SetCaption("Bold");
  bold->SetShortCut(uint16_t('B' | 0x4000));
  int clicks = 0;
  bold->OnClick = [&](TObject*) { ++clicks; };
  // ByForm finds the manager that Document created for First, so the button sits on a second bar
  // of First's own manager.
  TqvBar* tools = TqvBarManagerList::ByForm(First)->Bars()->Add();
  tools->SetCaption("Tools");
  Link(tools->ItemLinks(), bold);
  tools->SetDockingStyle(dsTop);
  tools->SetVisible(true);
  ToClient(WM_MDIACTIVATE, First);
  // The frame, not the document, is made the active window, so the key arrives while the frame is
  // active.
  SetActiveWindow(Frame->Handle());
  ASSERT_EQ(Frame->ActiveMDIChild(), First);
  Headless->KeyDown(VK_CONTROL);
  Headless->PressKey('B');
  Headless->KeyUp(VK_CONTROL);
  Headless->RunUntilIdle();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
