// The button item: checked buttons in groups, the paint style, the
// accelerator rule on bars and the drop-down menu.
// Unit qvBar.
#include <algorithm>

#include "bars/windows/bar.h"
#include "bars/items/item.h"
#include "bars/items/action_link.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/popup_menu.h"
#include "bars/menus/submenu_window.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/coordinates.h"

namespace {

// Names for the published ButtonStyle and PaintStyle values. The defaults passed to Enum below,
// bsDefault and psStandard, are among them.
const TEnumInfo ButtonStyleInfo{"bsDefault", "bsChecked", "bsDropDown"};
const TEnumInfo PaintStyleInfo{"psStandard", "psCaption", "psCaptionInMenu", "psCaptionGlyph"};

// Each property is registered with its default. Down, ImageIndex, ShortCut and OnClick, which an
// action can supply, are stored only when the action is not supplying them.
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
  b.Reference<TqvBarPopupMenu>("DropDownMenu", &T::DropDownMenu, &T::SetDropDownMenu);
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

// Matches the published default of true for UnclickAfterDoing.
TqvBarButton::TqvBarButton(TComponent* AOwner) : TqvBarItem(AOwner) { SetUnclickAfterDoing(true); }

template <class F>
void TqvBarButton::ForEachButtonOfGroup(F Action) const {
  // Group index 0 means no group, and without a manager there is no item list, so Action runs for
  // no button at all.
  if (!BarManager() || FGroupIndex == 0) return;
  for (int i = 0; i < BarManager()->ItemCount(); ++i) {
    auto* button = dynamic_cast<TqvBarButton*>(BarManager()->Items(i));
    // Buttons are visited in the manager's item order and this button is skipped.
    if (button && button != this && button->FGroupIndex == FGroupIndex) Action(button);
  }
}

TqvBarButton* TqvBarButton::DownButtonOfGroup() const {
  TqvBarButton* found = nullptr;
  ForEachButtonOfGroup([&](TqvBarButton* button) {
    // Keeps the first checked, down button found in manager order and ignores any later ones.
    if (!found && button->FButtonStyle == bsChecked && button->FDown) found = button;
  });
  return found;
}

void TqvBarButton::SetDown(bool Value) {
  // Only a bsChecked button can go down; any style may be released, and a repeated value does
  // nothing.
  if (Value == FDown || (Value && FButtonStyle != bsChecked)) return;
  TqvBarButton* release = nullptr;
  // While loading, the group rules and repaints are skipped so that streamed Down values go in as
  // they are.
  if (!IsLoading() && FButtonStyle == bsChecked && FGroupIndex != 0) {
    if (Value)
      release = DownButtonOfGroup();
    else if (!FAllowAllUp && !DownButtonOfGroup())
      return;
  }
  FDown = Value;
  if (IsLoading()) return;
  DownChanged();
  // The old button is released only after FDown is set here. Its own SetDown(false) then finds
  // this button down and passes the AllowAllUp check instead of refusing.
  if (release) release->SetDown(false);
}

void TqvBarButton::SetGroupIndex(int Value) {
  // Only checked buttons keep a group index; other styles get 0. The release that follows still
  // obeys the AllowAllUp rule of the new group.
  FGroupIndex = FButtonStyle == bsChecked ? Value : 0;
  SetDown(false);
}

void TqvBarButton::SetButtonStyle(TqvBarButtonStyle Value) {
  if (Value == FButtonStyle) return;
  FButtonStyle = Value;
  // A button leaving bsChecked is released here, because with a non-checked style the group check
  // is skipped.
  SetDown(false);
  if (IsLoading()) return;
  ButtonStyleChanged();
  NotifyManagerItemChanged();
}

void TqvBarButton::SetAllowAllUp(bool Value) {
  if (Value == FAllowAllUp) return;
  FAllowAllUp = Value;
  // The flag is written straight into every other button of the group, so the group shares one
  // rule without each setter running again.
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

void TqvBarButton::PaintStyleChanged() {
  for (int i = 0; i < LinkCount(); ++i) {
    TqvBarItemLink* link = Links(i);
    // Links whose user set their own paint style (udPaintStyle) keep it and are not rebuilt.
    if (link->Control() && !link->UserDefine().Contains(udPaintStyle)) link->Control()->RebuildBar();
  }
}

void TqvBarButton::Click() {
  // Down is toggled before the inherited Click runs, so anything that runs there already sees the
  // new state.
  if (Enabled() && FButtonStyle == bsChecked) SetDown(!FDown);
  inherited::Click();
}

bool TqvBarButton::AcceleratorEnabled(TqvBarItemLink* Link) const {
  if (!Enabled()) return false;
  // With no link, or a link whose owner is not a bar (such as a submenu), the accelerator works;
  // on a bar it works only when the link shows its caption.
  if (!Link || !Is<TqvBar>(Link->Owner()->OwnerObject())) return true;
  TqvBarPaintStyle style = Link->PaintStyle();
  return style == psCaption || style == psCaptionGlyph;
}

void TqvBarButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  inherited::ActionChange(Sender, CheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  // With CheckDefaults set, a button that is already down is left as it is; otherwise Down follows
  // the action's Checked.
  if (action && (!CheckDefaults || !FDown)) SetDown(action->Checked());
}

void TqvBarButton::AssignTo(TPersistent* Dest) {
  inherited::AssignTo(Dest);
  if (auto* action = dynamic_cast<TCustomAction*>(Dest)) action->SetChecked(FDown);
}

// --- drop-down menu ------------------------------------------------------------

void TqvBarButton::SetDropDownMenu(TqvBarPopupMenu* Value) {
  if (Value == FDropDownMenu) return;
  // The free notification moves to the new menu so that Notification can clear FDropDownMenu when
  // that menu is destroyed.
  if (FDropDownMenu) FDropDownMenu->RemoveFreeNotification(this);
  FDropDownMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TqvBarButton::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FDropDownMenu) FDropDownMenu = nullptr;
}

bool TqvBarButton::FindShortCutLink(uint16_t ShortCut) {
  // Only a drop-down button passes the shortcut on to its menu.
  return FButtonStyle == bsDropDown && FDropDownMenu && FDropDownMenu->HandleShortCut(ShortCut);
}

// The menu opens beside a link in a submenu or on a vertical bar and below
// one on a horizontal bar, and flips over the link when it does not fit.
void TqvBarButton::PopupDropDownMenu(TqvBarItemControl* Control, int X, int Y, bool ByMouse) {
  TqvBarPopupMenu* menu = FDropDownMenu;
  if (!menu || !Control) return;
  const TRect link = Control->ItemLink()->ItemRect();
  TRect ownerRect;
  // ownerRect gets the link's rect in screen coordinates only for a flat frame; otherwise it stays
  // as constructed.
  if (Control->UseFlatFrame()) {
    ownerRect = link;
    MapWindowPoints(Control->BarControl()->WindowHandle(), nullptr, &ownerRect);
  }
  bool beside = Control->InSubMenu() || Control->BarControl()->IsVertical();
  menu->SetAsDropDown(true);
  // A handler of the menu may free the button, the menu or the control.
  TWeakRef self(this);
  TWeakRef control(Control);
  // The last two arguments are the link's height for a menu placed below and the link's width for
  // one placed beside; the other is 0.
  menu->PopupEx(X, Y, ownerRect, ByMouse, beside ? 0 : link.Height(), beside ? link.Width() : 0);
  // If the button was freed or its menu replaced during the popup, nothing more is done with this
  // menu.
  if (!self || FDropDownMenu != menu) return;
  menu->SetAsDropDown(false);
  TqvBarSubMenuControl* window = menu->SubMenuControl();
  if (!window || !control) return;
  window->SetOwnerControl(Control);
  // A menu opened by the mouse selects no line; one opened from the keyboard selects its first
  // selectable line.
  if (ByMouse) return;
  if (TqvBarItemLink* first = menu->ItemLinks()->FirstSelectableLink()) window->SelectItem(first->Control());
}
