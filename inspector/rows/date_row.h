/*
 * Declares the date row class, whose date settings are fields registered in one shared settings
 * table: the constructor fills them from the table's defaults, and InitEditor hands them to the
 * date editor. InitEditor passes DateButtons itself, so a required value can drop the Clear button
 * without touching the stored set. The editor's input validation is routed through the row to
 * OnDateValidateInput, with the row as sender. A text twin class is declared from this row.
 */
#pragma once
// The date row: a date edited by the date editor, its value the row's text.
// A row whose value is required offers no Clear button.
// Unit qvInspRw.

#include <string>

#include "editors/dates/date_editor.h"
#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorDateEdit, TqvInplaceDateEdit);

class TqvInspectorDateRow
    : public TqvRowWithSettings<TqvInspectorDateRow, TqvInspectorDropDownRow, TqvInplaceDateEdit> {
  DECLARE_CLASS(TqvInspectorDateRow, TqvInspectorDropDownRow)
public:
  // Initialize runs after the base constructor and fills the fields with the table defaults, for
  // example SaveTime true and DateOnError deToday.
  explicit TqvInspectorDateRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  TDateButtons DateButtons() const { return FDateButtons; }
  // These setters only store the value and call no Changed.
  void SetDateButtons(TDateButtons Value) { FDateButtons = Value; }
  TDateOnError DateOnError() const { return FDateOnError; }
  void SetDateOnError(TDateOnError Value) { FDateOnError = Value; }
  bool DateValidation() const { return FDateValidation; }
  void SetDateValidation(bool Value) { FDateValidation = Value; }
  bool SaveTime() const { return FSaveTime; }
  void SetSaveTime(bool Value) { FSaveTime = Value; }
  bool UseEditMask() const { return FUseEditMask; }
  void SetUseEditMask(bool Value) { FUseEditMask = Value; }

  TqvDateValidateInput OnDateValidateInput;

  // False here; a data-bound row answers its field's.
  virtual bool IsValueRequired() { return false; }

  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;

private:
  void DoDateValidateInput(TObject* Sender, const std::string& AText, TDateTime& ADate, std::string& AMessage,
                           bool& AError);

  TDateButtons FDateButtons{};
  TDateOnError FDateOnError{};
  bool FDateValidation{};
  bool FSaveTime{};
  bool FUseEditMask{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextDateRow, TqvInspectorDateRow);
