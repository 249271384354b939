// Unit qvInspRw.
#include "inspector/rows/hyperlink_row.h"

namespace {

using HyperLinkRow = TqvInspectorHyperLinkRow;
using HyperLinkEdit = TqvInplaceHyperLinkEdit;

// Settings().Publish covers the table's properties; OnStartClick is not in the table, so it is
// published on its own here.
void EnterHyperLinkRowProperties(TMetaClass& cls) {
  HyperLinkRow::Settings().Publish(cls);
  TPropertyBuilder<HyperLinkRow>(cls).Event("OnStartClick", &HyperLinkRow::OnStartClick);
}

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorHyperLinkEdit, TqvInplaceHyperLinkEdit)
IMPLEMENT_ABSTRACT(TqvInspectorHyperLinkRow, TqvInspectorRow, &EnterHyperLinkRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextHyperLinkRow, TqvInspectorHyperLinkRow);

const HyperLinkRow::TSettings& TqvInspectorHyperLinkRow::Settings() {
  // Built once, on the first call, and shared by every hyperlink row; C++ runs the initialization
  // of a function-local static only once, even with concurrent callers.
  static const auto settings = [] {
    HyperLinkRow::TSettings s;
    // Each entry names the published property, the row field and its default; Through names the
    // row setter and To the in-place editor setter.
    s.Integer("EditBackgroundColor", &HyperLinkRow::FEditBackgroundColor, TColor(clWhite), &ColorIdentMap())
        .Through(&HyperLinkRow::SetEditBackgroundColor)
        .To(&HyperLinkEdit::SetColor);
    s.Integer("EditFontColor", &HyperLinkRow::FEditFontColor, TColor(clBlue), &ColorIdentMap())
        .Through(&HyperLinkRow::SetEditFontColor)
        .To(&HyperLinkEdit::SetLinkColor);
    s.Bool("SingleClick", &HyperLinkRow::FSingleClick, false)
        .Through(&HyperLinkRow::SetSingleClick)
        .To(&HyperLinkEdit::SetSingleClick);
    // StartKey names no row setter: its inline SetStartKey only stores the field and calls no
    // Changed, and PrepareViewData never reads the key.
    s.Integer("StartKey", &HyperLinkRow::FStartKey, TShortCut(scCtrl | TShortCut(VK_RETURN)))
        .To(&HyperLinkEdit::SetStartKey);
    return s;
  }();
  return settings;
}

TqvInspectorHyperLinkRow::TqvInspectorHyperLinkRow(TComponent* AOwner)
    : TqvRowWithSettings(AOwner), FCellFont(new TFont) {
  // The init list has already created FCellFont; UpdateCellFont comes after Initialize so it reads
  // FSingleClick and FEditFontColor as initialized.
  Settings().Initialize(*this);
  UpdateCellFont();
}

void TqvInspectorHyperLinkRow::SetEditBackgroundColor(TColor Value) {
  // Equal values return early, so Changed fires only on a real change. The cell font carries no
  // background, so unlike the font-colour setter this one skips UpdateCellFont.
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
  // FSingleClick picks the font colour, so the font is rebuilt before Changed.
  UpdateCellFont();
  Changed();
}

void TqvInspectorHyperLinkRow::UpdateCellFont() {
  // With no inspector the font keeps what it had and is only restyled.
  if (Inspector()) FCellFont->Assign(Inspector()->Font());
  // Adding fsUnderline to the style set is idempotent, so repeated calls never stack anything.
  FCellFont->SetStyle(FCellFont->Style() + fsUnderline);
  // clDefault tells PrepareViewData to leave the text colour alone. E.g. SingleClick false with
  // EditFontColor clBlue gives clDefault, so the idle cell keeps its usual colour.
  FCellFont->SetColor(FSingleClick ? FEditFontColor : clDefault);
}

void TqvInspectorHyperLinkRow::DoStartClick(TObject* Sender) {
  // The editor is the Sender here; the handler receives the row instead.
  if (OnStartClick.Assigned()) OnStartClick(this);
}

const TqvInplaceEditClass& TqvInspectorHyperLinkRow::GetEditorClass() {
  return TqvInspectorHyperLinkEdit::StaticEditorClass();
}

// Without OnStartClick the editor's own handler stays empty, so the editor
// opens the link itself.
void TqvInspectorHyperLinkRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceHyperLinkEdit*>(Editor);
  if (!editor) return;
  // Assigning empty explicitly drops any handler an earlier InitEditor left on this editor.
  if (OnStartClick.Assigned())
    editor->OnStartClick = {this, &TqvInspectorHyperLinkRow::DoStartClick};
  else
    editor->OnStartClick = {};
}

void TqvInspectorHyperLinkRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  if (!dynamic_cast<TqvHyperLinkEditViewData*>(&ViewData)) return;
  // Rebuilt on every paint so the cell follows later changes to the inspector's font.
  UpdateCellFont();
  // ColorToRGB turns a system colour into its RGB value before it goes to the view data.
  if (FCellFont->Color() != clDefault) ViewData.TextColor = ColorToRGB(FCellFont->Color());
  ViewData.Font = FCellFont->Handle();
}
