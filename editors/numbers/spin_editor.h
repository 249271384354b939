#pragma once
// The spin editor: a number, whole or floating, edited as text with an up
// and a down button stacked in the non-client area at its right. The
// buttons, Up and Down and the wheel step the value by Increment within
// MinValue..MaxValue (equal bounds: none); a held button repeats, first
// after 400 ms, then every 100 ms, and pauses while the mouse is off it.
// Unit qvExEdtr.

#include <optional>

#include "editors/text/mask_editor.h"
#include "editors/numbers/bounds.h"
#include "editors/numbers/spin_buttons.h"

enum TqvValueType { vtInt, vtFloat };

class TqvInplaceSpinEditClass : public TqvInplaceTextEditClass {
public:
  using TqvInplaceTextEditClass::TqvInplaceTextEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  // The text area gives the button column up at its right.
  void CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight, TqvEditViewInfo& Info) const override;
  void PaintBorder(HDC DC, const TqvEditViewInfo& Info, TqvEditViewData& ViewData) const override;

  // The button column: the rightmost button-width pixels inside the border.
  static TRect ButtonColumn(const TqvEditViewInfo& Info, const TqvEditViewData& ViewData);
};

class TqvInplaceSpinEdit : public TqvInplaceMaskEdit {
  DECLARE_CLASS(TqvInplaceSpinEdit, TqvInplaceMaskEdit)
public:
  explicit TqvInplaceSpinEdit(TComponent* AOwner) : TqvInplaceSpinEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();

  bool EditorEnabled() const { return FEditorEnabled; }
  void SetEditorEnabled(bool Value) { FEditorEnabled = Value; }
  double Increment() const { return FIncrement; }
  void SetIncrement(double Value) { FIncrement = Value; }
  double MaxValue() const { return FBounds.Max; }
  double MinValue() const { return FBounds.Min; }
  void SetMaxValue(double Value);
  void SetMinValue(double Value);
  void SetMinMaxValues(double Max, double Min);
  // Marks both bounds as set explicitly.
  void SetMinMax(double Max, double Min);
  bool UseCtrlIncrement() const { return FUseCtrlIncrement; }
  void SetUseCtrlIncrement(bool Value) { FUseCtrlIncrement = Value; }
  TqvValueType ValueType() const { return FValueType; }
  void SetValueType(TqvValueType Value);
  // Marks the type as set explicitly.
  void SetValueTypeExplicit(TqvValueType Value);

  virtual double GetIncrement() { return FIncrement; }
  // The text as a number; empty or unreadable text reads as MinValue.
  virtual double GetValue();
  // Clamps, formats (15 significant digits, or whole with halves to the
  // even neighbour) and shows the value, keeping Modified as it was.
  // Answers whether the editor outlived the change, whose OnChange may
  // free it.
  virtual bool SetValue(double Value);
  virtual bool IsValidChar(char32_t Ch);
  // One step in the pressed button's direction; answers whether the
  // editor outlived it.
  bool Spin();
  void StopSpin();

  uint8_t HotButton() const { return FHotButton; }
  uint8_t PressedButton() const { return FPressedButton; }
  bool RepeatTimerRunning() const { return FRepeatTimer; }
  int GetSpinButtonWidth(const TqvEditViewData& ViewData) const { return SpinButtonWidth(ViewData); }

  std::unique_ptr<TqvEditViewData> BuildViewData() override;
  bool WantsMouseWheel() override { return true; }
  void MouseDownAfterActivation(int X, int Y) override;
  void RestoreDefaultValues() override;
  void CheckValue() override;

protected:
  TqvInplaceSpinEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  // Shows the value Step away from the shown one, setting Modified when the
  // text changed; answers whether the editor outlived the change.
  virtual bool StepValue(double Step);

  void SetHotState(bool Value) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;

private:
  // What the buttons show: the frame is drawn again only when it changed.
  struct TButtonsLook {
    bool Shown = false;
    uint8_t Hot = sbNone;
    uint8_t Pressed = sbNone;
    bool operator==(const TButtonsLook&) const = default;
  };
  TButtonsLook ButtonsLook();
  void MarkFrameForButtons();
  void RepaintButtonsIfChanged();

  bool HandleSpinMessage(TMessage& Message);
  void StepWithKey(WORD Key);
  void WheelStep(int Delta);
  void HitTest(TMessage& Message);
  void ButtonDown();
  void DoubleClick(TMessage& Message);
  void RepeatTick();
  uint8_t ButtonAt(TPoint ScreenPoint);
  void SetHotButton(uint8_t Value);
  void RepaintButtons();
  void StartRepeat(UINT Milliseconds);
  void StopRepeat();
  void ApplyValueAgain();
  // The value of an edit text: MinValue when it is empty or unreadable.
  double ValueOfText(const std::string& EditText);
  // A value clamped and formatted as the editor shows it.
  std::string TextOfValue(double Value);
  void ShowValueText(const std::string& Text);

  bool FEditorEnabled = true;
  double FIncrement = 1.0;
  TqvValueBounds FBounds;
  uint8_t FHotButton = sbNone;
  uint8_t FPressedButton = sbNone;
  bool FRepeatTimer = false;
  bool FUseCtrlIncrement = false;
  TqvValueType FValueType = vtInt;
  std::optional<TButtonsLook> FDrawnButtons;
};

// The repeat timer's id.
constexpr uintptr_t SpinRepeatTimerId = 100;
