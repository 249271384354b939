#pragma once
// TqvInplaceCalcEdit: a drop-down editor whose popup is a calculator. The
// editor's text is the calculator's display: the number typed is the first
// operand, and every result the calculator shows is written back into the
// editor. TqvPopupCalculator is that popup.
// Unit qvExEdtr.

#include "editors/calculator/calculator.h"
#include "editors/dropdown/dropdown_editor.h"

class TqvInplaceCalcEdit;

class TqvPopupCalculator : public TCustomqvCalculator {
  DECLARE_CLASS(TqvPopupCalculator, TCustomqvCalculator)
public:
  explicit TqvPopupCalculator(TComponent* AOwner);

  // The editor served, not owned; may be null.
  TqvInplaceCalcEdit* CalcEdit() const { return FCalcEdit; }
  void SetCalcEdit(TqvInplaceCalcEdit* Value);
  // "=" typed closes the popup.
  bool QuickClose() const { return FQuickClose; }
  void SetQuickClose(bool Value) { FQuickClose = Value; }

  // An error shown is not left in the editor: its text becomes "0".
  void ClosePopup(bool Accept) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  std::string GetDisplay() const override;
  void SetDisplay(const std::string& Text) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;

private:
  TqvInplaceCalcEdit* FCalcEdit = nullptr;
  bool FQuickClose = false;
};

class TqvInplaceCalcEdit : public TqvInplaceDropDownEdit {
  DECLARE_CLASS(TqvInplaceCalcEdit, TqvInplaceDropDownEdit)
public:
  explicit TqvInplaceCalcEdit(TComponent* AOwner) : TqvInplaceCalcEdit(AOwner, StaticEditorClass()) {}
  ~TqvInplaceCalcEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();

  bool BeepOnError() const { return FBeepOnError; }
  void SetBeepOnError(bool Value) { FBeepOnError = Value; }
  TqvButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TqvButtonStyle Value) { FButtonStyle = Value; }
  bool QuickClose() const { return FQuickClose; }
  void SetQuickClose(bool Value) { FQuickClose = Value; }
  uint8_t Precision() const { return FPrecision; }
  void SetPrecision(uint8_t Value) { FPrecision = Value; }
  bool ShowButtonFrame() const { return FShowButtonFrame; }
  void SetShowButtonFrame(bool Value) { FShowButtonFrame = Value; }
  // Made at the first drop-down; null before.
  TqvPopupCalculator* Calculator() const { return FCalculator.get(); }

  void DropDown() override;
  void CloseUp(bool Accept) override;

protected:
  TqvInplaceCalcEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

private:
  void ConfigureCalculator();

  bool FBeepOnError = true;
  TqvButtonStyle FButtonStyle = bsStandard;
  bool FQuickClose = false;
  TOwned<TqvPopupCalculator> FCalculator;
  uint8_t FPrecision = 13;
  bool FShowButtonFrame = false;
};
