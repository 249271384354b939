#pragma once
// TqvInplaceBlobEdit: stands in a cell for a large value, a memo text, a
// picture held as text, an object or other raw bytes. The cell shows an
// icon for the kind of content (a null variant for an empty value) or a
// short display text. For a memo or a picture the drop-down button opens
// the sizeable blob popup, and only an accepted, modified content comes
// back as the value; for objects and raw bytes the button shows an
// ellipsis and only reports the click.
// Unit qvExEdtr.

#include "editors/blob/blob_popup.h"
#include "editors/dropdown/dropdown_editor.h"
#include "editors/pictures/picture_editing.h"
#include "platform/gfx/graphic.h"

class TCustomImageList;
class TPicture;

enum TqvBlobEditKind { bekMemo, bekPict, bekOle, bekBlob };
enum TqvBlobPaintStyle { bpsDefault, bpsIcon, bpsText };

class TqvBlobEditViewData : public TqvDropDownEditViewData {
public:
  TqvBlobEditKind BlobEditKind = bekMemo;
  TqvBlobPaintStyle BlobPaintStyle = bpsIcon;
  TCustomImageList* Images = nullptr;  // not owned; set for the icon style
  bool IsNull = false;
};

class TqvBlobEditClass : public TqvDropDownEditClass {
public:
  using TqvDropDownEditClass::TqvDropDownEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  // The kind's icon centred, or the display text word-wrapped with an end
  // ellipsis.
  bool PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const override;
  // Objects and raw bytes have an ellipsis button.
  void CalcButtons(TqvEditViewData& ViewData) const override;
};

// The blob image list's index for a kind, one less for a null value.
int BlobImageIndex(TqvBlobEditKind Kind, bool IsNull);

using TqvBlobAssignPictureEvent = TEvent<void(TObject* Sender, TPicture*& Picture)>;
using TqvBlobGraphicClassEvent = TEvent<void(TObject* Sender, TGraphicClass& GraphicClass)>;

class TqvInplaceBlobEdit : public TqvInplaceDropDownEdit {
  DECLARE_CLASS(TqvInplaceBlobEdit, TqvInplaceDropDownEdit)
public:
  explicit TqvInplaceBlobEdit(TComponent* AOwner) : TqvInplaceBlobEdit(AOwner, StaticEditorClass()) {}
  ~TqvInplaceBlobEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();

  // The value: a memo's text or a picture's bytes.
  const std::string& BlobText() const { return FBlobText; }
  // Taken silently while the container loads the editor, otherwise only
  // when the editor may change, as a change of the user's.
  void SetBlobText(const std::string& Value);
  TqvBlobEditKind BlobEditKind() const { return FBlobEditKind; }
  void SetBlobEditKind(TqvBlobEditKind Value);
  TqvBlobPaintStyle BlobPaintStyle() const { return FBlobPaintStyle; }
  void SetBlobPaintStyle(TqvBlobPaintStyle Value);
  // What the text styles show; no change of the value.
  void SetDisplayText(const std::string& Value);

  int PopupWidth() const { return FPopupWidth; }
  void SetPopupWidth(int Value) { FPopupWidth = Value; }
  int PopupHeight() const { return FPopupHeight; }
  void SetPopupHeight(int Value) { FPopupHeight = Value; }
  bool SizeablePopup() const { return FSizeablePopup; }
  void SetSizeablePopup(bool Value) { FSizeablePopup = Value; }
  bool AlwaysSaveText() const { return FAlwaysSaveText; }
  void SetAlwaysSaveText(bool Value) { FAlwaysSaveText = Value; }
  // What the popup's memo is made with.
  TqvBlobMemoOptions& Memo() { return FMemo; }
  bool PictureAutoSize() const { return FPictureAutoSize; }
  void SetPictureAutoSize(bool Value) { FPictureAutoSize = Value; }
  // What the popup's Paste takes; the picture format by default.
  UINT ClipboardFormat() const { return FClipboardFormat; }
  void SetClipboardFormat(UINT Value) { FClipboardFormat = Value; }
  // The filter of the popup's picture dialogs when not empty.
  const std::string& PictureFilter() const { return FPictureFilter; }
  void SetPictureFilter(const std::string& Value) { FPictureFilter = Value; }
  // Forced on the popup's picture.
  TqvGraphicEditTransparency PictureTransparency() const { return FPictureTransparency; }
  void SetPictureTransparency(TqvGraphicEditTransparency Value) { FPictureTransparency = Value; }
  // The picture's context menu offers Load and Save.
  bool ShowExPopupItems() const { return FShowExPopupItems; }
  void SetShowExPopupItems(bool Value) { FShowExPopupItems = Value; }
  // The picture has a context menu.
  bool ShowPicturePopup() const { return FShowPicturePopup; }
  void SetShowPicturePopup(bool Value) { FShowPicturePopup = Value; }
  // The class a picture is read back as; kept from the last accepted one.
  TGraphicClass GraphicClass() const { return FGraphicClass; }
  void SetGraphicClass(TGraphicClass Value) { FGraphicClass = Value; }
  // Made at the first drop-down of a memo or a picture; null before.
  TCustomqvBlobPopup* Popup() const { return FPopup.get(); }

  void AssignEditValue(const TVariant& Value) override;
  void FetchEditValue(TVariant& Value) override;
  // A picture comes as a reference to the editor's own graphic, valid
  // until the next fetch; the other kinds as their text, or null.
  void FetchTextValue(TVariant& Value) override;
  std::unique_ptr<TqvEditViewData> BuildViewData() override;
  bool HasTextWindow() override { return false; }
  // Escape gives the loaded blob text back, so that a refused value can be
  // abandoned.
  void FocusChanged(bool Focused) override;
  void RestoreSavedText() override;
  void CloseUp(bool Accept) override {}
  void DropDown() override;

  static bool IsBlobNull(const TVariant& Value);
  virtual void DoAssignPicture(TPicture*& Picture);
  virtual TGraphicClass GetGraphicClass();
  virtual void PopupResized(TObject* Sender, int Width, int Height);
  virtual void PopupAccepted(TObject* Sender);

  TqvBlobAssignPictureEvent OnAssignPicture;
  TqvBlobGraphicClassEvent OnGetGraphicClass;
  TNotifyEvent OnPopupResized;

protected:
  TqvInplaceBlobEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  bool CanRestoreText() override { return true; }
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void Dispatch(TMessage& Message) override;

private:
  void ConfigurePopup();
  void LoadPopupContent();
  void AcceptPicture();
  void Repaint();

  TOwned<TCustomqvBlobPopup> FPopup;
  std::string FBlobText;
  std::string FSavedBlobText;
  TqvBlobEditKind FBlobEditKind = bekMemo;
  TqvBlobPaintStyle FBlobPaintStyle = bpsIcon;
  int FPopupWidth = 200;
  int FPopupHeight = 140;
  bool FSizeablePopup = true;
  bool FAlwaysSaveText = true;
  TqvBlobMemoOptions FMemo;
  bool FPictureAutoSize = true;
  UINT FClipboardFormat;
  TGraphicClass FGraphicClass = nullptr;
  std::string FPictureFilter;
  TqvGraphicEditTransparency FPictureTransparency = gtDefault;
  bool FShowExPopupItems = true;
  bool FShowPicturePopup = true;
  TOwned<TPicture> FPicture;
};
