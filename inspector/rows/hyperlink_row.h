#pragma once
// The hyperlink row: a link edited by the hyperlink editor. Starting the
// link goes to OnStartClick when it is assigned; otherwise the editor opens
// the link itself, as safely as it always does.
// Unit qvInspRw.

#include "editors/text/hyperlink_editor.h"
#include "inspector/rows/row_editors.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorHyperLinkEdit, TqvInplaceHyperLinkEdit);

class TqvInspectorHyperLinkRow
    : public TqvRowWithSettings<TqvInspectorHyperLinkRow, TqvInspectorRow, TqvInplaceHyperLinkEdit> {
  DECLARE_CLASS(TqvInspectorHyperLinkRow, TqvInspectorRow)
public:
  explicit TqvInspectorHyperLinkRow(TComponent* AOwner);
  static const TSettings& Settings();

  TColor EditBackgroundColor() const { return FEditBackgroundColor; }
  void SetEditBackgroundColor(TColor Value);
  TColor EditFontColor() const { return FEditFontColor; }
  void SetEditFontColor(TColor Value);
  // A single click starts the link, so the idle cell shows it in the link colour.
  bool SingleClick() const { return FSingleClick; }
  void SetSingleClick(bool Value);
  TShortCut StartKey() const { return FStartKey; }
  void SetStartKey(TShortCut Value) { FStartKey = Value; }

  TNotifyEvent OnStartClick;

  virtual void DoStartClick(TObject* Sender);

  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

private:
  // The inspector's font, underlined, in the link colour with SingleClick.
  void UpdateCellFont();

  TColor FEditBackgroundColor{};
  TColor FEditFontColor{};
  TOwned<TFont> FCellFont;
  bool FSingleClick{};
  TShortCut FStartKey{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextHyperLinkRow, TqvInspectorHyperLinkRow);
