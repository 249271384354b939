/*
 * Checks weak references to components. A reference answers whether its object still lives after
 * Free, a plain delete, or the freeing of its owner, and its copies and moves follow suit. An
 * object can mark its life as ended in its own destructor, before its owned components are
 * destroyed. Also checks that an unassigned event does nothing and that a handler may clear its
 * own event and free the object that holds it.
 */
#include "platform/core/weak_ref.h"

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/events.h"

namespace {

class TOwnerLike : public TComponent {
public:
  using TComponent::TComponent;
  TNotifyEvent OnClick;
  int Clicks = 0;
};

TEST(WeakRef, AnswersWhetherTheObjectLives) {
  auto* object = new TComponent(nullptr);
  TWeakRef<TComponent> ref(object);
  // A copy follows the same object and sees its end too.
  TWeakRef<TComponent> copy = ref;
  EXPECT_TRUE(ref.Alive());
  EXPECT_EQ(copy.Get(), object);
  object->Free();
  EXPECT_FALSE(ref.Alive());
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_FALSE(TWeakRef<TComponent>().Alive());
  EXPECT_FALSE(TWeakRef<TComponent>(nullptr).Alive());
}

TEST(WeakRef, OutlivesOrIsOutlivedByItsObject) {
  auto* object = new TComponent(nullptr);
  {
    TWeakRef<TComponent> shortLived(object);
    TWeakRef<TComponent> moved = std::move(shortLived);
    // The moved-from reference is left empty.
    EXPECT_FALSE(shortLived.Alive());
    EXPECT_TRUE(moved.Alive());
  }
  TWeakRef<TComponent> ref(object);
  ref.Reset();
  EXPECT_FALSE(ref.Alive());
  // Assigning a pointer makes the reference watch that object again.
  ref = object;
  delete object;  // not through Free: still seen
  EXPECT_FALSE(ref.Alive());
}

TEST(WeakRef, SeesAnOwnedObjectFreedWithItsOwner) {
  auto* owner = new TComponent(nullptr);
  auto* child = new TComponent(owner);
  TWeakRef<TComponent> ref(child);
  // Freeing the owner frees the child too, and the reference sees it.
  owner->Free();
  EXPECT_FALSE(ref.Alive());
}

// Ends its life where its own destructor ends, before its owned components go.
class TEarlyEnding : public TComponent {
public:
  using TComponent::TComponent;
  // Ending life here makes weak references report the object dead before TComponent's destructor
  // destroys its owned components.
  ~TEarlyEnding() override { TLifeAnchor::EndLife(this); }
};

class TOwnerWatcher : public TComponent {
public:
  TOwnerWatcher(TComponent* AOwner, bool& OwnerSeenAlive)
      : TComponent(AOwner), FOwnerRef(AOwner), FOwnerSeenAlive(OwnerSeenAlive) {}
  // Records whether its reference still reports the owner alive at the moment the owner destroys
  // this watcher.
  ~TOwnerWatcher() override { FOwnerSeenAlive = FOwnerRef.Alive(); }

private:
  TWeakRef<TComponent> FOwnerRef;
  bool& FOwnerSeenAlive;
};

TEST(WeakRef, AnObjectMayEndItsLifeBeforeItsBasesDestructorsRun) {
  for (bool early : {false, true}) {
    SCOPED_TRACE(early ? "ended early" : "ended by TObject");
    // Without early ending, the owner still counts as alive while its owned watcher is destroyed.
    // With early ending, the watcher already sees it gone.
    TComponent* owner = early ? new TEarlyEnding(nullptr) : new TComponent(nullptr);
    bool ownerSeenAlive = false;
    // The watcher is owned by owner and freed along with it, so this bare new has no matching
    // delete.
    new TOwnerWatcher(owner, ownerSeenAlive);
    owner->Free();
    EXPECT_EQ(ownerSeenAlive, !early);
  }
}

TEST(Event, UnassignedDoesNothing) {
  TNotifyEvent onClick;
  onClick(nullptr);
  TEvent<int(int)> compute;
  // An unassigned event that returns a value answers the value-initialised 0.
  EXPECT_EQ(compute(3), 0);
}

TEST(Event, HandlerMayClearItsEventOrFreeItsOwner) {
  auto* owner = new TOwnerLike(nullptr);
  TWeakRef<TOwnerLike> ref(owner);
  int calls = 0;
  // The handler clears the event it is running from and then frees its owner, yet the call must
  // still return normally after counting one.
  owner->OnClick = [&](TObject*) {
    owner->OnClick = nullptr;  // drops the handler that is running
    ++calls;
    owner->Free();
  };
  owner->OnClick(nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref.Alive());
}

}  // namespace
