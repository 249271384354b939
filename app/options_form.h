#pragma once
// TOptionsForm: the modal dialog for the main form's chart: text modes,
// behaviour switches, indents, line width and node images. It reads the
// chart each time it is activated and writes it back when OK is pressed.
// Indents and line width are the chart's stored values, so confirming the
// dialog unchanged leaves a rotated or zoomed chart as it was.

#include "platform/controls/form.h"

class TCheckBox;
class TSpinEdit;
class TBitBtn;
class TMainForm;

class TOptionsForm : public TForm {
  DECLARE_CLASS(TOptionsForm, TForm)
public:
  explicit TOptionsForm(TComponent* AOwner);

  // Components of the stored form, found once it is read.
  TCheckBox* cbLeft = nullptr;
  TCheckBox* cbCenter = nullptr;
  TCheckBox* cbRight = nullptr;
  TCheckBox* cbVCenter = nullptr;
  TCheckBox* cbWrap = nullptr;
  TCheckBox* cbUpper = nullptr;
  TCheckBox* cbLower = nullptr;
  TCheckBox* cbGrow = nullptr;
  TCheckBox* cbSelect = nullptr;
  TCheckBox* cbFocus = nullptr;
  TCheckBox* cbButtons = nullptr;
  TCheckBox* cbEdit = nullptr;
  TCheckBox* cbCanDrag = nullptr;
  TCheckBox* cbShowDrag = nullptr;
  TCheckBox* cbInsDel = nullptr;
  TCheckBox* cbShowImages = nullptr;
  TSpinEdit* seX = nullptr;
  TSpinEdit* seY = nullptr;
  TSpinEdit* seLineWidth = nullptr;
  TBitBtn* BitBtn2 = nullptr;  // OK
  TBitBtn* BitBtn1 = nullptr;  // Cancel

  // Handlers, bound by name from the stored form.
  void FormActivate(TObject* Sender);
  // Shared by the three spin edits: none goes below 1.
  void seLineWidthChange(TObject* Sender);
  void BitBtn2Click(TObject* Sender);

protected:
  void Loaded() override;

private:
  // The form whose chart the dialog edits: the program's main form.
  TMainForm* Target() const;
};
