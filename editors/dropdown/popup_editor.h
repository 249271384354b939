#pragma once
// TqvInplacePopupEdit: a drop-down editor whose popup is any control of the
// program (PopupControl, even a whole form), shown in a TqvPopupEditForm.
// The call that opens the popup returns only after it closed, and the
// program's handlers turn what the user did there into the editor's text
// (OnCloseUp). The control gets back its place and settings afterwards.
// Unit qvExEdtr.

#include "editors/dropdown/dropdown_editor.h"
#include "editors/dropdown/popup_edit_form.h"

using TqvPopupEditCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;
using TqvPopupEditPopupEvent = TEvent<void(TObject* Sender, const std::string& EditText)>;

class TqvInplacePopupEdit : public TqvInplaceDropDownEdit {
  DECLARE_CLASS(TqvInplacePopupEdit, TqvInplaceDropDownEdit)
public:
  explicit TqvInplacePopupEdit(TComponent* AOwner) : TqvInplacePopupEdit(AOwner, StaticEditorClass()) {}
  ~TqvInplacePopupEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();

  // No text window: a click on the editor drops the popup down.
  bool HideEditCursor() const { return FHideEditCursor; }
  void SetHideEditCursor(bool Value);
  TControl* PopupControl() const { return FPopupControl; }
  void SetPopupControl(TControl* Value);
  bool PopupAutoSize() const { return FPopupAutoSize; }
  void SetPopupAutoSize(bool Value) { FPopupAutoSize = Value; }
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
  int PopupWidth() const { return FPopupWidth; }
  void SetPopupWidth(int Value);
  int PopupHeight() const { return FPopupHeight; }
  void SetPopupHeight(int Value);
  int PopupMinWidth() const { return FPopupMinWidth; }
  void SetPopupMinWidth(int Value);
  int PopupMinHeight() const { return FPopupMinHeight; }
  void SetPopupMinHeight(int Value);

  // Made at the first popup, kept until the editor goes; null before.
  TqvPopupEditForm* PopupForm() const { return FPopupForm.get(); }
  // True while the popup's loop runs.
  bool PopupShown() const { return FPopupShown; }

  void HideEditor() override;
  bool HasTextWindow() override { return !FHideEditCursor; }
  bool IsFocused() override;
  bool CanRestoreText() override { return true; }
  // Posts the message whose handler runs the popup, so the popup's loop
  // runs outside the mouse or key handling that asked for it.
  void DropDown() override;

  virtual void PositionPopupForm(TqvPopupEditForm* Form);
  virtual bool DoCloseQuery();
  using TqvInplaceDropDownEdit::DoCloseUp;
  // The form's size becomes the popup's size, then OnCloseUp.
  virtual void DoCloseUp(TqvPopupEditForm* Form, std::string& Text, bool& Accept);
  virtual void ShowPopup();
  virtual void DoInitPopup();
  virtual void DoPopup();
  virtual void RestorePopupControl();
  virtual void InitPopupForm(TqvPopupEditForm* Form);
  // The form has closed: OnCloseUp turns the popup into the editor's text,
  // written when accepted and the editor may change.
  void FinishPopup(TqvPopupEditForm* Form, bool Accept);

  void Dispatch(TMessage& Message) override;

  TqvPopupEditCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnInitPopup;
  TqvPopupEditPopupEvent OnPopup;

protected:
  TqvInplacePopupEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The control's own settings, given back after the popup.
  struct TSavedControl {
    TAlign Align = alNone;
    TFormBorderStyle BorderStyle = bsNone;
    TRect Bounds;
    TWinControl* Parent = nullptr;
    bool Visible = false;
  };

  void CheckNotCircular(TqvPopupEditForm* Form);
  void ApplyFormSettings(TqvPopupEditForm* Form);
  void HostPopupControl(TqvPopupEditForm* Form);
  void EndPopup();

  bool FHideEditCursor = false;
  TControl* FHostedControl = nullptr;
  bool FPopupAutoSize = true;
  bool FPopupFormClientEdge = false;
  TControl* FPopupControl = nullptr;
  TSavedControl FSaved;
  bool FPopupFormFlatBorder = true;
  TOwned<TqvPopupEditForm> FPopupForm;
  TqvPopupEditFormBorderStyle FPopupFormBorderStyle = pbsDialog;
  std::string FPopupFormCaption;
  bool FPopupShown = false;
  int FPopupHeight = 200;
  int FPopupMinHeight = 100;
  int FPopupMinWidth = 100;
  bool FPopupFormSizeable = true;
  int FPopupWidth = 250;
};
