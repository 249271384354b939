// Unit qvInspRw.
#include "inspector/rows/image_row.h"

#include <algorithm>

#include "inspector/core/row_inspector.h"
#include "inspector/core/row_update.h"
#include "platform/gfx/image_list.h"

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorImageEdit, TqvInplaceImageEdit)

namespace {

using ImageRow = TqvInspectorImageRow;
using ImageEdit = TqvInplaceImageEdit;

void EnterImageRowProperties(TMetaClass& cls) {
  ImageRow::Settings().Publish(cls);
  // OnCloseUp is a plain event field outside the settings table, so it is published after the
  // table.
  TPropertyBuilder<ImageRow>(cls).Event("OnCloseUp", &ImageRow::OnCloseUp);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorImageRow, TqvInspectorDropDownRow, &EnterImageRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextImageRow, TqvInspectorImageRow);

// The lists and image lists are the row's content: they keep their own code,
// and RestoreDefaults keeps them.
const ImageRow::TSettings& TqvInspectorImageRow::Settings() {
  // Built once on the first call and shared by every image row; the Publishing entries publish
  // properties that keep their own accessors instead of a table field.
  static const auto settings = [] {
    ImageRow::TSettings s;
    s.Publishing(&ImageRow::PublishButtonGlyph);
    s.Bool("DefaultImages", &ImageRow::FDefaultImages, true)
        .Through(&ImageRow::SetDefaultImages)
        .To(&ImageEdit::SetDefaultImages);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<ImageRow>(cls).Object<TStrings>("Descriptions", &ImageRow::Descriptions);
    });
    s.Publishing(&ImageRow::PublishDropDownSize);
    s.Publishing([](TMetaClass& cls) {
      TPropertyBuilder<ImageRow> p(cls);
      // Images and LargeImages are references whose setters go through ReplaceImageList, which
      // hooks the change link and the free notification.
      p.Reference<TCustomImageList>("Images", &ImageRow::Images, &ImageRow::SetImages);
      p.Object<TStrings>("ImageIndexes", &ImageRow::ImageIndexes);
      p.Reference<TCustomImageList>("LargeImages", &ImageRow::LargeImages, &ImageRow::SetLargeImages);
      ImageRow::PublishListWidth(cls);
    });
    s.Bool("MultiLineText", &ImageRow::FMultiLineText, false)
        .Through(&ImageRow::SetMultiLineText)
        .To(&ImageEdit::SetMultiLineText);
    s.Publishing(&ImageRow::PublishPopupPlacement);
    s.Bool("ShowDescription", &ImageRow::FShowDescription, false)
        .Through(&ImageRow::SetShowDescription)
        .To(&ImageEdit::SetShowDescription);
    s.Publishing(
        [](TMetaClass& cls) { TPropertyBuilder<ImageRow>(cls).Object<TStrings>("Values", &ImageRow::Values); });
    return s;
  }();
  return settings;
}

TqvInspectorImageRow::TqvInspectorImageRow(TComponent* AOwner)
    : TqvRowWithSettings(AOwner),
      FDescriptions(new TStringList()),
      FImagesLink(new TChangeLink()),
      FImageIndexes(new TStringList()),
      FLargeImagesLink(new TChangeLink()),
      FValues(new TStringList()) {
  // Both links report to the same handler; ImagesChanged tells them apart by Sender.
  FImagesLink->OnChange = {this, &TqvInspectorImageRow::ImagesChanged};
  FLargeImagesLink->OnChange = {this, &TqvInspectorImageRow::ImagesChanged};
  Settings().Initialize(*this);
}

// The links leave their lists before they go.
TqvInspectorImageRow::~TqvInspectorImageRow() {
  if (FImages) FImages->UnRegisterChanges(FImagesLink.get());
  if (FLargeImages) FLargeImages->UnRegisterChanges(FLargeImagesLink.get());
}

void TqvInspectorImageRow::SetDefaultImages(bool Value) {
  if (FDefaultImages == Value) return;
  FDefaultImages = Value;
  Changed();
}

void TqvInspectorImageRow::ListChanged(TStringList* List, TStrings* Value) {
  List->Assign(Value);
  Changed();
}

void TqvInspectorImageRow::SetDescriptions(TStrings* Value) { ListChanged(FDescriptions.get(), Value); }
void TqvInspectorImageRow::SetImageIndexes(TStrings* Value) { ListChanged(FImageIndexes.get(), Value); }
void TqvInspectorImageRow::SetValues(TStrings* Value) { ListChanged(FValues.get(), Value); }

void TqvInspectorImageRow::ReplaceImageList(TCustomImageList*& Field, TChangeLink* Link, TCustomImageList* Value) {
  // The old list is unhooked first, so it stops calling ImagesChanged through this link.
  if (Field) Field->UnRegisterChanges(Link);
  Field = Value;
  if (Field) {
    Field->RegisterChanges(Link);
    // FreeNotification makes the list's removal reach Notification, which clears the pointer.
    Field->FreeNotification(this);
  }
  // There is no equality check: setting the current list again unhooks and rehooks the same link
  // and still calls Changed.
  Changed();
}

void TqvInspectorImageRow::SetImages(TCustomImageList* Value) { ReplaceImageList(FImages, FImagesLink.get(), Value); }

void TqvInspectorImageRow::SetLargeImages(TCustomImageList* Value) {
  ReplaceImageList(FLargeImages, FLargeImagesLink.get(), Value);
}

// Only Images sizes the row's idle cell; the large images show in the list.
void TqvInspectorImageRow::ImagesChanged(TObject* Sender) {
  if (Sender == FImages) Changed();
}

void TqvInspectorImageRow::Notification(TComponent* AComponent, TOperation Operation) {
  TqvInspectorDropDownRow::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A list that goes has let its links go already.
  if (AComponent != FImages && AComponent != FLargeImages) return;
  // One list can serve as both Images and LargeImages; then both pointers are cleared and Changed
  // still runs once.
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FLargeImages) FLargeImages = nullptr;
  Changed();
}

void TqvInspectorImageRow::SetMultiLineText(bool Value) {
  if (FMultiLineText == Value) return;
  FMultiLineText = Value;
  Changed();
}

void TqvInspectorImageRow::SetShowDescription(bool Value) {
  if (FShowDescription == Value) return;
  FShowDescription = Value;
  Changed();
}

void TqvInspectorImageRow::DoCloseUp(TObject* Sender, std::string& Value, bool& Accept) {
  // Value and Accept go by reference, so the handler can change the chosen text or refuse it; the
  // row, not the editor, is the Sender.
  if (OnCloseUp.Assigned()) OnCloseUp(this, Value, Accept);
}

void TqvInspectorImageRow::Assign(TPersistent* Source) {
  TqvRowWithSettings::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorImageRow*>(Source);
  if (!source) return;
  // Each of the five setters calls Changed, and they run together inside WithinRowUpdate. The
  // image lists come from the source's fields, so this row hooks its own links to the same lists.
  WithinRowUpdate(*this, [&] {
    SetDescriptions(source->Descriptions());
    SetImages(source->FImages);
    SetImageIndexes(source->ImageIndexes());
    SetLargeImages(source->FLargeImages);
    SetValues(source->Values());
  });
}

int TqvInspectorImageRow::CalcRowHeight(TCanvas* ACanvas) {
  const int height = TqvInspectorDropDownRow::CalcRowHeight(ACanvas);
  // A missing Images leaves the base height. E.g. a base of 18 with images 24 high gives 24;
  // images 16 high give 18.
  return FImages ? std::max(height, FImages->Height()) : height;
}

const TqvInplaceEditClass& TqvInspectorImageRow::GetEditorClass() {
  return TqvInspectorImageEdit::StaticEditorClass();
}

void TqvInspectorImageRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvRowWithSettings::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceImageEdit*>(Editor);
  // Another editor class gets only the inherited initialization.
  if (!editor) return;
  editor->SetDescriptions(FDescriptions.get());
  editor->SetImages(FImages);
  editor->SetImageIndexes(FImageIndexes.get());
  editor->SetLargeImages(FLargeImages);
  editor->SetValues(FValues.get());
}

bool TqvInspectorImageRow::NeedsHint(bool ForValue, const TRect& Rect, std::string& Text) {
  // Caption hints stay with the base row; only the value hint is the description.
  if (!ForValue) return TqvInspectorDropDownRow::NeedsHint(ForValue, Rect, Text);
  // Without an inspector or its window handle there is no hint.
  if (!Inspector() || !Inspector()->HandleAllocated()) return false;
  // The current text, with the row's lists and DefaultImages, yields the Description index; a
  // negative or too-large index means no description.
  const int index = GetImageEditIndexes(EditText(), FImageIndexes.get(), FDefaultImages, FValues.get(),
                                        FDescriptions.get())
                        .Description;
  if (index < 0 || index >= FDescriptions->Count()) return false;
  Text = FDescriptions->Strings(index);
  if (Text.empty()) return false;
  const int imageWidth = FImages ? FImages->Width() : 0;
  // The image sits beside the text, so its width counts against the cell. E.g. a cell 100 wide,
  // text 90 wide and images 16 wide: 100 < 106, so the hint shows.
  return Rect.Width() < InspectorTextWidth(Text, false) + imageWidth;
}

void TqvInspectorImageRow::PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) {
  TqvInspectorDropDownRow::PrepareViewData(ViewData, Cell);
  auto* data = dynamic_cast<TqvImageEditViewData*>(&ViewData);
  if (!data) return;
  // Without MultiLineText the line mode stays as the base view data set it.
  if (FMultiLineText) data->LineMode = lmWordBreak;
  data->DefaultImages = FDefaultImages;
  data->Descriptions = FDescriptions.get();
  data->ImageIndexes = FImageIndexes.get();
  data->Images = FImages;
  data->ShowDescription = FShowDescription;
  data->Values = FValues.get();
}
