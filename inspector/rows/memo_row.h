#pragma once
// The memo row: a multi-line text edited by the memo editor, its idle cell
// drawing every line.
// Unit qvInspRw.

#include "editors/text/memo_editor.h"
#include "inspector/rows/row_editors.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorMemoEdit, TqvInplaceMemoEdit);

class TqvInspectorMemoRow : public TqvRowWithSettings<TqvInspectorMemoRow, TqvInspectorRow, TqvInplaceMemoEdit> {
  DECLARE_CLASS(TqvInspectorMemoRow, TqvInspectorRow)
public:
  explicit TqvInspectorMemoRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  bool HideScrollBars() const { return FHideScrollBars; }
  void SetHideScrollBars(bool Value) { FHideScrollBars = Value; }
  TScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle Value) { FScrollBars = Value; }
  // Shown in idle cells too, so it relays the inspector out.
  bool SelectionBar() const { return FSelectionBar; }
  void SetSelectionBar(bool Value);
  bool WantReturns() const { return FWantReturns; }
  void SetWantReturns(bool Value) { FWantReturns = Value; }
  bool WantTabs() const { return FWantTabs; }
  void SetWantTabs(bool Value) { FWantTabs = Value; }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool Value) { FWordWrap = Value; }

  // The text the idle cell draws.
  virtual void GetMemoText(std::string& Text) { GetEditText(Text); }

  const TqvInplaceEditClass& GetEditorClass() override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

private:
  bool FHideScrollBars{};
  TScrollStyle FScrollBars{};
  bool FSelectionBar{};
  bool FWantReturns{};
  bool FWantTabs{};
  bool FWordWrap{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextMemoRow, TqvInspectorMemoRow);
