#pragma once
// TListBox: a scrolling list of strings, one or many selected. Items may be
// drawn by the program (OnDrawItem, with the canvas already in the selection
// colours) at one height for all or at heights OnMeasureItem gives. Arrows,
// Home, End and the page keys move the selection; typing selects the next
// item starting with the letters typed (LB_SELECTSTRING searches by prefix).
// A list shown in a popup that never takes the focus can still be drawn as
// focused (DrawFocused).

#include "platform/controls/custom_control.h"
#include "platform/controls/stdctrls/list_box_strings.h"

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
enum TOwnerDrawStateItem {
  odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
  odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;

using TDrawItemEvent = TEvent<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;
using TMeasureItemEvent = TEvent<void(TWinControl* Control, int Index, int& Height)>;

// The list-box messages answered (wParam, lParam as the platform has them;
// strings travel as records).
enum : UINT {
  LB_SETCURSEL = 0x0186, LB_GETCURSEL = 0x0188, LB_GETCOUNT = 0x018B, LB_SELECTSTRING = 0x018C,
  LB_GETTOPINDEX = 0x018E, LB_FINDSTRING = 0x018F, LB_SETHORIZONTALEXTENT = 0x0194, LB_SETTOPINDEX = 0x0197,
};
MESSAGE_RECORD(LB_SELECTSTRING, const std::string);
MESSAGE_RECORD(LB_FINDSTRING, const std::string);
constexpr LRESULT LB_ERR = -1;

extern const TEnumInfo ListBoxStyleInfo;

class TCustomListBox : public TCustomControl {
  DECLARE_CLASS(TCustomListBox, TCustomControl)
public:
  explicit TCustomListBox(TComponent* AOwner);
  ~TCustomListBox() override;

  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  TListBoxStyle Style() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  // The height of every row (a standard list: the font's line height
  // unless set).
  int ItemHeight() const;
  void SetItemHeight(int Value);
  // The height is cut to whole rows.
  bool IntegralHeight() const { return FIntegralHeight; }
  void SetIntegralHeight(bool Value);
  bool Sorted() const { return FItems->Sorted(); }
  void SetSorted(bool Value) { FItems->SetSorted(Value); }
  bool MultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  // With MultiSelect: Shift extends and Ctrl adds; without it, a click
  // toggles one item.
  bool ExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // The width the horizontal scroll bar spans; 0 shows none.
  int HorizontalExtent() const { return FHorizontalExtent; }
  void SetHorizontalExtent(int Value);
  bool DrawFocused() const { return FDrawFocused; }
  void SetDrawFocused(bool Value);

  // The selected item (or, with MultiSelect, the focused one); -1 for none.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  bool Selected(int Index) const;
  void SetSelected(int Index, bool Value);
  int SelCount() const;
  void ClearSelection();
  void SelectAll();
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int Value);
  // The row at a client point; with Existing, -1 below the last item,
  // otherwise the count there.
  int ItemAtPos(TPoint Pos, bool Existing) const;
  TRect ItemRect(int Index) const;
  // The first item from Start + 1 (wrapping; -1: from the start) whose text
  // begins with Prefix, without case; -1 when none.
  int FindPrefix(int Start, const std::string& Prefix) const;
  // The height of an item: OnMeasureItem's for variable rows.
  int RowHeight(int Index);
  void Clear() { FItems->Clear(); }

  void Dispatch(TMessage& Message) override;

  TDrawItemEvent OnDrawItem;
  TMeasureItemEvent OnMeasureItem;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Paint() override;
  // Draws one row; the canvas has the row's colours and font already.
  virtual void DrawItem(int Index, TRect Rect, TOwnerDrawState State);
  virtual void MeasureItem(int Index, int& Height);
  // The look of a row before DrawItem (the check list box adds its box).
  virtual void PaintRow(int Index, TRect Rect);
  virtual void ItemsChanged();
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  virtual void WMVScroll(TMessage& Message);
  virtual void WMHScroll(TMessage& Message);
  virtual void WMMouseWheel(TMessage& Message);
  virtual void WMGetDlgCode(TMessage& Message);
  TListBoxStrings* ItemList() const { return FItems.get(); }
  // The rows that fit from TopIndex.
  int VisibleRows();
  // Moves the selection to Index as a click or key would, with Shift and
  // Ctrl as the user held them; fires OnClick.
  void SelectByUser(int Index, TShiftState Shift, bool Toggle);

private:
  void UpdateScrollBars();
  void MakeVisible(int Index);
  void SetFocusIndex(int Index);
  void SelectRange(int From, int To);
  void InvalidateItem(int Index);
  int MaxTopIndex();
  TOwnerDrawState RowState(int Index);

  TOwned<TListBoxStrings> FItems;
  TListBoxStyle FStyle = lbStandard;
  int FItemHeight = 0;
  bool FIntegralHeight = false;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  TBorderStyle FBorderStyle = bsSingle;
  int FHorizontalExtent = 0;
  int FHorizontalOffset = 0;
  bool FDrawFocused = false;
  int FItemIndex = -1;
  int FAnchor = -1;
  int FTopIndex = 0;
  bool FMouseSelecting = false;
  bool FUpdatingScrollBars = false;
  std::string FSearch;
  DWORD FSearchTime = 0;
};

class TListBox : public TCustomListBox {
  DECLARE_CLASS(TListBox, TCustomListBox)
public:
  explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

// The published properties of list boxes.
void PublishListBoxProperties(TMetaClass& Class);
