/*
 * Tests TCollection and TCollectionItem: when change and lifetime notices are sent, how
 * BeginUpdate and EndUpdate batch them, index checks, moving items by index or between
 * collections, ID assignment, Assign, name paths and the item-class check. TLogCollection writes
 * every Update and Notify call into Log, which the tests compare word for word. TTestItem reports
 * each real caption change through Changed(false), which yields an Update for that one item.
 * TChart publishes its collection as the "Nodes" property so name paths can be built from the
 * owner.
 */
#include "platform/core/collection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/properties.h"

namespace {

class TTestItem : public TCollectionItem {
  DECLARE_CLASS(TTestItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
  const std::string& Caption() const { return FCaption; }
  // An equal value returns early, so no Update is logged.
  void SetCaption(const std::string& Value) {
    if (Value == FCaption) return;
    FCaption = Value;
    Changed(false);
  }
  std::string DisplayName() const override { return "Item " + FCaption; }
  // Copies the caption only from another TTestItem; any other source goes to the base Assign.
  void Assign(TPersistent* Source) override {
    if (auto* item = dynamic_cast<TTestItem*>(Source))
      SetCaption(item->Caption());
    else
      TCollectionItem::Assign(Source);
  }

private:
  std::string FCaption = "new";
};
IMPLEMENT_COLLECTION_ITEM(TTestItem, TCollectionItem, nullptr);

class TOtherItem : public TCollectionItem {
  DECLARE_CLASS(TOtherItem, TCollectionItem)
public:
  using TCollectionItem::TCollectionItem;
};
IMPLEMENT_COLLECTION_ITEM(TOtherItem, TCollectionItem, nullptr);

// Logs the change and lifetime notifications with the item's display name,
// which shows that the item was whole when it was added or deleted. (An item
// leaves from its destructor, when only its base is left: no name then.)
class TLogCollection : public TCollection {
public:
  // Fixes the item class, so Add and Insert create TTestItem objects.
  explicit TLogCollection(TPersistent* Owner = nullptr) : TCollection(TTestItem::StaticClass(), Owner) {}
  TTestItem* Items(int Index) const { return static_cast<TTestItem*>(TCollection::Items(Index)); }
  TTestItem* Add() { return static_cast<TTestItem*>(TCollection::Add()); }
  std::vector<std::string> Log;

protected:
  void Update(TCollectionItem* Item) override {
    Log.push_back("Update " + (Item ? Item->DisplayName() : std::string("all")));
  }
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
    // Indexed by Action, so the order must follow the values of TCollectionNotification.
    static const char* names[] = {"added", "extracting", "deleting"};
    Log.push_back(std::string(names[Action]) + (Action == cnExtracting ? "" : " " + Item->DisplayName()));
  }
};

std::vector<std::string> Captions(const TLogCollection& c) {
  std::vector<std::string> out;
  for (int i = 0; i < c.Count(); ++i) out.push_back(c.Items(i)->Caption());
  return out;
}

void AddCaptions(TLogCollection& c, std::initializer_list<const char*> captions) {
  for (const char* s : captions) c.Add()->SetCaption(s);
}

class TChart : public TComponent {
  DECLARE_CLASS(TChart, TComponent)
public:
  // The chart is passed as the collection's owner, which GetNamePath uses to build "Chart1.Nodes".
  explicit TChart(TComponent* AOwner) : TComponent(AOwner), FNodes(this) {}
  TLogCollection* Nodes() const { return &FNodes; }

private:
  // Mutable so the const Nodes() getter can hand out a non-const pointer.
  mutable TLogCollection FNodes;
};
IMPLEMENT_COMPONENT(TChart, TComponent, [](TMetaClass& cls) {
  // Publishes the collection as "Nodes"; that property name appears in the collection's name path.
  TPropertyBuilder<TChart>(cls).Object<TCollection>("Nodes", &TChart::Nodes);
});

}  // namespace

TEST(Collection, AddingAndChangingAnItemNotifiesOnceItIsWhole) {
  TLogCollection c;
  TTestItem* item = c.Add();
  item->SetCaption("A");
  // Add notifies with the default caption "new" and then updates all; the caption change then
  // updates just that item.
  EXPECT_EQ(c.Log, (std::vector<std::string>{"added Item new", "Update all", "Update Item A"}));
  EXPECT_EQ(item->Collection(), &c);
  EXPECT_EQ(item->GetOwner(), &c);
}

TEST(Collection, UpdatesInsideBeginEndUpdateCollapseIntoOne) {
  TLogCollection c;
  c.BeginUpdate();
  c.BeginUpdate();
  AddCaptions(c, {"A", "B"});
  c.Items(0)->SetCaption("C");
  c.EndUpdate();
  c.EndUpdate();
  // Nested BeginUpdate calls are counted: Notify is still logged at once, but the per-item Update
  // is dropped and only the outermost EndUpdate sends one "Update all".
  EXPECT_EQ(c.Log, (std::vector<std::string>{"added Item new", "added Item new", "Update all"}));
}

TEST(Collection, DeletingNotifiesAndBadIndexRaises) {
  TLogCollection c;
  AddCaptions(c, {"A", "B", "C"});
  c.Log.clear();
  c.Delete(1);
  c.Items(0)->Free();
  // Delete and Free take the same path: "deleting" with the name while the item is whole, then
  // "extracting" and "Update all".
  EXPECT_EQ(c.Log, (std::vector<std::string>{"deleting Item B", "extracting", "Update all",
                                             "deleting Item A", "extracting", "Update all"}));
  EXPECT_EQ(Captions(c), (std::vector<std::string>{"C"}));
  EXPECT_THROW(c.Items(1), EListError);
  EXPECT_THROW(c.Delete(-1), EListError);
  // Insert(3) is out of range for a count of 1 and raises, leaving the count unchanged.
  EXPECT_THROW(c.Insert(3), EListError);
  EXPECT_EQ(c.Count(), 1);
  c.Log.clear();
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.Log.back(), "Update all");
}

TEST(Collection, SettingIndexMovesTheItem) {
  TLogCollection c;
  AddCaptions(c, {"A", "B", "C"});
  c.Log.clear();
  c.Items(0)->SetIndex(2);
  EXPECT_EQ(Captions(c), (std::vector<std::string>{"B", "C", "A"}));
  EXPECT_EQ(c.Items(2)->Index(), 2);
  // A move sends one "Update all" and no Notify.
  EXPECT_EQ(c.Log, (std::vector<std::string>{"Update all"}));
  // Index 3 is out of range for three items; the throw leaves the order as it was.
  EXPECT_THROW(c.Items(0)->SetIndex(3), EListError);
  EXPECT_EQ(Captions(c), (std::vector<std::string>{"B", "C", "A"}));
  static_cast<TTestItem*>(c.Insert(0))->SetCaption("Z");
  EXPECT_EQ(Captions(c), (std::vector<std::string>{"Z", "B", "C", "A"}));
}

TEST(Collection, IdsIncreaseAndAreNeverReused) {
  TLogCollection c;
  AddCaptions(c, {"A", "B", "C"});
  // IDs start at 0 and follow creation order, so the third item gets 2.
  EXPECT_EQ(c.Items(2)->ID(), 2);
  c.Delete(2);
  TTestItem* d = c.Add();
  // The next ID comes from a counter, so after deleting ID 2 the new item gets 3, and 2 is not
  // found again.
  EXPECT_EQ(d->ID(), 3);
  EXPECT_EQ(c.FindItemID(3), d);
  EXPECT_EQ(c.FindItemID(2), nullptr);
}

TEST(Collection, AssignReplacesTheItemsInOneUpdate) {
  TLogCollection source, dest;
  AddCaptions(source, {"A", "B"});
  AddCaptions(dest, {"old"});
  dest.Log.clear();
  dest.Assign(&source);
  EXPECT_EQ(Captions(dest), (std::vector<std::string>{"A", "B"}));
  // Clearing the old item and adding the copies are batched into exactly one "Update all", sent
  // last.
  EXPECT_EQ(std::count(dest.Log.begin(), dest.Log.end(), "Update all"), 1);
  EXPECT_EQ(dest.Log.back(), "Update all");
  TPersistent other;
  // A source that is no collection raises EConvertError.
  EXPECT_THROW(dest.Assign(&other), EConvertError);
}

TEST(Collection, SettingCollectionMovesTheItemBetweenCollections) {
  TLogCollection first, second;
  AddCaptions(first, {"A"});
  AddCaptions(second, {"X", "Y"});
  first.Log.clear();
  second.Log.clear();
  TTestItem* item = first.Items(0);
  item->SetCollection(&second);
  EXPECT_EQ(first.Count(), 0);
  EXPECT_EQ(second.Items(2), item);
  // The moved item takes a new ID from the second collection's counter: X and Y hold 0 and 1, so
  // it gets 2.
  EXPECT_EQ(item->ID(), 2);
  EXPECT_EQ(first.Log, (std::vector<std::string>{"extracting", "Update all"}));
  EXPECT_EQ(second.Log, (std::vector<std::string>{"added Item A", "Update all"}));

  TCollection others(TOtherItem::StaticClass());
  // The item class does not match, so the move raises and the item stays in its collection.
  EXPECT_THROW(item->SetCollection(&others), EListError);
  EXPECT_EQ(item->Collection(), &second);
}

TEST(Collection, NamePathFollowsTheOwnersProperty) {
  TOwned<TChart> chart(new TChart(nullptr));
  chart->SetName("Chart1");
  AddCaptions(*chart->Nodes(), {"A", "B"});
  EXPECT_EQ(chart->Nodes()->GetNamePath(), "Chart1.Nodes");
  EXPECT_EQ(chart->Nodes()->Items(1)->GetNamePath(), "Chart1.Nodes[1]");
  TLogCollection loose;
  // With no owner, the name path falls back to the class name.
  EXPECT_EQ(loose.GetNamePath(), "TCollection");
}

TEST(Collection, RefusesAnItemClassThatIsNoCollectionItem) {
  // The constructor checks the item class and raises for anything that is not a TCollectionItem.
  EXPECT_THROW(TCollection(TPersistent::StaticClass()), EInvalidOperation);
}
