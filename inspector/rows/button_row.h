#pragma once
// The button row: a text with buttons beside it, each of which reports a
// click with its index; the row keeps the buttons and hands them to the
// button editor.
// Unit qvInspRw.

#include "editors/dropdown/button_editor.h"
#include "editors/framework/lazy_bitmap.h"
#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/row_with_settings.h"
#include "inspector/rows/text_twin.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorButtonEdit, TqvInplaceButtonEdit);

// The look of the first button: none at all, dots, an arrow or its glyph.
enum TqvEditButtonStyle { ebsSimple, ebsEllipsis, ebsDown, ebsGlyph };
extern const TEnumInfo EditButtonStyleInfo;
constexpr TqvEditButtonStyle DefaultEditButtonStyle = ebsEllipsis;

class TqvInspectorButtonRow;

// The row's buttons: every change relays the row's inspector out.
class TqvRowEditButtons : public TqvEditButtons {
  DECLARE_CLASS(TqvRowEditButtons, TqvEditButtons)
public:
  explicit TqvRowEditButtons(TqvInspectorButtonRow* Row);

protected:
  void Update(TCollectionItem* Item) override;
};

class TqvInspectorButtonRow
    : public TqvRowWithSettings<TqvInspectorButtonRow, TqvInspectorDropDownRow, TqvInplaceButtonEdit> {
  DECLARE_CLASS(TqvInspectorButtonRow, TqvInspectorDropDownRow)
public:
  explicit TqvInspectorButtonRow(TComponent* AOwner);
  static const TSettings& Settings();

  // The buttons fill the cell and no text shows.
  bool ButtonOnly() const { return FButtonOnly; }
  void SetButtonOnly(bool Value);
  TqvEditButtons* Buttons() const { return FButtons.get(); }
  void SetButtons(TqvEditButtons* Value) { FButtons->Assign(Value); }
  TShortCut ClickKey() const { return FClickKey; }
  void SetClickKey(TShortCut Value) { FClickKey = Value; }
  TqvEditButtonStyle EditButtonStyle() const { return FEditButtonStyle; }
  // ebsSimple takes every button away; any other style makes sure of one
  // button and gives the first its kind.
  void SetEditButtonStyle(TqvEditButtonStyle Value);
  // Never null; the first button shows a copy.
  TBitmap* Glyph() const { return FGlyph.Get(); }
  void SetGlyph(TBitmap* Value);
  bool HasGlyph() const { return FGlyph.HasImage(); }
  // The text shows but takes no caret.
  bool HideEditCursor() const { return FHideEditCursor; }
  void SetHideEditCursor(bool Value);

  TqvEditButtonClickEvent OnButtonClick;

  // AbsoluteIndex counts the hidden buttons too.
  virtual void DoButtonClick(TObject* Sender, int AbsoluteIndex);

  void Assign(TPersistent* Source) override;
  void RestoreDefaults() override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void PrepareViewData(TqvEditViewData& ViewData, const TqvInspectorCellViewData& Cell) override;

private:
  bool FButtonOnly{};
  TOwned<TqvRowEditButtons> FButtons;
  TShortCut FClickKey{};
  TqvEditButtonStyle FEditButtonStyle = DefaultEditButtonStyle;
  TqvLazyBitmap FGlyph;
  bool FHideEditCursor{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextButtonRow, TqvInspectorButtonRow);
