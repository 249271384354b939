// The side bar and the mouse: hot tracking, clicks, group headers, the
// scroll buttons on the virtual clock, item hints, dragging items and
// renaming in place.
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/edit.h"
#include "platform/controls/hint_window.h"
#include "platform/controls/screen.h"
#include "platform/win/cursor.h"
#include "platform/win/hooks.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "sidebar/item_drag.h"
#include "sidebar_fixture.h"

namespace {

// Adds point helpers and a click log to the side bar fixture. Each point is the middle of a
// rectangle in the current layout, so the points follow scrolling and group changes.
class InputTest : public SideBarTest {
protected:
  TqvSideBarItem* ItemOf(TqvSideGroup* Group, int Index) { return Group->Items()->Items(Index); }
  // ItemInfo counts shown items, not group items: after a scroll, ItemPoint(2) lies on item
  // TopVisibleItem() + 2, as the hint test checks.
  TPoint ItemPoint(int Index) { return Middle(ItemInfo(Index)->ImageRect); }
  TPoint HeaderPoint(TqvSideGroup* Group) { return Middle(Info()->FindGroup(Group)->Rect); }
  std::vector<std::string> Clicks;
  void LogClicks() {
    // Records the captions of clicked items; a disabled item adds nothing, as
    // ReleaseClicksTheItemUnderThePointer shows.
    Bar->OnItemClick = [this](TObject*, TqvSideBarItem* Item) { Clicks.push_back(Item->Caption()); };
  }
};

TEST_F(InputTest, HotTrackingFollowsTheMouseInsideTheItemsAreaOnly) {
  TqvSideGroup* group = AddGroup(Bar, "G", {"1", "2", "3", "4", "5", "6"});
  TqvSideGroup* below = AddGroup(Bar, "Below", {});
  MoveTo(ItemPoint(1));
  EXPECT_EQ(Bar->FocusedItem(), ItemOf(group, 1));
  // Six items overflow the group, so the last laid-out item is cut off and its image reaches under
  // the Below header.
  const TqvSideItemViewInfo* last = Info()->Items().back().get();
  ASSERT_TRUE(last->CutOff());
  TSurface picture(2, 2, 0xFF000000);
  HCURSOR groupCursor = CreateCursor({0, 0}, picture);
  Screen->SetCursors(crqvSideBarGroup, groupCursor);
  // X lies inside the cut-off item's image and Y lies just inside the header below; the header
  // wins, so no item is focused and Below becomes hot.
  TPoint onHeader{Middle(last->ImageRect).X, Info()->FindGroup(below)->Rect.Top + 2};
  MoveTo(onHeader);
  EXPECT_EQ(Bar->FocusedItem(), nullptr);
  EXPECT_EQ(Bar->HotGroup(), below);
  // The cursor is chosen before the move is handled: the next move over
  // the hot header shows the group cursor.
  MoveTo({onHeader.X + 1, onHeader.Y});
  EXPECT_EQ(GetCursor(), groupCursor);
  // Clears the shared cursor entry so later tests get the default cursor again.
  Screen->SetCursors(crqvSideBarGroup, nullptr);
  MoveTo({300, 300});  // off the side bar
  EXPECT_EQ(Bar->HotGroup(), nullptr);
}

TEST_F(InputTest, ReleaseClicksTheItemUnderThePointer) {
  LogClicks();
  Bar->SetCanSelected(true);
  TqvSideGroup* group = AddGroup(Bar, "G", {"A", "B", "Off"});
  ItemOf(group, 2)->SetEnabled(false);
  // The first click clicks A. A press on A released over B still clicks B, because the release
  // picks the item under the pointer. The click on the disabled item is dropped.
  ClickAt(ItemPoint(0));
  Press(ItemPoint(0));
  Release(ItemPoint(1));
  // Selection follows the press, so B's release click doesn't move it.
  EXPECT_EQ(Bar->SelectedItem(), ItemOf(group, 0));  // selected by the press
  // The pressed state ends with the release even though the pointer left the pressed item.
  EXPECT_FALSE(Bar->FocusedItemPressed());
  ClickAt(ItemPoint(2));
  EXPECT_EQ(Clicks, (std::vector<std::string>{"A", "B"}));
}

TEST_F(InputTest, ClickingAHeaderOpensItsGroup) {
  TqvSideGroup* a = AddGroup(Bar, "A", {"a"});
  TqvSideGroup* b = AddGroup(Bar, "B", {"b"});
  Press(HeaderPoint(b));
  // The press only marks the header; the group opens on a release over that same header.
  EXPECT_TRUE(Bar->HotGroupPressed());
  Release(HeaderPoint(b));
  EXPECT_EQ(Bar->ActiveGroup(), b);
  // Released elsewhere: nothing opens.
  Press(HeaderPoint(a));
  Release(ItemPoint(0));
  EXPECT_EQ(Bar->ActiveGroup(), b);
  // The release elsewhere also clears the hot group.
  EXPECT_EQ(Bar->HotGroup(), nullptr);
}

TEST_F(InputTest, HoldingTheDownButtonScrollsUntilTheLastItemShows) {
  // Sets 100 ms between repeat steps on the test's virtual clock.
  Bar->SetScrollDelay(100);
  TqvSideGroup* group = AddGroup(Bar, "G", {"1", "2", "3", "4", "5", "6", "7"});
  ASSERT_TRUE(Info()->DownButtonShown());
  // The press scrolls one step at once, and the timer then repeats every ScrollDelay: 99 ms gives
  // nothing, and the 100th ms gives the second step.
  Press(Middle(Info()->DownButtonRect()));
  EXPECT_EQ(group->TopVisibleItem(), 1);
  EXPECT_TRUE(Bar->ScrollDownPressed());
  Advance(99);
  EXPECT_EQ(group->TopVisibleItem(), 1);
  Advance(1);
  EXPECT_EQ(group->TopVisibleItem(), 2);
  // Ten more periods are more than seven items need, so scrolling stops once the last item is
  // wholly in view and the down button hides.
  for (int i = 0; i < 10; ++i) Advance(100);
  EXPECT_FALSE(Info()->DownButtonShown());
  int top = group->TopVisibleItem();
  EXPECT_FALSE(Info()->Items().back()->CutOff());
  EXPECT_EQ(Info()->Items().back()->Item, ItemOf(group, 6));
  // Holding the button past the end scrolls no further.
  Advance(500);
  EXPECT_EQ(group->TopVisibleItem(), top);
  // A release anywhere ends the pressed state.
  Release({5, 5});
  EXPECT_FALSE(Bar->ScrollDownPressed());
  // A single click on the up button steps back one item.
  ClickAt(Middle(Info()->UpButtonRect()));
  EXPECT_EQ(group->TopVisibleItem(), top - 1);
}

TEST_F(InputTest, ItemHintsShowAndComeBackAfterScrolling) {
  Bar->SetShowHint(true);
  Bar->SetHint("bar");
  Bar->SetScrollDelay(100);
  TqvSideGroup* group = AddGroup(Bar, "G", {"1", "2", "3", "4", "5", "6", "7"});
  // The part before the bar goes to the hint window and the part after it into the bar's Hint,
  // e.g. "Hint 0" and "Long 0".
  for (int i = 0; i < 7; ++i) ItemOf(group, i)->SetHint("Hint " + std::to_string(i) + "|Long " + std::to_string(i));
  MoveTo(ItemPoint(0));
  EXPECT_TRUE(Bar->ItemHintShown());
  EXPECT_EQ(Bar->HintWindow()->Caption(), "Hint 0");
  EXPECT_EQ(Bar->Hint(), "Long 0");
  // While an item hint shows, the bar's own ShowHint is off and its Hint holds the long part; both
  // come back when the hint goes.
  EXPECT_FALSE(Bar->ShowHint());
  Advance(3000);  // the hint's lifetime
  EXPECT_FALSE(Bar->ItemHintShown());
  EXPECT_TRUE(Bar->ShowHint());
  EXPECT_EQ(Bar->Hint(), "bar");

  MoveTo(ItemPoint(1));
  EXPECT_TRUE(Bar->ItemHintShown());
  // A press on the scroll button hides the hint and starts the scroll
  // timer; the hint's state comes back all the same.
  Press(Middle(Info()->DownButtonRect()));
  EXPECT_FALSE(Bar->ItemHintShown());
  EXPECT_TRUE(Bar->ShowHint());
  Advance(100);
  Release(Middle(Info()->DownButtonRect()));
  Advance(100);
  MoveTo(ItemPoint(2));
  EXPECT_TRUE(Bar->ItemHintShown());
  // After the scroll, the item under ItemPoint(2) is TopVisibleItem() + 2, so the hint names that
  // item and not the one laid out there before.
  EXPECT_EQ(Bar->HintWindow()->Caption(), "Hint " + std::to_string(group->TopVisibleItem() + 2));
  Advance(3000);
  EXPECT_TRUE(Bar->ShowHint());
  EXPECT_EQ(Bar->Hint(), "bar");
}

// --- dragging -------------------------------------------------------------------------

class DragTest : public InputTest {
protected:
  // Each drag test starts with A open, since it is added first, holding a1 to a3, with B holding
  // b1 and b2, and with a log of OnDragDropItem calls.
  void SetUp() override {
    InputTest::SetUp();
    Bar->SetItemDragMode(dmAutomatic);
    A = AddGroup(Bar, "A", {"a1", "a2", "a3"});
    B = AddGroup(Bar, "B", {"b1", "b2"});
    Bar->OnDragDropItem = [this](TObject*, TqvSideBarItem* Source, TqvSideBarItem* Target, bool Copy) {
      // A null source logs "?", so a drop whose source is gone still shows in the log.
      Drops.push_back((Source ? Source->Caption() : "?") + (Copy ? " copied" : " moved"));
    };
  }
  // Presses and then moves 8 pixels down and right, which the tests expect to be enough to start
  // the automatic drag.
  void StartDrag(int Index) {
    TPoint p = ItemPoint(Index);
    Press(p);
    MoveTo({p.X + 8, p.Y + 8});
  }
  // The gap below the last item of the open group.
  TPoint BelowLast() {
    const auto& last = Info()->Items().back();
    // The X stays inside the item column and the Y is 2 pixels below the last item, where the
    // layout answers dpAfter.
    return {Middle(last->ImageRect).X, last->ItemBottom() + 2};
  }

  TqvSideGroup* A = nullptr;
  TqvSideGroup* B = nullptr;
  std::vector<std::string> Drops;
};

TEST_F(DragTest, DroppingInTheSameGroupMovesTheItem) {
  StartDrag(0);
  EXPECT_TRUE(Bar->Dragging());
  MoveTo(BelowLast());
  // Below the last item gives dpAfter on a3, so on release a1 moves to the end, and the drop
  // position is reset to dpNone.
  EXPECT_EQ(Bar->DropPosition(), dpAfter);
  Release(BelowLast());
  EXPECT_EQ(Captions(A), (std::vector<std::string>{"a2", "a3", "a1"}));
  EXPECT_EQ(Drops, std::vector<std::string>{"a1 moved"});
  EXPECT_EQ(Bar->DropPosition(), dpNone);
}

TEST_F(DragTest, DroppingOnItsOwnPlaceDoesNothing) {
  StartDrag(1);
  // Releasing on the dragged item's own place neither reorders nor fires OnDragDropItem.
  Release(ItemPoint(1));
  EXPECT_EQ(Captions(A), (std::vector<std::string>{"a1", "a2", "a3"}));
  EXPECT_TRUE(Drops.empty());
}

TEST_F(DragTest, AHeaderOpensAndADropMovesOrCopiesIntoItsGroup) {
  StartDrag(0);
  // Hovering over B's header during a drag opens B, so the release lands in B's items.
  MoveTo(HeaderPoint(B));
  EXPECT_EQ(Bar->ActiveGroup(), B);
  // BelowLast is measured after B opened, so a1 goes after b2 and leaves A.
  Release(BelowLast());
  EXPECT_EQ(Captions(B), (std::vector<std::string>{"b1", "b2", "a1"}));
  EXPECT_EQ(Captions(A), (std::vector<std::string>{"a2", "a3"}));

  Bar->ActivateGroup(A);
  Settle();
  StartDrag(0);
  MoveTo(HeaderPoint(B));
  // Ctrl held at release makes a copy: a2 lands at the front of B and A keeps its a2.
  Headless->KeyDown(VK_CONTROL);
  Release(ItemPoint(0));
  Headless->KeyUp(VK_CONTROL);
  Settle();
  EXPECT_EQ(Captions(B), (std::vector<std::string>{"a2", "b1", "b2", "a1"}));
  EXPECT_EQ(Captions(A), (std::vector<std::string>{"a2", "a3"}));
  EXPECT_EQ(Drops, (std::vector<std::string>{"a1 moved", "a2 copied"}));
}

TEST_F(DragTest, TheCursorFollowsCtrlWithoutAMouseMove) {
  TSurface picture(2, 2, 0xFF000000);
  HCURSOR move = CreateCursor({0, 0}, picture);
  HCURSOR copy = CreateCursor({1, 1}, picture);
  Screen->SetCursors(crqvSideBarDrag, move);
  Screen->SetCursors(crqvSideBarDragCopy, copy);
  StartDrag(0);
  MoveTo(BelowLast());
  EXPECT_EQ(GetCursor(), move);
  // The cursor follows the Ctrl key alone; Settle lets the key reach the drag with no mouse move
  // in between.
  Headless->KeyDown(VK_CONTROL);
  Settle();
  EXPECT_EQ(GetCursor(), copy);
  Headless->KeyUp(VK_CONTROL);
  Settle();
  EXPECT_EQ(GetCursor(), move);
  // Escape cancels the drag: nothing is reordered and no drop is reported.
  Headless->PressKey(VK_ESCAPE);
  Settle();
  EXPECT_EQ(Captions(A), (std::vector<std::string>{"a1", "a2", "a3"}));
  EXPECT_TRUE(Drops.empty());
  // Clears the shared cursor entries for later tests.
  Screen->SetCursors(crqvSideBarDrag, nullptr);
  Screen->SetCursors(crqvSideBarDragCopy, nullptr);
}

TEST_F(DragTest, ItemsMoveToAnotherSideBar) {
  // A second side bar with no groups, placed beside the first on the same host.
  TOwned<TqvSideBar> other(new TqvSideBar(nullptr));
  other->SetParentWindow(Host);
  other->SetBounds(200, 0, 150, 300);
  other->HandleNeeded();
  Settle();
  StartDrag(2);
  // Moves through Headless in screen coordinates so that the drag crosses into the other bar's
  // window.
  Headless->MoveMouse(other->ClientToScreen({75, 100}));
  Settle();
  Headless->ButtonUp();
  Settle();
  ASSERT_EQ(other->Groups()->Count(), 1);  // a side bar without groups gets one
  EXPECT_EQ(Captions(other->Groups()->Items(0)), std::vector<std::string>{"a3"});
  EXPECT_EQ(Captions(A), (std::vector<std::string>{"a1", "a2"}));
}

TEST_F(DragTest, ADragEndsCleanlyWhenItsItemOrSideBarGoes) {
  StartDrag(0);
  A->Free();  // the dragged item goes with its group
  Release(BelowLast());
  // A release after the dragged item is gone ends the drag with no drop, and B is untouched.
  EXPECT_FALSE(TqvSideBarDragObject::Running());
  EXPECT_EQ(Captions(B), (std::vector<std::string>{"b1", "b2"}));
  StartDrag(0);
  ASSERT_TRUE(TqvSideBarDragObject::Running());
  // Freeing the bar mid-drag also ends the running drag, and no keyboard hook is left behind.
  FreeAndNil(Bar);
  Settle();
  EXPECT_FALSE(TqvSideBarDragObject::Running());
  EXPECT_FALSE(HasHooks(WH_KEYBOARD));
}

TEST_F(DragTest, WithoutGroupsShownNothingDrags) {
  // With headers hidden the press and move start no drag, so the release changes nothing.
  Bar->SetShowGroups(false);
  Settle();
  StartDrag(0);
  Release(BelowLast());
  EXPECT_EQ(Captions(A), (std::vector<std::string>{"a1", "a2", "a3"}));
}

// --- renaming -------------------------------------------------------------------------

TEST_F(InputTest, RenamingAGroupAndAnItem) {
  std::vector<std::string> log;
  Bar->OnBeforeEdit = [&](TObject*) { log.push_back("before"); };
  Bar->OnAfterEdit = [&](TObject*) { log.push_back("after"); };
  TqvSideGroup* group = AddGroup(Bar, "Old", {"Item"});
  // Opens the editor on the group's caption; OnBeforeEdit fires first.
  Bar->EditGroupCaption(group);
  ASSERT_TRUE(Bar->Editing());
  EXPECT_EQ(Bar->Editor()->Text(), "Old");
  Bar->Editor()->SetText("New");
  // Enter accepts the text.
  Headless->PressKey(VK_RETURN);
  Settle();
  EXPECT_FALSE(Bar->Editing());
  EXPECT_EQ(group->Caption(), "New");

  Bar->EditItemCaption(ItemOf(group, 0));
  Bar->Editor()->SetText("Dropped");
  // Escape drops the new text; the log shows that OnAfterEdit still fires for it.
  Headless->PressKey(VK_ESCAPE);
  Settle();
  EXPECT_EQ(ItemOf(group, 0)->Caption(), "Item");

  // A double click on a caption opens the editor; a click accepts it.
  TPoint caption = Middle(ItemInfo(0)->CaptionRect);
  ClickAt(caption);
  ClickAt(caption);
  ASSERT_TRUE(Bar->Editing());
  Bar->Editor()->SetText("Renamed");
  // A click in the items area, away from the editor, accepts the edit.
  ClickAt({5, Info()->ItemsArea().Bottom - 5});
  EXPECT_FALSE(Bar->Editing());
  EXPECT_EQ(ItemOf(group, 0)->Caption(), "Renamed");
  // Each of the three edits, accepted or dropped, gives exactly one before/after pair.
  EXPECT_EQ(log, (std::vector<std::string>{"before", "after", "before", "after", "before", "after"}));
}

// OnBeforeEdit may free the group about to be renamed: no editor opens.
TEST_F(InputTest, AGroupFreedBeforeItsRenameOpensNoEditor) {
  AddGroup(Bar, "Stays", {"Item"});
  TqvSideGroup* group = AddGroup(Bar, "Goes", {});
  // Captures the group pointer by value; EditGroupCaption must notice that the group was freed
  // inside the handler and open no editor.
  Bar->OnBeforeEdit = [group](TObject*) { group->Free(); };
  Bar->EditGroupCaption(group);
  EXPECT_FALSE(Bar->Editing());
  EXPECT_EQ(Bar->Groups()->Count(), 1);
  // Clears the handler so that nothing later can call it on the freed group.
  Bar->OnBeforeEdit = nullptr;
}

// The handlers told of a change may free the side bar: nothing is laid out
// after them.
TEST_F(InputTest, AChangeHandlerMayFreeTheSideBar) {
  struct Case {
    const char* Change;
    std::function<void(TqvSideBar*, TNotifyEvent)> Arm;
    std::function<void(TqvSideBar*)> Act;
  };
  // Each case arms a handler that frees the bar and nulls it, then makes the change; afterwards
  // Bar must be null, and Settle must not touch the freed control.
  const Case cases[] = {
      {"active group", [](TqvSideBar* B, TNotifyEvent Free) { B->OnChangeActiveGroup = Free; },
       [](TqvSideBar* B) { B->ActivateGroup(B->Groups()->Items(1)); }},
      {"group caption",
       [](TqvSideBar* B, TNotifyEvent Free) {
         // Adapts the plain notify event to the caption event's signature, passing the sender
         // through.
         B->OnChangeGroupCaption = [Free](TObject* Sender, TqvSideGroup*) { Free(Sender); };
       },
       [](TqvSideBar* B) { B->Groups()->Items(0)->SetCaption("Renamed"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Change);
    // After the first case the bar is gone, so a fresh one is made on the form for the next case.
    if (!Bar) {
      Bar = new TqvSideBar(nullptr);
      Bar->SetParent(Form);
      Bar->SetBounds(0, 0, 150, 300);
    }
    AddGroup(Bar, "A", {"a"});
    AddGroup(Bar, "B", {"b"});
    Settle();
    // FreeAndNil nulls the fixture's Bar, which is what the check after Act looks at.
    c.Arm(Bar, [this](TObject*) { FreeAndNil(Bar); });
    c.Act(Bar);
    EXPECT_EQ(Bar, nullptr);
    Settle();
  }
}

TEST_F(InputTest, FreeingTheEditedItemDropsTheEdit) {
  TqvSideGroup* group = AddGroup(Bar, "G", {"Item"});
  Bar->EditItemCaption(ItemOf(group, 0));
  Bar->Editor()->SetText("Lost");
  // Freeing the item whose caption is being edited closes the editor.
  ItemOf(group, 0)->Free();
  EXPECT_FALSE(Bar->Editing());
  EXPECT_EQ(group->Items()->Count(), 0);
}

}  // namespace
