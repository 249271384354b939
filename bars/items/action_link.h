#pragma once
// TqvBarItemActionLink: an item following its action. Each value follows
// only while the item still shows the action's value, so an item the
// program changed keeps its own.
// Unit qvBar.

#include "platform/core/actions.h"
#include "platform/core/property_info.h"

class TqvBarItem;

class TqvBarItemActionLink : public TActionLink {
  DECLARE_CLASS(TqvBarItemActionLink, TActionLink)
public:
  explicit TqvBarItemActionLink(TqvBarItem* Client) : FClient(Client) {}

  bool IsCaptionLinked() const override;
  // Only a button has a checked state: its Down.
  bool IsCheckedLinked() const override;
  bool IsEnabledLinked() const override;
  bool IsHelpContextLinked() const override;
  bool IsHintLinked() const override;
  bool IsImageIndexLinked() const override;
  bool IsShortCutLinked() const override;
  bool IsVisibleLinked() const override;
  bool IsOnExecuteLinked() const override;

protected:
  void SetCaption(const std::string& Value) override;
  void SetChecked(bool Value) override;
  void SetEnabled(bool Value) override;
  void SetHelpContext(int Value) override;
  void SetHint(const std::string& Value) override;
  void SetImageIndex(int Value) override;
  void SetShortCut(TShortCut Value) override;
  void SetVisible(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;

private:
  TqvBarItem* FClient;
};

// The rule of a published item value: stored unless the item shows its
// action's value (Linked says whether it does).
TPropInfo::TStoredRule UnlessActionSupplies(bool (TqvBarItemActionLink::*Linked)() const);
