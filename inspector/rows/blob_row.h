/*
 * Declares the custom blob row, a drop-down row built on TqvRowWithSettings around the in-place
 * blob editor, along with the two event types it raises, its text twin and the name tables for two
 * of its enums. Its options are plain fields behind accessors, and most setters only store the new
 * value. The virtual Get and Do hooks let a subclass or an event handler supply the blob's value,
 * edit kind, display text, picture and graphic class. The editor overrides then pass values
 * between the row and the editor.
 */
#pragma once
// The blob row: a memo text or a picture held as text, shown in its cell
// as an icon or a short text and edited in the blob editor's sizeable
// popup, which opens again at the size the user left it.
// Unit qvInspRw.

#include <string>

#include "editors/blob/blob_editor.h"
#include "editors/framework/field_routines.h"
#include "editors/pictures/graphic_editor.h"
#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/row_with_settings.h"
#include "inspector/rows/text_twin.h"

// Declares the inspector's editor class for this row over TqvInplaceBlobEdit, as the button, calc
// and check rows declare theirs over their own in-place editors.
DECLARE_INSPECTOR_EDITOR(TqvInspectorBlobEdit, TqvInplaceBlobEdit);

using TqvInspectorBlobRowAssignPictureEvent = TEvent<void(TObject* Sender, TPicture*& Picture)>;
using TqvInspectorBlobRowGetGraphicClassEvent = TEvent<void(TObject* Sender, TGraphicClass& GraphicClass)>;

// The template takes the row itself, the base it behaves as, and the editor its settings address,
// which is why TSettings and Settings() come from it.
class TqvInspectorCustomBlobRow
    : public TqvRowWithSettings<TqvInspectorCustomBlobRow, TqvInspectorDropDownRow, TqvInplaceBlobEdit> {
  // The class registry records the drop-down row as the parent, not the settings template in
  // between.
  DECLARE_CLASS(TqvInspectorCustomBlobRow, TqvInspectorDropDownRow)
public:
  explicit TqvInspectorCustomBlobRow(TComponent* AOwner);
  static const TSettings& Settings();

  bool AlwaysSaveText() const { return FAlwaysSaveText; }
  void SetAlwaysSaveText(bool Value) { FAlwaysSaveText = Value; }
  TqvBlobEditKind BlobEditKind() const { return FBlobEditKind; }
  void SetBlobEditKind(TqvBlobEditKind Value);
  TqvBlobKind BlobKind() const { return FBlobKind; }
  void SetBlobKind(TqvBlobKind Value);
  TqvBlobPaintStyle BlobPaintStyle() const { return FBlobPaintStyle; }
  void SetBlobPaintStyle(TqvBlobPaintStyle Value);
  // Kept and copied; nothing limits the shown text by it.
  int MaxDisplayLength() const { return FMaxDisplayLength; }
  void SetMaxDisplayLength(int Value) { FMaxDisplayLength = Value; }
  TEditCharCase MemoCharCase() const { return FMemoCharCase; }
  void SetMemoCharCase(TEditCharCase Value) { FMemoCharCase = Value; }
  bool MemoHideScrollBars() const { return FMemoHideScrollBars; }
  void SetMemoHideScrollBars(bool Value) { FMemoHideScrollBars = Value; }
  int MemoMaxLength() const { return FMemoMaxLength; }
  void SetMemoMaxLength(int Value) { FMemoMaxLength = Value; }
  bool MemoOEMConvert() const { return FMemoOEMConvert; }
  void SetMemoOEMConvert(bool Value) { FMemoOEMConvert = Value; }
  TScrollStyle MemoScrollBars() const { return FMemoScrollBars; }
  void SetMemoScrollBars(TScrollStyle Value) { FMemoScrollBars = Value; }
  bool MemoSelectionBar() const { return FMemoSelectionBar; }
  void SetMemoSelectionBar(bool Value) { FMemoSelectionBar = Value; }
  bool MemoWantReturns() const { return FMemoWantReturns; }
  void SetMemoWantReturns(bool Value) { FMemoWantReturns = Value; }
  bool MemoWantTabs() const { return FMemoWantTabs; }
  void SetMemoWantTabs(bool Value) { FMemoWantTabs = Value; }
  bool MemoWordWrap() const { return FMemoWordWrap; }
  void SetMemoWordWrap(bool Value) { FMemoWordWrap = Value; }
  bool PictureAutoSize() const { return FPictureAutoSize; }
  void SetPictureAutoSize(bool Value) { FPictureAutoSize = Value; }
  const std::string& PictureFilter() const { return FPictureFilter; }
  void SetPictureFilter(const std::string& Value) { FPictureFilter = Value; }
  TqvGraphicEditTransparency PictureTransparency() const { return FPictureTransparency; }
  void SetPictureTransparency(TqvGraphicEditTransparency Value) { FPictureTransparency = Value; }
  int PopupHeight() const { return FPopupHeight; }
  void SetPopupHeight(int Value) { FPopupHeight = Value; }
  int PopupWidth() const { return FPopupWidth; }
  void SetPopupWidth(int Value) { FPopupWidth = Value; }
  bool ShowExPopupItems() const { return FShowExPopupItems; }
  void SetShowExPopupItems(bool Value) { FShowExPopupItems = Value; }
  bool ShowPicturePopup() const { return FShowPicturePopup; }
  void SetShowPicturePopup(bool Value) { FShowPicturePopup = Value; }
  bool SizeablePopup() const { return FSizeablePopup; }
  void SetSizeablePopup(bool Value) { FSizeablePopup = Value; }

  // Both events pass their last argument by reference, so a handler can change the picture or
  // class the row goes on with.
  TqvInspectorBlobRowAssignPictureEvent OnAssignPicture;
  TqvInspectorBlobRowGetGraphicClassEvent OnGetGraphicClass;

  // Picture is a reference to a pointer, so a handler may replace which picture is used, not only
  // edit the one it gets.
  virtual void DoAssignPicture(TObject* Sender, TPicture*& Picture);
  // A class the row answers replaces the editor's; none keeps the class
  // the editor remembered from an accepted picture, and the bytes decide
  // where it has none.
  virtual void DoGetGraphicClass(TObject* Sender, TGraphicClass& GraphicClass);
  // The blob editor's popup was sized: the next one opens at that size.
  virtual void SavePopupSize(TObject* Sender);
  // By default the blob is the row's edit text, wrapped in a variant; a subclass can override this
  // to supply another value.
  virtual void GetBlobValue(TVariant& Value) { Value = TVariant(EditText()); }
  // By default this returns the stored FBlobEditKind; it is an override point for subclasses.
  virtual TqvBlobEditKind GetBlobEditKind() { return FBlobEditKind; }
  // By default this is the row's ordinary display text.
  virtual void GetBlobDisplayText(std::string& Text) { GetDisplayText(Text); }
  virtual TGraphicClass GetGraphicClass();

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void LoadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void ReadEditorValue(TqvInplaceEdit* Editor, TVariant& Value) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

private:
  // What the cell shows for the blob Value: itself in the text style,
  // otherwise the display text.
  std::string CellText(const TVariant& Value);
  // Builds a TqvBlobMemoOptions value; it is a const member, so building it changes nothing in the
  // row.
  TqvBlobMemoOptions MemoOptions() const;

  bool FAlwaysSaveText{};
  TqvBlobEditKind FBlobEditKind{};
  // The only enum option whose starting value is set explicitly here; the others start at their
  // type's zero value.
  TqvBlobKind FBlobKind = bkAuto;
  TqvBlobPaintStyle FBlobPaintStyle{};
  int FMaxDisplayLength{};
  TEditCharCase FMemoCharCase{};
  bool FMemoHideScrollBars{};
  int FMemoMaxLength{};
  bool FMemoOEMConvert{};
  TScrollStyle FMemoScrollBars{};
  bool FMemoSelectionBar{};
  bool FMemoWantReturns{};
  bool FMemoWantTabs{};
  bool FMemoWordWrap{};
  bool FPictureAutoSize{};
  UINT FClipboardFormat;
  // Starts null, so no graphic class is held until one is stored.
  TGraphicClass FGraphicClass = nullptr;
  std::string FPictureFilter;
  TqvGraphicEditTransparency FPictureTransparency{};
  int FPopupHeight{};
  int FPopupWidth{};
  bool FShowExPopupItems{};
  bool FShowPicturePopup{};
  bool FSizeablePopup{};
};

// The text-twin variant of the custom blob row, made by the same macro the button, calc and check
// rows use for theirs.
DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextBlobRow, TqvInspectorCustomBlobRow);

// The published names for the values of these two enums.
extern const TEnumInfo BlobEditKindInfo;
extern const TEnumInfo BlobPaintStyleInfo;
