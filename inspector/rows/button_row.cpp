// Unit qvInspRw.
#include "inspector/rows/button_row.h"

#include "platform/gfx/bitmap.h"

// The names are listed in enum order, so each index names the value with that number; for example
// ebsDown, which is 2, maps to "ebsDown".
const TEnumInfo EditButtonStyleInfo{"ebsSimple", "ebsEllipsis", "ebsDown", "ebsGlyph"};

namespace {

using ButtonRow = TqvInspectorButtonRow;
using ButtonEdit = TqvInplaceButtonEdit;

// First the setting properties are registered, then the click event; IMPLEMENT_ABSTRACT below
// hands this function to the row's metaclass.
void EnterButtonRowProperties(TMetaClass& cls) {
  ButtonRow::Settings().Publish(cls);
  TPropertyBuilder<ButtonRow>(cls).Event("OnButtonClick", &ButtonRow::OnButtonClick);
}

// ebsSimple would also give bkEllipsis here, but SetEditButtonStyle removes every button for that
// style and never calls this with it.
TqvEditButtonKind KindOf(TqvEditButtonStyle Style) {
  switch (Style) {
    case ebsDown: return bkDown;
    case ebsGlyph: return bkGlyph;
    default: return bkEllipsis;
  }
}

}  // namespace

// nullptr means no property function: the button collection publishes nothing of its own here.
IMPLEMENT_ABSTRACT(TqvRowEditButtons, TqvEditButtons, nullptr);
IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorButtonEdit, TqvInplaceButtonEdit)
IMPLEMENT_ABSTRACT(TqvInspectorButtonRow, TqvInspectorDropDownRow, &EnterButtonRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextButtonRow, TqvInspectorButtonRow);

// The row becomes the collection's owner, which is how Update finds the row again; each item is a
// TqvEditButton.
TqvRowEditButtons::TqvRowEditButtons(TqvInspectorButtonRow* Row) : TqvEditButtons(Row, TqvEditButton::StaticClass()) {}

// A row on its way out frees its buttons: nothing to relay out then.
void TqvRowEditButtons::Update(TCollectionItem* Item) {
  TqvEditButtons::Update(Item);
  auto* row = dynamic_cast<TqvInspectorButtonRow*>(Owner());
  if (row && !row->ComponentState().Contains(csDestroying)) row->Changed();
}

// The buttons, the style and the glyph keep their own code: the style
// reshapes the buttons, so it is copied after them, and the glyph goes to
// the first button, so after both.
const ButtonRow::TSettings& TqvInspectorButtonRow::Settings() {
  // Built once on the first call and shared by every button row. In these settings, Through names
  // a setter on the row itself, and To names a setter on the button editor.
  static const auto settings = [] {
    ButtonRow::TSettings s;
    s.Bool("ButtonOnly", &ButtonRow::FButtonOnly, false).Through(&ButtonRow::SetButtonOnly);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<ButtonRow>(cls).Object<TqvEditButtons>("Buttons", &ButtonRow::Buttons);
    });
    s.Integer("ClickKey", &ButtonRow::FClickKey, DefaultButtonClickKey).To(&ButtonEdit::SetClickKey);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<ButtonRow> p(cls);
      p.Enum("EditButtonStyle", &ButtonRow::EditButtonStyle, &ButtonRow::SetEditButtonStyle, EditButtonStyleInfo,
             DefaultEditButtonStyle);
      // The glyph is written out only when the row holds an image, so an empty glyph stores
      // nothing.
      p.Object<TBitmap>("Glyph", &ButtonRow::Glyph).SetStoredRule([](const TObject* o) {
        return static_cast<const ButtonRow*>(o)->HasGlyph();
      });
    });
    s.Bool("HideEditCursor", &ButtonRow::FHideEditCursor, false).Through(&ButtonRow::SetHideEditCursor);
    return s;
  }();
  return settings;
}

TqvInspectorButtonRow::TqvInspectorButtonRow(TComponent* AOwner)
    : TqvRowWithSettings(AOwner), FButtons(new TqvRowEditButtons(this)) {
  // The settings put in their default values first; after that, one button is added to match the
  // default ebsEllipsis style.
  Settings().Initialize(*this);
  FButtons->Add();
}

void TqvInspectorButtonRow::SetButtonOnly(bool Value) {
  if (Value == FButtonOnly) return;
  FButtonOnly = Value;
  Changed();
}

void TqvInspectorButtonRow::SetEditButtonStyle(TqvEditButtonStyle Value) {
  if (Value == FEditButtonStyle) return;
  FEditButtonStyle = Value;
  if (Value == ebsSimple)
    FButtons->Clear();
  else {
    // A button is added again after ebsSimple removed them all; for example, ebsSimple then
    // ebsDown adds one button and gives it the kind bkDown.
    if (FButtons->Count() == 0) FButtons->Add();
    FButtons->Items(0)->SetKind(KindOf(Value));
  }
  Changed();
}

void TqvInspectorButtonRow::SetGlyph(TBitmap* Value) {
  FGlyph.Set(Value);
  // Only the first button receives the glyph, and only if it already exists; under ebsSimple no
  // button shows it.
  if (FButtons->Count() > 0) FButtons->Items(0)->SetGlyph(Value);
}

void TqvInspectorButtonRow::SetHideEditCursor(bool Value) {
  if (Value == FHideEditCursor) return;
  FHideEditCursor = Value;
  Changed();
}

void TqvInspectorButtonRow::DoButtonClick(TObject* Sender, int AbsoluteIndex) {
  if (OnButtonClick.Assigned()) OnButtonClick(this, AbsoluteIndex);
}

void TqvInspectorButtonRow::RestoreDefaults() {
  // The settings do not cover the buttons, style and glyph, so they are reset here: the style is
  // assigned directly, with no call to Changed, to match the fresh single button.
  TqvRowWithSettings::RestoreDefaults();
  FButtons->Clear();
  FButtons->Add();
  FEditButtonStyle = DefaultEditButtonStyle;
  FGlyph.Set(nullptr);
}

void TqvInspectorButtonRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorButtonRow*>(Source);
  if (!source) return;
  SetButtons(source->Buttons());
  SetEditButtonStyle(source->EditButtonStyle());
  // Image() is read rather than Glyph(), so the source does not get an empty bitmap made for it;
  // when the source has no image, null is passed and this row's glyph is dropped.
  SetGlyph(source->FGlyph.Image());
}

const TqvInplaceEditClass& TqvInspectorButtonRow::GetEditorClass() {
  return TqvInspectorButtonEdit::StaticEditorClass();
}

void TqvInspectorButtonRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceButtonEdit*>(Editor);
  if (!editor) return;
  editor->SetButtons(FButtons.get());
  // ButtonOnly outranks HideEditCursor, and bvsNormal applies only when both are false.
  editor->SetViewStyle(FButtonOnly ? bvsButtonsOnly : FHideEditCursor ? bvsHideEditCursor : bvsNormal);
  // The editor's clicks come back through DoButtonClick, which passes them to OnButtonClick if
  // that handler is set.
  editor->OnButtonClick = {this, &TqvInspectorButtonRow::DoButtonClick};
}

// Idle cells show no buttons, as every drop-down row's.
void TqvInspectorButtonRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorDropDownRow::PrepareViewData(ViewData, Cell);
  auto* data = dynamic_cast<TqvButtonEditViewData*>(&ViewData);
  if (!data) return;
  data->ButtonsOnly = false;
  data->EditButtons = nullptr;
  // An idle cell still leaves out the text window when the caret is hidden.
  data->NoTextWindow = FHideEditCursor;
}
