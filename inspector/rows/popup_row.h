#pragma once
// The popup row: a text whose editor shows a control of the program in a
// popup form; the program's handlers turn what the user did there into
// the row's text. The row holds the control by reference only and forgets
// it when the control goes.
// Unit qvInspRw.

#include <string>

#include "editors/dropdown/popup_editor.h"
#include "inspector/rows/dropdown_row.h"
#include "inspector/rows/text_twin.h"
#include "inspector/rows/row_with_settings.h"

DECLARE_INSPECTOR_EDITOR(TqvInspectorPopupEdit, TqvInplacePopupEdit);

class TqvInspectorPopupRow
    : public TqvRowWithSettings<TqvInspectorPopupRow, TqvInspectorDropDownRow, TqvInplacePopupEdit> {
  DECLARE_CLASS(TqvInspectorPopupRow, TqvInspectorDropDownRow)
public:
  explicit TqvInspectorPopupRow(TComponent* AOwner) : TqvRowWithSettings(AOwner) { Settings().Initialize(*this); }
  static const TSettings& Settings();

  bool HideEditCursor() const { return FHideEditCursor; }
  void SetHideEditCursor(bool Value) { FHideEditCursor = Value; }
  bool PopupAutoSize() const { return FPopupAutoSize; }
  void SetPopupAutoSize(bool Value) { FPopupAutoSize = Value; }
  TControl* PopupControl() const { return FPopupControl; }
  void SetPopupControl(TControl* Value);
  TqvPopupEditFormBorderStyle PopupFormBorderStyle() const { return FPopupFormBorderStyle; }
  void SetPopupFormBorderStyle(TqvPopupEditFormBorderStyle Value) { FPopupFormBorderStyle = Value; }
  const std::string& PopupFormCaption() const { return FPopupFormCaption; }
  void SetPopupFormCaption(const std::string& Value) { FPopupFormCaption = Value; }
  bool PopupFormClientEdge() const { return FPopupFormClientEdge; }
  void SetPopupFormClientEdge(bool Value) { FPopupFormClientEdge = Value; }
  bool PopupFormFlatBorder() const { return FPopupFormFlatBorder; }
  void SetPopupFormFlatBorder(bool Value) { FPopupFormFlatBorder = Value; }
  bool PopupFormSizeable() const { return FPopupFormSizeable; }
  void SetPopupFormSizeable(bool Value) { FPopupFormSizeable = Value; }
  // The sizes never go below the minimums; negative minimums become 0.
  int PopupHeight() const { return FPopupHeight; }
  void SetPopupHeight(int Value);
  int PopupMinHeight() const { return FPopupMinHeight; }
  void SetPopupMinHeight(int Value);
  int PopupMinWidth() const { return FPopupMinWidth; }
  void SetPopupMinWidth(int Value);
  int PopupWidth() const { return FPopupWidth; }
  void SetPopupWidth(int Value);

  TqvPopupEditCloseQueryEvent OnCloseQuery;
  TqvPopupEditCloseUpEvent OnCloseUp;
  TNotifyEvent OnInitPopup;
  TqvPopupEditPopupEvent OnPopup;

  virtual void DoCloseQuery(TObject* Sender, bool& CanClose);
  // The popup editor's close-up: OnCloseUp with the text and the accept flag.
  void DoCloseUp(TObject* Sender, std::string& Text, bool& Accept) override;
  virtual void DoInitPopup(TObject* Sender);
  virtual void DoPopup(TObject* Sender, const std::string& EditText);

  void Assign(TPersistent* Source) override;
  const TqvInplaceEditClass& GetEditorClass() override;
  void InitEditor(TqvInplaceEdit* Editor) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  bool FHideEditCursor{};
  bool FPopupAutoSize{};
  TControl* FPopupControl = nullptr;
  TqvPopupEditFormBorderStyle FPopupFormBorderStyle{};
  std::string FPopupFormCaption;
  bool FPopupFormClientEdge{};
  bool FPopupFormFlatBorder{};
  bool FPopupFormSizeable{};
  int FPopupHeight{};
  int FPopupMinHeight{};
  int FPopupMinWidth{};
  int FPopupWidth{};
};

DECLARE_INSPECTOR_TEXT_TWIN(TqvInspectorTextPopupRow, TqvInspectorPopupRow);

extern const TEnumInfo PopupEditFormBorderStyleInfo;
