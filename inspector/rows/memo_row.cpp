// Unit qvInspRw.
#include "inspector/rows/memo_row.h"

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorMemoEdit, TqvInplaceMemoEdit)

namespace {

using R = TqvInspectorMemoRow;
using E = TqvInplaceMemoEdit;

void EnterMemoRowProperties(TMetaClass& cls) { R::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorMemoRow, TqvInspectorRow, &EnterMemoRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextMemoRow, TqvInspectorMemoRow);

const R::TSettings& TqvInspectorMemoRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Bool("HideScrollBars", &R::FHideScrollBars, true).To(&E::SetHideScrollBars);
    s.Enum("ScrollBars", &R::FScrollBars, ScrollStyleInfo, ssNone).To(&E::SetScrollBars);
    s.Bool("SelectionBar", &R::FSelectionBar, false)
        .Through(&R::SetSelectionBar, TqvSetterUse::Always)
        .To(&E::SetSelectionBar);
    s.Bool("WantReturns", &R::FWantReturns, true).To(&E::SetWantReturns);
    s.Bool("WantTabs", &R::FWantTabs, false).To(&E::SetWantTabs);
    s.Bool("WordWrap", &R::FWordWrap, true).To(&E::SetWordWrap);
    return s;
  }();
  return settings;
}

void TqvInspectorMemoRow::SetSelectionBar(bool Value) {
  if (FSelectionBar == Value) return;
  FSelectionBar = Value;
  Changed();
}

const TqvInplaceEditClass& TqvInspectorMemoRow::GetEditorClass() { return TqvInspectorMemoEdit::StaticEditorClass(); }

void TqvInspectorMemoRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  auto* data = dynamic_cast<TqvTextEditViewData*>(&ViewData);
  if (!data) return;
  std::string text;
  GetMemoText(text);
  data->LineMode = lmWordBreak;
  data->Value = TVariant(text);
  data->SelectionBar = FSelectionBar;
}
