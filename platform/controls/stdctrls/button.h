#pragma once
// TButton: a push button. Clicking it sets its ModalResult on the form (which
// closes a modal form) and fires OnClick. The Default button is pressed by
// Enter and the Cancel button by Esc wherever the focus is on the form; the
// button that Enter would press shows a dark frame.

#include "platform/controls/dialog_button.h"
#include "platform/controls/form.h"
#include "platform/controls/stdctrls/button_control.h"

class TButton : public TButtonControl, public IDialogButton {
  DECLARE_CLASS(TButton, TButtonControl)
public:
  explicit TButton(TComponent* AOwner);

  bool Default() const { return FDefault; }
  void SetDefault(bool Value);
  bool Cancel() const { return FCancel; }
  void SetCancel(bool Value) { FCancel = Value; }
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

  // The form's default and cancel hook.
  bool IsDefaultButton() const override { return FDefault; }
  bool IsCancelButton() const override { return FCancel; }
  void PressForDialogKey() override { Click(); }

  void Click() override;

protected:
  // Whether Enter would press this button now: it is focused, or it is the
  // default one and no other push button has the focus.
  bool IsActive();
  // Paints the face and answers the rectangle left for the content.
  TRect PaintFace();
  void Paint() override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;

private:
  void InvalidateDefaultButtons();

  bool FDefault = false;
  bool FCancel = false;
  TModalResult FModalResult = mrNone;
};

// The published properties every push button shares.
void PublishButtonProperties(TMetaClass& Class);
