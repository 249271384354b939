// Dragging links while customizing on real bar windows: moving, copying
// with Ctrl, deleting off the bars, group starts on a link's own place,
// drops between bars and into an open submenu, and drags that end with
// nothing dropped.
#include "tests/bars/customizing_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/customization/link_drag.h"
#include "bars/items/sub_item_control.h"
#include "bars/unit.h"
#include "platform/controls/screen.h"
#include "platform/win/focus.h"
#include "platform/win/virtual_keys.h"
#include "tests/support/press_and_drag.h"

namespace {

class ItemDragTest : public CustomizingTest {
protected:
  void SetUp() override {
    CustomizingTest::SetUp();
    Standard = Bar("Standard");
    // C is linked with its group flag set, so the bar reads AB|CD.
    for (const char* name : {"A", "B", "C", "D"}) Link(Standard->ItemLinks(), Button(name), std::string(name) == "C");
    Format = Bar("Format");
    Link(Format->ItemLinks(), Button("X"));
    ShowAndCustomize({Standard, Format});
  }

  static TCustomqvBarControl* WindowOf(TqvBar* Bar) { return dynamic_cast<TCustomqvBarControl*>(Bar->Control()); }
  // The screen point Dx, Dy from the centre of the bar's link named Name.
  static TPoint At(TqvBar* Bar, const std::string& Name, int Dx = 0, int Dy = 0) {
    TqvBarItemLinks* links = Bar->ItemLinks();
    for (int i = 0; i < links->Count(); ++i)
      if (links->Items(i)->Item()->Name() == Name) {
        const TRect& r = links->Items(i)->ItemRect();
        // The centre of the link's rect, moved by Dx and Dy in the bar window's client space, then
        // mapped to the screen.
        return WindowOf(Bar)->ClientToScreen(TPoint{(r.Left + r.Right) / 2 + Dx, (r.Top + r.Bottom) / 2 + Dy});
      }
    // An unknown name fails the test but still returns a point, so the drag can run on.
    ADD_FAILURE() << "no link " << Name;
    return {};
  }
  TPoint OffTheBars() const { return Form->ClientToScreen({300, 250}); }

  static std::string Names(TqvBar* Bar) {
    std::string names;
    TqvBarItemLinks* links = Bar->ItemLinks();
    for (int i = 0; i < links->Count(); ++i)
      names += (links->Items(i)->BeginGroup() ? "|" : "") + links->Items(i)->Item()->Name();
    return names;
  }

  std::function<void()> MoveTo(std::function<TPoint()> Point) {
    // The point is computed when the step runs, after earlier steps may have opened the window it
    // lies in.
    return [this, Point] { Headless->MoveMouse(Point()); };
  }
  std::function<void()> MoveTo(TPoint Point) {
    return [this, Point] { Headless->MoveMouse(Point); };
  }
  std::function<void()> Key(UINT Key, bool Down) {
    return [this, Key, Down] { Down ? Headless->KeyDown(Key) : Headless->KeyUp(Key); };
  }

  // Presses at From, leaves the drag rectangle, runs the steps inside the
  // drag and releases (unless a step ended the drag already).
  void Drag(TPoint From, std::vector<std::function<void()>> Steps, bool Release = true) {
    // The second point lies 3 pixels right of the press.
    PressAndDrag(*Headless, From, {From.X + 3, From.Y}, std::move(Steps), Release);
  }

  TqvBar* Standard = nullptr;
  TqvBar* Format = nullptr;
};

TEST_F(ItemDragTest, DropChangesNothingOnTheLinkItselfOrNextToItsNeighbours) {
  TqvBarItemLinks* links = Standard->ItemLinks();
  TqvBarItemLink* a = links->Items(0);
  TqvBarItemLink* b = links->Items(1);
  TqvBarItemLink* c = links->Items(2);
  struct TCase {
    const char* Name;
    TqvBarItemLink* Target;
    bool InGap, Before, Ctrl;
    bool Source;
    bool Changes;
  };
  // Dropping B on itself, or right after A, keeps its place. Its own gap before, before A, before
  // C, with Ctrl (a copy), or as a command with no source link each change the bar.
  for (TCase t : {TCase{"onto itself", b, false, true, false, true, false},
                  TCase{"onto itself, in the gap before", b, true, true, false, true, true},
                  TCase{"after its predecessor", a, false, false, false, true, false},
                  TCase{"before its predecessor", a, false, true, false, true, true},
                  TCase{"before its successor", c, false, true, false, true, true},
                  TCase{"with Ctrl onto itself", b, false, true, true, true, true},
                  TCase{"a command from the dialog", b, false, true, false, false, true}}) {
    SCOPED_TRACE(t.Name);
    // The fourth field is false in every case.
    TqvDropTarget target{t.Target->Control(), t.InGap, t.Before, false};
    EXPECT_EQ(TqvBarItemDrag::DropChanges(target, t.Source ? b : nullptr, t.Ctrl), t.Changes);
  }
  // C begins a group: before it, B would stay where it is only in its gap.
  TqvDropTarget gapBeforeC{c->Control(), true, true, false};
  EXPECT_FALSE(TqvBarItemDrag::DropChanges(gapBeforeC, b, false));
  // An empty target never counts as a change.
  EXPECT_FALSE(TqvBarItemDrag::DropChanges({}, b, false)) << "no target";
}

TEST_F(ItemDragTest, ALinkDroppedOffTheBarsIsDeletedUnlessCtrlIsHeld) {
  // B is deleted and C keeps its group flag, giving A|CD.
  Drag(At(Standard, "B"), {MoveTo(OffTheBars())});
  EXPECT_EQ(Names(Standard), "A|CD");

  // Ctrl held at the release keeps D. The key is let go afterwards because the drag has already
  // ended with the button.
  Drag(At(Standard, "D"), {MoveTo(OffTheBars()), Key(VK_CONTROL, true)});
  Headless->KeyUp(VK_CONTROL);
  EXPECT_EQ(Names(Standard), "A|CD");
}

TEST_F(ItemDragTest, CtrlSwitchesTheCursorAtOnceWithoutAMove) {
  std::vector<TCursor> seen;
  auto record = [this, &seen] { seen.push_back(Screen->Cursor()); };
  // The cursor is read after each step. Ctrl switches to the copy cursor and back with no mouse
  // move, and off the bars the cursor shows no drop.
  Drag(At(Standard, "A"), {MoveTo(At(Standard, "D")), record, Key(VK_CONTROL, true), record, Key(VK_CONTROL, false),
                           record, MoveTo(OffTheBars()), record, Key(VK_ESCAPE, true)},
       false);
  EXPECT_EQ(seen, (std::vector<TCursor>{crqvBarDrag, crqvBarDragCopy, crqvBarDrag, crqvBarDragNoDrop}));
  EXPECT_EQ(Screen->Cursor(), crDefault) << "the cursor is put back";
  EXPECT_EQ(Names(Standard), "AB|CD");
}

TEST_F(ItemDragTest, ALinkMovesBetweenBarsAndCopiesWithCtrl) {
  // Dropped 5 pixels right of D's centre, X lands after D and Format is left empty.
  Drag(At(Format, "X"), {MoveTo(At(Standard, "D", 5))});
  EXPECT_EQ(Names(Standard), "AB|CDX");
  EXPECT_EQ(Names(Format), "");

  // With Ctrl, A is copied after B and the original stays first.
  Drag(At(Standard, "A"), {MoveTo(At(Standard, "B", 5)), Key(VK_CONTROL, true)});
  Headless->KeyUp(VK_CONTROL);
  EXPECT_EQ(Names(Standard), "ABA|CDX");
}

TEST_F(ItemDragTest, OnItsOwnPlaceFourPixelsStartOrEndAGroupAndThreeDoNothing) {
  // On its own place, the offset from the centre decides. 3 pixels does nothing, 4 to the right
  // makes B start a group, and 4 to the left on C removes C's flag.
  Drag(At(Standard, "B"), {MoveTo(At(Standard, "B", 3))});
  EXPECT_EQ(Names(Standard), "AB|CD") << "3 pixels";
  Drag(At(Standard, "B"), {MoveTo(At(Standard, "B", 4))});
  EXPECT_EQ(Names(Standard), "A|B|CD") << "4 pixels right";
  Drag(At(Standard, "C"), {MoveTo(At(Standard, "C", -4))});
  EXPECT_EQ(Names(Standard), "A|BCD") << "4 pixels left";
}

TEST_F(ItemDragTest, DroppedOnTheFirstHalfOfAGroupsFirstLinkItHeadsTheGroup) {
  // 3 pixels left of C's centre is C's first half. A moves in front of C and takes its group flag,
  // so the bar reads B|ACD.
  Drag(At(Standard, "A"), {MoveTo(At(Standard, "C", -3))});
  EXPECT_EQ(Names(Standard), "B|ACD");
}

TEST_F(ItemDragTest, ACommandDroppedOnAnEmptyBarMakesItsFirstLink) {
  TqvBar* empty = Bar("Empty");
  empty->SetDockingStyle(dsTop);
  empty->SetVisible(true);
  Headless->RunUntilIdle();
  TqvBarButton* command = Button("Command");
  TCustomqvBarControl* window = WindowOf(empty);
  ASSERT_NE(window, nullptr);
  TPoint inside = window->ClientToScreen({window->ClientRect().Width() / 2, window->ClientRect().Height() / 2});
  // The move and release are queued before DragItem, whose own loop runs them: first into the
  // empty bar, then the button comes up.
  Headless->OnWait([&] { Headless->MoveMouse(inside); });
  Headless->OnWait([&] { Headless->ButtonUp(); });
  Headless->ButtonDown();
  // No source link: the item arrives as a command rather than as an existing link.
  Manager->DragItem(command, nullptr);
  Headless->RunUntilIdle();
  EXPECT_EQ(Names(empty), "Command");
}

TEST_F(ItemDragTest, ALinkDropsIntoTheSubmenuItsSubItemOpens) {
  TqvBarSubItem* file = SubItem("File");
  Link(file->ItemLinks(), Button("Open"));
  Link(file->ItemLinks(), Button("Save"));
  Link(Standard->ItemLinks(), file);
  // File is linked after the bars were shown, so the bar is rebuilt and idled before File has a
  // control.
  WindowOf(Standard)->RebuildBar();
  Headless->RunUntilIdle();
  // Computed when the step runs, because Save's rect exists only once File's submenu is open. A
  // point 2 pixels above its bottom is what puts A after Save.
  auto intoSave = [file] {
    TqvBarItemLink* save = file->ItemLinks()->Items(1);
    const TRect& r = save->ItemRect();
    return save->BarControl()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, r.Bottom - 2});
  };
  Drag(At(Standard, "A"), {MoveTo(At(Standard, "File")), MoveTo(intoSave), MoveTo(intoSave)});
  std::string names;
  for (int i = 0; i < file->ItemLinks()->Count(); ++i) names += file->ItemLinks()->Items(i)->Item()->Name();
  EXPECT_EQ(names, "OpenSaveA");
  EXPECT_EQ(Names(Standard), "B|CDFile");
}

TEST_F(ItemDragTest, EscOrALostCaptureDropNothing) {
  Drag(At(Standard, "B"), {MoveTo(OffTheBars()), Key(VK_ESCAPE, true)}, false);
  EXPECT_EQ(Names(Standard), "AB|CD");
  // Losing the mouse capture ends the drag the way Escape does.
  Drag(At(Standard, "B"), {MoveTo(OffTheBars()), [] { ReleaseCapture(); }}, false);
  EXPECT_EQ(Names(Standard), "AB|CD");
  // Neither cancel leaves a drag link or a drag in progress.
  EXPECT_EQ(Manager->DragLink(), nullptr);
  EXPECT_FALSE(Manager->DraggingItem());
}

}  // namespace
