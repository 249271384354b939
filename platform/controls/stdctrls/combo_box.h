#pragma once
// TComboBox: a text (csDropDown) or a fixed choice (csDropDownList) with a
// list that drops down below it as a topmost popup that never takes the
// focus. Alt+Down and F4 open and close the list, the arrows move the
// choice (in the open list: its selection, taken with Enter, dropped with
// Esc), typing in a fixed choice selects by first letter, and a click in the
// list takes the item under it. Rows may be drawn by the program.

#include "platform/controls/custom_control.h"
#include "platform/controls/stdctrls/list_box.h"

class TCustomEdit;
class TComboListBox;

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

extern const TEnumInfo ComboBoxStyleInfo;

class TCustomComboBox : public TCustomControl {
  DECLARE_CLASS(TCustomComboBox, TCustomControl)
public:
  explicit TCustomComboBox(TComponent* AOwner);
  ~TCustomComboBox() override;

  TStrings* Items() const;
  void SetItems(TStrings* Value);
  // csSimple is shown as csDropDown; the owner-draw styles choose from the list.
  TComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TComboBoxStyle Value);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value) { FDropDownCount = Value > 0 ? Value : 1; }
  int ItemHeight() const;
  void SetItemHeight(int Value);
  bool Sorted() const;
  void SetSorted(bool Value);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  bool DroppedDown() const;
  void SetDroppedDown(bool Value);
  // True when the text can be edited (csDropDown, csSimple).
  bool Editable() const { return FStyle == csDropDown || FStyle == csSimple; }
  // The drop-down list (created with the combo box, shown on demand).
  TComboListBox* ListBox() const { return FList.get(); }
  TCustomEdit* EditControl() const { return FEdit; }

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnSelect;
  TNotifyEvent OnDropDown;
  TNotifyEvent OnCloseUp;
  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

protected:
  friend class TComboListBox;
  friend class TComboEdit;

  virtual void Change();
  virtual void Select();
  virtual void DropDown();
  virtual void CloseUp();
  // The user chose Index (list click, Enter in the open list, arrows).
  void ChooseByUser(int Index);
  // Keys shared by the combo and its edit; true when used.
  bool HandleComboKey(WORD Key, TShiftState Shift);

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void WMSize(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  virtual void CMCancelMode(TMessage& Message);
  virtual void WMGetDlgCode(TMessage& Message);
  std::string GetText() const override;
  void SetTextValue(const std::string& Value) override;

private:
  TRect ButtonRect() const;
  TRect TextRect() const;
  void PlaceEdit();
  void ShowChoiceText();
  void UpdateEdit();
  void EditChanged(TObject* Sender);

  TComboBoxStyle FStyle = csDropDown;
  TOwned<TComboListBox> FList;
  TCustomEdit* FEdit = nullptr;  // owned as a component
  int FDropDownCount = 8;
  int FItemIndex = -1;
  bool FSettingText = false;
};

class TComboBox : public TCustomComboBox {
  DECLARE_CLASS(TComboBox, TCustomComboBox)
public:
  explicit TComboBox(TComponent* AOwner) : TCustomComboBox(AOwner) {}
};

// The drop-down list: a topmost tool window parented to the desktop that
// follows the pointer and is drawn as focused while the combo box keeps the
// keyboard focus.
class TComboListBox : public TCustomListBox {
  DECLARE_CLASS(TComboListBox, TCustomListBox)
public:
  TComboListBox(TComponent* AOwner, TCustomComboBox* Combo);

  // Shows the list below (or, without room, above) the screen rectangle.
  void ShowBelow(const TRect& ScreenRect, int Rows);
  void HideList();
  bool ListVisible() const { return FListVisible; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void DrawItem(int Index, TRect Rect, TOwnerDrawState State) override;
  void MeasureItem(int Index, int& Height) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  TCustomComboBox* FCombo;
  bool FListVisible = false;
};
