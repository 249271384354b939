// Unit qvInspRw.
#include "inspector/rows/check_row.h"

#include "editors/framework/value_editor_resources.h"
#include "inspector/rows/unit.h"
#include "inspector/core/row_update.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/bitmap.h"

// The names are listed in the order of the enum's values.
const TEnumInfo ShowNullFieldStyleInfo{"nsUnchecked", "nsInactive", "nsGrayedChecked"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorCheckEdit, TqvInplaceCheckEdit)

namespace {

using CheckRow = TqvInspectorCheckRow;
using CheckEdit = TqvInplaceCheckEdit;

void EnterCheckRowProperties(TMetaClass& cls) {
  CheckRow::Settings().Publish(cls);
  TPropertyBuilder<CheckRow>(cls).Event("OnToggleClick", &CheckRow::OnToggleClick);
}

}  // namespace

// Unlike the button and calc rows, this row derives directly from TqvInspectorRow and has no
// drop-down.
IMPLEMENT_ABSTRACT(TqvInspectorCheckRow, TqvInspectorRow, &EnterCheckRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextCheckRow, TqvInspectorCheckRow);

// The box's look goes to the editor as a button style (BoxStyle).
const CheckRow::TSettings& TqvInspectorCheckRow::Settings() {
  static const auto settings = [] {
    CheckRow::TSettings s;
    // No row setter is given, so a change reaches the editor but does not relay the row out.
    s.Bool("AllowGrayed", &CheckRow::FAllowGrayed, false).To(&CheckEdit::SetAllowGrayed);
    s.Bool("Border3D", &CheckRow::FBorder3D, false).Through(&CheckRow::SetBorder3D);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<CheckRow>(cls).Object<TBitmap>("Glyph", &CheckRow::Glyph).SetStoredRule([](const TObject* o) {
        return static_cast<const CheckRow*>(o)->HasGlyph();
      });
    });
    // The count first runs the row's setter, which may relay the row out, and is also passed on to
    // the editor's setter.
    s.Integer("GlyphCount", &CheckRow::FGlyphCount, 6).Through(&CheckRow::SetGlyphCount).To(&CheckEdit::SetGlyphCount);
    s.Enum("ShowNullFieldStyle", &CheckRow::FShowNullFieldStyle, ShowNullFieldStyleInfo, nsUnchecked)
        .Through(&CheckRow::SetShowNullFieldStyle)
        .To(&CheckEdit::SetShowNullFieldStyle);
    s.String("ValueChecked", &CheckRow::FValueChecked, &DefaultValueChecked).Through(&CheckRow::SetValueChecked);
    // No default is given, so the grayed text starts empty.
    s.String("ValueGrayed", &CheckRow::FValueGrayed).Through(&CheckRow::SetValueGrayed);
    s.String("ValueUnchecked", &CheckRow::FValueUnchecked, &DefaultValueUnchecked)
        .Through(&CheckRow::SetValueUnchecked);
    return s;
  }();
  return settings;
}

TqvInspectorCheckRow::TqvInspectorCheckRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) {
  Settings().Initialize(*this);
}

void TqvInspectorCheckRow::SetBorder3D(bool Value) {
  if (Value == FBorder3D) return;
  FBorder3D = Value;
  Changed();
}

// Unlike the other setters, this one has no check for an equal value, so every call relays the row
// out.
void TqvInspectorCheckRow::SetGlyph(TBitmap* Value) {
  FGlyph.Set(Value);
  Changed();
}

// The count only sizes a glyph, so without one nothing is to be laid out.
void TqvInspectorCheckRow::SetGlyphCount(int Value) {
  if (Value == FGlyphCount) return;
  FGlyphCount = Value;
  if (HasGlyph()) Changed();
}

void TqvInspectorCheckRow::SetShowNullFieldStyle(TqvShowNullFieldStyle Value) {
  if (Value == FShowNullFieldStyle) return;
  FShowNullFieldStyle = Value;
  Changed();
}

void TqvInspectorCheckRow::ChangeText(std::string& Field, const std::string& Value) {
  // The comparison here is exact, while StateOfText ignores letter case, so changing "True" to
  // "TRUE" still counts as a change and relays the row out.
  if (Value == Field) return;
  Field = Value;
  Changed();
}

void TqvInspectorCheckRow::SetValueChecked(const std::string& Value) { ChangeText(FValueChecked, Value); }
void TqvInspectorCheckRow::SetValueGrayed(const std::string& Value) { ChangeText(FValueGrayed, Value); }
void TqvInspectorCheckRow::SetValueUnchecked(const std::string& Value) { ChangeText(FValueUnchecked, Value); }

TqvCheckBoxState TqvInspectorCheckRow::StateOfText(const std::string& Text) const {
  // The checked text is tested first, so if the two texts match when letter case is ignored, the
  // state is checked; any text that matches neither becomes grayed.
  if (SameText(Text, FValueChecked)) return cbsChecked;
  if (SameText(Text, FValueUnchecked)) return cbsUnchecked;
  return cbsGrayed;
}

const std::string& TqvInspectorCheckRow::TextOfState(TqvCheckBoxState State) const {
  switch (State) {
    case cbsUnchecked: return FValueUnchecked;
    case cbsChecked: return FValueChecked;
    // Grayed and any other state both map to ValueGrayed.
    default: return FValueGrayed;
  }
}

// The change handlers may free the row.
void TqvInspectorCheckRow::DoChange(TObject* Sender) {
  TWeakRef self(this);
  TqvInspectorRow::DoChange(Sender);
  // The weak reference turns false if the base handlers freed the row. Changes made while the
  // editor is loading a value are not reported as toggles.
  if (!self || !Inspector() || Inspector()->EditorLoading() || !OnToggleClick.Assigned()) return;
  if (auto* editor = dynamic_cast<TqvInplaceCheckEdit*>(Inspector()->Editor()))
    OnToggleClick(this, TextOfState(editor->State()), editor->State());
}

void TqvInspectorCheckRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorCheckRow*>(Source);
  // A source without a glyph leaves this row's glyph as it was.
  if (source && source->HasGlyph()) SetGlyph(source->Glyph());
}

void TqvInspectorCheckRow::RestoreDefaults() {
  TqvRowWithSettings::RestoreDefaults();
  // The settings do not carry the glyph, so it is dropped here by hand.
  FGlyph.Set(nullptr);
}

// The box, not the text, sizes the line: one image of the strip, or the
// system box with a pixel above and below.
int TqvInspectorCheckRow::CalcRowHeight(TCanvas* ACanvas) {
  int width = 0;
  int height = 0;
  // When the glyph gives a size, its height is used as is, with no margin added.
  if (TqvCheckEditClass::GetCheckGlyphSize(FGlyph.Image(), FGlyphCount, width, height)) return height;
  return SystemCheckBoxSize().cy + 2;
}

const TqvInplaceEditClass& TqvInspectorCheckRow::GetEditorClass() { return TqvInspectorCheckEdit::StaticEditorClass(); }

// One editor serves every check row, so a row without a glyph takes away
// the glyph of the row before.
void TqvInspectorCheckRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceCheckEdit*>(Editor);
  if (!editor) return;
  // The box is always centered, whatever alignment the base row set.
  editor->SetAlignment(taCenter);
  editor->Style()->SetButtonStyle(BoxStyle());
  editor->SetGlyph(FGlyph.Image());
}

// The editor holds a state, not text; the loaded value stays the row's
// text, so a text that is neither value is kept unless the user toggles.
void TqvInspectorCheckRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceCheckEdit*>(Editor);
  if (!editor) return TqvInspectorRow::LoadEditorValue(Editor, Value);
  const std::string text = EditText();
  // Letter case is ignored: for example, the text "yes" with ValueChecked "Yes" loads the editor
  // as cbsChecked.
  editor->AssignEditValue(TVariant(int(StateOfText(text))));
  Value = TVariant(text);
}

void TqvInspectorCheckRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  // The text is written back only for a check editor; for any editor, Value then carries the row's
  // current text.
  if (auto* editor = dynamic_cast<TqvInplaceCheckEdit*>(Editor)) SetEditText(TextOfState(editor->State()));
  Value = TVariant(EditText());
}

bool TqvInspectorCheckRow::NeedsHint(bool ForValue, const TRect& Rect, std::string& Text) {
  // A hint can appear only over the caption cell.
  return !ForValue && TqvInspectorRow::NeedsHint(ForValue, Rect, Text);
}

void TqvInspectorCheckRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  auto* data = dynamic_cast<TqvCheckEditViewData*>(&ViewData);
  if (!data) return;
  data->Caption.clear();
  // An idle cell takes its state from the cell's text, matched the same way the editor is loaded.
  data->Value = TVariant(int(StateOfText(Cell.Text)));
  data->Alignment = taCenter;
  data->ButtonStyle = BoxStyle();
  data->Glyph = FGlyph.Image();
  data->GlyphCount = FGlyphCount;
  data->ShowNullFieldStyle = FShowNullFieldStyle;
}
