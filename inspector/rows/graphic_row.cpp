// Unit qvInspRw.
#include "inspector/rows/graphic_row.h"

#include "editors/pictures/picture_text.h"
#include "inspector/core/row_update.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/picture.h"
#include "platform/win/picture_clipboard.h"

// Value names for publishing GraphicTransparency.
const TEnumInfo GraphicEditTransparencyInfo{"gtDefault", "gtOpaque", "gtTransparent"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorGraphicEdit, TqvInplaceGraphicEdit)

namespace {

using GraphicRow = TqvInspectorGraphicRow;
using GraphicEdit = TqvInplaceGraphicEdit;

void EnterGraphicRowProperties(TMetaClass& cls) {
  GraphicRow::Settings().Publish(cls);
  TPropertyBuilder<GraphicRow> p(cls);
  // The three events are published beside the table's settings.
  p.Event("OnAssignPicture", &GraphicRow::OnAssignPicture);
  p.Event("OnCustomClick", &GraphicRow::OnCustomClick);
  p.Event("OnGetGraphicClass", &GraphicRow::OnGetGraphicClass);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorGraphicRow, TqvInspectorRow, &EnterGraphicRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextGraphicRow, TqvInspectorGraphicRow);

// The filter is no default: RestoreDefaults keeps it.
const GraphicRow::TSettings& TqvInspectorGraphicRow::Settings() {
  static const auto settings = [] {
    GraphicRow::TSettings s;
    s.Bool("Center", &GraphicRow::FCenter, true).Through(&GraphicRow::SetCenter).To(&GraphicEdit::SetCenter);
    s.String("CustomFilter", &GraphicRow::FCustomFilter).KeptByRestore().To(&GraphicEdit::SetCustomFilter);
    // CustomGraphic has no To relay: it affects only the idle cell, through RefreshCellPicture.
    s.Bool("CustomGraphic", &GraphicRow::FCustomGraphic, false).Through(&GraphicRow::SetCustomGraphic);
    s.Bool("DblClickActivate", &GraphicRow::FDblClickActivate, true).To(&GraphicEdit::SetDblClickActivate);
    s.Enum("GraphicTransparency", &GraphicRow::FGraphicTransparency, GraphicEditTransparencyInfo, gtDefault)
        .Through(&GraphicRow::SetGraphicTransparency)
        .To(&GraphicEdit::SetGraphicTransparency);
    // PopupToolBar is published as an object property. Assign copies it separately from the table.
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<GraphicRow>(cls).Object<TqvPopupToolBarWindow>("PopupToolBar", &GraphicRow::PopupToolBar);
    });
    s.Bool("PopupToolbarPosStored", &GraphicRow::FPopupToolbarPosStored, true)
        .To(&GraphicEdit::SetPopupToolbarPosStored);
    s.Bool("QuickDraw", &GraphicRow::FQuickDraw, false)
        .Through(&GraphicRow::SetQuickDraw)
        .To(&GraphicEdit::SetQuickDraw);
    s.Bool("Stretch", &GraphicRow::FStretch, true).Through(&GraphicRow::SetStretch).To(&GraphicEdit::SetStretch);
    return s;
  }();
  return settings;
}

TqvInspectorGraphicRow::TqvInspectorGraphicRow(TComponent* AOwner)
    : TqvRowWithSettings(AOwner),
      FClipboardFormat(PictureClipboardFormat()),
      FCellPicture(new TPicture),
      FPopupToolBar(new TqvPopupToolBarWindow) {
  Settings().Initialize(*this);
}

TqvInspectorGraphicRow::~TqvInspectorGraphicRow() = default;

void TqvInspectorGraphicRow::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  Changed();
}

void TqvInspectorGraphicRow::SetCustomGraphic(bool Value) {
  if (FCustomGraphic == Value) return;
  FCustomGraphic = Value;
  // Resetting FCellSource clears Decoded, so the next PrepareViewData decodes again even for an
  // unchanged value.
  FCellSource = {};
  Changed();
}

// The forced transparency is the decoded graphic's, so it decodes afresh.
void TqvInspectorGraphicRow::SetGraphicTransparency(TqvGraphicEditTransparency Value) {
  if (FGraphicTransparency == Value) return;
  FGraphicTransparency = Value;
  FCellSource = {};
  Changed();
}

void TqvInspectorGraphicRow::SetQuickDraw(bool Value) {
  if (FQuickDraw == Value) return;
  FQuickDraw = Value;
  Changed();
}

void TqvInspectorGraphicRow::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  Changed();
}

void TqvInspectorGraphicRow::DoAssignPicture(TObject* Sender, TPicture*& Picture) {
  if (OnAssignPicture.Assigned()) OnAssignPicture(this, Picture);
}

void TqvInspectorGraphicRow::DoCustomClick(TObject* Sender) {
  if (OnCustomClick.Assigned()) OnCustomClick(this);
}

void TqvInspectorGraphicRow::DoGetGraphicClass(TObject* Sender, TGraphicClass& GraphicClass) {
  // When GetGraphicClass returns null, the editor's GraphicClass stays as it was.
  if (TGraphicClass own = GetGraphicClass()) GraphicClass = own;
}

TGraphicClass TqvInspectorGraphicRow::GetGraphicClass() {
  TGraphicClass graphicClass = nullptr;
  // With no handler, the class stays nullptr.
  if (OnGetGraphicClass.Assigned()) OnGetGraphicClass(this, graphicClass);
  return graphicClass;
}

void TqvInspectorGraphicRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  // SetPopupToolBar copies the source toolbar into this row's own window through Assign, so the
  // rows share no window.
  if (auto* source = dynamic_cast<TqvInspectorGraphicRow*>(Source)) SetPopupToolBar(source->PopupToolBar());
}

void TqvInspectorGraphicRow::RestoreDefaults() {
  TqvRowWithSettings::RestoreDefaults();
  // The base may reset CustomGraphic or GraphicTransparency, on which the decoded picture depends,
  // so the cache is dropped.
  FCellSource = {};
}

const TqvInplaceEditClass& TqvInspectorGraphicRow::GetEditorClass() {
  return TqvInspectorGraphicEdit::StaticEditorClass();
}

void TqvInspectorGraphicRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceGraphicEdit*>(Editor);
  if (!editor) return;
  editor->SetClipboardFormat(FClipboardFormat);
  editor->SetPopupToolBar(FPopupToolBar.get());
  editor->OnAssignPicture = {this, &TqvInspectorGraphicRow::DoAssignPicture};
  editor->OnCustomClick = {this, &TqvInspectorGraphicRow::DoCustomClick};
  editor->OnGetGraphicClass = {this, &TqvInspectorGraphicRow::DoGetGraphicClass};
}

// One editor serves every picture row, so a value that cannot be read
// empties it rather than leave another row's picture there to be written
// back; the value itself stays until the user changes the picture.
void TqvInspectorGraphicRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  auto* editor = dynamic_cast<TqvInplaceGraphicEdit*>(Editor);
  if (!editor) return TqvInspectorRow::LoadEditorValue(Editor, Value);
  GetGraphicValue(Value);
  // The text offsets are reset to an empty rect before the value is loaded.
  editor->SetTextOffsets(TRect());
  try {
    editor->AssignEditValue(Value);
  } catch (const EInvalidGraphic&) {
    editor->AssignEditValue(TVariant(std::string()));
  }
}

void TqvInspectorGraphicRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  if (auto* editor = dynamic_cast<TqvInplaceGraphicEdit*>(Editor)) {
    TPicture* picture = editor->Picture();
    // The handler may replace the picture pointer. The picture left in it is the one saved as the
    // row's text.
    DoAssignPicture(Editor, picture);
    SetEditText(SavePictureToText(picture));
  }
  Value = TVariant(EditText());
}

void TqvInspectorGraphicRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorRow::PrepareViewData(ViewData, Cell);
  auto* data = dynamic_cast<TqvGraphicEditViewData*>(&ViewData);
  if (!data) return;
  RefreshCellPicture();
  data->Picture = FCellPicture.get();
  // The cell draws the picture, so its text value is blanked and no buffer bitmap or text offsets
  // are used.
  data->Value = TVariant(std::string());
  data->Center = FCenter;
  data->QuickDraw = FQuickDraw;
  data->Stretch = FStretch;
  data->BufferBitmap = nullptr;
  data->TextOffsets = TRect();
}

void TqvInspectorGraphicRow::RefreshCellPicture() {
  // At design time a custom graphic empties the picture and the cache, so the first paint outside
  // this case decodes afresh.
  if (FCustomGraphic && ComponentState().Contains(csDesigning)) {
    FCellPicture->SetGraphic(nullptr);
    FCellSource = {};
    return;
  }
  TVariant value;
  GetGraphicValue(value);
  TGraphicClass graphicClass = GetGraphicClass();
  const bool isText = value.VarType() == varString;
  // For a text value, the cached picture is reused only when both the text and the graphic class
  // match. Example: the same text with OnGetGraphicClass now naming a class decodes again.
  if (FCellSource.Decoded && FCellSource.IsText == isText && FCellSource.GraphicClass == graphicClass &&
      (!isText || FCellSource.Text == value.AsString()))
    return;
  DecodeCellPicture(value, graphicClass);
  // The source is recorded even when decoding failed, so an unreadable value is not decoded again
  // on every paint.
  FCellSource = {true, isText, isText ? value.AsString() : std::string(), graphicClass};
}

void TqvInspectorGraphicRow::DecodeCellPicture(const TVariant& Value, TGraphicClass GraphicClass) {
  try {
    LoadPictureFromValue(FCellPicture.get(), GraphicClass, Value);
  } catch (const EInvalidGraphic&) {
    // An unreadable value leaves an empty picture, and no exception leaves the method.
    FCellPicture->SetGraphic(nullptr);
  }
  // Forced only for a non-empty picture: gtTransparent sets transparency true, gtOpaque sets it
  // false, and gtDefault keeps the graphic's own setting.
  if (FGraphicTransparency != gtDefault && !IsPictureEmpty(FCellPicture.get()))
    FCellPicture->Graphic()->SetTransparent(FGraphicTransparency == gtTransparent);
}
