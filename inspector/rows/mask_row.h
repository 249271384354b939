#pragma once
// The mask row: a value typed through an edit mask. The mask answers its
// default (none here, the field's in a data-bound row) until assigned.
// Unit qvInspRw.

#include <string>

#include "editors/text/mask_editor.h"
#include "inspector/rows/row_editors.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorMaskEdit, TqvInplaceMaskEdit);

class TqvInspectorMaskRow : public TqvRowWithSettings<TqvInspectorMaskRow, TqvInspectorRow, TqvInplaceMaskEdit> {
  DECLARE_CLASS(TqvInspectorMaskRow, TqvInspectorRow)
public:
  explicit TqvInspectorMaskRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  std::string EditMask();
  // A different mask is kept and marked assigned.
  void SetEditMask(const std::string& Value);
  bool EditMaskAssigned() const { return FEditMaskAssigned; }
  // The editor reads its raw text as the value and takes blanks where input is required.
  bool IgnoreMaskBlank() const { return FIgnoreMaskBlank; }
  void SetIgnoreMaskBlank(bool Value) { FIgnoreMaskBlank = Value; }

  virtual std::string GetDefaultEditMask() { return {}; }

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;

private:
  bool FEditMaskAssigned = false;
  std::string FEditMask;
  bool FIgnoreMaskBlank{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextMaskRow, TqvInspectorMaskRow);
