// Unit qvBar.
#include "bars/items/item_control.h"

#include "bars/windows/bar.h"
#include "bars/windows/link_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_list.h"
#include "platform/win/message_queue.h"

// The window is taken from the link once, at construction. FBarControlRef watches it, so later
// code can tell whether it has been freed. A null link leaves the control with no window.
TqvBarItemControl::TqvBarItemControl(TqvBarItemLink* ALink)
    : FItemLink(ALink), FBarControl(ALink ? ALink->BarControl() : nullptr), FBarControlRef(FBarControl) {}

// The manager's selection is always cleared. The window's selection is left alone once that window
// is gone, or while the manager is being destroyed or customized.
TqvBarItemControl::~TqvBarItemControl() {
  TqvBarManager* manager = BarManager();
  if (manager && manager->SelectedItemControl() == this) manager->SelectItemControl(nullptr);
  if (!WindowAlive() || FBarControl->SelectedControl() != this) return;
  if (manager && (manager->IsDestroying() || manager->IsCustomizing())) return;
  FBarControl->SetSelectedItem(nullptr);
}

TqvBarManager* TqvBarItemControl::BarManager() const { return FItemLink ? FItemLink->BarManager() : nullptr; }

TqvBarItem* TqvBarItemControl::Item() const { return FItemLink ? FItemLink->Item() : nullptr; }

bool TqvBarItemControl::IsFlat() const { return BarManager() && BarManager()->IsFlat(); }

bool TqvBarItemControl::InSubMenu() const { return FBarControl && FBarControl->IsSubMenu(); }

bool TqvBarItemControl::OnRotatedBar() const { return FBarControl && !InSubMenu() && FBarControl->IsRotated(); }

bool TqvBarItemControl::WindowAlive() const { return FBarControlRef.Alive(); }

// A disabled control reached by hot tracking does not count as selected. One reached by the
// keyboard (FHotTracked false) still does.
bool TqvBarItemControl::IsSelected() const {
  return FBarControl && FBarControl->SelectedControl() == this && (GetEnabled() || !FHotTracked);
}

void TqvBarItemControl::SetPressed(bool Value) {
  if (FPressed == Value) return;
  FPressed = Value;
  PressedChanged();
}

// Every link but the last of its collection is laid out as iaLeft. With three links, only Items(2)
// takes the item's Align.
TqvBarItemAlign TqvBarItemControl::EffectiveAlign() const {
  TqvBarItemLinks* links = FItemLink ? FItemLink->Owner() : nullptr;
  if (!links || !Item() || links->Items(links->Count() - 1) != FItemLink) return iaLeft;
  return Item()->Align();
}

// An image-list index counts only inside the list's range; for example, index 5 in a list of 5
// images yields no glyph.
bool TqvBarItemControl::HasGlyph() const {
  TBitmap* glyph = GetGlyph();
  if (glyph && !glyph->Empty()) return true;
  TCustomImageList* images = GetImages();
  return images && GetImageIndex() >= 0 && GetImageIndex() < images->Count();
}

// An iaClient control on a vertical bar is given its minimum height. On a rotated bar it is given
// its minimum width instead, because its sides are turned.
int TqvBarItemControl::BarHeight() const {
  if (EffectiveAlign() == iaClient && FBarControl && FBarControl->IsVertical() && !InSubMenu())
    return FBarControl->IsRotated() ? GetMinWidth() : GetMinHeight();
  return GetDefaultHeight();
}

int TqvBarItemControl::BarWidth() const {
  if (EffectiveAlign() == iaClient && FBarControl && !FBarControl->IsVertical() && !InSubMenu()) return GetMinWidth();
  return GetDefaultWidth();
}

void TqvBarItemControl::BeginGroupChanged() { RebuildBar(); }

void TqvBarItemControl::CaptionChanged() { RebuildBar(); }

void TqvBarItemControl::EnabledChanged() {
  if (!GetEnabled() && FBarControl && FBarControl->SelectedControl() == this) FBarControl->SetSelectedItem(nullptr);
  Repaint();
}

void TqvBarItemControl::GlyphChanged() { Repaint(); }

// Only the release repaints.
void TqvBarItemControl::PressedChanged() {
  if (!FPressed) Repaint();
}

// Shortcut text changes the layout only of submenu lines.
void TqvBarItemControl::ShortCutChanged() {
  if (InSubMenu()) RebuildBar();
}

void TqvBarItemControl::VisibleChanged() { RebuildBar(); }

void TqvBarItemControl::AlignChanged() { RebuildBar(); }

bool TqvBarItemControl::IsCustomizable() const { return Item() && Item()->BarManager() == BarManager(); }

// While the window is customized, only controls of items belonging to this manager can be
// selected.
bool TqvBarItemControl::CanSelect() const {
  return !(FBarControl && FBarControl->IsCustomizing()) || IsCustomizable();
}

// ControlActivate may free the window or this control, or give the link another control. The click
// runs only if all three still hold, using the link read beforehand.
void TqvBarItemControl::Execute(bool ByMouse) {
  if (!GetEnabled()) return;
  TWeakRef window(FBarControl);
  TqvBarItemLink* link = FItemLink;
  TWeakRef self(this);
  ControlActivate(ByMouse);
  if (window && self && link->Control() == this) ControlClick(ByMouse);
}

void TqvBarItemControl::DropDown(bool) { FActive = true; }

void TqvBarItemControl::CloseUp(bool) { FActive = false; }

// Exceptions from counting are swallowed so that the click still proceeds.
void TqvBarItemControl::CountUse() {
  try {
    TqvBarItemLink* real = FItemLink->RealLink();
    real->RegisterUse(true);
    if (real != FItemLink) FItemLink->RegisterUse(true);
  } catch (...) {
  }
}

void TqvBarItemControl::ControlClick(bool) {
  TWeakRef window(FBarControl);
  TqvBarItemLink* link = FItemLink;
  TqvBarItemLink* real = link->RealLink();
  TqvBarItem* item = Item();
  bool closesMenus = ClosesMenusOnClick();
  bool firesClick = FiresItemClick();
  if (closesMenus) CountUse();
  // The pressed look is shown unless the click closes the menu this control sits in. For example,
  // a bar button shows it, but a submenu line that closes its menus does not.
  bool showPressed = UnclickAfterDoing() && (!closesMenus || !InSubMenu());
  if (showPressed) SetPressed(true);
  TWeakRef self(this);
  TWeakRef itemRef(item);
  // Closing the menus may free this control together with its window, and
  // their handlers the item: from here on only what was read before is used.
  if (closesMenus && window) window->HideAll();
  if (firesClick && itemRef) item->ClickThrough(real);
  // The pressed look is undone only when both the window and this control survived the click.
  if (!showPressed || !window || !self) return;
  try {
    SetPressed(false);
  } catch (...) {
  }
}

bool TqvBarItemControl::WantsDblClick() const {
  return (BarManager() && BarManager()->IsDesigning()) || OpensSubMenu();
}

std::string TqvBarItemControl::GetCaption() const { return FItemLink ? FItemLink->Caption() : std::string(); }

bool TqvBarItemControl::GetEnabled() const { return Item() && Item()->Enabled(); }

TBitmap* TqvBarItemControl::GetGlyph() const { return FItemLink ? FItemLink->Glyph() : nullptr; }

int TqvBarItemControl::GetImageIndex() const { return Item() ? Item()->ImageIndex() : -1; }

TCustomImageList* TqvBarItemControl::GetImages() const { return BarManager() ? BarManager()->Images() : nullptr; }

std::string TqvBarItemControl::GetHint() const { return Item() ? Item()->Hint() : std::string(); }

uint16_t TqvBarItemControl::GetShortCut() const { return Item() ? Item()->ShortCut() : 0; }

// For example, an ItemHeight of 20 gives a column 23 wide when flat and 21 otherwise. Controls on
// bars have no column.
int TqvBarItemControl::GetGlyphColumnWidth() const {
  if (!InSubMenu()) return 0;
  return FBarControl->ItemHeight() + (IsFlat() ? 3 : 1);
}

// Hints are shown only on bars, never for submenu lines.
bool TqvBarItemControl::CanShowHint() const { return !GetHint().empty() && FBarControl && !InSubMenu(); }

bool TqvBarItemControl::UseFlatFrame() const { return FBarControl && FBarControl->IsFlat(); }

// Painting is skipped once the window is freed or is being destroyed.
void TqvBarItemControl::Repaint() {
  if (WindowAlive() && !FBarControl->IsBeingDestroyed()) FBarControl->RepaintItem(this);
}

// The window rebuilds later: rebuilding now would free this control
// inside the call that asked.
void TqvBarItemControl::RebuildBar() {
  // Without a window handle the request is dropped.
  if (WindowAlive() && FBarControl->WindowHandle()) PostMessage(FBarControl->WindowHandle(), WM_QVBAR_REBUILD, 0, 0);
}
