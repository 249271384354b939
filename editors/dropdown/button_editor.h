#pragma once
// TqvInplaceButtonEdit: a drop-down editor whose buttons come from its
// Buttons collection. It opens no popup; a click on a button, or the click
// key on the default button, reports the button's index in the collection.
// Its view style can hide the caret (no text window) or the text itself,
// when the buttons fill the editor.
// Unit qvExEdtr.

#include "editors/dropdown/edit_buttons.h"
#include "platform/core/actions.h"

enum TqvButtonViewStyle : uint8_t { bvsNormal, bvsHideEditCursor, bvsButtonsOnly };

class TqvButtonEditViewData : public TqvDropDownEditViewData {
public:
  TqvEditButtons* EditButtons = nullptr;  // not owned
  bool ButtonsOnly = false;
  bool NoTextWindow = false;
};

class TqvButtonEditClass : public TqvDropDownEditClass {
public:
  using TqvDropDownEditClass::TqvDropDownEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  // With the buttons alone the text area has no width.
  void CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight, TqvEditViewInfo& Info) const override;
  // One record per visible button; with the buttons alone the last one
  // widens until they fill the editor.
  void CalcButtons(TqvEditViewData& ViewData) const override;
};

class TqvInplaceButtonEdit;

// The editor's own collection: every change lays the editor out again.
class TqvInplaceEditButtons : public TqvEditButtons {
  DECLARE_CLASS(TqvInplaceEditButtons, TqvEditButtons)
public:
  explicit TqvInplaceEditButtons(TqvInplaceButtonEdit* Editor);

protected:
  void Update(TCollectionItem* Item) override;
};

using TqvEditButtonClickEvent = TEvent<void(TObject* Sender, int AbsoluteIndex)>;

// Ctrl+Enter.
constexpr TShortCut DefaultButtonClickKey = 16397;

class TqvInplaceButtonEdit : public TqvInplaceDropDownEdit {
  DECLARE_CLASS(TqvInplaceButtonEdit, TqvInplaceDropDownEdit)
public:
  explicit TqvInplaceButtonEdit(TComponent* AOwner) : TqvInplaceButtonEdit(AOwner, StaticEditorClass()) {}
  ~TqvInplaceButtonEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();
  using TSettings = TqvSettingsTable<TqvInplaceButtonEdit>;
  static const TSettings& Settings();

  TqvEditButtons* Buttons() const { return FButtons.get(); }
  void SetButtons(TqvEditButtons* Value);
  TShortCut ClickKey() const { return FClickKey; }
  void SetClickKey(TShortCut Value) { FClickKey = Value; }
  TqvButtonViewStyle ViewStyle() const { return FViewStyle; }
  // The window changes class with the text window, so it is made again.
  void SetViewStyle(TqvButtonViewStyle Value);
  // Set only while the editor is read from a form that stored buttons.
  bool ExistButtons() const { return FExistButtons; }

  // Clicks the first visible default button, if any.
  void DefaultButtonClick();

  std::unique_ptr<TqvEditViewData> BuildViewData() override;
  bool HasTextWindow() override { return FViewStyle == bvsNormal; }
  bool CanRestoreText() override { return true; }
  void ButtonClick(int VisibleIndex) override;
  void DropDownKeyDown(WORD& Key, TShiftState Shift) override {}

  TqvEditButtonClickEvent OnButtonClick;

protected:
  TqvInplaceButtonEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void Dispatch(TMessage& Message) override;

private:
  bool IsClickKey(WORD Key, TShiftState Shift) const;

  TOwned<TqvInplaceEditButtons> FButtons;
  TShortCut FClickKey{};
  bool FExistButtons = false;
  TqvButtonViewStyle FViewStyle{};
};
