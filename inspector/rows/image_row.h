#pragma once
// The image row: a value shown as an image and a description, picked by
// the image editor from Values. The row follows its image lists: a change
// of Images relays the inspector out, and a list that goes is dropped.
// Unit qvInspRw.

#include <string>

#include "editors/pictures/image_editor.h"
#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/row_with_settings.h"
#include "inspector/rows/text_twin.h"

class TChangeLink;
class TCustomImageList;

DECLARE_INSPECTOR_EDITOR(TqvInspectorImageEdit, TqvInplaceImageEdit);

using TqvInspectorImageColumnCloseUp = TEvent<void(TObject* Sender, std::string& Value, bool& Accept)>;

class TqvInspectorImageRow
    : public TqvRowWithSettings<TqvInspectorImageRow, TqvInspectorDropDownRow, TqvInplaceImageEdit> {
  DECLARE_CLASS(TqvInspectorImageRow, TqvInspectorDropDownRow)
public:
  explicit TqvInspectorImageRow(TComponent* AOwner);
  static const TSettings& Settings();
  ~TqvInspectorImageRow() override;

  bool DefaultImages() const { return FDefaultImages; }
  void SetDefaultImages(bool Value);
  TStrings* Descriptions() const { return FDescriptions.get(); }
  void SetDescriptions(TStrings* Value);
  TStrings* ImageIndexes() const { return FImageIndexes.get(); }
  void SetImageIndexes(TStrings* Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  bool MultiLineText() const { return FMultiLineText; }
  void SetMultiLineText(bool Value);
  bool ShowDescription() const { return FShowDescription; }
  void SetShowDescription(bool Value);
  TStrings* Values() const { return FValues.get(); }
  void SetValues(TStrings* Value);

  TqvInspectorImageColumnCloseUp OnCloseUp;

  void DoCloseUp(TObject* Sender, std::string& Value, bool& Accept) override;
  void Assign(TPersistent* Source) override;
  int CalcRowHeight(TCanvas* ACanvas) override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  // The value's hint is its description, when that does not fit beside the image.
  bool NeedsHint(bool ForValue, const TRect& R, std::string& Text) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void ReplaceImageList(TCustomImageList*& Field, TChangeLink* Link, TCustomImageList* Value);
  void ImagesChanged(TObject* Sender);
  void ListChanged(TStringList* List, TStrings* Value);

  bool FDefaultImages{};
  TOwned<TStringList> FDescriptions;
  TOwned<TChangeLink> FImagesLink;
  TOwned<TStringList> FImageIndexes;
  TCustomImageList* FImages = nullptr;
  TOwned<TChangeLink> FLargeImagesLink;
  TCustomImageList* FLargeImages = nullptr;
  bool FMultiLineText{};
  bool FShowDescription{};
  TOwned<TStringList> FValues;
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextImageRow, TqvInspectorImageRow);
