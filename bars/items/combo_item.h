#pragma once
// Combo items: an edit item with a drop-down list. TCustomqvBarCombo shows
// a drop-down window on the work area when its control drops down;
// TqvBarCustomCombo keeps the list of strings and the index of the chosen
// one, which follows the text, and drops its own list box.
// Unit qvBar.

#include <string>

#include "bars/items/edit_item.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/gfx/geometry.h"

class TCanvas;
class TStringList;
class TStrings;
class TqvBarDropDownListBox;
class TCustomqvBarCombo;
class TqvBarCustomCombo;

using TqvBarCheckKeyEvent = TEvent<void(TCustomqvBarCombo* Sender, WORD Key, TShiftState Shift, bool& AcceptKey)>;
using TqvBarGetDropDownWindowEvent = TEvent<void(TCustomqvBarCombo* Sender, HWND& Window)>;
using TqvBarComboDrawItemEvent =
    TEvent<void(TqvBarCustomCombo* Sender, int Index, TRect Rect, TOwnerDrawState State)>;
using TqvBarComboMeasureItemEvent = TEvent<void(TqvBarCustomCombo* Sender, int Index, int& Height)>;

class TCustomqvBarCombo : public TqvBarEdit {
  DECLARE_CLASS(TCustomqvBarCombo, TqvBarEdit)
public:
  explicit TCustomqvBarCombo(TComponent* AOwner);

  // False shows no edit caret: the text part opens the list.
  bool ShowEditor() const { return FShowEditor; }
  void SetShowEditor(bool Value);

  // The active link's combo control has its list down.
  bool DroppedDown() const;
  // Whether a key pressed in the edit window while the list is down goes
  // to the drop-down window: any but Tab, Enter and Esc, unless the event
  // says otherwise.
  virtual bool CheckKeyForDropDownWindow(WORD Key, TShiftState Shift);
  // The window OnGetDropDownWindow supplies; none by default.
  virtual HWND GetDropDownWindow();
  // Fills and sizes the drop-down window before it is placed.
  virtual void InitDropDownWindow() {}
  // The window shows at Start (screen), kept inside the work area.
  virtual void DoDropDown(TPoint Start);
  virtual void DoCloseUp();

  TqvBarCheckKeyEvent OnCheckKeyForDropDownWindow;
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnDropDown;
  TqvBarGetDropDownWindowEvent OnGetDropDownWindow;

protected:
  // The drop-down window is shown.
  virtual void DropDownShown() {}

private:
  bool FShowEditor = true;
};

// Where a drop-down window of size Window opens from Start, for a link of
// size Link, inside WorkArea. Beside (submenus and vertical bars) flips it
// to the left of the link, otherwise it opens above when below is short.
TPoint PlaceDropDown(TPoint Start, TSize Window, TSize Link, const TRect& WorkArea, bool Beside);

// The item whose start matches the most of Text, ignoring case: the first
// that matches it whole, else the first that got furthest; -1 for none.
int ComboPrefixMatch(const TStrings* Items, const std::string& Text);

class TqvBarCustomCombo : public TCustomqvBarCombo {
  DECLARE_CLASS(TqvBarCustomCombo, TCustomqvBarCombo)
public:
  explicit TqvBarCustomCombo(TComponent* AOwner);
  ~TqvBarCustomCombo() override;

  TStrings* Items() const;
  void SetItems(TStrings* Value);
  // Out of range is -1 with an empty text.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int DropDownCount() const { return FDropDownCount; }
  void SetDropDownCount(int Value) { FDropDownCount = Value; }
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int Value) { FDropDownWidth = Value; }
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { FItemHeight = Value; }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);

  // The index follows the text: the position of the text in Items.
  void SetText(const std::string& Value) override;

  TqvBarDropDownListBox* ListBox() const { return FListBox.get(); }
  // Draws an item (-1: the text) on GetItemCanvas, through OnDrawItem when
  // assigned.
  virtual void DrawItem(int Index, const TRect& Rect, TOwnerDrawState State);
  // The canvas painting the bar right now, else the list box's.
  TCanvas* GetItemCanvas() const;
  // ItemHeight, else the height of a text line; OnMeasureItem may change it.
  int MeasureItemHeight(int Index);
  int MeasureItemWidth(int Index);
  int GetDropDownWidth();
  // The string at Index was chosen in the list: the open control shows it.
  void ListItemChosen(int Index);
  // Draws the item at Index through DrawItem on Canvas, which paints a bar.
  void DrawOnBar(TCanvas* Canvas, const TRect& Rect, int Index);

  bool CheckKeyForDropDownWindow(WORD Key, TShiftState Shift) override;
  HWND GetDropDownWindow() override;
  void InitDropDownWindow() override;
  void DoDropDown(TPoint Start) override;
  void DoCloseUp() override;
  void DoCurChange() override;

  TqvBarComboDrawItemEvent OnDrawItem;
  TqvBarComboMeasureItemEvent OnMeasureItem;

protected:
  void DropDownShown() override;

private:
  void ItemsChanged(TObject* Sender);
  // Brings the open control's index and the list's selection in line with
  // the edit text.
  void SynchroniseList();

  TOwned<TStringList> FItems;
  TOwned<TqvBarDropDownListBox> FListBox;
  TCanvas* FPaintCanvas = nullptr;
  int FItemIndex = -1;
  int FDropDownCount = 8;
  int FDropDownWidth = 0;
  int FItemHeight = 0;
  bool FSorted = false;
};

class TqvBarCombo : public TqvBarCustomCombo {
  DECLARE_CLASS(TqvBarCombo, TqvBarCustomCombo)
public:
  explicit TqvBarCombo(TComponent* AOwner);
};
