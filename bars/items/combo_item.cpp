// Unit qvBar.
#include "bars/items/combo_item.h"

#include <algorithm>
#include <cctype>

#include "bars/items/combo_control.h"
#include "bars/items/combo_list.h"
#include "bars/items/item_link.h"
#include "platform/core/properties.h"
#include "platform/core/strings.h"

namespace {

void CustomComboProperties(TMetaClass& cls) {
  using T = TCustomqvBarCombo;
  TPropertyBuilder<T> b(cls);
  // Each default given here matches the field's initial value.
  b.Bool("ShowEditor", &T::ShowEditor, &T::SetShowEditor, true);
  b.Event<void(TObject*)>("OnCloseUp", &T::OnCloseUp);
  b.Event<void(TObject*)>("OnDropDown", &T::OnDropDown);
}

void StringComboProperties(TMetaClass& cls) {
  using T = TqvBarCustomCombo;
  TPropertyBuilder<T> b(cls);
  b.Integer("DropDownCount", &T::DropDownCount, &T::SetDropDownCount, 8);
  b.Integer("DropDownWidth", &T::DropDownWidth, &T::SetDropDownWidth, 0);
}

void ComboProperties(TMetaClass& cls) {
  using T = TqvBarCombo;
  TPropertyBuilder<T> b(cls);
  // Items, ItemIndex, ItemHeight and Sorted are registered only for TqvBarCombo.
  b.Object<TStrings>("Items", &T::Items);
  b.Integer("ItemIndex", &T::ItemIndex, &T::SetItemIndex, -1);
  b.Integer("ItemHeight", &T::ItemHeight, &T::SetItemHeight, 0);
  b.Bool("Sorted", &T::Sorted, &T::SetSorted, false);
}

// The char is cast to unsigned char first, since std::toupper is undefined for negative values
// other than EOF.
char Upper(char C) { return char(std::toupper(static_cast<unsigned char>(C))); }

}  // namespace

IMPLEMENT_COMPONENT(TCustomqvBarCombo, TqvBarEdit, &CustomComboProperties);
IMPLEMENT_COMPONENT(TqvBarCustomCombo, TCustomqvBarCombo, &StringComboProperties);
IMPLEMENT_COMPONENT(TqvBarCombo, TqvBarCustomCombo, &ComboProperties);

TCustomqvBarCombo::TCustomqvBarCombo(TComponent* AOwner) : TqvBarEdit(AOwner) {}

void TCustomqvBarCombo::SetShowEditor(bool Value) {
  if (FShowEditor == Value) return;
  FShowEditor = Value;
  // While loading, nothing is repainted.
  if (!IsLoading()) RepaintLinks();
}

TPoint PlaceDropDown(TPoint Start, TSize Window, TSize Link, const TRect& WorkArea, bool Beside) {
  TPoint p = Start;
  if (Beside) {
    // The list flips left only when it overflows on the right and there is more room left of the
    // link. Example: area 0..1024, Start.X 1000, link 120, window 200. The overflow is 1200, and
    // 24 < 880, so X becomes 680 and the window spans 680..880, ending at the link's left edge.
    if (WorkArea.Right < p.X + Window.cx && WorkArea.Right - p.X < p.X - Link.cx - WorkArea.Left)
      p.X -= Window.cx + Link.cx;
    // Vertically the window is shifted up to fit, not flipped.
    if (WorkArea.Bottom < p.Y + Window.cy) p.Y = WorkArea.Bottom - Window.cy;
  } else {
    if (WorkArea.Right < p.X + Window.cx) p.X = WorkArea.Right - Window.cx;
    // Example: area bottom 768, Start.Y 700, link 20, window 150. The overflow is 850, and 68 <
    // 680, so Y becomes 530 and the window ends at the link's top.
    if (WorkArea.Bottom < p.Y + Window.cy && WorkArea.Bottom - p.Y < p.Y - Link.cy - WorkArea.Top)
      p.Y -= Link.cy + Window.cy;
  }
  // A window larger than the area keeps its top-left corner inside it.
  return {std::max(p.X, WorkArea.Left), std::max(p.Y, WorkArea.Top)};
}

int ComboPrefixMatch(const TStrings* Items, const std::string& Text) {
  size_t matched = 0;
  int best = -1;
  for (int i = 0; i < Items->Count(); ++i) {
    std::string item = Items->Strings(i);
    auto same = [&](size_t k) { return k < item.size() && k < Text.size() && Upper(item[k]) == Upper(Text[k]); };
    size_t k = 0;
    while (k < matched && same(k)) ++k;
    if (k < matched) continue;
    for (; same(k); ++k) {
      matched = k + 1;
      best = i;
    }
    // Example: items "Bar", "Bat" and text "bat". "Bar" reaches 2 and becomes best, then "Bat"
    // matches all 3 and is returned. With text "bax", "Bar" stays best.
    if (k == Text.size() && item.size() >= Text.size()) return i;
  }
  return best;
}

TqvBarCustomCombo::TqvBarCustomCombo(TComponent* AOwner)
    : TCustomqvBarCombo(AOwner), FItems(new TStringList), FListBox(new TqvBarDropDownListBox(this)) {
  // Every change to the list rechecks the index.
  FItems->OnChange = TNotifyEvent(this, &TqvBarCustomCombo::ItemsChanged);
}

TqvBarCustomCombo::~TqvBarCustomCombo() = default;

TStrings* TqvBarCustomCombo::Items() const { return FItems.get(); }

void TqvBarCustomCombo::SetItems(TStrings* Value) { FItems->Assign(Value); }

void TqvBarCustomCombo::ItemsChanged(TObject*) {
  // Example: with 5 items and index 4, deleting one leaves 4 > 3, so the index becomes -1 with no
  // repaint.
  if (FItemIndex > FItems->Count() - 1)
    FItemIndex = -1;
  else
    RepaintLinks();
}

void TqvBarCustomCombo::SetItemIndex(int Value) {
  if (Value < 0 || Value > FItems->Count() - 1) Value = -1;
  FItemIndex = Value;
  std::string text = Value < 0 ? std::string() : FItems->Strings(Value);
  // A different text goes through SetText, which keeps this index even when an earlier item has
  // the same string. An equal text still repaints and fires DoChange, since only the index
  // changed.
  if (text != Text()) {
    SetText(text);
    return;
  }
  RepaintLinks();
  DoChange();
  RepaintLinks();
}

// An open control follows the index, then shows the new text.
void TqvBarCustomCombo::SetText(const std::string& Value) {
  // Example: with duplicates at 1 and 3, index 3 survives setting its own string; any other text
  // takes IndexOf's position.
  if (FItemIndex == -1 || FItems->Strings(FItemIndex) != Value) FItemIndex = FItems->IndexOf(Value);
  for (int i = 0; i < LinkCount(); ++i)
    if (auto* control = dynamic_cast<TqvBarComboControl*>(Links(i)->Control()); control && control->Focused())
      control->FollowItemIndex(FItemIndex);
  TCustomqvBarCombo::SetText(Value);
}

void TqvBarCustomCombo::SetSorted(bool Value) {
  if (FSorted == Value) return;
  FSorted = Value;
  FItems->SetSorted(Value);
  // Sorting reorders the items, so the index is looked up again from the text.
  FItemIndex = FItems->IndexOf(Text());
}

TqvBarCombo::TqvBarCombo(TComponent* AOwner) : TqvBarCustomCombo(AOwner) {}
