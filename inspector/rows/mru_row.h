#pragma once
// The MRU row: a pick row whose Items are the texts used most recently,
// kept by the MRU editor, with a second button that reports a click.
// Unit qvInspRw.

#include "editors/lists/mru_editor.h"
#include "inspector/rows/pick_row.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorMRUEdit, TqvInplaceMRUEdit);

class TqvInspectorMRURow : public TqvRowWithSettings<TqvInspectorMRURow, TqvInspectorPickRow, TqvInplaceMRUEdit> {
  DECLARE_CLASS(TqvInspectorMRURow, TqvInspectorPickRow)
public:
  explicit TqvInspectorMRURow(TComponent* AOwner);
  static const TSettings& Settings();

  int MaxItemCount() const { return FMaxItemCount; }
  void SetMaxItemCount(int Value) { FMaxItemCount = Value; }
  bool ShowEllipsis() const { return FShowEllipsis; }
  void SetShowEllipsis(bool Value);

  TNotifyEvent OnButtonClick;

  virtual void DoButtonClick(TObject* Sender);

  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  // Items take the editor's list, the used text on top.
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

private:
  int FMaxItemCount{};
  bool FShowEllipsis{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextMRURow, TqvInspectorMRURow);
