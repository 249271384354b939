#pragma once
// TqvInplaceImageEdit: shows a value as an image from an image list, with
// its description beside it, and lets the user pick another value from a
// drop-down list of images and descriptions. The value is one of Values;
// its image and description are found by its position there. The editor
// has no text window.
//
// Values are found as the string list compares (without case unless the
// list is made case-sensitive), wherever a value is looked up: painting,
// stepping, typing ahead and opening the list.
// Unit qvExEdtr.

#include "editors/dropdown/dropdown_editor.h"
#include "editors/framework/popup_list.h"
#include "platform/core/strings.h"

class TChangeLink;
class TCustomImageList;

class TqvImageEditViewData : public TqvDropDownEditViewData {
public:
  // All references, not owned.
  bool DefaultImages = true;
  TStrings* Descriptions = nullptr;
  TStrings* ImageIndexes = nullptr;
  TCustomImageList* Images = nullptr;
  bool ShowDescription = true;
  TStrings* Values = nullptr;
};

class TqvImageEditClass : public TqvDropDownEditClass {
public:
  using TqvDropDownEditClass::TqvDropDownEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  // The image in a column at the left with the description beside it, or
  // the image alone, centred, without descriptions.
  bool PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const override;
  int MinimalHeight(TqvEditViewData& ViewData) const override;
};

// Where a value's description and image are: -1 for none. With
// DefaultImages the image is the value's position in Values, otherwise
// the number at that position of ImageIndexes (-1 when it is no number).
struct TqvImageEditIndexes {
  int Description = -1;
  int Image = -1;
};
TqvImageEditIndexes GetImageEditIndexes(const std::string& Value, TStrings* ImageIndexes, bool DefaultImages,
                                        TStrings* Values, TStrings* Descriptions);

class TqvInplaceImageEdit : public TqvInplaceDropDownEdit {
  DECLARE_CLASS(TqvInplaceImageEdit, TqvInplaceDropDownEdit)
public:
  explicit TqvInplaceImageEdit(TComponent* AOwner) : TqvInplaceImageEdit(AOwner, StaticEditorClass()) {}
  ~TqvInplaceImageEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();

  bool DefaultImages() const { return FDefaultImages; }
  void SetDefaultImages(bool Value);
  TStrings* Descriptions() const { return FDescriptions.get(); }
  void SetDescriptions(TStrings* Value);
  TStrings* ImageIndexes() const { return FImageIndexes.get(); }
  void SetImageIndexes(TStrings* Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  // The list's images, instead of Images when set.
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  bool MultiLineText() const { return FMultiLineText; }
  void SetMultiLineText(bool Value);
  bool ShowDescription() const { return FShowDescription; }
  void SetShowDescription(bool Value);
  TStrings* Values() const { return FValues.get(); }
  void SetValues(TStrings* Value);
  TqvPopupImageListBox* PopupList() const { return FPopupList; }

  // The text becomes the value, marked modified, when it differs and the
  // editor may change it.
  void ChangeText(const std::string& Text);

  bool HasTextWindow() override { return false; }
  bool CanRestoreText() override { return true; }
  std::unique_ptr<TqvEditViewData> BuildViewData() override;
  void CloseUp(bool Accept) override;
  void SelectNext(int Delta, bool Cycle) override;
  void DropDown() override;
  void Dispatch(TMessage& Message) override;

protected:
  TqvInplaceImageEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;

private:
  void TypeAhead(char32_t Ch);
  void FillPopupList();
  void SizePopupList();
  void ImagesChanged(TObject* Sender);
  void ReplaceImageList(TCustomImageList*& Field, TChangeLink* Link, TCustomImageList* Value);

  bool FDefaultImages = true;
  TOwned<TStringList> FDescriptions;
  TOwned<TChangeLink> FImagesLink;
  TOwned<TStringList> FImageIndexes;
  TCustomImageList* FImages = nullptr;
  TOwned<TChangeLink> FLargeImagesLink;
  TCustomImageList* FLargeImages = nullptr;
  bool FMultiLineText = false;
  TqvPopupImageListBox* FPopupList = nullptr;
  bool FShowDescription = true;
  TOwned<TStringList> FValues;
};
