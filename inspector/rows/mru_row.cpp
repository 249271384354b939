// Unit qvInspRw.
#include "inspector/rows/mru_row.h"

#include "platform/core/properties.h"

namespace {

using R = TqvInspectorMRURow;

// Unlike the pick row, typing does not drop the list down.
void EnterMRURowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  R::PublishImmediateDropDown(cls, false);
  p.Integer("MaxItemCount", &R::MaxItemCount, &R::SetMaxItemCount, 7);
  p.Bool("ShowEllipsis", &R::ShowEllipsis, &R::SetShowEllipsis, true);
  p.Event("OnButtonClick", &R::OnButtonClick);
}

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorMRUEdit, TqvInplaceMRUEdit)
IMPLEMENT_ABSTRACT(TqvInspectorMRURow, TqvInspectorPickRow, &EnterMRURowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextMRURow, TqvInspectorMRURow);

TqvInspectorMRURow::TqvInspectorMRURow(TComponent* AOwner) : TqvInspectorPickRow(AOwner) {
  SetImmediateDropDown(false);
}

void TqvInspectorMRURow::SetShowEllipsis(bool Value) {
  if (Value == FShowEllipsis) return;
  FShowEllipsis = Value;
  Changed();
}

void TqvInspectorMRURow::DoButtonClick(TObject* Sender) {
  if (OnButtonClick.Assigned()) OnButtonClick(this);
}

void TqvInspectorMRURow::RestoreDefaults() {
  TqvInspectorPickRow::RestoreDefaults();
  SetImmediateDropDown(false);
  FMaxItemCount = 7;
  FShowEllipsis = true;
}

void TqvInspectorMRURow::Assign(TPersistent* Source) {
  TqvInspectorPickRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorMRURow*>(Source);
  if (!source) return;
  FMaxItemCount = source->FMaxItemCount;
  SetShowEllipsis(source->ShowEllipsis());
}

const TqvInplaceEditClass& TqvInspectorMRURow::GetEditorClass() { return TqvInspectorMRUEdit::StaticEditorClass(); }

void TqvInspectorMRURow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorPickRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceMRUEdit*>(Editor);
  if (!editor) return;
  editor->SetMaxItemCount(FMaxItemCount);
  editor->SetShowEllipsis(FShowEllipsis);
  editor->OnButtonClick = {this, &TqvInspectorMRURow::DoButtonClick};
}

void TqvInspectorMRURow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  if (auto* editor = dynamic_cast<TqvInplaceMRUEdit*>(Editor)) SetItems(editor->Items());
  TqvInspectorPickRow::ReadEditorValue(Editor, Value);
}

void TqvInspectorMRURow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorPickRow::PrepareViewData(ViewData, Cell);
  if (auto* data = dynamic_cast<TqvMRUEditViewData*>(&ViewData)) data->ShowEllipsis = FShowEllipsis;
}
