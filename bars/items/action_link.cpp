// Unit qvBar.
#include "bars/items/action_link.h"

#include "bars/items/item.h"

IMPLEMENT_CLASS_WITH(TqvBarItemActionLink, TActionLink, nullptr, nullptr, false);

namespace {
// Null for any item that is not a button, and IsCheckedLinked turns that null into "not linked".
TqvBarButton* AsButton(TqvBarItem* Item) { return dynamic_cast<TqvBarButton*>(Item); }
}  // namespace

bool TqvBarItemActionLink::IsCaptionLinked() const {
  // Every Is*Linked test needs both the inherited link rule and an item that still shows the
  // action's current value. For example, caption "Open" on both gives linked; once the program
  // sets the item's caption to "Load" the test fails and later action captions stop reaching it.
  return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TqvBarItemActionLink::IsCheckedLinked() const {
  TqvBarButton* button = AsButton(FClient);
  // A non-button item is never checked-linked, so SetChecked only dereferences AsButton after this
  // has seen a real button.
  return TActionLink::IsCheckedLinked() && button && button->Down() == CustomAction()->Checked();
}

bool TqvBarItemActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TqvBarItemActionLink::IsHelpContextLinked() const {
  return TActionLink::IsHelpContextLinked() && FClient->HelpContext() == CustomAction()->HelpContext();
}

bool TqvBarItemActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}

bool TqvBarItemActionLink::IsImageIndexLinked() const {
  return TActionLink::IsImageIndexLinked() && FClient->ImageIndex() == CustomAction()->ImageIndex();
}

bool TqvBarItemActionLink::IsShortCutLinked() const {
  return TActionLink::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}

bool TqvBarItemActionLink::IsVisibleLinked() const {
  // The item's Visible is not a bool, so the action's flag goes through BoolToItemVisible before
  // the two are compared.
  return TActionLink::IsVisibleLinked() && FClient->Visible() == BoolToItemVisible(CustomAction()->Visible());
}

// The code is compared, not the object: a handler of another instance of
// the same form still counts as the action's.
bool TqvBarItemActionLink::IsOnExecuteLinked() const {
  // With no action set there is no OnExecute to compare, so the link counts as not supplying
  // OnClick.
  return TActionLink::IsOnExecuteLinked() && Action() &&
         FClient->OnClick.ToMethod().Code == Action()->OnExecute().ToMethod().Code;
}

void TqvBarItemActionLink::SetCaption(const std::string& Value) {
  // Each setter forwards the value only while its matching Is*Linked test holds, so an item whose
  // own value differs from the action's is left untouched.
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TqvBarItemActionLink::SetChecked(bool Value) {
  // IsCheckedLinked has just returned true, which proves FClient is a button and AsButton is not
  // null.
  if (IsCheckedLinked()) AsButton(FClient)->SetDown(Value);
}

void TqvBarItemActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TqvBarItemActionLink::SetHelpContext(int Value) {
  if (IsHelpContextLinked()) FClient->SetHelpContext(Value);
}

void TqvBarItemActionLink::SetHint(const std::string& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}

void TqvBarItemActionLink::SetImageIndex(int Value) {
  if (IsImageIndexLinked()) FClient->SetImageIndex(Value);
}

void TqvBarItemActionLink::SetShortCut(TShortCut Value) {
  if (IsShortCutLinked()) FClient->SetShortCut(Value);
}

void TqvBarItemActionLink::SetVisible(bool Value) {
  // The action's bool is converted to the item's visibility value, as in IsVisibleLinked.
  if (IsVisibleLinked()) FClient->SetVisible(BoolToItemVisible(Value));
}

void TqvBarItemActionLink::SetOnExecute(const TNotifyEvent& Value) {
  if (IsOnExecuteLinked()) FClient->OnClick = Value;
}

// The returned rule stores a value when the item has no action link or the link says the action
// does not supply it. A button whose Down equals its action's Checked therefore leaves Down out of
// the stream. Instance is cast statically, so the rule may only be attached to TqvBarItem
// properties.
TPropInfo::TStoredRule UnlessActionSupplies(bool (TqvBarItemActionLink::*Linked)() const) {
  return [Linked](const TObject* Instance) {
    TqvBarItemActionLink* link = static_cast<const TqvBarItem*>(Instance)->ActionLink();
    return !link || !(link->*Linked)();
  };
}
