// The side bar's model: linked items, the store's categories, activating
// groups, clicking items, and what happens when groups, items and stored
// items go.
#include <gtest/gtest.h>

#include "platform/core/actions.h"
#include "platform/core/filer.h"
#include "platform/core/string_table.h"
#include "sidebar/item_store.h"
#include "sidebar_fixture.h"

namespace {

class ModelTest : public SideBarTest {
protected:
  // Each test gets a store holding one stored item, Open, with its own caption, hint and large
  // image 3.
  void SetUp() override {
    SideBarTest::SetUp();
    Store = new TqvSideBarStore(nullptr);
    Stored = new TqvStoredSideItem(nullptr);
    Stored->SetName("Open");
    Stored->SetStore(Store);
    Stored->SetCaption("Stored");
    Stored->SetHint("Stored hint");
    Stored->SetLargeImage(3);
  }
  void TearDown() override {
    // Detaches the store from the bar before freeing it.
    Bar->SetStore(nullptr);
    Store->Free();
    SideBarTest::TearDown();
  }
  // Sets the store before adding the group, because setting a store clears the groups; the new
  // item is then linked to Stored.
  TqvSideBarItem* LinkedItem() {
    Bar->SetStore(Store);
    TqvSideBarItem* item = AddGroup(Bar, "G", {})->Items()->Add();
    item->SetStoredItem(Stored);
    return item;
  }

  TqvSideBarStore* Store = nullptr;
  TqvStoredSideItem* Stored = nullptr;
};

TEST_F(ModelTest, LinkedItemShowsTheStoredValuesUntilItsOwnDiffer) {
  struct Case {
    const char* name;
    void (*change)(TqvSideBarItem*);
    bool isDefault;
    const char* caption;
  } cases[] = {
      {"untouched", [](TqvSideBarItem*) {}, true, "Stored"},
      {"same caption", [](TqvSideBarItem* I) { I->SetCaption("Stored"); }, true, "Stored"},
      {"own caption", [](TqvSideBarItem* I) { I->SetCaption("Mine"); }, false, "Mine"},
      {"own hint", [](TqvSideBarItem* I) { I->SetHint("Other"); }, false, "Stored"},
      {"own image", [](TqvSideBarItem* I) { I->SetLargeImage(4); }, false, "Stored"},
  };
  // Each case starts from a fresh linked item. IsDefault stays true while the item's own values
  // match the stored ones: caption "Stored" keeps it, while a different caption, hint or image
  // clears it.
  for (const Case& c : cases) {
    TqvSideBarItem* item = LinkedItem();
    c.change(item);
    EXPECT_EQ(item->IsDefault(), c.isDefault) << c.name;
    EXPECT_EQ(item->Caption(), c.caption) << c.name;
    // Clears the groups so the next case's LinkedItem adds a fresh group.
    Bar->Groups()->Clear();
  }
  // A change of the stored item reaches a linked item, not an unlinked one.
  TqvSideBarItem* linked = LinkedItem();
  TqvSideBarItem* own = linked->Group()->Items()->Add();
  own->SetStoredItem(Stored);
  own->SetCaption("Mine");
  Stored->SetCaption("Renamed");
  EXPECT_EQ(linked->Caption(), "Renamed");
  EXPECT_EQ(own->Caption(), "Mine");
  // own's caption is its own, but it still shows the stored image 3.
  EXPECT_EQ(own->LargeImage(), 3);
  // IsDefault back on copies the stored values in.
  own->SetIsDefault(true);
  EXPECT_EQ(own->Caption(), "Renamed");
  Stored->SetStore(nullptr);
  Stored->Free();
  Stored = nullptr;
}

TEST_F(ModelTest, UnlinkingAnItemLaysItOutWithItsOwnCaption) {
  TqvSideBarItem* item = LinkedItem();
  Stored->SetCaption("A stored caption far longer");
  Settle();
  const int linkedWidth = ItemInfo(0)->CaptionRect.Width();
  item->SetStoredItem(nullptr);
  EXPECT_EQ(item->Caption(), "Stored");
  // The linked item was laid out with the long stored caption; unlinked, it keeps its own caption
  // "Stored" and its caption rectangle narrows.
  EXPECT_LT(ItemInfo(0)->CaptionRect.Width(), linkedWidth);
}

TEST_F(ModelTest, FreeingAStoredItemRemovesTheItemsLinkedToIt) {
  TqvSideBarItem* item = LinkedItem();
  TqvSideGroup* group = item->Group();
  group->Items()->Add()->SetCaption("Plain");
  std::vector<std::string> deleted;
  struct Listener : TObject {
    std::vector<std::string>* Log;
    void Deleted(TObject*, TqvSideBarItem* Item) { Log->push_back(Item->Caption()); }
  } listener;
  listener.Log = &deleted;
  // OnDeleteItem is set from an object and a member function, so the listener is a TObject
  // subclass.
  Bar->OnDeleteItem = TqvSideBarDeleteItemEvent(&listener, &Listener::Deleted);
  // Freeing the stored item deletes the item linked to it and reports it through OnDeleteItem,
  // while the plain item stays.
  Stored->Free();
  EXPECT_EQ(Captions(group), std::vector<std::string>{"Plain"});
  EXPECT_EQ(deleted, std::vector<std::string>{"Stored"});
  // Cleared so that the listener on the stack is not called after this test.
  Bar->OnDeleteItem = nullptr;
}

TEST_F(ModelTest, CategoriesKeepTheStoredItemsInStep) {
  TStoredSideBarItemsStoreStrings* categories = Store->Categories();
  EXPECT_EQ(categories->Count(), 1);
  EXPECT_EQ(categories->Strings(0), "Default");
  categories->Add("Files");
  categories->Add("Tools");
  // The categories are now Default, Files and Tools, so index 2 is Tools.
  Stored->SetCategory(2);
  EXPECT_EQ(Stored->Category(), 2);
  Stored->SetCategory(7);  // no such category
  EXPECT_EQ(Stored->Category(), 2);

  // The index follows the list: Insert at 0 shifts it to 3, Move(3, 0) brings it to 0, Exchange(0,
  // 2) takes it to 2, deleting 3 after it keeps 2, and deleting 0 before it gives 1.
  categories->Insert(0, "First");
  EXPECT_EQ(Stored->Category(), 3);
  categories->Move(3, 0);
  EXPECT_EQ(Stored->Category(), 0);
  categories->Exchange(0, 2);
  EXPECT_EQ(Stored->Category(), 2);
  categories->Delete(3);
  EXPECT_EQ(Stored->Category(), 2);
  categories->Delete(0);
  EXPECT_EQ(Stored->Category(), 1);

  // Deleting the category still in use, or clearing the list while one is in use, throws and
  // leaves the count at 2.
  EXPECT_THROW(categories->Delete(1), EqvSideBarError);
  EXPECT_THROW(categories->Clear(), EqvSideBarError);
  EXPECT_EQ(categories->Count(), 2);
  try {
    categories->Clear();
  } catch (const EqvSideBarError& E) {
    EXPECT_EQ(E.Message(), "Can't delete the group. It has items.");
  }
  Stored->Free();
  Stored = nullptr;
  // With no stored item left Clear works and falls back to the single Default entry.
  categories->Clear();
  EXPECT_EQ(categories->Count(), 1);
  EXPECT_EQ(categories->Strings(0), "Default");
}

TEST_F(ModelTest, ActivationSkipsHiddenGroups) {
  TqvSideGroup* a = AddGroup(Bar, "A", {"a1"});
  TqvSideGroup* b = AddGroup(Bar, "B", {});
  TqvSideGroup* c = AddGroup(Bar, "C", {});
  EXPECT_EQ(Bar->ActiveGroup(), a);  // the first group opens on its own
  Bar->SetActiveGroupIndex(2);
  EXPECT_EQ(Bar->ActiveGroup(), c);
  b->SetVisible(false);
  Bar->SetActiveGroupIndex(1);
  // With B hidden, index 1 counts visible groups only, so C stays open.
  EXPECT_EQ(Bar->ActiveGroup(), c);
  Bar->SetActiveGroupIndex(5);  // outside the visible groups
  EXPECT_EQ(Bar->ActiveGroup(), a);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  Bar->ActivateGroup(b);  // hidden: the first visible group
  EXPECT_EQ(Bar->ActiveGroup(), a);
  a->SetVisible(false);
  c->SetVisible(false);
  // With no visible group nothing is active and the index is -1.
  Bar->ActivateGroup(nullptr);
  EXPECT_EQ(Bar->ActiveGroup(), nullptr);
  EXPECT_EQ(Bar->ActiveGroupIndex(), -1);
}

TEST_F(ModelTest, FreeingTheActiveGroupOpensTheFirstVisibleOne) {
  TqvSideGroup* a = AddGroup(Bar, "A", {});
  TqvSideGroup* b = AddGroup(Bar, "B", {"b1", "b2"});
  Bar->ActivateGroup(b);
  Bar->SetCanSelected(true);
  Bar->SetSelectedItem(b->Items()->Items(1));
  b->Free();
  // Freeing the open group opens the first visible one and clears a selection that pointed into
  // it.
  EXPECT_EQ(Bar->ActiveGroup(), a);
  EXPECT_EQ(Bar->SelectedItem(), nullptr);
  EXPECT_EQ(Bar->Groups()->Count(), 1);
}

TEST_F(ModelTest, ClickingRunsTheStoredItemOrItsActionAndThenOnItemClick) {
  struct Listener : TObject {
    std::vector<std::string> Log;
    void ItemClick(TObject*, TqvSideBarItem* Item) { Log.push_back("item " + Item->Caption()); }
    void StoredClick(TObject*, TqvSideBarItem* Item) { Log.push_back("stored " + Item->Caption()); }
    void Execute(TObject*) { Log.push_back("action"); }
  } listener;
  Bar->OnItemClick = TqvSideBarItemClickEvent(&listener, &Listener::ItemClick);
  TqvSideBarItem* linked = LinkedItem();  // a store set clears the groups: first
  TqvSideGroup* group = AddGroup(Bar, "G", {"Plain", "Off"});
  group->Items()->Items(1)->SetEnabled(false);
  TOwned<TAction> action(new TAction(nullptr));
  action->SetOnExecute(TNotifyEvent(&listener, &Listener::Execute));
  Stored->SetAction(action.get());
  linked->SetCaption("Linked");

  Bar->DoItemClick(group->Items()->Items(0));
  // The disabled item adds nothing to the log.
  Bar->DoItemClick(group->Items()->Items(1));
  Bar->DoItemClick(linked);
  // From here on the stored item's OnClick is set; its entry ends the log.
  Stored->OnClick = TqvSideBarStoredItemClickEvent(&listener, &Listener::StoredClick);
  Bar->DoItemClick(linked);
  EXPECT_EQ(listener.Log, (std::vector<std::string>{"item Plain", "action", "item Linked", "stored Linked"}));
  Stored->SetAction(nullptr);
  Bar->OnItemClick = nullptr;
}

// The action may free the item it ran for: no click is then told of it.
TEST_F(ModelTest, AnActionThatFreesItsItemFiresNoItemClick) {
  TqvSideBarItem* linked = LinkedItem();
  std::vector<std::string> clicks;
  Bar->OnItemClick = [&](TObject*, TqvSideBarItem* Item) { clicks.push_back(Item->Caption()); };
  TOwned<TAction> action(new TAction(nullptr));
  // The action frees the item it runs for, so DoItemClick must see that it is gone and skip
  // OnItemClick.
  action->SetOnExecute([&](TObject*) { linked->Free(); });
  Stored->SetAction(action.get());
  Bar->DoItemClick(linked);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(Bar->Groups()->Items(0)->Items()->Count(), 0);
  Stored->SetAction(nullptr);
  Bar->OnItemClick = nullptr;
}

TEST_F(ModelTest, ActionValuesReachTheStoredItem) {
  TOwned<TAction> action(new TAction(nullptr));
  action->SetCaption("Run");
  action->SetHint("Runs it");
  action->SetImageIndex(5);
  TOwned<TqvStoredSideItem> fresh(new TqvStoredSideItem(nullptr));
  fresh->SetAction(action.get());
  EXPECT_EQ(fresh->Caption(), "Run");
  EXPECT_EQ(fresh->LargeImage(), 5);
  // The caption came from the action, so it is not counted as the item's own.
  EXPECT_FALSE(fresh->IsCaptionStored());
  action->SetCaption("Run all");
  EXPECT_EQ(fresh->Caption(), "Run all");
  fresh->SetCaption("Mine");
  EXPECT_TRUE(fresh->IsCaptionStored());
  action->SetEnabled(false);
  // Any change of the action copies all its values again, so the item's own "Mine" gives way to
  // "Run all".
  EXPECT_EQ(fresh->Caption(), "Run all") << "every change of the action is taken whole";
  EXPECT_FALSE(fresh->Enabled());
  // Freeing the action clears the stored item's link to it.
  action.reset();
  EXPECT_EQ(fresh->Action(), nullptr);
}

TEST_F(ModelTest, FormDescriptionReadsGroupsAndItems) {
  ReadComponentText(Bar,
                    "object Bar: TqvSideBar\n"
                    "  PaintStyle = sbpsXP\n"
                    "  ShowGroups = False\n"
                    "  CanSelected = True\n"
                    "  SpaceHeight = 11\n"
                    "  Groups = <\n"
                    "    item\n"
                    "      Caption = 'One'\n"
                    "      Items = <\n"
                    "        item\n"
                    "          Caption = 'First'\n"
                    "          Tag = 2\n"
                    "        end>\n"
                    "    end\n"
                    "    item\n"
                    "      Caption = 'Two'\n"
                    "      IconType = qvsgSmallIcon\n"
                    "    end>\n"
                    "  ActiveGroupIndex = 1\n"
                    "  DragMode = dmAutomatic\n"
                    "end\n",
                    "test");
  EXPECT_EQ(Bar->PaintStyle(), sbpsXP);
  EXPECT_FALSE(Bar->ShowGroups());
  EXPECT_EQ(Bar->SpaceHeight(), 11);
  ASSERT_EQ(Bar->Groups()->Count(), 2);
  EXPECT_EQ(Bar->Groups()->Items(0)->Items()->Items(0)->Tag(), 2);
  EXPECT_EQ(Bar->Groups()->Items(1)->IconType(), qvsgSmallIcon);
  // ActiveGroupIndex comes after the groups in the text, so group Two exists and opens.
  EXPECT_EQ(Bar->ActiveGroup(), Bar->Groups()->Items(1));
  // DragMode in the text lands in ItemDragMode, while the control's own DragMode stays dmManual.
  EXPECT_EQ(Bar->ItemDragMode(), dmAutomatic);
  EXPECT_EQ(Bar->DragMode(), dmManual);
  std::string text = WriteComponentText(Bar);
  EXPECT_NE(text.find("Caption = 'First'"), std::string::npos) << text;
  // Writing back keeps the item captions and leaves SmallImage out, since no item set one.
  EXPECT_EQ(text.find("SmallImage"), std::string::npos) << text;
}

TEST_F(ModelTest, OutOfRangeValuesAreIgnored) {
  Bar->SetGroupHeightOffSet(10);
  Bar->SetScrollDelay(0);
  Bar->SetSpaceHeight(4);
  Bar->BkGround()->SetStep(0);
  Store->SetDefaultLargeImage(-2);
  TqvSideGroup* group = AddGroup(Bar, "G", {"a", "b"});
  group->SetTopVisibleItem(2);
  // Each out-of-range value leaves its setting as checked here: offset 10 gives 0, delay 0 gives
  // 300, space 4 gives 7, step 0 gives 2, default image -2 gives -1, and top item 2 of two items
  // gives 0.
  EXPECT_EQ(Bar->GroupHeightOffSet(), 0);
  EXPECT_EQ(Bar->ScrollDelay(), 300);
  EXPECT_EQ(Bar->SpaceHeight(), 7);
  EXPECT_EQ(Bar->BkGround()->Step(), 2);
  EXPECT_EQ(Store->DefaultLargeImage(), -1);
  EXPECT_EQ(group->TopVisibleItem(), 0);
}

}  // namespace
