/*
 * Makes a menu item follow its action. Each IsXLinked answer needs the base class's link, and it
 * also needs the item's current value to equal the action's. Each setter passes the new value on
 * only when that holds. Once the item's own value differs from the action's, that property no
 * longer follows the action.
 */
#include "platform/controls/menus/menu_action_link.h"

#include "platform/controls/menus/menu_item.h"

IMPLEMENT_CLASS_WITH(TMenuActionLink, TActionLink, nullptr, nullptr, false);

bool TMenuActionLink::IsCaptionLinked() const {
  // For example, an item captioned "Save" linked to an action captioned "Open" fails this test, so
  // SetCaption leaves its caption alone.
  return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TMenuActionLink::IsCheckedLinked() const {
  return TActionLink::IsCheckedLinked() && FClient->Checked() == CustomAction()->Checked();
}

bool TMenuActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TMenuActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}

bool TMenuActionLink::IsImageIndexLinked() const {
  return TActionLink::IsImageIndexLinked() && FClient->ImageIndex() == CustomAction()->ImageIndex();
}

bool TMenuActionLink::IsShortCutLinked() const {
  return TActionLink::IsShortCutLinked() && FClient->ShortCut() == CustomAction()->ShortCut();
}

bool TMenuActionLink::IsVisibleLinked() const {
  return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}

bool TMenuActionLink::IsOnExecuteLinked() const {
  // Checks that there is an action first, then compares the item's click handler with the action's
  // execute handler.
  return TActionLink::IsOnExecuteLinked() && Action() && FClient->OnClick == Action()->OnExecute();
}

void TMenuActionLink::SetCaption(const std::string& Value) {
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TMenuActionLink::SetChecked(bool Value) {
  if (IsCheckedLinked()) FClient->SetChecked(Value);
}

void TMenuActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TMenuActionLink::SetHint(const std::string& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}

void TMenuActionLink::SetImageIndex(int Value) {
  if (IsImageIndexLinked()) FClient->SetImageIndex(Value);
}

void TMenuActionLink::SetShortCut(TShortCut Value) {
  if (IsShortCutLinked()) FClient->SetShortCut(Value);
}

void TMenuActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}

void TMenuActionLink::SetOnExecute(const TNotifyEvent& Value) {
  // The handler is replaced only while OnClick still equals the action's handler, so a handler
  // assigned to the item itself is kept.
  if (IsOnExecuteLinked()) FClient->OnClick = Value;
}
