// Unit qvInspRw.
#include "inspector/rows/memo_row.h"

#include "inspector/core/row_update.h"

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorMemoEdit, TqvInplaceMemoEdit)

namespace {

using R = TqvInspectorMemoRow;

void EnterMemoRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Bool("HideScrollBars", &R::HideScrollBars, &R::SetHideScrollBars, true);
  p.Enum("ScrollBars", &R::ScrollBars, &R::SetScrollBars, ScrollStyleInfo, ssNone);
  p.Bool("SelectionBar", &R::SelectionBar, &R::SetSelectionBar, false);
  p.Bool("WantReturns", &R::WantReturns, &R::SetWantReturns, true);
  p.Bool("WantTabs", &R::WantTabs, &R::SetWantTabs, false);
  p.Bool("WordWrap", &R::WordWrap, &R::SetWordWrap, true);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorMemoRow, TqvInspectorRow, &EnterMemoRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextMemoRow, TqvInspectorMemoRow);

void TqvInspectorMemoRow::SetSelectionBar(bool Value) {
  if (FSelectionBar == Value) return;
  FSelectionBar = Value;
  Changed();
}

void TqvInspectorMemoRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvInspectorMemoRow*>(Source);
  if (!source) return TqvInspectorRow::Assign(Source);
  WithinRowUpdate(*this, [&] {
    TqvInspectorRow::Assign(Source);
    FHideScrollBars = source->FHideScrollBars;
    FScrollBars = source->FScrollBars;
    SetSelectionBar(source->FSelectionBar);
    FWantReturns = source->FWantReturns;
    FWantTabs = source->FWantTabs;
    FWordWrap = source->FWordWrap;
  });
}

void TqvInspectorMemoRow::RestoreDefaults() {
  TqvInspectorRow::RestoreDefaults();
  FHideScrollBars = true;
  FScrollBars = ssNone;
  SetSelectionBar(false);
  FWantReturns = true;
  FWantTabs = false;
  FWordWrap = true;
}

const TqvInplaceEditClass& TqvInspectorMemoRow::GetEditorClass() { return TqvInspectorMemoEdit::StaticEditorClass(); }

void TqvInspectorMemoRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceMemoEdit*>(Editor);
  if (!editor) return;
  editor->SetHideScrollBars(FHideScrollBars);
  editor->SetScrollBars(FScrollBars);
  editor->SetSelectionBar(FSelectionBar);
  editor->SetWantReturns(FWantReturns);
  editor->SetWantTabs(FWantTabs);
  editor->SetWordWrap(FWordWrap);
}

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
