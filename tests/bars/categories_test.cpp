// Categories renumber their items without merging two categories; groups
// set their members together and never nest in a cycle.
#include <gtest/gtest.h>

#include "bars/docking/dock_control.h"
#include "bars/manager/categories.h"
#include "bars/windows/bar.h"
#include "bars/items/group.h"
#include "platform/core/exceptions.h"
#include "platform/core/filer.h"
#include "tests/bars/bars_fixture.h"

namespace {

// Every item is named I<n>, so Numbers() can find it again after a change has freed or renumbered
// it.
class CategoriesTest : public BarsTest {
protected:
  // Three categories with one item each: I0 in 0, I1 in 1, I2 in 2.
  void SetUp() override {
    BarsTest::SetUp();
    Categories = Manager->Categories();
    // Clear comes first so that the three names added next sit at indices 0, 1 and 2, whatever the
    // base fixture left in the manager's list.
    Categories->Clear();
    for (const char* name : {"File", "Edit", "View"}) Categories->Add(name);
    // Item i goes into category i, so before any change Names() gives "FEV" and Numbers() gives
    // "012".
    for (int i = 0; i < 3; ++i) Button("I" + std::to_string(i))->SetCategory(i);
  }

  // Each item's category, in item order, or "-" for an item that is gone.
  std::string Numbers() const {
    std::string numbers;
    for (int i = 0; i < 3; ++i) {
      TqvBarItem* item = Manager->ItemByName("I" + std::to_string(i));
      // ItemByName gives null for an item that was freed along with its category. For example,
      // after Delete(1) item I1 is gone and I2 has shifted to 1, which gives "0-1".
      numbers += item ? std::to_string(item->Category()) : "-";
    }
    return numbers;
  }

  // Takes the first letter of each category name in list order, for example "FEV" at the start or
  // "TFEV" after "Tools" is inserted at 0.
  std::string Names() const {
    std::string names;
    for (int i = 0; i < Categories->Count(); ++i) names += Categories->Strings(i).substr(0, 1);
    return names;
  }

  // Points into the manager. Each SetUp sets it again, so it always matches the current fixture.
  TqvBarManagerCategories* Categories = nullptr;
};

TEST_F(CategoriesTest, ChangesOfTheListRenumberTheItems) {
  // Each case has a label for the trace, the change to apply to the list, and the Names() and
  // Numbers() expected after it.
  struct Case {
    const char* Change;
    void (*Apply)(TqvBarManagerCategories*);
    const char* Names;
    const char* Numbers;
  };
  // In "move 0 to 2", File moves behind View, so the list reads "EVF". I0 follows File to 2, I1
  // goes to 0 and I2 goes to 1, which gives "201". Moving to index 3 in a list of three changes
  // neither the names nor the numbers.
  const Case cases[] = {
      {"move 0 to 2", [](TqvBarManagerCategories* c) { c->Move(0, 2); }, "EVF", "201"},
      {"move 2 to 0", [](TqvBarManagerCategories* c) { c->Move(2, 0); }, "VFE", "120"},
      {"exchange 0 and 2", [](TqvBarManagerCategories* c) { c->Exchange(0, 2); }, "VEF", "210"},
      {"insert at 0", [](TqvBarManagerCategories* c) { c->Insert(0, "Tools"); }, "TFEV", "123"},
      {"insert at the end", [](TqvBarManagerCategories* c) { c->Insert(3, "Tools"); }, "FEVT", "012"},
      {"delete 1", [](TqvBarManagerCategories* c) { c->Delete(1); }, "FV", "0-1"},
      {"move out of range", [](TqvBarManagerCategories* c) { c->Move(0, 3); }, "FEV", "012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Change);
    // Teardown and setup run again so that each case starts from the three fresh categories, not
    // from what the previous case left.
    TearDown();
    SetUp();
    c.Apply(Categories);
    EXPECT_EQ(Names(), c.Names);
    EXPECT_EQ(Numbers(), c.Numbers);
  }
}

// Category 0 is hidden and category 2 is set to ivInCustomizing. After Move(0, 2) the list is
// Edit, View, File, so the hidden flag is now on index 2 and ivInCustomizing on index 1. The
// hidden category maps to -1 in VisibleCategoryIndex. Indices outside the list read as ivNever and
// as not visible.
TEST_F(CategoriesTest, FlagRecordsMoveWithTheirCategory) {
  Manager->SetCategoryVisible(0, false);
  Manager->SetCategoryItemsVisible(2, ivInCustomizing);
  Categories->Move(0, 2);
  EXPECT_FALSE(Manager->CategoryVisible(2));
  EXPECT_EQ(Manager->CategoryItemsVisible(1), ivInCustomizing);
  EXPECT_EQ(Manager->VisibleCategoryIndex(1), 1);
  EXPECT_EQ(Manager->VisibleCategoryIndex(2), -1);
  EXPECT_EQ(Manager->CategoryItemsVisible(7), ivNever);
  EXPECT_FALSE(Manager->CategoryVisible(-1));
}

TEST_F(CategoriesTest, DeletingTheLastCategoryFreesItsItemsAndLeavesDefault) {
  // The loop deletes two categories and the next line deletes the last one. Even then the list is
  // not left empty: one "Default" category remains, and every item of the deleted categories has
  // been freed.
  for (int i = 0; i < 2; ++i) Categories->Delete(0);
  Categories->Delete(0);
  EXPECT_EQ(Categories->Count(), 1);
  EXPECT_EQ(Categories->Strings(0), "Default");
  EXPECT_EQ(Manager->ItemCount(), 0);
}

// The category's value reaches I0, which still held the category's old ivAlways. It does not reach
// "Own", which had its own ivInCustomizing, or I1, which is in another category.
TEST_F(CategoriesTest, ItemsVisibleReachesOnlyItemsThatHeldTheOldValue) {
  TqvBarItem* own = Button("Own");
  own->SetCategory(0);
  own->SetVisible(ivInCustomizing);
  Manager->SetCategoryItemsVisible(0, ivNever);
  EXPECT_EQ(Manager->ItemByName("I0")->Visible(), ivNever);
  EXPECT_EQ(own->Visible(), ivInCustomizing);
  EXPECT_EQ(Manager->ItemByName("I1")->Visible(), ivAlways);
}

TEST_F(CategoriesTest, EmptiedBarsHideAndComeBackWithAutoHideEmptyBars) {
  // The file bar's only link is I0, so hiding category 0 leaves it with nothing to show. The other
  // bar had no links before the change, so auto-hiding leaves it as it was.
  Manager->SetAutoHideEmptyBars(true);
  TqvBar* fileBar = Bar("File bar");
  Link(fileBar->ItemLinks(), Manager->ItemByName("I0"));
  TqvBar* emptyBar = Bar("Empty bar");
  for (TqvBar* bar : {fileBar, emptyBar}) bar->SetVisible(true);
  Manager->SetCategoryItemsVisible(0, ivNever);
  EXPECT_FALSE(fileBar->Visible());
  EXPECT_TRUE(emptyBar->Visible()) << "a bar that was empty before stays as it was";
  // Showing the category again brings the bar back and clears its AutoHidden mark.
  Manager->SetCategoryItemsVisible(0, ivAlways);
  EXPECT_TRUE(fileBar->Visible());
  EXPECT_FALSE(fileBar->AutoHidden());
}

// Outer holds I0 and inner, and inner holds I1. The form is neither an item nor a group, so Add
// ignores it.
TEST_F(CategoriesTest, GroupsSetTheirMembersAndRefuseCycles) {
  TqvBarGroup* outer = Manager->NewGroup();
  TqvBarGroup* inner = Manager->NewGroup();
  outer->Add(Manager->ItemByName("I0"));
  outer->Add(inner);
  inner->Add(Manager->ItemByName("I1"));
  outer->Add(Form.get());
  EXPECT_EQ(outer->Count(), 2) << "only items and groups join";
  // Adding outer to inner, or outer to itself, would make a cycle. Both calls throw, and neither
  // changes the groups.
  for (TqvBarGroup* target : {inner, outer}) {
    EXPECT_THROW(target == inner ? inner->Add(outer) : outer->Add(outer), Exception);
  }
  EXPECT_EQ(inner->Count(), 1);
  // Visibility and the enabled state set on outer pass through inner down to I1.
  outer->SetVisible(ivNever);
  outer->SetEnabled(false);
  EXPECT_EQ(Manager->ItemByName("I1")->Visible(), ivNever);
  EXPECT_FALSE(inner->Enabled());
  // Freeing a member removes it from its group, so inner ends up empty.
  Manager->ItemByName("I1")->Free();
  EXPECT_EQ(inner->Count(), 0);
}

// In the stored description, Categories.ItemsVisibles gives category 1 the value 0, which reads
// back as ivNever. Save's own ivAlways is overridden because that staged category value is applied
// after loading. Group1's list names "Gone", which matches no component, so the group keeps only
// Open and Save.
TEST_F(CategoriesTest, GroupsAndCategoryFlagsComeBackFromTheFormDescription) {
  Form.reset(TForm::CreateNew(nullptr));
  ReadComponentText(Form.get(), R"(object Form1: TForm
  object BarManager1: TqvBarManager
    Categories.Strings = ('File' 'Edit')
    Categories.ItemsVisibles = (2 0)
    Categories.Visibles = (True False)
    object Group1: TqvBarGroup
      Items = ('Open' 'Gone' 'Save')
      Enabled = False
    end
    object Open: TqvBarButton
      Caption = 'Open'
      Category = 0
      Visible = ivAlways
    end
    object Save: TqvBarButton
      Caption = 'Save'
      Category = 1
      Visible = ivAlways
    end
  end
end
)",
                    "groups");
  auto* manager = BarManagerByForm(Form.get());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Categories()->Count(), 2);
  EXPECT_FALSE(manager->CategoryVisible(1));
  EXPECT_EQ(manager->CategoryItemsVisible(1), ivNever);
  EXPECT_EQ(manager->ItemByName("Save")->Visible(), ivNever) << "the staged value is applied after loading";
  ASSERT_EQ(manager->GroupCount(), 1);
  EXPECT_EQ(manager->Groups(0)->Count(), 2) << "a name that names nothing is dropped";
}

// The categories' stored switches are applied as the manager is read,
// with the docks laid out once after them, not once for each category.
TEST_F(CategoriesTest, AReadManagerLaysOutItsDocksOnceWhateverItsCategorySwitches) {
  Form.reset(TForm::CreateNew(nullptr));
  // The form needs bounds and a window handle before the read, so that the docks can really lay
  // out their rows while the manager is read.
  Form->SetBounds(0, 0, 400, 300);
  Form->HandleNeeded();
  // RowLayouts is a global counter, so the test works with differences from this value.
  const std::size_t before = TqvDockControl::RowLayouts();
  ReadComponentText(Form.get(), R"(object Form1: TForm
  object BarManager1: TqvBarManager
    Bars = <
      item
        Caption = 'Tools'
        DockingStyle = dsTop
        ItemLinks = <
          item
            Item = Open
          end
          item
            Item = Save
          end>
        Name = 'Tools'
        Visible = True
      end>
    Categories.Strings = ('File' 'Edit' 'View' 'Help')
    Categories.ItemsVisibles = (2 2 0 2)
    object Open: TqvBarButton
      Caption = 'Open'
      Category = 0
    end
    object Save: TqvBarButton
      Caption = 'Save'
      Category = 1
    end
    object Look: TqvBarButton
      Caption = 'Look'
      Category = 2
      Visible = ivAlways
    end
  end
end
)",
                    "switches");
  auto* manager = BarManagerByForm(Form.get());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->ItemByName("Look")->Visible(), ivNever) << "the switches are applied";
  // read counts the layouts done while reading. once counts one explicit UpdateDocks pass. If each
  // category's switch had set off its own layout, read would be larger than once.
  const std::size_t read = TqvDockControl::RowLayouts() - before;
  manager->Bars()->UpdateDocks();
  const std::size_t once = TqvDockControl::RowLayouts() - before - read;
  EXPECT_GT(once, 0u);
  EXPECT_EQ(read, once);
}

}  // namespace
