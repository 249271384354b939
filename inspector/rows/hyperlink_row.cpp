// Unit qvInspRw.
#include "inspector/rows/hyperlink_row.h"

#include "inspector/core/row_update.h"

namespace {

using R = TqvInspectorHyperLinkRow;

void EnterHyperLinkRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Integer("EditBackgroundColor", &R::EditBackgroundColor, &R::SetEditBackgroundColor, clWhite, &ColorIdentMap());
  p.Integer("EditFontColor", &R::EditFontColor, &R::SetEditFontColor, clBlue, &ColorIdentMap());
  p.Bool("SingleClick", &R::SingleClick, &R::SetSingleClick, false);
  p.Integer("StartKey", &R::StartKey, &R::SetStartKey, int64_t(scCtrl | TShortCut(VK_RETURN)));
  p.Event("OnStartClick", &R::OnStartClick);
}

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorHyperLinkEdit, TqvInplaceHyperLinkEdit)
IMPLEMENT_ABSTRACT(TqvInspectorHyperLinkRow, TqvInspectorRow, &EnterHyperLinkRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextHyperLinkRow, TqvInspectorHyperLinkRow);

TqvInspectorHyperLinkRow::TqvInspectorHyperLinkRow(TComponent* AOwner)
    : TqvInspectorRow(AOwner), FCellFont(new TFont) {
  UpdateCellFont();
}

void TqvInspectorHyperLinkRow::SetEditBackgroundColor(TColor Value) {
  if (Value == FEditBackgroundColor) return;
  FEditBackgroundColor = Value;
  Changed();
}

void TqvInspectorHyperLinkRow::SetEditFontColor(TColor Value) {
  if (Value == FEditFontColor) return;
  FEditFontColor = Value;
  UpdateCellFont();
  Changed();
}

void TqvInspectorHyperLinkRow::SetSingleClick(bool Value) {
  if (Value == FSingleClick) return;
  FSingleClick = Value;
  UpdateCellFont();
  Changed();
}

void TqvInspectorHyperLinkRow::UpdateCellFont() {
  if (Inspector()) FCellFont->Assign(Inspector()->Font());
  FCellFont->SetStyle(FCellFont->Style() + fsUnderline);
  FCellFont->SetColor(FSingleClick ? FEditFontColor : clDefault);
}

void TqvInspectorHyperLinkRow::RestoreDefaults() {
  TqvInspectorRow::RestoreDefaults();
  FEditBackgroundColor = clWhite;
  FEditFontColor = clBlue;
  FSingleClick = false;
  FStartKey = TShortCut(scCtrl | TShortCut(VK_RETURN));
}

void TqvInspectorHyperLinkRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvInspectorHyperLinkRow*>(Source);
  if (!source) return TqvInspectorRow::Assign(Source);
  WithinRowUpdate(*this, [&] {
    TqvInspectorRow::Assign(Source);
    SetEditBackgroundColor(source->EditBackgroundColor());
    SetEditFontColor(source->EditFontColor());
    SetSingleClick(source->SingleClick());
    SetStartKey(source->StartKey());
  });
}

void TqvInspectorHyperLinkRow::DoStartClick(TObject* Sender) {
  if (OnStartClick.Assigned()) OnStartClick(this);
}

const TqvInplaceEditClass& TqvInspectorHyperLinkRow::GetEditorClass() {
  return TqvInspectorHyperLinkEdit::StaticEditorClass();
}

// Without OnStartClick the editor's own handler stays empty, so the editor
// opens the link itself.
void TqvInspectorHyperLinkRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceHyperLinkEdit*>(Editor);
  if (!editor) return;
  editor->SetColor(FEditBackgroundColor);
  editor->SetLinkColor(FEditFontColor);
  editor->SetSingleClick(FSingleClick);
  editor->SetStartKey(FStartKey);
  if (OnStartClick.Assigned())
    editor->OnStartClick = {this, &TqvInspectorHyperLinkRow::DoStartClick};
  else
    editor->OnStartClick = {};
}

void TqvInspectorHyperLinkRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  if (!dynamic_cast<TqvHyperLinkEditViewData*>(&ViewData)) return;
  UpdateCellFont();
  if (FCellFont->Color() != clDefault) ViewData.TextColor = ColorToRGB(FCellFont->Color());
  ViewData.Font = FCellFont->Handle();
}
