/*
 * Keeps one radio button child per string of Items, checked to match ItemIndex and placed in
 * Columns. An item change runs ItemsChanged, then UpdateButtons, then ArrangeButtons; a resize or
 * a font change only rearranges. FUpdating is set while the group checks buttons itself, so
 * ButtonClicked ignores those clicks and only a user's check updates FItemIndex and fires Click.
 * While loading, ItemIndex is stored as read and Loaded builds the buttons afterwards.
 */
#include "platform/controls/stdctrls/radio_group.h"

#include <algorithm>

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/controls/stdctrls/radio_button.h"
#include "platform/core/properties.h"
#include "platform/core/strings.h"

IMPLEMENT_ABSTRACT(TCustomRadioGroup, TCustomGroupBox, nullptr);
IMPLEMENT_COMPONENT(TRadioGroup, TCustomRadioGroup, [](TMetaClass& cls) {
  TPropertyBuilder<TCustomRadioGroup> p(cls);
  p.Integer("Columns", &TCustomRadioGroup::Columns, &TCustomRadioGroup::SetColumns, 1);
  p.Object<TStrings>("Items", &TCustomRadioGroup::Items);
  p.Integer("ItemIndex", &TCustomRadioGroup::ItemIndex, &TCustomRadioGroup::SetItemIndex, -1);
  cls.Publish({"Align", "Anchors", "Caption", "Color", "Constraints", "Ctl3D", "Enabled",
               "Font", "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint",
               "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
               "OnEnter", "OnExit"});
});

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomGroupBox(AOwner), FItems(new TStringList()) {
  FItems->OnChange = TNotifyEvent(this, &TCustomRadioGroup::ItemsChanged);
}

TCustomRadioGroup::~TCustomRadioGroup() {
  // The handler is cleared first so that freeing the list sends no change notice into a group
  // being destroyed.
  FItems->OnChange = {};
  FItems.reset();
}

TStrings* TCustomRadioGroup::Items() const { return FItems.get(); }

// Copies the strings into the group's own list; the group never holds Value itself.
void TCustomRadioGroup::SetItems(TStrings* Value) { FItems->Assign(Value); }

void TCustomRadioGroup::SetItemIndex(int Value) {
  // The buttons may not exist yet while loading, so the index is kept unchecked until Loaded
  // builds them.
  if (ComponentState().Contains(csLoading)) {
    FItemIndex = Value;
    return;
  }
  // Anything out of range means no choice: with 3 buttons, 5 becomes -1 and unchecks all.
  if (Value < -1 || Value >= int(FButtons.size())) Value = -1;
  if (FItemIndex == Value) return;
  // These SetChecked calls reach ButtonClicked, which must ignore them.
  FUpdating = true;
  if (FItemIndex >= 0) FButtons[size_t(FItemIndex)]->SetChecked(false);
  FItemIndex = Value;
  if (Value >= 0) FButtons[size_t(Value)]->SetChecked(true);
  FUpdating = false;
}

void TCustomRadioGroup::SetColumns(int Value) {
  Value = std::clamp(Value, 1, 16);
  if (FColumns == Value) return;
  FColumns = Value;
  ArrangeButtons();
}

void TCustomRadioGroup::ItemsChanged(TObject*) {
  if (ComponentState().Contains(csLoading)) return;
  // An index past the end moves to the last item: 3 items with index 2, two removed, give index 0;
  // an empty list gives -1.
  if (FItemIndex >= FItems->Count()) FItemIndex = FItems->Count() - 1;
  UpdateButtons();
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  UpdateButtons();
}

// One button per item, in item order; extra buttons go.
void TCustomRadioGroup::UpdateButtons() {
  FUpdating = true;
  while (int(FButtons.size()) > FItems->Count()) {
    FButtons.back()->Free();
    FButtons.pop_back();
  }
  while (int(FButtons.size()) < FItems->Count()) {
    // No owner: the group frees surplus buttons itself.
    auto* button = new TRadioButton(nullptr);
    button->SetParent(this);
    button->OnClick = TNotifyEvent(this, &TCustomRadioGroup::ButtonClicked);
    FButtons.push_back(button);
  }
  for (size_t i = 0; i < FButtons.size(); ++i) {
    FButtons[i]->SetCaption(FItems->Strings(int(i)));
    FButtons[i]->SetEnabled(Enabled());
    // Only the button at FItemIndex is checked; with -1 all stay unchecked.
    FButtons[i]->SetChecked(int(i) == FItemIndex);
  }
  FUpdating = false;
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  // Also keeps rows from being zero in the divisions below.
  if (FButtons.empty()) return;
  TRect area = ClientRect();
  AdjustClientRect(area);
  // Buttons fill column by column: 5 buttons in 2 columns give 3 rows, and button 3 lands in
  // column 1, row 0.
  int rows = (int(FButtons.size()) + FColumns - 1) / FColumns;
  int columnWidth = area.Width() / FColumns;
  // At least 1, so a very small box still gives each row a positive height.
  int rowHeight = std::max(area.Height() / rows, 1);
  // A button is the font's line plus 4 pixels, no taller than its row, and is centred in the row.
  int buttonHeight = std::min(FontLineHeight(Font()) + 4, rowHeight);
  for (size_t i = 0; i < FButtons.size(); ++i) {
    int column = int(i) / rows, row = int(i) % rows;
    // 6 pixels from the left edge of each column; a width of columnWidth - 8 leaves a gap before
    // the next column.
    FButtons[i]->SetBounds(area.Left + 6 + column * columnWidth,
                           area.Top + row * rowHeight + (rowHeight - buttonHeight) / 2, columnWidth - 8,
                           buttonHeight);
  }
}

// A button that became checked; the group's own changes are not the user's.
void TCustomRadioGroup::ButtonClicked(TObject* Sender) {
  if (FUpdating) return;
  // Only this group's own buttons count; any other sender is ignored.
  auto it = std::find(FButtons.begin(), FButtons.end(), Sender);
  if (it == FButtons.end()) return;
  FItemIndex = int(it - FButtons.begin());
  Click();
}

void TCustomRadioGroup::WMSize(TMessage& Message) {
  TCustomGroupBox::WMSize(Message);
  ArrangeButtons();
}

void TCustomRadioGroup::CMEnabledChanged(TMessage& Message) {
  TCustomGroupBox::CMEnabledChanged(Message);
  // The buttons follow the group's enabled state, whatever was set on them directly.
  for (TRadioButton* button : FButtons) button->SetEnabled(Enabled());
}

void TCustomRadioGroup::CMFontChanged(TMessage& Message) {
  TCustomGroupBox::CMFontChanged(Message);
  ArrangeButtons();
}
