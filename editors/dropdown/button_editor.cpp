// The button editor: its collection of buttons turned into the drop-down
// base's button records, the click key, and the stored flag that tells a
// form with no buttons from one whose editor made its first button.
// Unit qvExEdtr.

#include "editors/dropdown/button_editor.h"

#include "platform/controls/shortcuts.h"
#include "platform/core/filer.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"

namespace {

// Names in the order of TqvButtonViewStyle's values, so each name's position is its value when
// ViewStyle is published.
const TEnumInfo ButtonViewStyleInfo{"bvsNormal", "bvsHideEditCursor", "bvsButtonsOnly"};

using ButtonEdit = TqvInplaceButtonEdit;

void PublishButtons(TMetaClass& cls) {
  TPropertyBuilder<ButtonEdit>(cls).Object<TCollection>("Buttons", &ButtonEdit::Buttons);
}

void PublishButtonEditProperties(TMetaClass& cls) { ButtonEdit::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_COMPONENT(TqvInplaceButtonEdit, TqvInplaceDropDownEdit, PublishButtonEditProperties);
IMPLEMENT_ABSTRACT(TqvInplaceEditButtons, TqvEditButtons, nullptr);

// --- the class-level look --------------------------------------------------------------------

std::unique_ptr<TqvEditViewData> TqvButtonEditClass::CreateViewData() const {
  return std::make_unique<TqvButtonEditViewData>();
}

void TqvButtonEditClass::CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight, TqvEditViewInfo& Info) const {
  TqvDropDownEditClass::CalculateViewInfo(ViewData, AutoHeight, Info);
  // Collapsing the content rectangle to its left edge leaves the text no width, so the buttons
  // take the whole editor.
  if (static_cast<TqvButtonEditViewData&>(ViewData).ButtonsOnly) Info.ContentRect.Right = Info.ContentRect.Left;
}

// The base computes its own button records first. When a collection is present and the buttons are
// not hidden, those records are thrown away and one is built for each visible button. A button
// with width 0 takes the class's default width.
void TqvButtonEditClass::CalcButtons(TqvEditViewData& ViewData) const {
  TqvDropDownEditClass::CalcButtons(ViewData);
  auto& data = static_cast<TqvButtonEditViewData&>(ViewData);
  if (!data.EditButtons || data.ButtonsHidden) return;
  data.ButtonCount = 0;
  int total = 0;
  for (int i = 0; i < data.EditButtons->VisibleCount(); ++i) {
    TqvEditButton* source = data.EditButtons->GetVisibleItem(i);
    TqvEditButtonViewInfo button;
    button.Glyph = source->HasGlyph() ? source->Glyph() : nullptr;
    button.Kind = source->Kind();
    button.LeftAligned = source->LeftAlignment();
    button.Width = source->Width() != 0 ? source->Width() : GetButtonWidth(data, button);
    total += button.Width;
    data.AddButton(button);
  }
  if (!data.ButtonsOnly || data.ButtonCount == 0) return;
  TqvEditViewInfo inside;
  // Measures with the plain in-place class, which leaves out the buttons, to get the whole room
  // inside the border.
  TqvInplaceEditClass::CalculateViewInfo(ViewData, false, inside);
  int room = inside.ContentRect.Width();
  // With 120 pixels of room and two 17-pixel buttons (34 in total), the last button grows to 17 +
  // 86 = 103. When the buttons already fill the room or overflow it, nothing changes.
  if (total < room) data.Buttons[data.ButtonCount - 1].Width += room - total;
}

// --- the collection --------------------------------------------------------------------------

TqvInplaceEditButtons::TqvInplaceEditButtons(TqvInplaceButtonEdit* Editor)
    : TqvEditButtons(Editor, TqvEditButton::StaticClass()) {}

void TqvInplaceEditButtons::Update(TCollectionItem* Item) {
  TqvEditButtons::Update(Item);
  auto* editor = dynamic_cast<TqvInplaceButtonEdit*>(Owner());
  // Skipped while the editor is being destroyed. Otherwise every change to an item lays the editor
  // out again.
  if (editor && !editor->ComponentState().Contains(csDestroying)) editor->StyleChanged();
}

// --- the editor ------------------------------------------------------------------------------

const TqvInplaceEditClass& TqvInplaceButtonEdit::StaticEditorClass() {
  static const TqvButtonEditClass descriptor(StaticClass(), &TqvInplaceDropDownEdit::StaticEditorClass());
  return descriptor;
}

// The first button is the default one, being alone.
TqvInplaceButtonEdit::TqvInplaceButtonEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceDropDownEdit(AOwner, EditorClass), FButtons(new TqvInplaceEditButtons(this)) {
  Settings().Initialize(*this);
  // This button stays only when the form being read stored ExistButtons; Loaded clears it
  // otherwise.
  FButtons->Add();
}

// The buttons, an object, keep their own code.
const ButtonEdit::TSettings& TqvInplaceButtonEdit::Settings() {
  // Built once, on the first call, and shared by every editor afterwards.
  static const auto settings = [] {
    ButtonEdit::TSettings s;
    s.Publishing(&PublishButtons);
    s.Integer("ClickKey", &ButtonEdit::FClickKey, DefaultButtonClickKey);
    // Stored values go through SetViewStyle, so a loaded style also recreates the window.
    s.Enum("ViewStyle", &ButtonEdit::FViewStyle, ButtonViewStyleInfo, bvsNormal).Through(&ButtonEdit::SetViewStyle);
    return s;
  }();
  return settings;
}

TqvInplaceButtonEdit::~TqvInplaceButtonEdit() = default;

// Copies the given collection into the editor's own one; the editor never takes over the
// collection it is given.
void TqvInplaceButtonEdit::SetButtons(TqvEditButtons* Value) { FButtons->Assign(Value); }

void TqvInplaceButtonEdit::SetViewStyle(TqvButtonViewStyle Value) {
  if (Value == FViewStyle) return;
  FViewStyle = Value;
  // Without a handle nothing is recreated, and the new style applies when the window is first
  // made.
  if (HandleAllocated()) RecreateWnd();
}

std::unique_ptr<TqvEditViewData> TqvInplaceButtonEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceDropDownEdit::BuildViewData();
  auto& view = static_cast<TqvButtonEditViewData&>(*data);
  view.EditButtons = FButtons.get();
  // Buttons-only needs at least one button; with an empty collection the text keeps its area.
  view.ButtonsOnly = FViewStyle == bvsButtonsOnly && FButtons->Count() > 0;
  view.NoTextWindow = !view.HasTextWindow;
  return data;
}

// The handler may free the editor.
void TqvInplaceButtonEdit::ButtonClick(int VisibleIndex) {
  // The handler may free the editor, so the weak reference decides whether DoEditButtonClick still
  // runs. The handler gets the absolute index: with button 0 hidden, visible index 1 is collection
  // index 2. A visible index out of range skips the handler but still calls DoEditButtonClick.
  TWeakRef self(this);
  if (OnButtonClick && VisibleIndex >= 0 && VisibleIndex < FButtons->VisibleCount())
    OnButtonClick(this, FButtons->VisibleIndexToIndex(VisibleIndex));
  if (self) DoEditButtonClick();
}

void TqvInplaceButtonEdit::DefaultButtonClick() {
  for (int i = 0; i < FButtons->VisibleCount(); ++i) {
    // Only the first visible default button is clicked; with none, nothing happens.
    if (!FButtons->GetVisibleItem(i)->Default()) continue;
    ButtonClick(i);
    return;
  }
}

// --- stored forms ----------------------------------------------------------------------------

// The constructor's button would come back in a form stored without any,
// so a form with buttons says so and Loaded drops them otherwise.
void TqvInplaceButtonEdit::DefineProperties(TFiler* Filer) {
  TqvInplaceDropDownEdit::DefineProperties(Filer);
  // The last argument writes the property only when there are buttons, and the writer always
  // writes true. A form stored without buttons therefore has no ExistButtons at all, and
  // FExistButtons stays false.
  Filer->DefineProperty(
      "ExistButtons", [this](TReader* Reader) { FExistButtons = Reader->ReadBoolean(); },
      [](TWriter* Writer) { Writer->WriteBoolean(true); }, FButtons->Count() > 0);
}

void TqvInplaceButtonEdit::Loaded() {
  TqvInplaceDropDownEdit::Loaded();
  // FExistButtons is reset so that a later load starts again from false.
  if (!FExistButtons) FButtons->Clear();
  FExistButtons = false;
}

// --- keys ------------------------------------------------------------------------------------

bool TqvInplaceButtonEdit::IsClickKey(WORD Key, TShiftState Shift) const {
  // An editor without buttons never takes the click key. Otherwise the key and shift state are
  // packed into a shortcut and compared with FClickKey.
  return FButtons->Count() > 0 && ShortCut(Key, Shift) == FClickKey;
}

// The click key's character never reaches the text.
void TqvInplaceButtonEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // With no text window there is no caret to move, so Left and Right are also offered to the
  // container. They still go on to the checks below.
  if (!HasTextWindow() && Key == VK_LEFT) AskContainer(true);
  if (!HasTextWindow() && Key == VK_RIGHT) AskContainer(false);
  if (IsClickKey(Key, Shift) && IsWritable()) {
    // Drops the WM_CHAR the key has already queued, so its character never reaches the text. Key =
    // 0 keeps the base from handling the key.
    if (HandleAllocated()) RemovePendingMessage(HandleOrNull(), WM_CHAR);
    DefaultButtonClick();
    Key = 0;
    return;
  }
  TqvInplaceDropDownEdit::KeyDown(Key, Shift);
}

void TqvInplaceButtonEdit::Dispatch(TMessage& Message) {
  TqvInplaceDropDownEdit::Dispatch(Message);
  // Asks the dialog to leave the arrow keys to the editor rather than use them to move the focus.
  if (Message.Msg == WM_GETDLGCODE) Message.Result |= DLGC_WANTARROWS;
}
