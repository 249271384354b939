#pragma once
// What a form needs of a button to press it for Enter (the default button)
// or Esc (the cancel button). A button class implements it; the form finds
// it among its controls when a dialog key is not wanted by the focused one.

class IDialogButton {
public:
  virtual bool IsDefaultButton() const = 0;
  virtual bool IsCancelButton() const = 0;
  // Presses the button as a click would (its ModalResult, then OnClick).
  virtual void PressForDialogKey() = 0;

protected:
  ~IDialogButton() = default;
};
