// Edit items on a bar: a real edit window taking the keys first, the text
// written back on Enter and Tab, Esc discarding it, system keys counted and
// handed to the menus' keyboard hook, and the edit's sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bars/items/edit_control.h"
#include "bars/items/edit_item.h"
#include "platform/core/units.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/bars/item_window_fixture.h"

namespace {

// Fixture for an edit item with its real edit window, since InitializeUnits runs. The item sits on
// a TLoggingBarWindow that records bar actions into Log.
class EditControlTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    // Units start before the form is shown and the controls are made, so the edit control gets its
    // real window.
    InitializeUnits();
    Form->Show();
    Toolbar = Bar("Toolbar");
    Edit = new TqvBarEdit(Form.get());
    Edit->SetName("Find");
    Edit->SetCaption("Find");
    Edit->SetText("old");
    EditLink = Link(Toolbar->ItemLinks(), Edit);
    Window.reset(new TLoggingBarWindow(Form->Handle(), Toolbar->ItemLinks(), &Log, false));
    // MakeControls creates the link controls. Control() relies on this having run.
    Window->MakeControls();
  }

  void TearDown() override {
    // The keyboard state is cleared first, so keys held by a test do not leak into the next one.
    HoldKeys({});
    Window.reset();
    FinalizeUnits();
    BarsTest::TearDown();
  }

  // The static_cast assumes the edit link's control is the edit control that MakeControls created.
  TqvBarEditControl* Control() const { return static_cast<TqvBarEditControl*>(EditLink->Control()); }

  // Opens the edit as a click does and types Text into it.
  void Type(const std::string& Text) {
    // ControlActivate(true) opens the edit the way a click does; each character then arrives as
    // its own WM_CHAR.
    Control()->ControlActivate(true);
    for (char c : Text) Send(WM_CHAR, WPARAM(c));
  }

  // Releases carry the transition bit in their key data, as the keyboard gives them.
  LRESULT Send(UINT Message, WPARAM Key) {
    bool release = Message == WM_KEYUP || Message == WM_SYSKEYUP;
    // In the standard Win32 key data, the repeat count is 1 and bits 30 and 31 mark a key that was
    // down and is going up.
    return SendMessage(Control()->EditWindow(), Message, Key, release ? LPARAM(0xC0000001) : 0);
  }

  static void HoldKeys(std::initializer_list<int> Keys) {
    // The high bit 0x80 marks a key as down in a Win32 keyboard state array; every key not listed
    // is up.
    BYTE state[256] = {};
    for (int key : Keys) state[key] = 0x80;
    SetKeyboardState(state);
  }

  TqvBar* Toolbar = nullptr;
  TqvBarEdit* Edit = nullptr;
  TqvBarItemLink* EditLink = nullptr;
  TOwned<TLoggingBarWindow> Window;
  std::vector<std::string> Log;
};

TEST_F(EditControlTest, EnterAndTabWriteTheTextAndEscDiscardsIt) {
  struct Case {
    const char* Name;
    WPARAM Key;
    bool AlwaysSaveText;
    std::initializer_list<int> Held;
    const char* Text;
    bool HidesAll, CountsUse, StaysOpen;
  };
  const Case cases[] = {
      {"Enter writes, counts a use and closes the menus", VK_RETURN, false, {}, "new", true, true, false},
      {"Tab writes and moves on", VK_TAB, false, {}, "new", false, false, true},
      {"Esc discards", VK_ESCAPE, false, {VK_ESCAPE}, "old", false, false, false},
      {"Esc with AlwaysSaveText still discards", VK_ESCAPE, true, {VK_ESCAPE}, "old", false, false, false},
      {"Ctrl+Esc with AlwaysSaveText writes", VK_ESCAPE, true, {VK_ESCAPE, VK_CONTROL}, "new", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Edit->SetText("old");
    Manager->SetAlwaysSaveText(c.AlwaysSaveText);
    // Three backspaces delete "old", so the edit holds "new" before the tested key.
    Type("\b\b\bnew");
    Log.clear();
    int uses = EditLink->UseCount();
    // Keys are held only around the key-down, because the control reads the state: Ctrl decides
    // whether Esc writes the text.
    HoldKeys(c.Held);
    Send(WM_KEYDOWN, c.Key);
    HoldKeys({});
    EXPECT_EQ(Edit->Text(), c.Text);
    // Only the first logged action counts as hiding all menus.
    EXPECT_EQ(!Log.empty() && Log.front() == "hide all", c.HidesAll);
    EXPECT_EQ(EditLink->UseCount() - uses, c.CountsUse ? 1 : 0);
    EXPECT_EQ(Control()->Focused(), c.StaysOpen);
    if (c.Key == VK_ESCAPE) {
      EXPECT_EQ(Window->SelectedControl(), Control()) << "Esc keeps the control selected";
    }
    // CloseUp(true) resets the edit, so each case starts closed.
    Control()->CloseUp(true);
  }
}

TEST_F(EditControlTest, AnyLengthOfTextReachesTheItem) {
  // The 303 characters must all arrive in the item after Enter.
  std::string text(300, 'x');
  text += "end";
  Edit->SetText("");
  Type(text);
  Send(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(Edit->Text(), text);
}

TEST_F(EditControlTest, TheItemsKeyEventsSeeTheKeysFirstAndMayEatThem) {
  std::vector<std::string> seen;
  // Setting Key to 0 eats the character, so 'x' never reaches the text and raises no change event.
  Edit->OnKeyPress = [&](TObject*, char32_t& Key) {
    if (Key == 'x') Key = 0;
  };
  Edit->OnKeyDown = [&](TObject*, WORD& Key, TShiftState) { seen.push_back("down " + std::to_string(Key)); };
  Edit->OnCurChange = [&](TObject*) { seen.push_back("changed to " + Control()->GetEditText()); };
  Edit->SetText("");
  Type("axb");
  Send(WM_KEYDOWN, VK_LEFT);
  EXPECT_EQ(Control()->GetEditText(), "ab");
  // OnCurChange fires once for each character that is kept, and VK_LEFT reaches OnKeyDown.
  EXPECT_EQ(seen, (std::vector<std::string>{"changed to a", "changed to ab", "down " + std::to_string(VK_LEFT)}));
}

TEST_F(EditControlTest, SystemKeysAreCountedAndHandedToTheMenus) {
  TOwned<TFakeBarControl> menuWindow;
  TqvBar* menu = FakeMainMenu(menuWindow);
  TqvBarButton* findNext = Button("FindNext");
  // The step table presses this shortcut as Alt+F.
  findNext->SetShortCut(uint16_t('F' | 0x8000));
  int clicks = 0;
  findNext->OnClick = [&](TObject*) { ++clicks; };
  Link(menu->ItemLinks(), findNext);
  // Opens the edit without typing, so the system keys reach its window.
  Type("");
  struct Step {
    const char* Name;
    UINT Message;
    WPARAM Key;
    std::initializer_list<int> Held;
    int MenuModes, Clicks;
  };
  const Step steps[] = {
      {"released here, pressed elsewhere: dropped", WM_SYSKEYUP, VK_MENU, {}, 0, 0},
      {"Alt going down stays with the edit", WM_SYSKEYDOWN, VK_MENU, {VK_MENU}, 0, 0},
      {"Alt released alone enters menu mode", WM_SYSKEYUP, VK_MENU, {}, 1, 0},
      {"Alt+F runs the menus' shortcut", WM_SYSKEYDOWN, 'F', {VK_MENU}, 1, 1},
      {"Shift+F10 is eaten", WM_SYSKEYDOWN, VK_F10, {VK_SHIFT}, 1, 1},
  };
  // The steps build on one another: MenuModes and clicks are running totals, so the order of the
  // table matters.
  for (const Step& s : steps) {
    HoldKeys(s.Held);
    Send(s.Message, s.Key);
    EXPECT_EQ(menuWindow->MenuModes, s.MenuModes) << s.Name;
    EXPECT_EQ(clicks, s.Clicks) << s.Name;
  }
  // Three of the steps hide all menus; the rest leave them.
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "hide all"), 3);
}

// A key handler may free the item while its edit has the focus: the item
// says so with OnDestroy and nothing fires after it, not even the text
// being saved as the edit goes.
TEST_F(EditControlTest, AnItemFreedByItsKeyHandlerWhileItsEditHasTheFocusFiresNothingAfterOnDestroy) {
  // AlwaysSaveText would make the closing edit save its text. Only the destroy event may appear,
  // so that save must not happen.
  Manager->SetAlwaysSaveText(true);
  std::vector<std::string> events;
  Edit->OnDestroy = [&](TObject*) { events.push_back("destroy"); };
  Edit->OnChange = [&](TObject*) { events.push_back("change"); };
  Edit->OnExit = [&](TObject*) { events.push_back("exit"); };
  Edit->OnKeyDown = [](TObject* Sender, WORD&, TShiftState) { Sender->Free(); };
  Type("new");
  ASSERT_TRUE(Control()->Focused());
  // The handle is taken before the key, because the link and its control are gone afterwards.
  HWND edit = Control()->EditWindow();
  Send(WM_KEYDOWN, VK_F2);
  EXPECT_EQ(events, std::vector<std::string>{"destroy"});
  EXPECT_EQ(Toolbar->ItemLinks()->Count(), 0);
  EXPECT_FALSE(IsWindow(edit));
}

TEST_F(EditControlTest, TheWidthIsTheItemsAndTheCaptionPartComesBeforeIt) {
  Edit->SetWidth(5);
  // Widths below 20 are raised to 20.
  EXPECT_EQ(Edit->Width(), 20);
  Edit->SetWidth(120);
  EXPECT_EQ(Control()->BarWidth(), 120);
  Edit->SetShowCaption(true);
  // The controls are made again so the new ShowCaption setting takes effect.
  Window->MakeControls();
  EXPECT_EQ(Control()->BarWidth(), Control()->CaptionPartWidth() + 120);
  EXPECT_GT(Control()->CaptionPartWidth(), 6);
  // The minimum is the caption part plus the 20-pixel floor.
  EXPECT_EQ(Control()->GetMinWidth(), Control()->CaptionPartWidth() + 20);
}

}  // namespace
