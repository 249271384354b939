// A combo item on a floating bar, driven by injected input: its button and
// keys open and close the list, the list follows the text, a press dragged
// into the list picks an item, and handlers may free the item meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bars/qvbar_bar_control.h"
#include "bars/qvbar_combo_control.h"
#include "bars/qvbar_combo_item.h"
#include "bars/qvbar_combo_list.h"
#include "bars/qvbar_keyboard_hook.h"
#include "platform/core/units.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/win/coordinates.h"
#include "platform/win/message_send.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/bars_fixture.h"

namespace {

class ComboControlTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    InitializeUnits();
    Form->SetBounds(0, 0, 600, 400);
    Form->Show();
    Toolbar = Bar("Toolbar");
    AddCombo();
  }

  void AddCombo() {
    Combo = new TqvBarCombo(Form.get());
    Combo->SetName("Shape");
    Combo->SetCaption("Shape");
    Combo->SetWidth(90);
    for (const char* s : {"Box", "Ellipse", "Round box", "Diamond", "Ellipsis"}) Combo->Items()->Add(s);
    ComboLink = Link(Toolbar->ItemLinks(), Combo);
  }

  void TearDown() override {
    SetBarKeyboardHook({});
    Window.reset();
    FinalizeUnits();
    BarsTest::TearDown();
  }

  // Shows the bar floating with its left and top at Position.
  void ShowBar(TPoint Position = {200, 200}) {
    Window.reset(new TqvBarControl(Manager, Toolbar));
    Window->SetParentWindow(Form->Handle());
    Window->SetBounds(Position.X, Position.Y, 120, 40);
    Window->SetVisible(true);
    Window->CalcItemRects();
    Headless->RunUntilIdle();
  }

  TqvBarComboControl* Control() const { return dynamic_cast<TqvBarComboControl*>(ComboLink->Control()); }
  TqvBarDropDownListBox* List() const { return Combo->ListBox(); }
  bool ListShown() const { return List()->HandleAllocated() && IsWindowVisible(List()->Handle()); }

  TPoint OnScreen(TPoint ClientPoint) const { return Window->ClientToScreen(ClientPoint); }
  TPoint ButtonCentre() const {
    TRect r = Control()->DropDownButtonRect();
    return OnScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  TPoint TextPart() const {
    TRect r = ComboLink->ItemRect();
    return OnScreen({r.Left + 10, (r.Top + r.Bottom) / 2});
  }
  // The screen point in the middle of the list's row Index.
  TPoint ListRow(int Index) const {
    TRect r = List()->ItemRect(Index);
    return List()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  std::string ListSelection() const {
    int index = List()->ItemIndex();
    return index < 0 ? std::string() : List()->Items()->Strings(index);
  }
  TRect ListBounds() const {
    TRect r;
    GetWindowRect(List()->Handle(), &r);
    return r;
  }

  // Presses come apart in time, so none is a double click.
  void Press(TPoint Point) {
    Headless->AdvanceClock(1000);
    Headless->MoveMouse(Point);
    Headless->ButtonDown();
    Headless->RunUntilIdle();
  }
  void MoveTo(TPoint Point) {
    Headless->MoveMouse(Point);
    Headless->RunUntilIdle();
  }
  void Release() {
    Headless->ButtonUp();
    Headless->RunUntilIdle();
  }
  void Key(UINT VirtualKey) {
    Headless->PressKey(VirtualKey);
    Headless->RunUntilIdle();
  }

  TqvBar* Toolbar = nullptr;
  TqvBarCombo* Combo = nullptr;
  TqvBarItemLink* ComboLink = nullptr;
  TOwned<TqvBarControl> Window;
};

TEST_F(ComboControlTest, APressOnTheButtonDraggedIntoTheListPicksTheItemUnderTheRelease) {
  ShowBar();
  ASSERT_NE(Control(), nullptr);
  int uses = ComboLink->UseCount();
  Press(ButtonCentre());
  EXPECT_TRUE(ListShown());
  EXPECT_TRUE(List()->Tracking());
  MoveTo(ListRow(0));
  MoveTo(ListRow(2));
  EXPECT_EQ(Control()->GetEditText(), "Round box") << "the row under the pointer shows in the edit";
  Release();
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Combo->Text(), "Round box");
  EXPECT_EQ(ComboLink->UseCount() - uses, 1);
  EXPECT_FALSE(Control() && Control()->Focused()) << "the menus closed";
}

TEST_F(ComboControlTest, AClickOnTheButtonKeepsTheListOpenUntilAClickOnTheButtonOrElsewhere) {
  ShowBar();
  Press(ButtonCentre());
  Release();
  EXPECT_TRUE(ListShown()) << "the release of the opening press keeps the list open";
  EXPECT_FALSE(List()->Tracking());
  EXPECT_EQ(Combo->ItemIndex(), -1);
  Press(ButtonCentre());
  EXPECT_TRUE(ListShown()) << "a press on the button of an open list waits for its release";
  Release();
  EXPECT_FALSE(ListShown());
  EXPECT_TRUE(Control()->Focused()) << "the edit stays open";

  Press(ButtonCentre());
  Release();
  Press(ListRow(3));
  Release();
  EXPECT_EQ(Combo->ItemIndex(), 3) << "a click in the open list picks its row";
  EXPECT_FALSE(ListShown());

  const std::vector<std::pair<std::string, std::function<void()>>> closers = {
      {"a press elsewhere on the form", [&] { Press(Form->ClientToScreen(TPoint{20, 350})); }},
      {"the edit losing the focus", [&] { SetFocus(Form->Handle()); }},
  };
  for (const auto& [name, close] : closers) {
    Press(ButtonCentre());
    Release();
    ASSERT_TRUE(ListShown()) << name;
    close();
    Release();
    EXPECT_FALSE(ListShown()) << name;
    EXPECT_EQ(Combo->ItemIndex(), 3) << name;
  }
}

TEST_F(ComboControlTest, WithoutEditorAClickAnywhereOnTheTextPartOpensTheList) {
  Combo->SetShowEditor(false);
  Combo->SetItemIndex(1);
  ShowBar();
  Press(TextPart());
  Release();
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(Control()->EditRect().Width(), 0) << "no caret area";
  EXPECT_EQ(List()->ItemIndex(), 1);
}

TEST_F(ComboControlTest, KeysOpenStepAcceptAndCancelTheList) {
  std::vector<WORD> menuKeys;
  SetBarKeyboardHook([&](WORD Key, LPARAM, bool) {
    menuKeys.push_back(Key);
    return false;
  });
  ShowBar();
  auto altDown = [&] {
    Headless->KeyDown(VK_MENU);
    Headless->KeyDown(VK_DOWN);
    Headless->KeyUp(VK_DOWN);
    Headless->KeyUp(VK_MENU);
    Headless->RunUntilIdle();
  };
  auto open = [&] {
    Press(TextPart());
    Release();
  };
  struct Step {
    const char* Name;
    std::function<void()> Do;
    bool Shown;
    const char* EditText;  // null: the edit is closed
    int ItemIndex;
  };
  const Step steps[] = {
      {"F4 opens", [&] { open(), Key(VK_F4); }, true, "", -1},
      {"Down selects the top row, then the next", [&] { Key(VK_DOWN); }, true, "Ellipse", -1},
      {"Page Down stops at the last row", [&] { Key(VK_NEXT); }, true, "Ellipsis", -1},
      {"Up", [&] { Key(VK_UP); }, true, "Diamond", -1},
      {"Enter accepts and closes the menus", [&] { Key(VK_RETURN); }, false, nullptr, 3},
      {"Alt+Down opens on the chosen row", [&] { open(), altDown(); }, true, "Diamond", 3},
      {"F4 closes", [&] { Key(VK_F4); }, false, "Diamond", 3},
      {"Down with the list up steps the index", [&] { Key(VK_DOWN); }, false, "Ellipsis", 3},
      {"and stops at the end", [&] { Key(VK_DOWN); }, false, "Ellipsis", 3},
      {"Alt+Down opens again", [&] { altDown(); }, true, "Ellipsis", 3},
      {"Up", [&] { Key(VK_UP); }, true, "Diamond", 3},
      {"Esc cancels", [&] { Key(VK_ESCAPE); }, false, nullptr, 3},
  };
  for (const Step& s : steps) {
    s.Do();
    EXPECT_EQ(ListShown(), s.Shown) << s.Name;
    if (s.EditText) {
      ASSERT_TRUE(Control()->Focused()) << s.Name;
      EXPECT_EQ(Control()->GetEditText(), s.EditText) << s.Name;
    } else {
      EXPECT_FALSE(Control()->Focused()) << s.Name;
    }
    EXPECT_EQ(Combo->ItemIndex(), s.ItemIndex) << s.Name;
    if (s.Shown) EXPECT_EQ(ListSelection(), s.EditText) << s.Name << ": the list selects what the edit shows";
  }
  EXPECT_EQ(Combo->Text(), "Diamond");
  EXPECT_TRUE(menuKeys.empty()) << "Alt released after Alt+Down opens no menu";
}

TEST_F(ComboControlTest, TheOpenListFollowsTheTypedText) {
  Combo->SetDropDownCount(2);
  ShowBar();
  Press(TextPart());
  Release();
  Key(VK_F4);
  struct Case {
    const char* Typed;
    int Selected, Top;
  };
  const Case cases[] = {{"r", -1, 2}, {"ell", -1, 1}, {"ELLIPSE", 1, 1}, {"x", -1, 0}};
  for (const Case& c : cases) {
    SendMessage(Control()->EditWindow(), EM_SETSEL, 0, -1);
    Headless->TypeText(c.Typed);
    Headless->RunUntilIdle();
    EXPECT_EQ(List()->ItemIndex(), c.Selected) << c.Typed;
    EXPECT_EQ(List()->TopIndex(), c.Top) << c.Typed;
  }
  EXPECT_EQ(ListBounds().Height(), 4 + 2 * List()->RowHeight(0)) << "DropDownCount rows";
}

TEST_F(ComboControlTest, TheListOpensUnderTheTextPartInsideTheWorkArea) {
  struct Case {
    const char* Name;
    TPoint BarPosition;
    bool Above, AtRightEdge;
  };
  const Case cases[] = {
      {"below the link", {200, 200}, false, false},
      {"above near the bottom", {200, 700}, true, false},
      {"moved left at the right edge", {990, 200}, false, true},
  };
  for (const Case& c : cases) {
    ShowBar(c.BarPosition);
    Press(ButtonCentre());
    Release();
    ASSERT_TRUE(ListShown()) << c.Name;
    TRect link = ComboLink->ItemRect();
    TPoint linkTop = OnScreen({link.Left, link.Top}), linkBottom = OnScreen({link.Left, link.Bottom});
    TRect list = ListBounds();
    if (c.Above) EXPECT_EQ(list.Bottom, linkTop.Y) << c.Name;
    else EXPECT_EQ(list.Top, linkBottom.Y) << c.Name;
    if (c.AtRightEdge) EXPECT_EQ(list.Right, 1024) << c.Name;
    else EXPECT_EQ(list.Left, linkBottom.X) << c.Name;
    EXPECT_GE(list.Width(), link.Width()) << c.Name;
    Key(VK_ESCAPE);
  }
}

TEST_F(ComboControlTest, AHandlerMayFreeTheItemWhileTheListIsOpen) {
  struct Case {
    const char* Name;
    TNotifyEvent TqvBarCombo::*Event;
    std::function<void()> Trigger;
  };
  const Case cases[] = {
      {"picking a row", &TqvBarCombo::OnChange, [&] { Press(ListRow(1)), Release(); }},
      {"opening the list", &TqvBarCombo::OnDropDown, [] {}},
      {"closing the list with F4", &TqvBarCombo::OnCloseUp, [&] { Key(VK_F4); }},
      {"typing into the edit", &TqvBarCombo::OnCurChange, [&] { Key('A'); }},
  };
  for (const Case& c : cases) {
    if (Toolbar->ItemLinks()->Count() == 0) AddCombo();
    ShowBar();
    bool freed = false;
    Combo->*c.Event = [&](TObject* Sender) {
      freed = true;
      Sender->Free();
    };
    Press(ButtonCentre());
    Release();
    c.Trigger();
    EXPECT_TRUE(freed) << c.Name;
    EXPECT_EQ(Toolbar->ItemLinks()->Count(), 0) << c.Name;
    Key(VK_ESCAPE);
  }
}

}  // namespace
