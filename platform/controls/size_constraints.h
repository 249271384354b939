/*
 * Declares a control's size limits and the OnChange hook that reports their changes. The control
 * given to the constructor is used here only as the persistence owner, and the inline getters read
 * the fields that the setters keep consistent.
 */
#pragma once
// TSizeConstraints: the smallest and largest size a control may take; 0
// means no limit.

#include "platform/core/events.h"
#include "platform/core/persistent.h"

class TControl;

class TSizeConstraints : public TPersistent {
  DECLARE_CLASS(TSizeConstraints, TPersistent)
public:
  explicit TSizeConstraints(TControl* Control = nullptr) : FControl(Control) {}
  void Assign(TPersistent* Source) override;

  int MaxHeight() const { return FMaxHeight; }
  void SetMaxHeight(int Value);
  int MaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int Value);
  int MinHeight() const { return FMinHeight; }
  void SetMinHeight(int Value);
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value);

  // Limits a proposed size.
  void Apply(int& Width, int& Height) const;

  // Raised by Change after every setter or Assign call that gets past its equality check.
  TNotifyEvent OnChange;

protected:
  TPersistent* GetOwner() const override;
  // Virtual so a subclass can react; OnChange fires only if the base Change runs.
  virtual void Change();

private:
  static void SetLimit(int& Field, int Value);

  TControl* FControl;
  int FMaxHeight = 0;
  int FMaxWidth = 0;
  int FMinHeight = 0;
  int FMinWidth = 0;
};
