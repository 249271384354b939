// Popup-menu links: which controls they take, what they forget, and a
// right click or the context-menu key on a linked control.
#include <gtest/gtest.h>

#include "bars/menus/popup_menu.h"
#include "bars/menus/popup_menu_links.h"
#include "platform/controls/edit.h"
#include "platform/win/caret.h"
#include "platform/win/coordinates.h"
#include "tests/bars/bars_fixture.h"

namespace {

// An edit on the form, a popup menu holding a Cut button, and one manager link joining the two.
class PopupMenuLinksTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    Form->SetBounds(100, 100, 400, 300);
    Edit = new TEdit(Form.get());
    Edit->SetName("Edit1");
    Edit->SetParent(Form.get());
    Edit->SetBounds(20, 30, 150, 24);
    Menu = new TqvBarPopupMenu(Form.get());
    Menu->SetName("Menu");
    Link(Menu->ItemLinks(), Button("Cut"));
    PopupLink = Manager->PopupMenuLinks()->Add();
    PopupLink->SetControl(Edit);
    PopupLink->SetPopupMenu(Menu);
    Form->Show();
  }

  // The edit's window point (5, 6) on the screen.
  TPoint ScreenPoint() const {
    // (5, 6) is in the edit's client coordinates; the tests pass the screen form and expect
    // handlers to see (5, 6) again.
    TPoint point{5, 6};
    ClientToScreen(Edit->Handle(), &point);
    return point;
  }

  TEdit* Edit = nullptr;
  TqvBarPopupMenu* Menu = nullptr;
  TqvBarPopupMenuLink* PopupLink = nullptr;
};

TEST_F(PopupMenuLinksTest, TakesOnlyControlsOfTheOwnerFormAndForgetsWhatGoes) {
  TOwned<TForm> other(TForm::CreateNew(nullptr));
  auto* foreign = new TEdit(other.get());
  foreign->SetParent(other.get());
  // The foreign edit belongs to a form that is not the manager's, so SetControl leaves the link
  // without a control.
  TqvBarPopupMenuLink* second = Manager->PopupMenuLinks()->Add();
  second->SetControl(foreign);
  EXPECT_EQ(second->Control(), nullptr);
  second->OnAction = [](TqvBarPopupMenuLink*, int&, int&, bool, bool&) {};
  // Assign copies the control and menu from the first link but keeps the OnAction set just before.
  second->Assign(PopupLink);
  EXPECT_EQ(second->Control(), Edit);
  EXPECT_EQ(second->PopupMenu(), Menu);
  EXPECT_TRUE(second->OnAction.Assigned()) << "Assign leaves OnAction";

  // Freeing the menu clears it from both links and freeing the edit clears both controls, so no
  // link keeps a freed object.
  Menu->Free();
  EXPECT_EQ(PopupLink->PopupMenu(), nullptr);
  EXPECT_EQ(second->PopupMenu(), nullptr);
  Edit->Free();
  EXPECT_EQ(PopupLink->Control(), nullptr);
  EXPECT_EQ(second->Control(), nullptr);
}

TEST_F(PopupMenuLinksTest, TheControlsOwnContextPopupHandlerComesFirst) {
  TPoint seen{0, 0};
  // The edit's handler marks the popup handled, so PopupFromLinks returns true without asking the
  // link's OnAction and without showing the menu.
  Edit->OnContextPopup = [&](TObject*, TPoint MousePos, bool& Handled) {
    seen = MousePos;
    Handled = true;
  };
  bool asked = false;
  PopupLink->OnAction = [&](TqvBarPopupMenuLink*, int&, int&, bool, bool&) { asked = true; };
  EXPECT_TRUE(Manager->PopupFromLinks(Edit, Edit->Handle(), ScreenPoint()));
  EXPECT_EQ(seen, (TPoint{5, 6}));
  EXPECT_FALSE(asked);
  EXPECT_FALSE(Menu->Showing());
  // (-1, -1) marks a menu asked for by keyboard and reaches the control's handler unchanged.
  EXPECT_TRUE(Manager->PopupFromLinks(Edit, Edit->Handle(), {-1, -1}));
  EXPECT_EQ(seen, (TPoint{-1, -1})) << "the keyboard's point";
  // The form has no link and no handler takes it, so the call reports false.
  EXPECT_FALSE(Manager->PopupFromLinks(Form.get(), Form->Handle(), ScreenPoint())) << "no link for the form";
}

TEST_F(PopupMenuLinksTest, OnActionSeesThePointAndMayRefuse) {
  struct Case {
    TPoint Point;
    bool Caret;
    TPoint Expected;
    bool ByMouse;
  };
  // A mouse point reaches OnAction as client (5, 6). A keyboard point (-1, -1) becomes (0, 0)
  // without a caret, and the caret's place (7, 3) with one.
  for (const Case& c : {Case{{5, 6}, false, {5, 6}, true}, Case{{-1, -1}, false, {0, 0}, false},
                        Case{{-1, -1}, true, {7, 3}, false}}) {
    SCOPED_TRACE(testing::Message() << "caret " << c.Caret << " mouse " << c.ByMouse);
    if (c.Caret) {
      CreateCaret(Edit->Handle(), 1, 10);
      SetCaretPos(7, 3);
    }
    TPoint point = c.ByMouse ? ScreenPoint() : c.Point;
    TPoint seen{-100, -100};
    // This starts opposite to the expected value, so an OnAction that never runs fails the check.
    bool seenByMouse = !c.ByMouse;
    PopupLink->OnAction = [&](TqvBarPopupMenuLink* Sender, int& X, int& Y, bool ByMouse, bool& Allow) {
      EXPECT_EQ(Sender, PopupLink);
      EXPECT_TRUE(Allow);
      seen = {X, Y};
      seenByMouse = ByMouse;
      // Refusing makes PopupFromLinks return false and leaves the menu hidden.
      Allow = false;
    };
    EXPECT_FALSE(Manager->PopupFromLinks(Edit, Edit->Handle(), point));
    EXPECT_EQ(seen, c.Expected);
    EXPECT_EQ(seenByMouse, c.ByMouse);
    EXPECT_FALSE(Menu->Showing());
  }
  DestroyCaret();
  // With no menu, Allow arrives false. A handler that sets it true makes the call return true.
  PopupLink->SetPopupMenu(nullptr);
  PopupLink->OnAction = [](TqvBarPopupMenuLink*, int&, int&, bool, bool& Allow) {
    EXPECT_FALSE(Allow) << "no menu";
    Allow = true;
  };
  EXPECT_TRUE(Manager->PopupFromLinks(Edit, Edit->Handle(), ScreenPoint())) << "the handler took it";
}

}  // namespace
