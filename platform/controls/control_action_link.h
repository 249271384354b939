#pragma once
// TControlActionLink: a control following its action. Each property follows
// only while the control still shows the action's value, so a control the
// program changed keeps its own.

#include "platform/core/actions.h"

class TControl;

class TControlActionLink : public TActionLink {
  DECLARE_CLASS(TControlActionLink, TActionLink)
public:
  explicit TControlActionLink(TControl* Client) : FClient(Client) {}

  bool IsCaptionLinked() const override;
  bool IsEnabledLinked() const override;
  bool IsHelpContextLinked() const override;
  bool IsHintLinked() const override;
  bool IsVisibleLinked() const override;
  bool IsOnExecuteLinked() const override;

protected:
  TControl* Client() const { return FClient; }
  void SetCaption(const std::string& Value) override;
  void SetEnabled(bool Value) override;
  void SetHelpContext(int Value) override;
  void SetHint(const std::string& Value) override;
  void SetVisible(bool Value) override;
  void SetOnExecute(const TNotifyEvent& Value) override;

private:
  TControl* FClient;
};
