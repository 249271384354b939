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
using E = TqvInplaceBlobEdit;
using TextRow = TqvInspectorTextBlobRow;

void EnterTextBlobRowProperties(TMetaClass& cls) {
  R::Settings().Publish(cls, {"BlobEditKind"});
  EnterTextTwinProperties<TextRow>(cls);
}

void EnterBlobRowProperties(TMetaClass& cls) {
  R::Settings().Publish(cls);
  TPropertyBuilder<R> p(cls);
  p.Event("OnAssignPicture", &R::OnAssignPicture);
  p.Event("OnGetGraphicClass", &R::OnGetGraphicClass);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorCustomBlobRow, TqvInspectorDropDownRow, &EnterBlobRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN_WITH(TqvInspectorTextBlobRow, TqvInspectorCustomBlobRow, &EnterTextBlobRowProperties);

// The blob kind, never published, keeps its own code; the editor takes the
// edit kind through GetBlobEditKind, which the data-bound row answers from
// its field. The picture filter is no default: RestoreDefaults keeps it.
const R::TSettings& TqvInspectorCustomBlobRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Bool("AlwaysSaveText", &R::FAlwaysSaveText, false).To(&E::SetAlwaysSaveText);
    s.Enum("BlobEditKind", &R::FBlobEditKind, BlobEditKindInfo, bekMemo)
        .Through(&R::SetBlobEditKind)
        .PublishedByName();
    s.Enum("BlobPaintStyle", &R::FBlobPaintStyle, BlobPaintStyleInfo, bpsIcon)
        .Through(&R::SetBlobPaintStyle)
        .To(&E::SetBlobPaintStyle);
    s.Publishing([](TMetaClass& cls) { TqvInspectorDropDownRow::Settings().Publish(cls, {"ImmediatePopup"}); });
    s.Integer("MaxDisplayLength", &R::FMaxDisplayLength, 255);
    s.Enum("MemoCharCase", &R::FMemoCharCase, EditCharCaseInfo, ecNormal);
    s.Bool("MemoHideScrollBars", &R::FMemoHideScrollBars, true);
    s.Integer("MemoMaxLength", &R::FMemoMaxLength, 0);
    s.Bool("MemoOEMConvert", &R::FMemoOEMConvert, false);
    s.Enum("MemoScrollBars", &R::FMemoScrollBars, ScrollStyleInfo, ssBoth);
    s.Bool("MemoSelectionBar", &R::FMemoSelectionBar, false);
    s.Bool("MemoWantReturns", &R::FMemoWantReturns, true);
    s.Bool("MemoWantTabs", &R::FMemoWantTabs, true);
    s.Bool("MemoWordWrap", &R::FMemoWordWrap, true);
    s.Bool("PictureAutoSize", &R::FPictureAutoSize, true).To(&E::SetPictureAutoSize);
    s.String("PictureFilter", &R::FPictureFilter).KeptByRestore().To(&E::SetPictureFilter);
    s.Enum("PictureTransparency", &R::FPictureTransparency, GraphicEditTransparencyInfo, gtDefault)
        .To(&E::SetPictureTransparency);
    s.Publishing(&TqvInspectorDropDownRow::PublishPopupPlacement);
    s.Integer("PopupHeight", &R::FPopupHeight, 140).To(&E::SetPopupHeight);
    s.Integer("PopupWidth", &R::FPopupWidth, 200).To(&E::SetPopupWidth);
    s.Bool("ShowExPopupItems", &R::FShowExPopupItems, false).To(&E::SetShowExPopupItems);
    s.Bool("ShowPicturePopup", &R::FShowPicturePopup, false).To(&E::SetShowPicturePopup);
    s.Bool("SizeablePopup", &R::FSizeablePopup, true).To(&E::SetSizeablePopup);
    return s;
  }();
  return settings;
}

TqvInspectorCustomBlobRow::TqvInspectorCustomBlobRow(TComponent* AOwner)
    : TqvRowWithSettings(AOwner), FClipboardFormat(PictureClipboardFormat()) {
  Settings().Initialize(*this);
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
  if (!source) return TqvRowWithSettings::Assign(Source);
  WithinRowUpdate(*this, [&] {
    TqvRowWithSettings::Assign(Source);
    SetBlobKind(source->FBlobKind);
  });
}

void TqvInspectorCustomBlobRow::RestoreDefaults() {
  TqvRowWithSettings::RestoreDefaults();
  FBlobKind = bkAuto;
}

TqvBlobMemoOptions TqvInspectorCustomBlobRow::MemoOptions() const {
  TqvBlobMemoOptions memo;
  memo.CharCase = FMemoCharCase;
  memo.HideScrollBars = FMemoHideScrollBars;
  memo.MaxLength = FMemoMaxLength;
  memo.ScrollBars = FMemoScrollBars;
  memo.SelectionBar = FMemoSelectionBar;
  memo.WantReturns = FMemoWantReturns;
  memo.WantTabs = FMemoWantTabs;
  memo.WordWrap = FMemoWordWrap;
  return memo;
}

const TqvInplaceEditClass& TqvInspectorCustomBlobRow::GetEditorClass() {
  return TqvInspectorBlobEdit::StaticEditorClass();
}

// The row's graphic class replaces the one the editor kept for the row
// before, which may have held another kind of picture.
void TqvInspectorCustomBlobRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Editor);
  if (!editor) return;
  editor->SetBlobEditKind(GetBlobEditKind());
  TVariant value;
  GetBlobValue(value);
  editor->SetDisplayText(CellText(value));
  editor->Memo() = MemoOptions();
  editor->SetClipboardFormat(FClipboardFormat);
  editor->SetGraphicClass(FGraphicClass);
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
