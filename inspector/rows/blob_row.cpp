// Unit qvInspRw.
#include "inspector/rows/blob_row.h"

#include "editors/framework/value_editor_resources.h"
#include "inspector/rows/graphic_row.h"
#include "inspector/core/row_update.h"
#include "platform/win/picture_clipboard.h"

// Names for the blob edit kinds and paint styles, in enum order, used when the settings below read
// and write these values by name.
const TEnumInfo BlobEditKindInfo{"bekMemo", "bekPict", "bekOle", "bekBlob"};
const TEnumInfo BlobPaintStyleInfo{"bpsDefault", "bpsIcon", "bpsText"};

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorBlobEdit, TqvInplaceBlobEdit)

namespace {

using CustomBlobRow = TqvInspectorCustomBlobRow;
using BlobEdit = TqvInplaceBlobEdit;
using TextRow = TqvInspectorTextBlobRow;

// The text twin publishes only BlobEditKind of the blob settings, plus its own Text.
void EnterTextBlobRowProperties(TMetaClass& cls) {
  CustomBlobRow::Settings().Publish(cls, {"BlobEditKind"});
  EnterTextTwinProperties<TextRow>(cls);
}

// The custom row publishes every setting and adds the picture and graphic-class events.
void EnterBlobRowProperties(TMetaClass& cls) {
  CustomBlobRow::Settings().Publish(cls);
  TPropertyBuilder<CustomBlobRow> p(cls);
  p.Event("OnAssignPicture", &CustomBlobRow::OnAssignPicture);
  p.Event("OnGetGraphicClass", &CustomBlobRow::OnGetGraphicClass);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorCustomBlobRow, TqvInspectorDropDownRow, &EnterBlobRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN_WITH(TqvInspectorTextBlobRow, TqvInspectorCustomBlobRow, &EnterTextBlobRowProperties);

// The blob kind, never published, keeps its own code; the editor takes the
// edit kind through GetBlobEditKind, which the data-bound row answers from
// its field. The picture filter is no default: RestoreDefaults keeps it.
const CustomBlobRow::TSettings& TqvInspectorCustomBlobRow::Settings() {
  // Built once on first call. Each entry names a setting, the member it lives in and its default,
  // and, where given, the row setter (Through) and the blob editor setter (To) it is tied to.
  static const auto settings = [] {
    CustomBlobRow::TSettings s;
    s.Bool("AlwaysSaveText", &CustomBlobRow::FAlwaysSaveText, false).To(&BlobEdit::SetAlwaysSaveText);
    s.Enum("BlobEditKind", &CustomBlobRow::FBlobEditKind, BlobEditKindInfo, bekMemo)
        .Through(&CustomBlobRow::SetBlobEditKind)
        .PublishedByName();
    s.Enum("BlobPaintStyle", &CustomBlobRow::FBlobPaintStyle, BlobPaintStyleInfo, bpsIcon)
        .Through(&CustomBlobRow::SetBlobPaintStyle)
        .To(&BlobEdit::SetBlobPaintStyle);
    // Publishing entries add the drop-down row's ImmediatePopup and popup placement to what this
    // row publishes.
    s.Publishing([](TMetaClass& cls) { TqvInspectorDropDownRow::Settings().Publish(cls, {"ImmediatePopup"}); });
    s.Integer("MaxDisplayLength", &CustomBlobRow::FMaxDisplayLength, 255);
    s.Enum("MemoCharCase", &CustomBlobRow::FMemoCharCase, EditCharCaseInfo, ecNormal);
    s.Bool("MemoHideScrollBars", &CustomBlobRow::FMemoHideScrollBars, true);
    s.Integer("MemoMaxLength", &CustomBlobRow::FMemoMaxLength, 0);
    s.Bool("MemoOEMConvert", &CustomBlobRow::FMemoOEMConvert, false);
    s.Enum("MemoScrollBars", &CustomBlobRow::FMemoScrollBars, ScrollStyleInfo, ssBoth);
    s.Bool("MemoSelectionBar", &CustomBlobRow::FMemoSelectionBar, false);
    s.Bool("MemoWantReturns", &CustomBlobRow::FMemoWantReturns, true);
    s.Bool("MemoWantTabs", &CustomBlobRow::FMemoWantTabs, true);
    s.Bool("MemoWordWrap", &CustomBlobRow::FMemoWordWrap, true);
    s.Bool("PictureAutoSize", &CustomBlobRow::FPictureAutoSize, true).To(&BlobEdit::SetPictureAutoSize);
    s.String("PictureFilter", &CustomBlobRow::FPictureFilter).KeptByRestore().To(&BlobEdit::SetPictureFilter);
    s.Enum("PictureTransparency", &CustomBlobRow::FPictureTransparency, GraphicEditTransparencyInfo, gtDefault)
        .To(&BlobEdit::SetPictureTransparency);
    s.Publishing(&TqvInspectorDropDownRow::PublishPopupPlacement);
    s.Integer("PopupHeight", &CustomBlobRow::FPopupHeight, 140).To(&BlobEdit::SetPopupHeight);
    s.Integer("PopupWidth", &CustomBlobRow::FPopupWidth, 200).To(&BlobEdit::SetPopupWidth);
    s.Bool("ShowExPopupItems", &CustomBlobRow::FShowExPopupItems, false).To(&BlobEdit::SetShowExPopupItems);
    s.Bool("ShowPicturePopup", &CustomBlobRow::FShowPicturePopup, false).To(&BlobEdit::SetShowPicturePopup);
    s.Bool("SizeablePopup", &CustomBlobRow::FSizeablePopup, true).To(&BlobEdit::SetSizeablePopup);
    return s;
  }();
  return settings;
}

// The clipboard format is fixed at construction from PictureClipboardFormat, and the settings then
// set their defaults in the body.
TqvInspectorCustomBlobRow::TqvInspectorCustomBlobRow(TComponent* AOwner)
    : TqvRowWithSettings(AOwner), FClipboardFormat(PictureClipboardFormat()) {
  Settings().Initialize(*this);
}

// Each of these setters returns early on an equal value, so Changed fires only on a real change.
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

// Forwards the editor's request to the row's handler, with the row as sender. With no handler,
// Picture is left as the editor passed it.
void TqvInspectorCustomBlobRow::DoAssignPicture(TObject* Sender, TPicture*& Picture) {
  if (OnAssignPicture.Assigned()) OnAssignPicture(this, Picture);
}

// Replaces the editor's proposed class only when the row yields a non-null class from its field or
// handler; otherwise the editor keeps its choice.
void TqvInspectorCustomBlobRow::DoGetGraphicClass(TObject* Sender, TGraphicClass& GraphicClass) {
  if (TGraphicClass own = GetGraphicClass()) GraphicClass = own;
}

// Keeps the size the user dragged the popup to, written straight into the settings without
// Changed. A Sender that is not the blob editor is ignored.
void TqvInspectorCustomBlobRow::SavePopupSize(TObject* Sender) {
  auto* editor = dynamic_cast<TqvInspectorBlobEdit*>(Sender);
  if (!editor) return;
  FPopupWidth = editor->PopupWidth();
  FPopupHeight = editor->PopupHeight();
}

// Starts from the row's stored class and lets OnGetGraphicClass replace it. The result can be null
// when neither gives a class.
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

// The blob kind is not among the settings, so it is reset to bkAuto separately.
void TqvInspectorCustomBlobRow::RestoreDefaults() {
  TqvRowWithSettings::RestoreDefaults();
  FBlobKind = bkAuto;
}

// Gathers the memo settings into the single struct the editor takes.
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
  // The base setup runs first, and the blob-specific values below are applied after it.
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Editor);
  if (!editor) return;
  editor->SetBlobEditKind(GetBlobEditKind());
  TVariant value;
  GetBlobValue(value);
  // The editor's display text follows the paint style through CellText, as the painted cell does.
  editor->SetDisplayText(CellText(value));
  editor->Memo() = MemoOptions();
  editor->SetClipboardFormat(FClipboardFormat);
  editor->SetGraphicClass(FGraphicClass);
  // Points the editor's events back at this row each time the editor is set up for it.
  editor->OnAssignPicture = {this, &TqvInspectorCustomBlobRow::DoAssignPicture};
  editor->OnGetGraphicClass = {this, &TqvInspectorCustomBlobRow::DoGetGraphicClass};
  editor->OnPopupResized = {this, &TqvInspectorCustomBlobRow::SavePopupSize};
}

// Value becomes the row's edit text, replacing whatever the base loaded, and the blob editor gets
// the same text.
void TqvInspectorCustomBlobRow::LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  TqvInspectorDropDownRow::LoadEditorValue(Editor, Value);
  const std::string text = EditText();
  Value = TVariant(text);
  if (auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Editor)) editor->SetBlobText(text);
}

// A non-blob editor writes nothing, yet Value still reports the row's current edit text.
void TqvInspectorCustomBlobRow::ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) {
  if (auto* editor = dynamic_cast<TqvInplaceBlobEdit*>(Editor)) SetEditText(editor->BlobText());
  Value = TVariant(EditText());
}

// The null state comes from the raw blob value, while the drawn text goes through CellText, so
// both agree with the editor's display.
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

// With bpsText the blob value itself is shown as a string. With bpsIcon or bpsDefault the text
// comes from GetBlobDisplayText, whatever the value holds.
std::string TqvInspectorCustomBlobRow::CellText(const TVariant& Value) {
  if (FBlobPaintStyle == bpsText) return VarToStr(Value);
  std::string text;
  GetBlobDisplayText(text);
  return text;
}
