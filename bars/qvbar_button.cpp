// The button item: checked buttons in groups, the paint style and the
// accelerator rule on bars.
#include <algorithm>

#include "bars/qvbar_bar.h"
#include "bars/qvbar_item.h"
#include "bars/qvbar_item_action_link.h"
#include "bars/qvbar_item_control.h"
#include "bars/qvbar_item_link.h"
#include "bars/qvbar_manager.h"
#include "platform/core/properties.h"
#include "platform/gfx/bitmap.h"

namespace {

const TEnumInfo ButtonStyleInfo{"bsDefault", "bsChecked", "bsDropDown"};
const TEnumInfo PaintStyleInfo{"psStandard", "psCaption", "psCaptionInMenu", "psCaptionGlyph"};

// Down, ImageIndex, ShortCut and OnClick are stored only when no linked action supplies them; the
// glyph follows the item's GlyphStored rule.
void ButtonProperties(TMetaClass& cls) {
  using T = TqvBarButton;
  using L = TqvBarItemActionLink;
  TPropertyBuilder<T> b(cls);
  b.Bool("AllowAllUp", &T::AllowAllUp, &T::SetAllowAllUp, false);
  b.Enum("ButtonStyle", &T::ButtonStyle, &T::SetButtonStyle, ButtonStyleInfo, bsDefault);
  b.Bool("CloseSubMenuOnClick", &T::CloseSubMenuOnClick, &T::SetCloseSubMenuOnClick, true);
  b.Integer("GroupIndex", &T::GroupIndex, &T::SetGroupIndex, 0);
  b.Bool("Down", &T::Down, &T::SetDown, false).SetStoredRule(UnlessActionSupplies(&L::IsCheckedLinked));
  b.Bool("DropDownEnabled", &T::DropDownEnabled, &T::SetDropDownEnabled, true);
  b.Bool("Lowered", &T::Lowered, &T::SetLowered, false);
  b.Enum("PaintStyle", &T::PaintStyle, &T::SetPaintStyle, PaintStyleInfo, psStandard);
  b.Object<TBitmap>("Glyph", &T::Glyph).SetStoredRule(&TqvBarItem::GlyphStored);
  b.Integer("ImageIndex", &T::ImageIndex, &T::SetImageIndex, -1)
      .SetStoredRule(UnlessActionSupplies(&L::IsImageIndexLinked));
  b.Integer("ShortCut", &T::ShortCut, &T::SetShortCut, 0).SetStoredRule(UnlessActionSupplies(&L::IsShortCutLinked));
  b.Bool("UnclickAfterDoing", &T::UnclickAfterDoing, &T::SetUnclickAfterDoing, true);
  b.Event<void(TObject*)>("OnClick", &T::OnClick).SetStoredRule(UnlessActionSupplies(&L::IsOnExecuteLinked));
}

}  // namespace

IMPLEMENT_COMPONENT(TqvBarButton, TqvBarItem, &ButtonProperties);

TqvBarButton::TqvBarButton(TComponent* AOwner) : TqvBarItem(AOwner) { SetUnclickAfterDoing(true); }

// Visits the other buttons of the same manager that share this button's nonzero group index, of
// any style; with group 0 or no manager it visits none.
template <class F>
void TqvBarButton::ForEachButtonOfGroup(F Action) const {
  if (!BarManager() || FGroupIndex == 0) return;
  for (int i = 0; i < BarManager()->ItemCount(); ++i) {
    auto* button = dynamic_cast<TqvBarButton*>(BarManager()->Items(i));
    if (button && button != this && button->FGroupIndex == FGroupIndex) Action(button);
  }
}

// The first checked button of the group, other than this one, that is down; or null.
TqvBarButton* TqvBarButton::DownButtonOfGroup() const {
  TqvBarButton* found = nullptr;
  ForEachButtonOfGroup([&](TqvBarButton* button) {
    if (!found && button->FButtonStyle == bsChecked && button->FDown) found = button;
  });
  return found;
}

// Only checked buttons go down. In a group, pressing one releases the one that was down; FDown is
// set before that release, so the released button finds this one down and its own group check
// passes. Raising a button is refused when AllowAllUp is off and no other button of the group is
// down. While loading, the value is only stored.
void TqvBarButton::SetDown(bool Value) {
  if (Value == FDown || (Value && FButtonStyle != bsChecked)) return;
  TqvBarButton* release = nullptr;
  if (!IsLoading() && FButtonStyle == bsChecked && FGroupIndex != 0) {
    if (Value)
      release = DownButtonOfGroup();
    else if (!FAllowAllUp && !DownButtonOfGroup())
      return;
  }
  FDown = Value;
  if (IsLoading()) return;
  DownChanged();
  if (release) release->SetDown(false);
}

// Groups apply only to checked buttons; any other style gets group 0.
void TqvBarButton::SetGroupIndex(int Value) {
  FGroupIndex = FButtonStyle == bsChecked ? Value : 0;
  SetDown(false);
}

void TqvBarButton::SetButtonStyle(TqvBarButtonStyle Value) {
  if (Value == FButtonStyle) return;
  FButtonStyle = Value;
  SetDown(false);
  if (IsLoading()) return;
  ButtonStyleChanged();
  NotifyManagerItemChanged();
}

// The flag is copied to each other button of the group so the whole group follows one rule.
void TqvBarButton::SetAllowAllUp(bool Value) {
  if (Value == FAllowAllUp) return;
  FAllowAllUp = Value;
  ForEachButtonOfGroup([Value](TqvBarButton* button) { button->FAllowAllUp = Value; });
}

void TqvBarButton::SetDropDownEnabled(bool Value) {
  if (Value == FDropDownEnabled) return;
  FDropDownEnabled = Value;
  if (!IsLoading()) RepaintLinks();
}

void TqvBarButton::SetLowered(bool Value) {
  if (Value == FLowered) return;
  FLowered = Value;
  if (!IsLoading()) RebuildLinkBars();
}

void TqvBarButton::SetPaintStyle(TqvBarPaintStyle Value) {
  if (Value == FPaintStyle) return;
  FPaintStyle = Value;
  if (!IsLoading()) PaintStyleChanged();
}

void TqvBarButton::ButtonStyleChanged() { RebuildLinkBars(); }

void TqvBarButton::DownChanged() { RepaintLinks(); }

// Only links that have a control and no user-defined paint style are rebuilt; the others keep
// their own style.
void TqvBarButton::PaintStyleChanged() {
  for (int i = 0; i < LinkCount(); ++i) {
    TqvBarItemLink* link = Links(i);
    if (link->Control() && !link->UserDefine().Contains(udPaintStyle)) link->Control()->RebuildBar();
  }
}

// A checked button toggles before the inherited click runs, so click handlers see the new Down
// state.
void TqvBarButton::Click() {
  if (Enabled() && FButtonStyle == bsChecked) SetDown(!FDown);
  inherited::Click();
}

// On a bar the accelerator works only when the link's paint style shows the caption; without a
// link, or off a bar, an enabled button always takes it.
bool TqvBarButton::AcceleratorEnabled(TqvBarItemLink* Link) const {
  if (!Enabled()) return false;
  if (!Link || !Is<TqvBar>(Link->Owner()->OwnerObject())) return true;
  TqvBarPaintStyle style = Link->PaintStyle();
  return style == psCaption || style == psCaptionGlyph;
}

// Down follows the action's Checked, except when defaults are checked and the button is already
// down.
void TqvBarButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  inherited::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (action && (!CheckDefaults || !FDown)) SetDown(action->Checked());
}

// Assigning the button to an action copies Down into the action's Checked.
void TqvBarButton::AssignTo(TPersistent* Dest) {
  inherited::AssignTo(Dest);
  if (auto* action = dynamic_cast<TCustomAction*>(Dest)) action->SetChecked(FDown);
}
