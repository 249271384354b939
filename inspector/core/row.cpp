// Unit qvInspct.
#include "inspector/core/row.h"

#include "editors/text/text_editor.h"
#include "inspector/core/row_inspector.h"
#include "inspector/core/row_update.h"
#include "inspector/core/screen_canvas.h"
#include "platform/core/filer.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/data/field.h"
#include "platform/gfx/canvas.h"

// When a node that still shows a row is deleted, both links are cleared before the row is freed.
// The row's destructor then reaches DetachRow with no node and does not delete this node a second
// time. A node whose row was unbound first, as HideNode does, leaves its row alive.
TqvInspectorRowNode::~TqvInspectorRowNode() {
  if (!FRow) return;
  TqvInspectorRow* row = FRow;
  FRow = nullptr;
  row->FNode = nullptr;
  row->Free();
}

TqvInspectorRow::TqvInspectorRow(TComponent* AOwner) : TComponent(AOwner) { Settings().Initialize(*this); }

// The view data is made on first use by the row's editor class and then kept for the row's life.
// Painting and measuring both refill it through PrepareViewData.
TqvEditViewData& TqvInspectorRow::ViewData() {
  if (!FViewData) FViewData = GetEditorClass().CreateViewData();
  return *FViewData;
}

// DetachRow removes the row from the inspector's list and deletes its node, unless the inspector
// is itself being destroyed.
TqvInspectorRow::~TqvInspectorRow() {
  if (FInspector) FInspector->DetachRow(this);
}

// A null Value only detaches. AttachRow, not this setter, stores the new inspector and gives the
// row a node.
void TqvInspectorRow::SetInspector(TCustomqvInspectorControl* Value) {
  if (Value == FInspector) return;
  if (FInspector) FInspector->DetachRow(this);
  if (Value) Value->AttachRow(this);
}

TComponent* TqvInspectorRow::GetParentComponent() const { return FInspector; }

// A row read with a form joins its inspector once its own properties are in
// (ReadState), so a hidden row is known hidden when it joins.
void TqvInspectorRow::SetParentComponent(TComponent* Value) {
  // While loading, joining waits for ReadState.
  if (ComponentState().Contains(csLoading)) return;
  SetInspector(dynamic_cast<TCustomqvInspectorControl*>(Value));
}

void TqvInspectorRow::ReadState(TReader* Reader) {
  TComponent::ReadState(Reader);
  if (auto* inspector = dynamic_cast<TCustomqvInspectorControl*>(Reader->Parent())) SetInspector(inspector);
}

// While the inspector renames its rows it tells of them once, afterwards.
void TqvInspectorRow::SetName(const std::string& NewName) {
  // SetName is followed by a weak reference because an OnNameChange handler may free the row. In
  // that case RowsChanged is skipped.
  TComponent::SetName(NewName);
  if (FInspector && FInspector->RenamingRows()) return;
  TWeakRef<TqvInspectorRow> self(this);
  OnNameChange(this);
  if (self && FInspector) FInspector->RowsChanged();
}

// RowChanged ignores the call while the inspector is loading, so settings read from a form cause
// no layout.
void TqvInspectorRow::Changed() {
  if (FInspector) FInspector->RowChanged();
}

// --- settings ----------------------------------------------------------------------

void TqvInspectorRow::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Changed();
}

// The default comes from the virtual GetDefaultCaption, which a plain row leaves empty.
std::string TqvInspectorRow::Caption() { return (FAssigned & CaptionBit) ? FCaption : DefaultCaption(); }

std::string TqvInspectorRow::DefaultCaption() {
  std::string caption;
  GetDefaultCaption(caption);
  return caption;
}

void TqvInspectorRow::SetCaption(const std::string& Value) {
  // Setting a value equal to the current text still marks the caption as assigned when it was not.
  // From then on the row ignores later changes to its default.
  if ((FAssigned & CaptionBit) && Value == FCaption) return;
  FCaption = Value;
  FAssigned |= CaptionBit;
  Changed();
}

void TqvInspectorRow::SetCharCase(TEditCharCase Value) {
  if (Value == FCharCase) return;
  FCharCase = Value;
  Changed();
}

void TqvInspectorRow::SetImageIndex(int Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value;
  Changed();
}

void TqvInspectorRow::SetIsCategory(bool Value) {
  if (Value == FIsCategory) return;
  FIsCategory = Value;
  Changed();
}

// The same assigned-or-default rule as Caption; a plain row's default is 0.
int TqvInspectorRow::MaxLength() { return (FAssigned & MaxLengthBit) ? FMaxLength : GetDefaultMaxLength(); }

void TqvInspectorRow::SetMaxLength(int Value) {
  if ((FAssigned & MaxLengthBit) && Value == FMaxLength) return;
  FMaxLength = Value;
  FAssigned |= MaxLengthBit;
  Changed();
}

void TqvInspectorRow::SetPasswordChar(char32_t Value) {
  if (Value == FPasswordChar) return;
  FPasswordChar = Value;
  Changed();
}

bool TqvInspectorRow::ReadOnly() {
  // A read-only inspector makes every row read-only, whatever the row's own setting.
  if (FInspector && FInspector->IsReadOnly()) return true;
  return (FAssigned & ReadOnlyBit) ? FReadOnly : GetDefaultReadOnly();
}

void TqvInspectorRow::SetReadOnly(bool Value) {
  if ((FAssigned & ReadOnlyBit) && Value == FReadOnly) return;
  FReadOnly = Value;
  FAssigned |= ReadOnlyBit;
  Changed();
}

int TqvInspectorRow::RowHeight() {
  const int defaultHeight = GetDefaultRowHeight();
  // A stored height cannot fall below the inspector's later height. For example, stored 24 answers
  // 24 while the default is 18, and 30 once the default grows to 30.
  return (FAssigned & RowHeightBit) ? std::max(FRowHeight, defaultHeight) : defaultHeight;
}

void TqvInspectorRow::SetRowHeight(int Value) {
  // For example, with a default of 18, a value of 18 or 12 clears the assignment, while 25 is
  // stored. With no inspector the default is 0, so any positive value is stored.
  const int defaultHeight = GetDefaultRowHeight();
  // A height at or below the inspector's is never stored.
  if (Value > defaultHeight) {
    FRowHeight = Value;
    FAssigned |= RowHeightBit;
  } else {
    FRowHeight = defaultHeight;
    FAssigned &= uint8_t(~RowHeightBit);
  }
  Changed();
}

int TqvInspectorRow::GetDefaultRowHeight() {
  // A category row in the categorized style is two pixels lower than the inspector's row height;
  // for example, 20 gives 18.
  if (!FInspector) return 0;
  const bool category = FInspector->PaintStyle() == ipsCategorized && FIsCategory;
  return category ? FInspector->RowHeight() - 2 : FInspector->RowHeight();
}

void TqvInspectorRow::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  // Without an inspector only the flag changes; the node is made when the row attaches.
  if (!FInspector) return;
  if (Value) {
    // Showing gives the row a new node through GiveNode, which does nothing if the row already has
    // one.
    FInspector->ReleaseRow(this);
    FInspector->GiveNode(this);
  } else
    HideNode();
  FInspector->RowsChanged();
  FInspector->TellCustomizeForm();
}

void TqvInspectorRow::HideNode() {
  if (!FNode) return;
  // BeginUpdate is paired with EndUpdate on both the normal and the exception path, so a failing
  // child cannot leave updates locked.
  FInspector->BeginUpdate();
  try {
    // The rows below go with it, last first, each hiding its own subtree.
    for (int i = FNode->Count() - 1; i >= 0; --i)
      if (auto* child = static_cast<TqvInspectorRowNode*>(FNode->Items(i)); child->Row())
        child->Row()->SetVisible(false);
    TqvInspectorRowNode* node = FNode;
    // The node is unbound before deletion so that its destructor does not free this row.
    node->SetRow(nullptr);
    FNode = nullptr;
    delete node;
  } catch (...) {
    FInspector->EndUpdate();
    throw;
  }
  FInspector->EndUpdate();
}

std::string TqvInspectorRow::StoredName() {
  if (!Name().empty()) return Name();
  TField* field = GetField();
  // For example, a row for the field Price with no name is stored as Field.Price. A row with
  // neither a name nor a field gives an empty string.
  return field ? "Field." + field->FieldName() : std::string();
}

void TqvInspectorRow::RestoreDefaults() { Settings().Restore(*this); }

// The whole row's RestoreDefaults first, so a setting the source never
// assigned answers the default afterwards.
void TqvInspectorRow::Assign(TPersistent* Source) {
  // A source that is not a row goes to the component's own Assign.
  auto* source = dynamic_cast<TqvInspectorRow*>(Source);
  if (!source) {
    TComponent::Assign(Source);
    return;
  }
  // The restore and the copy run inside one row update.
  WithinRowUpdate(*this, [&] {
    RestoreDefaults();
    Settings().Assign(*this, *source);
  });
}

// --- editing -----------------------------------------------------------------------

// The inspector's handler runs first and may free the row.
void TqvInspectorRow::DoChange(TObject* Sender) {
  // Change and validation events are dropped while the inspector loads a value into the editor, so
  // loading never looks like an edit.
  if (FInspector && FInspector->EditorLoading()) return;
  TWeakRef<TqvInspectorRow> self(this);
  if (FInspector) FInspector->DoEditChange(this);
  if (self) OnChange(this);
}

void TqvInspectorRow::DoValidate(TObject* Sender, std::string& ErrorText, bool& Accept) {
  if (FInspector && FInspector->EditorLoading()) return;
  TWeakRef<TqvInspectorRow> self(this);
  if (FInspector) FInspector->DoEditValidate(this, ErrorText, Accept);
  if (self) OnValidate(this, ErrorText, Accept);
}

// The line edited: a row placed in a complex row has no line of its own.
void TqvInspectorRow::DoEdited() {
  // The inspector's event receives its focused node together with this row.
  if (FInspector && FInspector->OnEdited.Assigned())
    FInspector->OnEdited(FInspector, FInspector->FocusedNode(), this);
}

// Wg spans both ascender and descender; for example, a text height of 13 gives 16. The inspector
// takes the largest height over its rows.
int TqvInspectorRow::CalcRowHeight(TCanvas* ACanvas) { return ACanvas->TextHeight("Wg") + 3; }

const TqvInplaceEditClass& TqvInspectorRow::GetEditorClass() { return TqvInplaceTextEdit::StaticEditorClass(); }

// The read-only state and the length reach the editor as the getters answer
// them, the length after the char case, which converts the former value
// within the former length.
void TqvInspectorRow::InitEditor(TqvInplaceEdit* Editor) {
  // The handlers are wired for every editor class; only text editors take the settings table and
  // the maximum length.
  Editor->SetReadOnly(ReadOnly());
  Editor->OnChange = {this, &TqvInspectorRow::DoChange};
  Editor->OnValidate = {this, &TqvInspectorRow::DoValidate};
  auto* text = dynamic_cast<TqvInplaceTextEdit*>(Editor);
  if (!text) return;
  Settings().Init(*this, *text);
  text->SetMaxLength(MaxLength());
  // The undo history is cleared only once the editor window exists.
  if (text->HandleAllocated()) text->ClearUndoBuffer();
}

std::string TqvInspectorRow::EditText() {
  std::string text;
  GetEditText(text);
  return text;
}

void TqvInspectorRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  // Value answers the editor's own text after it took the row's text, not the row's raw text.
  Editor->AssignEditValue(TVariant(EditText()));
  Value = TVariant(Editor->GetValueText());
}

void TqvInspectorRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  // Only a text editor writes its text into the row. Value is then the row's text as SetEditText
  // left it.
  if (dynamic_cast<TqvInplaceTextEdit*>(Editor)) SetEditText(Editor->GetValueText());
  Value = TVariant(EditText());
}

bool TqvInspectorRow::IsValueUnchanged(const TVariant& Value) {
  // A row without an inspector never counts as unchanged.
  return FInspector && FInspector->IsRowValueUnchanged(Value, this);
}

// --- drawing -----------------------------------------------------------------------

void TqvInspectorRow::FireDrawEvent(const TqvInspectorRowDrawValue& Event, TCanvas* ACanvas, const TRect& R,
                                    std::string& Text, bool& Done) {
  if (!Event.Assigned()) return;
  TColor color = ACanvas->Brush()->Color();
  Event(this, ACanvas, R, Text, ACanvas->Font(), color, Done);
  // The colour, which the handler may change, is written back to the brush even when the handler
  // leaves Done false.
  ACanvas->Brush()->SetColor(color);
}

void TqvInspectorRow::DoDrawCaption(TCanvas* ACanvas, const TqvInspectorCellParts& Parts, std::string& Text,
                                    bool& Done) {
  FireDrawEvent(OnDrawCaption, ACanvas, Parts.Caption, Text, Done);
}

void TqvInspectorRow::DoDrawValue(TCanvas* ACanvas, const TRect& R, std::string& Text, bool& Done) {
  FireDrawEvent(OnDrawValue, ACanvas, R, Text, Done);
}

// Every field is set on each call because the same view data object serves both painting and
// measuring. MeasureValueText switches MeasureOnly on only after this call.
void TqvInspectorRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  const bool categorized = FInspector && FInspector->PaintStyle() == ipsCategorized;
  const bool flat = FInspector && FInspector->Flat();
  ViewData.IsEnabled = true;
  ViewData.IsFocused = false;
  ViewData.IsHot = Cell.IsHot;
  ViewData.BorderColor = clNone;
  // The flat border appears only in the categorized style, and only on a hot or focused line.
  ViewData.BorderStyle = categorized && (Cell.IsHot || (FNode && FNode->Focused())) ? xbsFlat : xbsNone;
  ViewData.ButtonStyle = categorized || flat ? btsFlat : bts3D;
  ViewData.ButtonsTransparent = false;
  ViewData.Edges = AllEdges;
  ViewData.Shadow = false;
  ViewData.IsTransparent = false;
  ViewData.TextOffsets = Rect(1, 0, 0, 0);
  ViewData.Bounds = Cell.Bounds;
  ViewData.LineMode = lmTop;
  ViewData.Font = Cell.Font;
  ViewData.Brush = Cell.Brush;
  ViewData.BkColor = ColorToRGB(Cell.BkColor);
  ViewData.TextColor = ColorToRGB(Cell.TextColor);
  ViewData.Alignment = Cell.Alignment;
  ViewData.Value = TVariant(Cell.Text);
  ViewData.ValueLength = Cell.TextLength;
  ViewData.MeasureOnly = false;
  if (auto* text = dynamic_cast<TqvTextEditViewData*>(&ViewData)) {
    text->CharCase = FCharCase;
    text->EndEllipsis = Cell.EndEllipsis;
    text->PasswordChar.clear();
    // The password character is stored as UTF-8 text; a zero character leaves it empty.
    if (FPasswordChar) Utf8Append(text->PasswordChar, FPasswordChar);
  }
}

bool TqvInspectorRow::NeedsHint(bool ForValue, const TRect& R, std::string& Text) {
  // Without a window handle no hint is offered.
  if (!FInspector || !FInspector->HandleAllocated()) return false;
  if (ForValue)
    GetEditText(Text);
  else
    Text = Caption();
  // A category row is measured in bold for both its caption and its value.
  return InspectorTextWidth(Text, FIsCategory) > R.Width();
}

int TqvInspectorRow::InspectorTextWidth(const std::string& Text, bool Bold) {
  // The text is measured on a screen canvas with the inspector's font, with bold added to the
  // font's current styles.
  TScreenCanvas screen;
  TCanvas* canvas = screen.Canvas();
  canvas->SetFont(FInspector->Font());
  if (Bold) canvas->Font()->SetStyle(canvas->Font()->Style() + fsBold);
  return canvas->TextWidth(Text);
}
