#pragma once
// TqvInplaceMRUEdit: a pick editor whose proposals are the texts used most
// recently. Every accepted text moves to the top of Items, which keeps at
// most MaxItemCount entries, and a second button (an ellipsis, or the
// button glyph) beside the drop-down button reports a click, as does
// Ctrl+Enter.
// Unit qvExEdtr.

#include "editors/lists/pick_editor.h"

class TqvMRUEditViewData : public TqvDropDownEditViewData {
public:
  bool ShowEllipsis = true;
};

class TqvMRUEditClass : public TqvDropDownEditClass {
public:
  using TqvDropDownEditClass::TqvDropDownEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  void CalcButtons(TqvEditViewData& ViewData) const override;
};

class TqvInplaceMRUEdit : public TqvInplacePickEdit {
  DECLARE_CLASS(TqvInplaceMRUEdit, TqvInplacePickEdit)
public:
  explicit TqvInplaceMRUEdit(TComponent* AOwner) : TqvInplaceMRUEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();

  static constexpr int EllipsisButton = 1;

  // 0 keeps every item; a negative count is taken as 0.
  int MaxItemCount() const { return FMaxItemCount; }
  void SetMaxItemCount(int Value);
  bool ShowEllipsis() const { return FShowEllipsis; }
  void SetShowEllipsis(bool Value);

  // Puts Text at the top of Items, found as the string list compares
  // (without case unless the list is made case-sensitive). A sorted list
  // keeps its order: the text only joins it.
  void AddItem(const std::string& Text);

  void CheckValue() override;
  void ButtonMouseDown(bool InText, int ButtonIndex) override;
  void ButtonClick(int ButtonIndex) override;
  std::unique_ptr<TqvEditViewData> BuildViewData() override;

  TNotifyEvent OnButtonClick;

protected:
  TqvInplaceMRUEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);
  void KeyDown(WORD& Key, TShiftState Shift) override;

private:
  void DoButtonClick();
  void TrimItems();

  int FMaxItemCount = 7;
  bool FShowEllipsis = true;
};
