#pragma once
// TSpinEdit: an edit for a whole number with up and down arrows. Up and
// Down, the arrow buttons (held: repeating) and typing change Value, held
// between MinValue and MaxValue unless both are equal (0 and 0: no bounds).
// Only digits and signs can be typed; text that is not a number leaves
// Value at the last number, and leaving the control shows that number again.

#include "platform/controls/edit.h"

class TSpinButton;

class TSpinEdit : public TCustomEdit {
  DECLARE_CLASS(TSpinEdit, TCustomEdit)
public:
  explicit TSpinEdit(TComponent* AOwner);

  int Value() const { return FValue; }
  void SetValue(int Value);
  int MinValue() const { return FMinValue; }
  void SetMinValue(int Value);
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int Value);
  int Increment() const { return FIncrement; }
  void SetIncrement(int Value) { FIncrement = Value; }
  // False: the number changes by the arrows only.
  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
  TSpinButton* Button() const { return FButton; }

  // Value held within the bounds.
  int CheckValue(int NewValue) const;
  void UpClick(TObject* Sender);
  void DownClick(TObject* Sender);

protected:
  void Change() override;
  void CreateWnd() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void WMSize(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;

private:
  void PlaceButton();
  void ShowValue();

  TSpinButton* FButton;
  int FValue = 0;
  int FMinValue = 0;
  int FMaxValue = 0;
  int FIncrement = 1;
  bool FEditorEnabled = true;
};
