// The toolbars popup: opened by a right press on a bar or on the empty dock,
// it lists the bars the user may switch and the customize command.
#include "tests/bars/customizing_fixture.h"

#include "bars/windows/bar_window.h"
#include "bars/docking/dock_control.h"
#include "bars/customization/toolbars_popup.h"
#include "platform/win/window.h"

namespace {

class ToolbarsPopupTest : public CustomizingTest {
protected:
  void SetUp() override {
    CustomizingTest::SetUp();
    // Two closable toolbars of two links each, docked at the top, give the popup two bar lines
    // plus the customize line.
    Standard = ToolBar("Standard", 2, dsTop);
    Formatting = ToolBar("Formatting", 2, dsTop);
    Headless->RunUntilIdle();
  }

  static TPoint CentreOf(TControl* Window, const TRect& R) {
    return Window->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  TPoint OnLink(TqvBar* Bar, int Index) const {
    return CentreOf(Bar->Control()->Window(), Bar->ItemLinks()->Items(Index)->ItemRect());
  }
  // Null when no bar control is active or the active one is not the toolbars popup.
  static TqvBarToolbarsPopup* Popup() { return dynamic_cast<TqvBarToolbarsPopup*>(ActiveBarControl()); }
  static std::vector<std::string> Captions(TqvBarToolbarsPopup* Popup) {
    std::vector<std::string> captions;
    for (int i = 0; i < Popup->Links()->Count(); ++i) captions.push_back(Popup->Links()->Items(i)->Item()->Caption());
    return captions;
  }
  // Moving the clock a second before the click keeps it apart in time from the previous one; the
  // second advance lets the opening animation finish.
  void RightClick(TPoint Point) {
    Headless->AdvanceClock(1000);
    Headless->Click(Point, TInputEvent::TButton::Right);
    Headless->RunUntilIdle();
    Headless->AdvanceClock(1000);  // the opening animation
    Headless->RunUntilIdle();
  }
  void ClickLine(int Index) {
    TqvBarToolbarsPopup* popup = Popup();
    Headless->AdvanceClock(1000);
    Headless->Click(CentreOf(popup, popup->Links()->Items(Index)->ItemRect()));
    Headless->RunUntilIdle();
  }

  TqvBar* Standard = nullptr;
  TqvBar* Formatting = nullptr;
};

TEST_F(ToolbarsPopupTest, ARightClickOnABarListsTheBarsAndItsLinesSwitchThemOrStartCustomizing) {
  RightClick(OnLink(Standard, 1));
  ASSERT_NE(Popup(), nullptr);
  // The bars are listed in their creation order, followed by the customize command.
  EXPECT_EQ(Captions(Popup()), (std::vector<std::string>{"Standard", "Formatting", "&Customize..."}));
  EXPECT_TRUE(IsWindowVisible(Popup()->Handle()));

  // Clicking Formatting's line hides that bar and closes the popup.
  ClickLine(1);
  EXPECT_EQ(Popup(), nullptr) << "a click closes the popup";
  EXPECT_FALSE(Formatting->Visible());

  RightClick(OnLink(Standard, 0));
  ASSERT_NE(Popup(), nullptr);
  // The third line, Customize, starts customizing.
  ClickLine(2);
  EXPECT_TRUE(Manager->IsCustomizing());
}

TEST_F(ToolbarsPopupTest, ARightPressOnTheEmptyDockOpensItToo) {
  TqvDockControl* dock = Dock(dsTop);
  TRect client = dock->ClientRect();
  // A point three pixels inside the dock's bottom right corner is a place with no bar on it.
  RightClick(dock->ClientToScreen({client.Right - 3, client.Bottom - 3}));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->Links()->Count(), 3);
  // Left open: the manager closes it when it goes.
}

TEST_F(ToolbarsPopupTest, NothingOpensWithoutListedBarsOrCustomizeCommandNorWhileCustomizing) {
  // Neither bar may be closed and customizing is off, so the popup has nothing to list and does
  // not open.
  Standard->SetAllowClose(false);
  Formatting->SetAllowClose(false);
  Manager->SetCanCustomize(false);
  RightClick(OnLink(Standard, 0));
  EXPECT_EQ(ActiveBarControl(), nullptr);

  Manager->SetCanCustomize(true);
  Manager->SetCustomizing(true);
  Headless->RunUntilIdle();
  // While customizing, a right press opens no toolbars popup.
  RightClick(OnLink(Standard, 0));
  EXPECT_EQ(Popup(), nullptr);
}

}  // namespace
