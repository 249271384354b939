/*
 * Exercises component ownership, free notifications, naming rules, setting properties by name, the
 * class registry, Assign errors and string-table lookup, all through one probe component. TProbe's
 * destructor appends "free <name>" to the shared g_log, so a test can check the order of
 * destruction after clearing it. SetBuddy links one probe to another through free notifications,
 * and Notification drops that link on opRemove. Tests that keep raw pointers free their roots
 * themselves; the others hold the root in TOwned.
 */
#include "platform/core/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/properties.h"
#include "platform/core/string_table.h"

namespace {

// Every TProbe destructor appends to this, across all tests, so a test that checks order must
// clear it first.
std::vector<std::string> g_log;

class TProbe : public TComponent {
  DECLARE_CLASS(TProbe, TComponent)
public:
  explicit TProbe(TComponent* AOwner) : TComponent(AOwner) {}
  ~TProbe() override { g_log.push_back("free " + Name()); }

  TProbe* Buddy() const { return FBuddy; }
  // The probe leaves the old buddy's notification list before switching, so that buddy will not
  // later report a reference this probe no longer holds. It then joins the new buddy's list so
  // that buddy's destruction reaches Notification. Passing nullptr only drops the subscription.
  void SetBuddy(TProbe* Value) {
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = Value;
    if (FBuddy) FBuddy->FreeNotification(this);
  }
  bool DestroyingSeen = false;

protected:
  // The base handler runs first. On opRemove for the current buddy, the probe records whether the
  // buddy was already marked csDestroying at that moment, then clears the pointer so Buddy()
  // cannot return a freed object.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBuddy) {
      DestroyingSeen = AComponent->ComponentState().Contains(csDestroying);
      FBuddy = nullptr;
    }
  }

private:
  TProbe* FBuddy = nullptr;
};

IMPLEMENT_COMPONENT(TProbe, TComponent, nullptr);

// The owner is passed to the constructor, which is how the new probe enters the owner's component
// list; nullptr makes a root.
TProbe* Make(TComponent* owner, const char* name) {
  auto* p = new TProbe(owner);
  p->SetName(name);
  return p;
}

}  // namespace

TEST(Component, OwnedComponentsAreFreedInReverseCreationOrder) {
  g_log.clear();
  TProbe* form = Make(nullptr, "Form");
  Make(form, "A");
  Make(form, "B");
  Make(form, "C");
  form->Free();
  // The derived destructor body runs before the base destructor frees the owned components, so
  // "free Form" comes first. The owned ones then go from last created to first: C, B, A.
  EXPECT_EQ(g_log, (std::vector<std::string>{"free Form", "free C", "free B", "free A"}));
}

TEST(Component, FreeNotificationClearsReferenceAcrossOwners) {
  TProbe* formA = Make(nullptr, "FormA");
  TProbe* formB = Make(nullptr, "FormB");
  TProbe* chart = Make(formA, "Chart");
  TProbe* images = Make(formB, "Images");
  chart->SetBuddy(images);
  // Chart and Images have different owners, so only the subscription made in SetBuddy can tell
  // chart about this free.
  images->Free();
  EXPECT_EQ(chart->Buddy(), nullptr);
  EXPECT_TRUE(chart->DestroyingSeen);
  formA->Free();
  formB->Free();
}

TEST(Component, SiblingsHearOfRemovalWithoutSubscribing) {
  TProbe* form = Make(nullptr, "Form");
  TProbe* chart = Make(form, "Chart");
  TProbe* images = Make(form, "Images");
  chart->SetBuddy(images);
  // Chart has unsubscribed, yet the test still expects it to be told, because it shares an owner
  // with Images.
  images->RemoveFreeNotification(chart);
  images->Free();
  EXPECT_EQ(chart->Buddy(), nullptr);
  form->Free();
}

TEST(Component, ComponentFreedByNonOwnerLeavesItsOwner) {
  TProbe* form = Make(nullptr, "Form");
  TProbe* row = Make(form, "Row");
  // Freeing a child directly, rather than through its owner, must take it out of the owner's list;
  // the count check shows that it did.
  row->Free();
  EXPECT_EQ(form->ComponentCount(), 0);
  form->Free();
}

TEST(Component, NamesAreValidatedAndUniqueWithoutCase) {
  TOwned<TProbe> form(Make(nullptr, "Form"));
  TProbe* a = Make(form.get(), "Tree");
  TProbe* b = Make(form.get(), "Other");
  // Names are unique within an owner regardless of case, so "TREE" clashes with "Tree". "1abc"
  // starts with a digit and "a b" contains a space. Each failed SetName leaves the old name in
  // place.
  EXPECT_THROW(b->SetName("TREE"), EComponentError);
  EXPECT_THROW(b->SetName("1abc"), EComponentError);
  EXPECT_THROW(b->SetName("a b"), EComponentError);
  EXPECT_EQ(b->Name(), "Other");
  // A case variant of a component's own name is accepted, because the only clash would be with
  // itself.
  EXPECT_NO_THROW(a->SetName("tree"));
  EXPECT_EQ(form->FindComponent("TREE"), a);
  EXPECT_EQ(form->FindComponent("missing"), nullptr);
}

TEST(Component, PropertiesAreSetByName) {
  TOwned<TProbe> p(Make(nullptr, "P"));
  // Property lookup ignores case, so "name" finds Name. An unknown property, or an ordinal setter
  // used on the string property Name, raises EPropertyError.
  SetStrProp(p.get(), "name", "Renamed");
  SetOrdProp(p.get(), "Tag", 42);
  EXPECT_EQ(p->Name(), "Renamed");
  EXPECT_EQ(p->Tag(), 42);
  EXPECT_THROW(SetOrdProp(p.get(), "Missing", 1), EPropertyError);
  EXPECT_THROW(SetOrdProp(p.get(), "Name", 1), EPropertyError);
}

TEST(Component, ClassRegistryCreatesByNameWithOwner) {
  TOwned<TProbe> form(Make(nullptr, "Form"));
  // FindClass ignores case and returns the same metaclass as StaticClass. Create with an owner
  // puts the new object in that owner's list, and TComponent's own metaclass refuses to create an
  // instance.
  const TMetaClass* cls = FindClass("tprobe");
  ASSERT_EQ(cls, TProbe::StaticClass());
  TObject* made = cls->Create(form.get());
  EXPECT_EQ(form->ComponentCount(), 1);
  EXPECT_EQ(made->ClassType(), TProbe::StaticClass());
  EXPECT_TRUE(made->InheritsFrom(TComponent::StaticClass()));
  EXPECT_THROW(FindClass("TNoSuchClass"), EClassNotFound);
  EXPECT_THROW(TComponent::StaticClass()->Create(nullptr), EInvalidOperation);
}

TEST(Component, AssignOfUnrelatedClassesRaisesConversionError) {
  TOwned<TProbe> a(Make(nullptr, "A"));
  try {
    a->Assign(nullptr);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Cannot assign a nil to a TProbe");
  }
}

TEST(StringTable, TextsComeFromEmbeddedTablesAndMissingOnesAreEmpty) {
  // A known id returns its text; an id with no entry returns an empty string instead of throwing.
  EXPECT_EQ(LoadStr(65001), "Text exceeds memo capacity");
  EXPECT_EQ(LoadStr(1), "");
}
