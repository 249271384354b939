#pragma once
// Combo items: an edit item with a drop-down list. TCustomqvBarCombo places
// its drop-down window on the work area; TqvBarCustomCombo keeps the list
// of strings and the index of the chosen one, which follows the text.

#include <string>

#include "bars/qvbar_edit_item.h"
#include "platform/gfx/geometry.h"

class TStringList;
class TStrings;

class TCustomqvBarCombo : public TqvBarEdit {
  DECLARE_CLASS(TCustomqvBarCombo, TqvBarEdit)
public:
  explicit TCustomqvBarCombo(TComponent* AOwner);

  // False shows no edit caret: the text part opens the list.
  bool ShowEditor() const { return FShowEditor; }
  void SetShowEditor(bool Value);

  TNotifyEvent OnCloseUp;
  TNotifyEvent OnDropDown;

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

private:
  void ItemsChanged(TObject* Sender);

  TOwned<TStringList> FItems;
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
