/*
 * Ties a control's caption, enabled state, help context, hint, visibility and click handler to its
 * action. Each Is...Linked test adds one condition to the base class's test: the control's current
 * value must still equal the action's. Each Set... passes a new value to the control only when
 * that test holds.
 */
#include "platform/controls/control_action_link.h"

#include "platform/controls/control.h"

IMPLEMENT_CLASS_WITH(TControlActionLink, TActionLink, nullptr, nullptr, false);

bool TControlActionLink::IsCaptionLinked() const {
  return TActionLink::IsCaptionLinked() && FClient->Caption() == CustomAction()->Caption();
}

bool TControlActionLink::IsEnabledLinked() const {
  return TActionLink::IsEnabledLinked() && FClient->Enabled() == CustomAction()->Enabled();
}

bool TControlActionLink::IsHelpContextLinked() const {
  return TActionLink::IsHelpContextLinked() && FClient->HelpContext() == CustomAction()->HelpContext();
}

bool TControlActionLink::IsHintLinked() const {
  return TActionLink::IsHintLinked() && FClient->Hint() == CustomAction()->Hint();
}

bool TControlActionLink::IsVisibleLinked() const {
  return TActionLink::IsVisibleLinked() && FClient->Visible() == CustomAction()->Visible();
}

bool TControlActionLink::IsOnExecuteLinked() const {
  // Action() is checked before its OnExecute is read, so a link with no action reports the click
  // handler as unlinked.
  return TActionLink::IsOnExecuteLinked() && Action() && FClient->OnClick == Action()->OnExecute();
}

void TControlActionLink::SetCaption(const std::string& Value) {
  // The test compares values at the moment of the call, so a control whose caption was set to
  // something else stops following.
  if (IsCaptionLinked()) FClient->SetCaption(Value);
}

void TControlActionLink::SetEnabled(bool Value) {
  if (IsEnabledLinked()) FClient->SetEnabled(Value);
}

void TControlActionLink::SetHelpContext(int Value) {
  if (IsHelpContextLinked()) FClient->SetHelpContext(Value);
}

void TControlActionLink::SetHint(const std::string& Value) {
  if (IsHintLinked()) FClient->SetHint(Value);
}

void TControlActionLink::SetVisible(bool Value) {
  if (IsVisibleLinked()) FClient->SetVisible(Value);
}

void TControlActionLink::SetOnExecute(const TNotifyEvent& Value) {
  if (IsOnExecuteLinked()) FClient->OnClick = Value;
}
