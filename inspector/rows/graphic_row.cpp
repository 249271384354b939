// Unit qvInspRw.
#include "inspector/rows/graphic_row.h"

#include "editors/pictures/picture_text.h"
#include "inspector/core/row_update.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/picture.h"
#include "platform/win/picture_clipboard.h"

const TEnumInfo GraphicEditTransparencyInfo{"gtDefault", "gtOpaque", "gtTransparent"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorGraphicEdit, TqvInplaceGraphicEdit)

namespace {

using R = TqvInspectorGraphicRow;
using E = TqvInplaceGraphicEdit;

void EnterGraphicRowProperties(TMetaClass& cls) {
  R::Settings().Publish(cls);
  TPropertyBuilder<R> p(cls);
  p.Event("OnAssignPicture", &R::OnAssignPicture);
  p.Event("OnCustomClick", &R::OnCustomClick);
  p.Event("OnGetGraphicClass", &R::OnGetGraphicClass);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorGraphicRow, TqvInspectorRow, &EnterGraphicRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextGraphicRow, TqvInspectorGraphicRow);

// The filter is no default: RestoreDefaults keeps it.
const R::TSettings& TqvInspectorGraphicRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Bool("Center", &R::FCenter, true).Through(&R::SetCenter).To(&E::SetCenter);
    s.String("CustomFilter", &R::FCustomFilter).KeptByRestore().To(&E::SetCustomFilter);
    s.Bool("CustomGraphic", &R::FCustomGraphic, false).Through(&R::SetCustomGraphic);
    s.Bool("DblClickActivate", &R::FDblClickActivate, true).To(&E::SetDblClickActivate);
    s.Enum("GraphicTransparency", &R::FGraphicTransparency, GraphicEditTransparencyInfo, gtDefault)
        .Through(&R::SetGraphicTransparency)
        .To(&E::SetGraphicTransparency);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<R>(cls).Object<TqvPopupToolBarWindow>("PopupToolBar", &R::PopupToolBar);
    });
    s.Bool("PopupToolbarPosStored", &R::FPopupToolbarPosStored, true).To(&E::SetPopupToolbarPosStored);
    s.Bool("QuickDraw", &R::FQuickDraw, false).Through(&R::SetQuickDraw).To(&E::SetQuickDraw);
    s.Bool("Stretch", &R::FStretch, true).Through(&R::SetStretch).To(&E::SetStretch);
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
  if (TGraphicClass own = GetGraphicClass()) GraphicClass = own;
}

TGraphicClass TqvInspectorGraphicRow::GetGraphicClass() {
  TGraphicClass graphicClass = nullptr;
  if (OnGetGraphicClass.Assigned()) OnGetGraphicClass(this, graphicClass);
  return graphicClass;
}

void TqvInspectorGraphicRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  if (auto* source = dynamic_cast<TqvInspectorGraphicRow*>(Source)) SetPopupToolBar(source->PopupToolBar());
}

void TqvInspectorGraphicRow::RestoreDefaults() {
  TqvRowWithSettings::RestoreDefaults();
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
  data->Value = TVariant(std::string());
  data->Center = FCenter;
  data->QuickDraw = FQuickDraw;
  data->Stretch = FStretch;
  data->BufferBitmap = nullptr;
  data->TextOffsets = TRect();
}

void TqvInspectorGraphicRow::RefreshCellPicture() {
  if (FCustomGraphic && ComponentState().Contains(csDesigning)) {
    FCellPicture->SetGraphic(nullptr);
    FCellSource = {};
    return;
  }
  TVariant value;
  GetGraphicValue(value);
  TGraphicClass graphicClass = GetGraphicClass();
  const bool isText = value.VarType() == varString;
  if (FCellSource.Decoded && FCellSource.IsText == isText && FCellSource.GraphicClass == graphicClass &&
      (!isText || FCellSource.Text == value.AsString()))
    return;
  DecodeCellPicture(value, graphicClass);
  FCellSource = {true, isText, isText ? value.AsString() : std::string(), graphicClass};
}

void TqvInspectorGraphicRow::DecodeCellPicture(const TVariant& Value, TGraphicClass GraphicClass) {
  try {
    LoadPictureFromValue(FCellPicture.get(), GraphicClass, Value);
  } catch (const EInvalidGraphic&) {
    FCellPicture->SetGraphic(nullptr);
  }
  if (FGraphicTransparency != gtDefault && !IsPictureEmpty(FCellPicture.get()))
    FCellPicture->Graphic()->SetTransparent(FGraphicTransparency == gtTransparent);
}
