// Unit qvInspRw.
#include "inspector/rows/mru_row.h"

#include "platform/core/properties.h"

namespace {

using MRURow = TqvInspectorMRURow;
using MRUEdit = TqvInplaceMRUEdit;

// Unlike the pick row, typing does not drop the list down.
void EnterMRURowProperties(TMetaClass& cls) {
  MRURow::Settings().Publish(cls);
  TPropertyBuilder<MRURow>(cls).Event("OnButtonClick", &MRURow::OnButtonClick);
}

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorMRUEdit, TqvInplaceMRUEdit)
IMPLEMENT_ABSTRACT(TqvInspectorMRURow, TqvInspectorPickRow, &EnterMRURowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextMRURow, TqvInspectorMRURow);

const MRURow::TSettings& TqvInspectorMRURow::Settings() {
  static const auto settings = [] {
    MRURow::TSettings s;
    // Published with false as the second argument, matching the false the constructor and
    // RestoreDefaults set; the pick row passes true.
    s.Publishing([](TMetaClass& cls) { MRURow::PublishImmediateDropDown(cls, false); });
    // MaxItemCount defaults to 7; the row only stores it and hands it to the editor.
    s.Integer("MaxItemCount", &MRURow::FMaxItemCount, 7).To(&MRUEdit::SetMaxItemCount);
    s.Bool("ShowEllipsis", &MRURow::FShowEllipsis, true)
        .Through(&MRURow::SetShowEllipsis)
        .To(&MRUEdit::SetShowEllipsis);
    return s;
  }();
  return settings;
}

TqvInspectorMRURow::TqvInspectorMRURow(TComponent* AOwner) : TqvRowWithSettings(AOwner) {
  // The pick row's constructor has already set ImmediateDropDown to true; this overrides it before
  // the MRU settings are initialized.
  SetImmediateDropDown(false);
  Settings().Initialize(*this);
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
  TqvRowWithSettings::RestoreDefaults();
  // Set last, so it overrides the true that the pick row's RestoreDefaults sets.
  SetImmediateDropDown(false);
}

const TqvInplaceEditClass& TqvInspectorMRURow::GetEditorClass() { return TqvInspectorMRUEdit::StaticEditorClass(); }

void TqvInspectorMRURow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceMRUEdit*>(Editor);
  if (!editor) return;
  // Wired even with no OnButtonClick; DoButtonClick checks it on each click.
  editor->OnButtonClick = {this, &TqvInspectorMRURow::DoButtonClick};
}

void TqvInspectorMRURow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  // Items are replaced before the pick row reads the value, and SetItems also calls Changed.
  if (auto* editor = dynamic_cast<TqvInplaceMRUEdit*>(Editor)) SetItems(editor->Items());
  TqvInspectorPickRow::ReadEditorValue(Editor, Value);
}

void TqvInspectorMRURow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorPickRow::PrepareViewData(ViewData, Cell);
  // ShowEllipsis reaches idle cells through the view data, which is why its setter calls Changed.
  if (auto* data = dynamic_cast<TqvMRUEditViewData*>(&ViewData)) data->ShowEllipsis = FShowEllipsis;
}
