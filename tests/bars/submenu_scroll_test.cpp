// A submenu taller than the work area scrolls through its scroll areas one
// line every 80 ms while the pointer rests on one, and keeps the selected
// link in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/focus.h"
#include "platform/win/monitors.h"
#include "tests/bars/submenu_fixture.h"

namespace {

class SubMenuScrollTest : public SubMenuTest {
protected:
  // Edit: Copy and 30 lines, on a work area 300 pixels high.
  void SetUp() override {
    SubMenuTest::SetUp();
    Headless->SetMonitors({{Rect(0, 0, 1024, 300), Rect(0, 0, 1024, 300), true}});
    for (int i = 0; i < 30; ++i) Link(Edit->ItemLinks(), Button("Line" + std::to_string(i)));
  }

  TqvBarSubMenuControl* OpenTallEdit() { return OpenByClick(1); }

  void Wait(DWORD Milliseconds) {
    Headless->AdvanceClock(Milliseconds);
    Settle();
  }

  // Each tick of the scroll timer is its own step of the clock.
  void Ticks(int Count) {
    for (int i = 0; i < Count; ++i) Wait(TqvBarSubMenuControl::ScrollInterval);
  }

  void PointAt(TqvBarSubMenuControl* Menu, const TRect& R) {
    Headless->MoveMouse(Menu->ClientToScreen({(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    Settle();
  }

  int SelectedIndex(TqvBarSubMenuControl* Menu) const {
    TqvBarItemControl* selected = Menu->SelectedControl();
    return selected ? selected->ItemLink()->ShownIndex() : -1;
  }
};

TEST_F(SubMenuScrollTest, HoveringAScrollAreaMovesALineEvery80MsUntilThePointerLeavesOrTheEndComes) {
  TqvBarSubMenuControl* menu = OpenTallEdit();
  ASSERT_NE(menu, nullptr);
  const int last = Edit->ItemLinks()->ShownItemCount() - 1;
  ASSERT_GE(menu->BottomScrollIndex(), 0);
  EXPECT_EQ(menu->TopScrollIndex(), -1);

  PointAt(menu, menu->BottomScrollRect());
  EXPECT_TRUE(menu->IsScrolling());
  EXPECT_EQ(SelectedIndex(menu), -1) << "the scroll area selects no line";
  Wait(79);
  EXPECT_EQ(menu->TopIndex(), 0);
  for (int step = 1; step <= 3; ++step) {
    Wait(step == 1 ? 1 : 80);
    EXPECT_EQ(menu->TopIndex(), step);
  }
  EXPECT_EQ(menu->TopScrollIndex(), 3) << "scrolled: the top line scrolls back";

  // Leaving the area stops the scrolling; the line under the pointer is hot.
  const int middle = menu->TopIndex() + 5;
  PointAt(menu, Edit->ItemLinks()->ShownItems(middle)->ItemRect());
  EXPECT_FALSE(menu->IsScrolling());
  EXPECT_EQ(SelectedIndex(menu), middle);
  Wait(400);
  EXPECT_EQ(menu->TopIndex(), 3);

  // At the end the timer stops by itself and the line under the pointer
  // turns hot.
  PointAt(menu, menu->BottomScrollRect());
  Ticks(last);
  EXPECT_FALSE(menu->IsScrolling());
  EXPECT_EQ(menu->BottomScrollIndex(), -1);
  EXPECT_EQ(menu->LastDrawnIndex(), last);
  EXPECT_EQ(SelectedIndex(menu), last);

  PointAt(menu, menu->TopScrollRect());
  const int top = menu->TopIndex();
  Wait(80);
  EXPECT_EQ(menu->TopIndex(), top - 1);
  Ticks(top);
  EXPECT_EQ(menu->TopIndex(), 0);
  EXPECT_FALSE(menu->IsScrolling());
  EXPECT_EQ(SelectedIndex(menu), 0);
}

TEST_F(SubMenuScrollTest, APressWhileScrollingIsIgnored) {
  TqvBarSubMenuControl* menu = OpenTallEdit();
  ASSERT_NE(menu, nullptr);
  const TRect bottom = menu->BottomScrollRect();
  PointAt(menu, bottom);
  Wait(80);
  ASSERT_TRUE(menu->IsScrolling());
  Headless->ButtonDown();
  Headless->ButtonUp();
  Settle();
  EXPECT_EQ(SubMenuOf(Edit), menu) << "no line ran";
  EXPECT_TRUE(menu->IsScrolling());
}

// The pointer leaves the area while another window holds the capture, as a
// link drag does: the tick that finds it gone delivers the move itself.
TEST_F(SubMenuScrollTest, TheTickThatFindsThePointerGoneDeliversAMoveToTheFormDuringALinkDrag) {
  for (bool dragging : {false, true}) {
    SCOPED_TRACE(dragging ? "a link dragged" : "no drag");
    TqvBarSubMenuControl* menu = OpenTallEdit();
    ASSERT_NE(menu, nullptr);
    PointAt(menu, menu->BottomScrollRect());
    ASSERT_TRUE(menu->IsScrolling());
    Manager->SetDragLink(dragging ? Menu->ItemLinks()->Items(0) : nullptr);
    SetCapture(Form->Handle());
    PointAt(menu, Edit->ItemLinks()->ShownItems(2)->ItemRect());
    Headless->StartMessageLog();
    Ticks(1);
    Headless->StopMessageLog();
    ReleaseCapture();
    Manager->SetDragLink(nullptr);
    EXPECT_FALSE(menu->IsScrolling());
    auto moves = [&](HWND Window) {
      std::vector<UINT> messages = Headless->MessagesOf(Window);
      return std::count(messages.begin(), messages.end(), UINT(WM_MOUSEMOVE));
    };
    EXPECT_EQ(moves(Form->Handle()), dragging ? 1 : 0);
    EXPECT_EQ(moves(menu->Handle()), dragging ? 0 : 1);
    MenuWindow()->HideAll();
    Settle();
    Headless->ClearMessageLog();
    Headless->AdvanceClock(1000);
  }
}

TEST_F(SubMenuScrollTest, TheSelectedLinkIsScrolledIntoView) {
  TqvBarSubMenuControl* menu = OpenTallEdit();
  ASSERT_NE(menu, nullptr);
  const int last = Edit->ItemLinks()->ShownItemCount() - 1;
  Key(menu, VK_END);
  Settle();
  EXPECT_EQ(SelectedIndex(menu), last);
  EXPECT_GT(menu->TopIndex(), 0);
  EXPECT_EQ(menu->LastDrawnIndex(), last);
  EXPECT_EQ(menu->BottomScrollIndex(), -1);

  // The line under the top scroll area comes out below it.
  const int hidden = menu->TopIndex();
  menu->SelectItem(Edit->ItemLinks()->ShownItems(hidden)->Control());
  EXPECT_EQ(menu->TopIndex(), hidden - 1);

  // Stepping down from the top keeps each selected line clear of both areas.
  Key(menu, VK_HOME);
  Settle();
  EXPECT_EQ(menu->TopIndex(), 0);
  for (int i = 1; i <= last; ++i) {
    Key(menu, VK_DOWN);
    Settle();
    ASSERT_EQ(SelectedIndex(menu), i);
    EXPECT_GT(i, menu->TopScrollIndex()) << i;
    EXPECT_TRUE(menu->BottomScrollIndex() < 0 || i < menu->BottomScrollIndex()) << i;
  }
  Key(menu, VK_DOWN);
  Settle();
  EXPECT_EQ(SelectedIndex(menu), 0) << "wrapped to the first line";
  EXPECT_EQ(menu->TopIndex(), 0);
}

}  // namespace
