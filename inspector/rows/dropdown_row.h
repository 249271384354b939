#pragma once
// The drop-down row: the base of the rows whose editor drops a popup down.
// It keeps the popup settings its subclasses publish, hands them to the
// editor, routes the editor's close-up and edit-button events to the row,
// and shows idle cells without buttons.
// Unit qvInspRw.

#include <string>

#include "editors/dropdown/dropdown_editor.h"
#include "editors/framework/lazy_bitmap.h"
#include "inspector/rows/row_editors.h"
#include "inspector/core/row.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorDropDownEdit, TqvInplaceDropDownEdit);

class TqvInspectorDropDownRow : public TqvRowWithSettings<TqvInspectorDropDownRow, TqvInspectorRow, TqvInplaceDropDownEdit> {
  DECLARE_CLASS(TqvInspectorDropDownRow, TqvInspectorRow)
public:
  explicit TqvInspectorDropDownRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  // Never null: made empty on first read.
  TBitmap* ButtonGlyph() const { return FButtonGlyph.Get(); }
  // Null or an empty bitmap drops the glyph; otherwise it is copied.
  void SetButtonGlyph(TBitmap* Value);
  bool HasButtonGlyph() const { return FButtonGlyph.HasImage(); }
  int DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(int Value) { FDropDownRows = Value; }
  // 0: as wide as the editor.
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int Value) { FDropDownWidth = Value; }
  bool ImmediateDropDown() const { return FImmediateDropDown; }
  void SetImmediateDropDown(bool Value) { FImmediateDropDown = Value; }
  bool ImmediatePopup() const { return FImmediatePopup; }
  void SetImmediatePopup(bool Value) { FImmediatePopup = Value; }
  TAlignment PopupAlignment() const { return FPopupAlignment; }
  void SetPopupAlignment(TAlignment Value) { FPopupAlignment = Value; }
  TqvPopupBorder PopupBorder() const { return FPopupBorder; }
  void SetPopupBorder(TqvPopupBorder Value) { FPopupBorder = Value; }

  TNotifyEvent OnEditButtonClick;

  // The editor's close-up: the subclasses that publish a close-up event fire it.
  virtual void DoCloseUp(TObject* Sender, std::string& Value, bool& Accept) {}
  virtual void DoEditButtonClick(TObject* Sender);

  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

  // What the subclasses publish of the drop-down settings.
  static void PublishButtonGlyph(TMetaClass& cls);
  static void PublishDropDownSize(TMetaClass& cls);
  // The drop-down width under its older name: read from old forms, never
  // written.
  static void PublishListWidth(TMetaClass& cls);
  static void PublishImmediateDropDown(TMetaClass& cls, bool Default);
  static void PublishPopupPlacement(TMetaClass& cls);

private:
  TqvLazyBitmap FButtonGlyph;
  int FDropDownRows{};
  int FDropDownWidth{};
  bool FImmediateDropDown{};
  bool FImmediatePopup{};
  TAlignment FPopupAlignment{};
  TqvPopupBorder FPopupBorder{};
};

extern const TEnumInfo PopupBorderInfo;
