// Unit qvInspRw.
#include "inspector/rows/memo_row.h"

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorMemoEdit, TqvInplaceMemoEdit)

namespace {

using MemoRow = TqvInspectorMemoRow;
using MemoEdit = TqvInplaceMemoEdit;

void EnterMemoRowProperties(TMetaClass& cls) { MemoRow::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorMemoRow, TqvInspectorRow, &EnterMemoRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextMemoRow, TqvInspectorMemoRow);

const MemoRow::TSettings& TqvInspectorMemoRow::Settings() {
  static const auto settings = [] {
    MemoRow::TSettings s;
    s.Bool("HideScrollBars", &MemoRow::FHideScrollBars, true).To(&MemoEdit::SetHideScrollBars);
    s.Enum("ScrollBars", &MemoRow::FScrollBars, ScrollStyleInfo, ssNone).To(&MemoEdit::SetScrollBars);
    // SelectionBar alone goes through a row setter, since that setter calls Changed; the other
    // memo settings have inline setters that call no Changed.
    s.Bool("SelectionBar", &MemoRow::FSelectionBar, false)
        .Through(&MemoRow::SetSelectionBar, TqvSetterUse::Always)
        .To(&MemoEdit::SetSelectionBar);
    s.Bool("WantReturns", &MemoRow::FWantReturns, true).To(&MemoEdit::SetWantReturns);
    s.Bool("WantTabs", &MemoRow::FWantTabs, false).To(&MemoEdit::SetWantTabs);
    s.Bool("WordWrap", &MemoRow::FWordWrap, true).To(&MemoEdit::SetWordWrap);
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
  // The base fills the data first; Value is then overwritten with GetMemoText, which a subclass
  // may replace.
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  auto* data = dynamic_cast<TqvTextEditViewData*>(&ViewData);
  if (!data) return;
  std::string text;
  GetMemoText(text);
  // The idle cell breaks lines whatever WordWrap says; WordWrap plays no part here.
  data->LineMode = lmWordBreak;
  data->Value = TVariant(text);
  data->SelectionBar = FSelectionBar;
}
