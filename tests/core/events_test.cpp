/*
 * Tests event values and their binding. TNotifyEvent and TEvent can wrap an object with a member
 * function, or a lambda. Equality, virtual dispatch, binding by published method name through
 * SetMethodProp with a signature check, and the TSet operators are covered. TButtonLike publishes
 * two events, TFormLike publishes two handler methods, and TDerivedForm overrides ButtonClick
 * without publishing anything new.
 */
#include "platform/core/events.h"

#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/properties.h"

namespace {

class TButtonLike : public TComponent {
  DECLARE_CLASS(TButtonLike, TComponent)
public:
  using TComponent::TComponent;
  TNotifyEvent OnClick;
  TEvent<void(TObject* Sender, bool& Allow)> OnCanClick;
};

class TFormLike : public TComponent {
  DECLARE_CLASS(TFormLike, TComponent)
public:
  using TComponent::TComponent;
  virtual void ButtonClick(TObject* Sender) { ++Clicks; }
  void OtherClick(TObject* Sender) {}
  void CanClick(TObject* Sender, bool& Allow) { Allow = false; }
  int Clicks = 0;
};

class TDerivedForm : public TFormLike {
  DECLARE_CLASS(TDerivedForm, TFormLike)
public:
  using TFormLike::TFormLike;
  void ButtonClick(TObject* Sender) override { Clicks += 10; }
};

// The events registered here by name are the ones SetMethodProp can find as "OnClick" and
// "OnCanClick".
IMPLEMENT_COMPONENT(TButtonLike, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TButtonLike> p(cls);
  p.Event("OnClick", &TButtonLike::OnClick);
  p.Event("OnCanClick", &TButtonLike::OnCanClick);
});
// Only methods published here can be found by MethodAddress; OtherClick is not among them.
IMPLEMENT_COMPONENT(TFormLike, TComponent, [](TMetaClass& cls) {
  TPropertyBuilder<TFormLike> p(cls);
  p.Method("ButtonClick", &TFormLike::ButtonClick);
  p.Method("CanClick", &TFormLike::CanClick);
});
IMPLEMENT_COMPONENT(TDerivedForm, TFormLike, nullptr);

}  // namespace

// Equality compares both the bound object and the member function. A lambda-bound event equals its
// own copy but not a separate lambda with the same body. A default-constructed event is unassigned
// and compares equal to nullptr.
TEST(Events, EqualityIsObjectAndMethod) {
  TFormLike a(nullptr), b(nullptr);
  TNotifyEvent e1(&a, &TFormLike::ButtonClick);
  EXPECT_EQ(e1, TNotifyEvent(&a, &TFormLike::ButtonClick));
  EXPECT_FALSE(e1 == TNotifyEvent(&b, &TFormLike::ButtonClick));
  EXPECT_FALSE(e1 == TNotifyEvent(&a, &TFormLike::OtherClick));
  TNotifyEvent lambda([](TObject*) {});
  TNotifyEvent copy = lambda;
  EXPECT_EQ(lambda, copy);
  EXPECT_FALSE(lambda == TNotifyEvent([](TObject*) {}));
  EXPECT_FALSE(TNotifyEvent().Assigned());
  EXPECT_EQ(TNotifyEvent(), nullptr);
}

TEST(Events, VirtualMethodDispatchesToOverride) {
  TDerivedForm form(nullptr);
  // The event is bound through a base pointer and the base member, yet calling it reaches the
  // override, so Clicks becomes 10 rather than 1.
  TNotifyEvent e(static_cast<TFormLike*>(&form), &TFormLike::ButtonClick);
  e(&form);
  EXPECT_EQ(form.Clicks, 10);
}

TEST(Events, BoundByPublishedMethodName) {
  TFormLike form(nullptr);
  TButtonLike button(nullptr);
  // The method name lookup ignores case. The resulting event equals one built directly from the
  // form and the member.
  SetMethodProp(&button, "OnClick", form.ClassType()->MethodAddress(&form, "buttonclick"));
  ASSERT_TRUE(button.OnClick.Assigned());
  button.OnClick(&button);
  EXPECT_EQ(form.Clicks, 1);
  EXPECT_EQ(button.OnClick, TNotifyEvent(&form, &TFormLike::ButtonClick));

  bool allow = true;
  SetMethodProp(&button, "OnCanClick", form.ClassType()->MethodAddress(&form, "CanClick"));
  button.OnCanClick(&button, allow);
  EXPECT_FALSE(allow);
}

TEST(Events, MismatchedSignatureIsRefused) {
  TFormLike form(nullptr);
  TButtonLike button(nullptr);
  // ButtonClick takes only Sender, which does not match OnCanClick's (Sender, bool&), so the
  // assignment is refused and the event stays unassigned.
  EXPECT_THROW(SetMethodProp(&button, "OnCanClick", form.ClassType()->MethodAddress(&form, "ButtonClick")),
               EPropertyError);
  EXPECT_FALSE(button.OnCanClick.Assigned());
}

TEST(Events, SetsCombineLikeTheClassLibrary) {
  enum E { eA, eB, eC };
  // += adds an element, <= tests for a subset, - takes the difference and * the intersection; for
  // example, {eA, eC} * {eB, eC} is {eC}.
  TSet<E> s{eA};
  s += eC;
  EXPECT_TRUE(s.Contains(eC));
  EXPECT_FALSE(s.Contains(eB));
  EXPECT_TRUE((TSet<E>{eA}) <= s);
  EXPECT_EQ(s - TSet<E>{eA}, TSet<E>{eC});
  EXPECT_EQ((s * TSet<E>{eB, eC}), TSet<E>{eC});
}
