// Storing the side bar's groups and items in the registry: the round trip,
// stale keys, stored items that have gone, and damaged layouts, which load
// what they can and are never overwritten.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/core/weak_ref.h"
#include "platform/os/registry.h"
#include "sidebar/item_store.h"
#include "sidebar_fixture.h"

namespace {

// Write prefixes this path with a backslash and opens it as an absolute key; the tests save and
// load the side bar under it.
constexpr const char* Path = "Software\\Tests\\SideBar";

// Each test runs against an in-memory store that SetUp makes the default, so nothing one test
// writes is seen by the next, and TearDown puts back the store that was the default before.
class RegistryTest : public SideBarTest {
protected:
  void SetUp() override {
    SideBarTest::SetUp();
    // The store that SetDefault hands back is kept in FFormerStore so that TearDown can make it
    // the default again.
    FFormerStore = TRegistryStore::SetDefault(TRegistryStore::CreateInMemory());
  }
  void TearDown() override {
    // The base tear-down runs first and frees the fixture's side bar while the in-memory store is
    // still the default; only then is the former store put back.
    SideBarTest::TearDown();
    TRegistryStore::SetDefault(FFormerStore);
  }
  // Every key and value under the root, for comparing whole stores.
  static std::string Dump() {
    // Each key's values come first as name=data; then each subkey comes in brackets followed by
    // its own contents. Two dumps are equal only when the keys, the values and the order in which
    // the store lists them all match.
    std::string out;
    TRegistryStore& store = *TRegistryStore::Default();
    // One TRegPath is shared by the whole walk: a subkey's name is pushed before the recursive
    // call and popped after it.
    std::function<void(TRegPath&)> walk = [&](TRegPath& P) {
      for (const std::string& name : store.ValueNames(P)) out += name + "=" + store.ReadValue(P, name)->Data + ";";
      for (const std::string& name : store.KeyNames(P)) {
        P.push_back(name);
        out += "[" + name + "]";
        walk(P);
        P.pop_back();
      }
    };
    TRegPath root{"HKEY_CURRENT_USER"};
    walk(root);
    return out;
  }
  // Key is appended to Path, so an empty Key writes the values of Path itself and "\\Group0"
  // writes those of its subkey.
  static void Write(const std::string& Key, std::initializer_list<std::pair<const char*, TRegValue>> Values) {
    TOwned<TRegistry> registry(new TRegistry);
    // The true argument creates the key when it is missing. Because this is a fatal assertion
    // inside a helper, a failure returns from Write only, and the test goes on.
    ASSERT_TRUE(registry->OpenKey("\\" + std::string(Path) + Key, true));
    for (const auto& [name, value] : Values) {
      // An integer's text is parsed back into a number. For example, Int(1000000000) holds
      // "1000000000" and is written as the integer 1000000000.
      if (value.Type == rdInteger)
        registry->WriteInteger(name, int(std::stoul(value.Data)));
      else
        registry->WriteString(name, value.Data);
    }
  }
  static TRegValue Int(int Value) { return {rdInteger, std::to_string(unsigned(Value))}; }
  static TRegValue Str(const char* Value) { return {rdString, Value}; }

  // A side bar that loads in Loaded and saves when it goes.
  TOwned<TqvSideBar> StoringSideBar() {
    TOwned<TqvSideBar> bar(new TqvSideBar(nullptr));
    bar->SetRegistryPath(Path);
    bar->SetStoreInRegistry(true);
    AddGroup(bar.get(), "Form group", {"Form item"});
    bar->Loaded();
    return bar;
  }

private:
  std::shared_ptr<TRegistryStore> FFormerStore;
};

TEST_F(RegistryTest, GroupsAndItemsMakeTheRoundTrip) {
  for (const char* group : {"One", "Two"}) {
    TqvSideGroup* g = AddGroup(Bar, group, {"a", "b", "c"});
    for (int i = 0; i < 3; ++i) {
      TqvSideBarItem* item = g->Items()->Items(i);
      item->SetCustomData(std::string(group) + " data " + std::to_string(i));
      item->SetHint("hint " + std::to_string(i));
      item->SetLargeImage(i);
      item->SetSmallImage(10 + i);
      // With i running from 0 to 2, the tags are -1, 99 and 199, so a negative tag also makes the
      // round trip.
      item->SetTag(100 * i - 1);
    }
  }
  // Only the second group gets the small icon type, so each group's icon type is checked against a
  // different value.
  Bar->Groups()->Items(1)->SetIconType(qvsgSmallIcon);
  Bar->SaveToRegistry(Path);
  TOwned<TqvSideBar> copy(new TqvSideBar(nullptr));
  copy->LoadFromRegistry(Path);
  ASSERT_EQ(copy->Groups()->Count(), 2);
  for (int g = 0; g < 2; ++g) {
    TqvSideGroup* from = Bar->Groups()->Items(g);
    TqvSideGroup* to = copy->Groups()->Items(g);
    EXPECT_EQ(to->Caption(), from->Caption());
    EXPECT_EQ(to->IconType(), from->IconType());
    ASSERT_EQ(to->Items()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
      TqvSideBarItem* a = from->Items()->Items(i);
      TqvSideBarItem* b = to->Items()->Items(i);
      EXPECT_EQ(b->Caption(), a->Caption());
      EXPECT_EQ(b->CustomData(), a->CustomData());
      EXPECT_EQ(b->Hint(), a->Hint());
      EXPECT_EQ(b->LargeImage(), a->LargeImage());
      EXPECT_EQ(b->SmallImage(), a->SmallImage());
      EXPECT_EQ(b->Tag(), a->Tag());
    }
  }
}

TEST_F(RegistryTest, SavingAgainRemovesGroupsThatWent) {
  AddGroup(Bar, "One", {"a"});
  AddGroup(Bar, "Two", {"b", "c"});
  Bar->SaveToRegistry(Path);
  // This removes the second group; the next save must delete its Group1 key and keep Group0\Item0.
  Bar->Groups()->Items(1)->Free();
  Bar->SaveToRegistry(Path);
  TOwned<TRegistry> registry(new TRegistry);
  EXPECT_TRUE(registry->KeyExists("\\" + std::string(Path) + "\\Group0\\Item0"));
  EXPECT_FALSE(registry->KeyExists("\\" + std::string(Path) + "\\Group1"));
}

TEST_F(RegistryTest, StoredItemsLinkByNameOrLoadUnlinked) {
  TOwned<TqvSideBarStore> store(new TqvSideBarStore(nullptr));
  TOwned<TqvStoredSideItem> stored(new TqvStoredSideItem(nullptr));
  stored->SetName("OpenFile");
  stored->SetStore(store.get());
  stored->SetCaption("Open");
  Bar->SetStore(store.get());
  TqvSideGroup* group = AddGroup(Bar, "G", {});
  // The first item only points at the stored item. The second also gets its own caption and large
  // image, and these must survive a load with or without the link.
  group->Items()->Add()->SetStoredItem(stored.get());
  TqvSideBarItem* own = group->Items()->Add();
  own->SetStoredItem(stored.get());
  own->SetCaption("Mine");
  own->SetLargeImage(4);
  Bar->SaveToRegistry(Path);

  TOwned<TqvSideBar> linked(new TqvSideBar(nullptr));
  linked->SetStore(store.get());
  stored->SetName("openfile2");
  // The layout was saved under the name "OpenFile". The load below still links the item to this
  // name, which differs only in case.
  stored->SetName("OPENFILE");  // names match without case
  linked->LoadFromRegistry(Path);
  TqvSideBarItems* items = linked->Groups()->Items(0)->Items();
  EXPECT_EQ(items->Items(0)->StoredItem(), stored.get());
  EXPECT_TRUE(items->Items(0)->IsDefault());
  EXPECT_EQ(items->Items(1)->Caption(), "Mine");
  linked->SetStore(nullptr);

  // Destroying the stored item leaves no name for the load to match. Item 0 is then loaded
  // unlinked and keeps the caption "Open", which was saved from the stored item.
  stored.reset();
  TOwned<TqvSideBar> unlinked(new TqvSideBar(nullptr));
  unlinked->SetStore(store.get());
  unlinked->LoadFromRegistry(Path);
  items = unlinked->Groups()->Items(0)->Items();
  EXPECT_EQ(items->Items(0)->StoredItem(), nullptr);
  EXPECT_EQ(items->Items(0)->Caption(), "Open");
  EXPECT_EQ(items->Items(1)->Caption(), "Mine");
  EXPECT_EQ(items->Items(1)->LargeImage(), 4);
  unlinked->SetStore(nullptr);
  Bar->SetStore(nullptr);
}

// A stored GroupCount of 0 leaves the form's group in place. A single stored group with no items
// replaces it and becomes the active group.
TEST_F(RegistryTest, NoGroupsStoredLeavesTheFormsGroups) {
  Write("", {{"GroupCount", Int(0)}});
  TOwned<TqvSideBar> bar = StoringSideBar();
  EXPECT_EQ(bar->Groups()->Items(0)->Caption(), "Form group");
  Write("", {{"GroupCount", Int(1)}});
  Write("\\Group0", {{"Caption", Str("Empty")}});
  TOwned<TqvSideBar> empty = StoringSideBar();
  ASSERT_EQ(empty->Groups()->Count(), 1);
  EXPECT_EQ(empty->Groups()->Items(0)->Caption(), "Empty");
  EXPECT_EQ(empty->Groups()->Items(0)->Items()->Count(), 0);
  EXPECT_EQ(empty->ActiveGroup(), empty->Groups()->Items(0));
}

TEST_F(RegistryTest, StoredKeysAreFoundWhateverTheirCase) {
  Write("", {{"GroupCount", Int(1)}});
  // The key names are written in upper and mixed case (GROUP0, item0, ITEM1); both items must
  // still be found.
  Write("\\GROUP0", {{"Caption", Str("Upper")}, {"ItemCount", Int(2)}});
  Write("\\GROUP0\\item0", {{"Caption", Str("lower")}});
  Write("\\GROUP0\\ITEM1", {{"Caption", Str("upper")}});
  TOwned<TqvSideBar> bar = StoringSideBar();
  ASSERT_EQ(bar->Groups()->Count(), 1);
  EXPECT_EQ(bar->Groups()->Items(0)->Caption(), "Upper");
  EXPECT_EQ(Captions(bar->Groups()->Items(0)), (std::vector<std::string>{"lower", "upper"}));
}

TEST_F(RegistryTest, ADamagedLayoutLoadsWhatItCanAndIsKept) {
  // GroupCount says 4, but Group1 is missing, so three groups load: Group0, Group2 and Group3, in
  // that order. Each wrongly typed value falls back rather than throwing: a string Tag gives 0, an
  // integer Caption gives "New Group", IconType 9 gives the large icon, and ItemCount 1000000000
  // loads no items.
  Write("", {{"GroupCount", Int(4)}});
  Write("\\Group0", {{"Caption", Str("Whole")}, {"ItemCount", Int(3)}});
  Write("\\Group0\\Item0", {{"Caption", Str("no numbers")}});
  // Item1 is missing.
  Write("\\Group0\\Item2", {{"Caption", Str("typed wrong")}, {"Tag", Str("seven")}, {"IsDefault", Str("x")}});
  // Group1 is missing.
  Write("\\Group2", {{"Caption", Int(5)}, {"IconType", Int(9)}, {"ItemCount", Int(1000000000)}});
  Write("\\Group3", {{"IconType", Int(1)}});
  std::string before = Dump();

  TOwned<TqvSideBar> bar;
  EXPECT_NO_THROW(bar = StoringSideBar());
  TqvSideGroups* groups = bar->Groups();
  ASSERT_EQ(groups->Count(), 3);
  EXPECT_EQ(groups->Items(0)->Caption(), "Whole");
  EXPECT_EQ(Captions(groups->Items(0)), (std::vector<std::string>{"no numbers", "typed wrong"}));
  TqvSideBarItem* wrong = groups->Items(0)->Items()->Items(1);
  EXPECT_EQ(wrong->Tag(), 0);
  EXPECT_TRUE(wrong->IsDefault());
  EXPECT_EQ(wrong->LargeImage(), -1);
  EXPECT_EQ(groups->Items(1)->Caption(), "New Group");
  EXPECT_EQ(groups->Items(1)->IconType(), qvsgLargeIcon);
  EXPECT_EQ(groups->Items(1)->Items()->Count(), 0);
  EXPECT_EQ(groups->Items(2)->IconType(), qvsgSmallIcon);
  // Loading the damaged layout shows no message box.
  EXPECT_TRUE(Boxes.empty());

  bar.reset();  // would save: the damaged layout stays as it was
  EXPECT_EQ(Dump(), before);
}

TEST_F(RegistryTest, AWholeLayoutIsSavedWhenTheSideBarGoes) {
  Write("", {{"GroupCount", Int(1)}});
  // Unlike the damaged layout above, this one is whole, so freeing the side bar writes the changed
  // caption over it.
  Write("\\Group0", {{"Caption", Str("Stored"), }, {"ItemCount", Int(0)}});
  TOwned<TqvSideBar> bar = StoringSideBar();
  bar->Groups()->Items(0)->SetCaption("Changed");
  bar.reset();
  TOwned<TRegistry> registry(new TRegistry);
  ASSERT_TRUE(registry->OpenKey("\\" + std::string(Path) + "\\Group0", false));
  EXPECT_EQ(registry->ReadString("Caption"), "Changed");
}

// Bad input: the store's file cannot be written (its folder is a file). The
// failure is shown once and the side bar still goes with its form.
TEST_F(RegistryTest, ASaveThatCannotBeWrittenIsShownAndTheSideBarStillGoes) {
  // A plain file takes the place of the folder that the store's file needs, so writing
  // registry.txt under it fails.
  std::string blocker = testing::TempDir() + "sidebar-registry-blocker";
  std::ofstream(blocker) << "a file, not a folder";
  std::string fileName = blocker + "/registry.txt";
  TRegistryStore::SetDefault(TRegistryStore::CreateOnFile(fileName));
  // The side bar is owned by the form, so freeing the form destroys the bar; the weak reference
  // then shows the bar is gone, even though its save failed.
  TForm* form = TForm::CreateNew(Application);
  auto* bar = new TqvSideBar(form);
  bar->SetParent(form);
  bar->SetRegistryPath(Path);
  bar->SetStoreInRegistry(true);
  AddGroup(bar, "Group", {"Item"});
  bar->Loaded();
  TWeakRef watch(bar);

  form->Free();
  EXPECT_FALSE(watch.Alive());
  // Exactly one message box is shown, and its text must name the file that could not be written.
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].find(fileName), std::string::npos) << Boxes[0];
  std::remove(blocker.c_str());
}

TEST_F(RegistryTest, APathNamingTheRootIsNeverWrittenOrCleared) {
  Write("", {{"GroupCount", Int(1)}});
  std::string before = Dump();
  AddGroup(Bar, "G", {"a"});
  // Each of these paths names the root. Saving must not write or clear anything, and loading must
  // leave the group "G" in place rather than read the stored GroupCount.
  for (const char* root : {"\\", "", "\\\\", "\\\\\\"}) {
    Bar->SaveToRegistry(root);
    Bar->LoadFromRegistry(root);
  }
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(Bar->Groups()->Items(0)->Caption(), "G");
}

}  // namespace
