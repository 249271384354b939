// Unit qvInspRw.
#include "inspector/rows/blob_row.h"

#include "editors/framework/value_editor_resources.h"
#include "inspector/rows/graphic_row.h"
#include "inspector/core/row_update.h"
#include "platform/win/picture_clipboard.h"

const TEnumInfo BlobEditKindInfo{"bekMemo", "bekPict", "bekOle", "bekBlob"};
const TEnumInfo BlobPaintStyleInfo{"bpsDefault", "bpsIcon", "bpsText"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorBlobEdit, TqvInplaceBlobEdit)

namespace {

using R = TqvInspectorCustomBlobRow;
using TextRow = TqvInspectorTextBlobRow;

void EnterTextBlobRowProperties(TMetaClass& cls) {
  TPropertyBuilder<TextRow> p(cls);
  p.Enum("BlobEditKind", &TextRow::BlobEditKind, &TextRow::SetBlobEditKind, BlobEditKindInfo, bekMemo);
  EnterTextTwinProperties<TextRow>(cls);
}

void EnterBlobRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Bool("AlwaysSaveText", &R::AlwaysSaveText, &R::SetAlwaysSaveText, false);
  p.Enum("BlobPaintStyle", &R::BlobPaintStyle, &R::SetBlobPaintStyle, BlobPaintStyleInfo, bpsIcon);
  p.Bool("ImmediatePopup", &R::ImmediatePopup, &R::SetImmediatePopup, false);
  p.Integer("MaxDisplayLength", &R::MaxDisplayLength, &R::SetMaxDisplayLength, 255);
  p.Enum("MemoCharCase", &R::MemoCharCase, &R::SetMemoCharCase, EditCharCaseInfo, ecNormal);
  p.Bool("MemoHideScrollBars", &R::MemoHideScrollBars, &R::SetMemoHideScrollBars, true);
  p.Integer("MemoMaxLength", &R::MemoMaxLength, &R::SetMemoMaxLength, 0);
  p.Bool("MemoOEMConvert", &R::MemoOEMConvert, &R::SetMemoOEMConvert, false);
  p.Enum("MemoScrollBars", &R::MemoScrollBars, &R::SetMemoScrollBars, ScrollStyleInfo, ssBoth);
  p.Bool("MemoSelectionBar", &R::MemoSelectionBar, &R::SetMemoSelectionBar, false);
  p.Bool("MemoWantReturns", &R::MemoWantReturns, &R::SetMemoWantReturns, true);
  p.Bool("MemoWantTabs", &R::MemoWantTabs, &R::SetMemoWantTabs, true);
  p.Bool("MemoWordWrap", &R::MemoWordWrap, &R::SetMemoWordWrap, true);
  p.Bool("PictureAutoSize", &R::PictureAutoSize, &R::SetPictureAutoSize, true);
  p.String("PictureFilter", &R::PictureFilter, &R::SetPictureFilter);
  p.Enum("PictureTransparency", &R::PictureTransparency, &R::SetPictureTransparency, GraphicEditTransparencyInfo,
         gtDefault);
  TqvInspectorDropDownRow::PublishPopupPlacement(cls);
  p.Integer("PopupHeight", &R::PopupHeight, &R::SetPopupHeight, 140);
  p.Integer("PopupWidth", &R::PopupWidth, &R::SetPopupWidth, 200);
  p.Bool("ShowExPopupItems", &R::ShowExPopupItems, &R::SetShowExPopupItems, false);
  p.Bool("ShowPicturePopup", &R::ShowPicturePopup, &R::SetShowPicturePopup, false);
  p.Bool("SizeablePopup", &R::SizeablePopup, &R::SetSizeablePopup, true);
  p.Event("OnAssignPicture", &R::OnAssignPicture);
  p.Event("OnGetGraphicClass", &R::OnGetGraphicClass);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorCustomBlobRow, TqvInspectorDropDownRow, &EnterBlobRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN_WITH(TqvInspectorTextBlobRow, TqvInspectorCustomBlobRow, &EnterTextBlobRowProperties);

TqvInspectorCustomBlobRow::TqvInspectorCustomBlobRow(TComponent* AOwner)
    : TqvInspectorDropDownRow(AOwner), FClipboardFormat(PictureClipboardFormat()) {
  RestoreOwnDefaults();
}

void TqvInspectorCustomBlobRow::SetBlobEditKind(TqvBlobEditKind Value) {
  if (FBlobEditKind == Value) return;
  FBlobEditKind = Value;
  Changed();
}

void TqvInspectorCustomBlobRow::SetBlobKind(TqvBlobKind Value) {
  if (FBlobKind == Value) return;
  FBlobKind = Value;
  Changed();
}

void TqvInspectorCustomBlobRow::SetBlobPaintStyle(TqvBlobPaintStyle Value) {
  if (FBlobPaintStyle == Value) return;
  FBlobPaintStyle = Value;
  Changed();
}

void TqvInspectorCustomBlobRow::DoAssignPicture(TObject* Sender, TPicture*& Picture) {
  if (OnAssignPicture.Assigned()) OnAssignPicture(this, Picture);
}

void TqvInspectorCustomBlobRow::DoGetGraphicClass(TObject* Sender, TGraphicClass& GraphicClass) {
  if (TGraphicClass own = GetGraphicClass()) GraphicClass = own;
}

void TqvInspectorCustomBlobRow::SavePopupSize(TObject* Sender) {
  auto* editor = dynamic_cast<TqvInspectorBlobEdit*>(Sender);
  if (!editor) return;
  FPopupWidth = editor->PopupWidth();
  FPopupHeight = editor->PopupHeight();
}

TGraphicClass TqvInspectorCustomBlobRow::GetGraphicClass() {
  TGraphicClass graphicClass = FGraphicClass;
  if (OnGetGraphicClass.Assigned()) OnGetGraphicClass(this, graphicClass);
  return graphicClass;
}

// The clipboard format, the graphic class and the events are the row's own.
void TqvInspectorCustomBlobRow::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvInspectorCustomBlobRow*>(Source);
  if (!source) return TqvInspectorDropDownRow::Assign(Source);
  WithinRowUpdate(*this, [&] {
    TqvInspectorDropDownRow::Assign(Source);
    SetAlwaysSaveText(source->FAlwaysSaveText);
    SetBlobEditKind(source->FBlobEditKind);
    SetBlobKind(source->FBlobKind);
    SetBlobPaintStyle(source->FBlobPaintStyle);
    FMaxDisplayLength = source->FMaxDisplayLength;
    FMemo = source->FMemo;
    FMemoOEMConvert = source->FMemoOEMConvert;
    FPictureAutoSize = source->FPictureAutoSize;
    FPictureFilter = source->FPictureFilter;
    FPictureTransparency = source->FPictureTransparency;
    FPopupHeight = source->FPopupHeight;
    FPopupWidth = source->FPopupWidth;
    FShowExPopupItems = source->FShowExPopupItems;
    FShowPicturePopup = source->FShowPicturePopup;
    FSizeablePopup = source->FSizeablePopup;
  });
}

void TqvInspectorCustomBlobRow::RestoreDefaults() {
  TqvInspectorDropDownRow::RestoreDefaults();
  RestoreOwnDefaults();
}

// PictureFilter has no default to go back to.
void TqvInspectorCustomBlobRow::RestoreOwnDefaults() {
  FAlwaysSaveText = false;
  FBlobEditKind = bekMemo;
  FBlobKind = bkAuto;
  FBlobPaintStyle = bpsIcon;
  FMaxDisplayLength = 255;
  FMemo = TqvBlobMemoOptions{};
  FMemo.ScrollBars = ssBoth;
  FMemo.SelectionBar = false;
  FMemoOEMConvert = false;
  FPictureAutoSize = true;
  FPictureTransparency = gtDefault;
  FPopupHeight = 140;
  FPopupWidth = 200;
  FShowExPopupItems = false;
  FShowPicturePopup = false;
  FSizeablePopup = true;
}

const TqvInplaceEditClass& TqvInspectorCustomBlobRow::GetEditorClass() {
  return TqvInspectorBlobEdit::StaticEditorClass();
}

// The row's graphic class replaces the one the editor kept for the row
// before, which may have held another kind of picture.
void TqvInspectorCustomBlobRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorDropDownRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Editor);
  if (!editor) return;
  editor->SetAlwaysSaveText(FAlwaysSaveText);
  editor->SetBlobEditKind(GetBlobEditKind());
  editor->SetBlobPaintStyle(FBlobPaintStyle);
  TVariant value;
  GetBlobValue(value);
  editor->SetDisplayText(CellText(value));
  editor->Memo() = FMemo;
  editor->SetPictureAutoSize(FPictureAutoSize);
  editor->SetClipboardFormat(FClipboardFormat);
  editor->SetPictureFilter(FPictureFilter);
  editor->SetGraphicClass(FGraphicClass);
  editor->SetPictureTransparency(FPictureTransparency);
  editor->SetPopupHeight(FPopupHeight);
  editor->SetPopupWidth(FPopupWidth);
  editor->SetShowExPopupItems(FShowExPopupItems);
  editor->SetShowPicturePopup(FShowPicturePopup);
  editor->SetSizeablePopup(FSizeablePopup);
  editor->OnAssignPicture = {this, &TqvInspectorCustomBlobRow::DoAssignPicture};
  editor->OnGetGraphicClass = {this, &TqvInspectorCustomBlobRow::DoGetGraphicClass};
  editor->OnPopupResized = {this, &TqvInspectorCustomBlobRow::SavePopupSize};
}

void TqvInspectorCustomBlobRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TqvInspectorDropDownRow::LoadEditorValue(Editor, Value);
  const std::string text = EditText();
  Value = TVariant(text);
  if (auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Editor)) editor->SetBlobText(text);
}

void TqvInspectorCustomBlobRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  if (auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Editor)) SetEditText(editor->BlobText());
  Value = TVariant(EditText());
}

void TqvInspectorCustomBlobRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorDropDownRow::PrepareViewData(ViewData, Cell);
  auto* data = dynamic_cast<TqvBlobEditViewData*>(&ViewData);
  if (!data) return;
  data->BlobEditKind = GetBlobEditKind();
  data->BlobPaintStyle = FBlobPaintStyle;
  data->Images = BlobImages();
  TVariant value;
  GetBlobValue(value);
  data->IsNull = TqvInplaceBlobEdit::IsBlobNull(value);
  data->Value = TVariant(CellText(value));
}

std::string TqvInspectorCustomBlobRow::CellText(const TVariant& Value) {
  if (FBlobPaintStyle == bpsText) return VarToStr(Value);
  std::string text;
  GetBlobDisplayText(text);
  return text;
}
