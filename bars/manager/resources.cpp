// The drawing resources a manager's windows share: style and image
// metrics, the flat style's brushes, the image lists and the bars' font.
// Shown bar windows take each change at once.
// Unit qvBar.
#include "bars/windows/bar.h"
#include "bars/flat_colors.h"
#include "bars/windows/link_window.h"
#include "bars/customization/dialog.h"
#include "bars/docking/dockable_window.h"
#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "bars/menus/popup_menu.h"
#include "bars/menus/popup_menu_links.h"
#include "bars/window_helpers.h"
#include "platform/controls/screen.h"
#include "platform/core/scoped_value.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"

// All three change links share ImagesChanged, which tells the lists apart by Sender. FStyle is set
// to standard first so SetStyle(bmsEnhanced) passes its equality check and computes the metrics.
// SetUseSystemFont(true) then fills the font from the screen's menu font if the flag was off.
void TqvBarManager::CreateDrawingResources() {
  FImagesLink.reset(new TChangeLink);
  FLargeImagesLink.reset(new TChangeLink);
  FHotImagesLink.reset(new TChangeLink);
  for (TChangeLink* link : {FImagesLink.get(), FLargeImagesLink.get(), FHotImagesLink.get()})
    link->OnChange = TNotifyEvent(this, &TqvBarManager::ImagesChanged);
  FFont.reset(new TFont);
  FFont->OnChange = TNotifyEvent(this, &TqvBarManager::FontChanged);
  FStyle = bmsStandard;
  SetStyle(bmsEnhanced);
  SetUseSystemFont(true);
  RefreshFlatBrushes();
}

// --- metrics -------------------------------------------------------------------

void TqvBarManager::SetStyle(TqvBarManagerStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  bool standard = Value == bmsStandard;
  // Standard gives grip offset 2, grip size 9 and separator indent 2; enhanced gives 1, 6 and 12;
  // any other style gives 1, 6 and 8.
  FGripOffset = standard ? 2 : 1;
  FGripSize = standard ? 9 : 6;
  FSeparatorIndent = standard ? 2 : Value == bmsEnhanced ? 12 : 8;
  CalcImageMetrics();
  for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->StyleChanged();
  CustomizingFormStyleChanged();
}

void TqvBarManager::SetLargeIcons(bool Value) {
  if (Value == FLargeIcons) return;
  FLargeIcons = Value;
  CalcImageMetrics();
  DesignerModified();
  CustomizingFormOptionsChanged();
  RebuildBarWindows();
}

// Large icons double everything: glyph 32 and button 39 by 38. The arrow width is made odd, then
// flat takes one off. For a base arrow width of 5, large gives 10, made 11, and flat 10; small
// gives 5, and flat 4.
void TqvBarManager::CalcImageMetrics() {
  int scale = FLargeIcons ? 2 : 1;
  FGlyphSize = 16 * scale;
  FButtonWidth = FGlyphSize + 7;
  FButtonHeight = FGlyphSize + 6;
  FArrowWidth = FButtonArrowWidth * scale;
  if (FArrowWidth % 2 == 0) ++FArrowWidth;
  if (FStyle == bmsFlat) --FArrowWidth;
}

// A bar without a control, or whose window is not a TCustomqvBarControl, is left out.
std::vector<TCustomqvBarControl*> TqvBarManager::ShownBarWindows() const {
  std::vector<TCustomqvBarControl*> windows;
  for (int i = 0; i < FBars->Count(); ++i)
    if (TqvDockableBarWindow* shown = FBars->Items(i)->Control())
      if (auto* window = dynamic_cast<TCustomqvBarControl*>(shown->Window())) windows.push_back(window);
  return windows;
}

void TqvBarManager::RebuildBarWindows() {
  for (TCustomqvBarControl* window : ShownBarWindows()) window->RebuildBar();
}

void TqvBarManager::SetImageListBkColor(TColor Value) {
  if (Value == FImageListBkColor) return;
  FImageListBkColor = Value;
  // Shown windows are repainted, not rebuilt.
  for (TCustomqvBarControl* window : ShownBarWindows()) window->Invalidate();
}

// --- flat brushes --------------------------------------------------------------

void TqvBarManager::RefreshFlatBrushes() {
  // The old brushes are deleted first. byKind is indexed by the kind value itself, so its order
  // follows fbFrame through fbSelected.
  DeleteFlatBrushes();
  TqvBarFlatColors colors = SystemFlatColors();
  const COLORREF byKind[] = {colors.Frame, colors.Background, colors.Checked, colors.Pressed, colors.Selected};
  for (int kind = fbFrame; kind <= fbSelected; ++kind) FFlatBrushes[kind] = CreateSolidBrush(byKind[kind]);
}

void TqvBarManager::DeleteFlatBrushes() {
  // Each handle is nulled after deletion, so a later call deletes nothing twice.
  for (HBRUSH& brush : FFlatBrushes) {
    if (brush) DeleteObject(brush);
    brush = nullptr;
  }
}

// --- image lists ---------------------------------------------------------------

void TqvBarManager::SetImageList(TCustomImageList*& Field, TChangeLink* Link, TCustomImageList* Value) {
  // The old list's change link and free notification are removed before the new list is hooked, so
  // the manager hears only from current lists. Setting the same list does nothing.
  if (Value == Field) return;
  if (Field) {
    Field->UnRegisterChanges(Link);
    Field->RemoveFreeNotification(this);
  }
  Field = Value;
  if (Value) {
    Value->RegisterChanges(Link);
    Value->FreeNotification(this);
  }
  ImagesChanged(Value);
}

void TqvBarManager::SetImages(TCustomImageList* Value) { SetImageList(FImages, FImagesLink.get(), Value); }
void TqvBarManager::SetLargeImages(TCustomImageList* Value) {
  SetImageList(FLargeImages, FLargeImagesLink.get(), Value);
}
void TqvBarManager::SetHotImages(TCustomImageList* Value) { SetImageList(FHotImages, FHotImagesLink.get(), Value); }

// Sender is the list that changed or was set; null when one was taken away.
void TqvBarManager::ImagesChanged(TObject* Sender) {
  // Nothing is refreshed while loading or destroying. The loop walks a copy of FItems, so item
  // callbacks that change the list do not disturb it.
  if (IsLoading() || IsDestroying()) return;
  TqvBarUpdateLock lock(this);
  // A null Sender refreshes every kind. Sender == FLargeImages calls only LargeImagesChanged, and
  // only on items that use large images.
  bool normal = Sender == FImages, large = Sender == FLargeImages, hot = Sender == FHotImages;
  for (TqvBarItem* item : std::vector<TqvBarItem*>(FItems)) {
    if ((normal || !Sender) && item->ImageIndex() >= 0) item->GlyphChanged();
    if ((large || !Sender) && item->UsesLargeImages()) item->LargeImagesChanged();
    if ((hot || !Sender) && item->UsesHotImages()) item->HotImagesChanged();
  }
}

void TqvBarManager::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The popup links hear of every removed component, not only image lists.
  if (FPopupMenuLinks) FPopupMenuLinks->ComponentRemoved(AComponent);
  // The list is going and has let go of its change links itself.
  for (TCustomImageList** list : {&FImages, &FLargeImages, &FHotImages})
    if (AComponent == *list) {
      *list = nullptr;
      // The field is cleared before refreshing, so the refresh never reaches the removed list; the
      // null Sender refreshes all kinds.
      ImagesChanged(nullptr);
    }
}

// --- font ----------------------------------------------------------------------

void TqvBarManager::SetFont(TFont* Value) { FFont->Assign(Value); }

// Any change not made by SystemFontChanged turns UseSystemFont off. When scaled, the height is
// reset to the menu font's with OnChange detached, so this handler is not re-entered. The font
// handle is then recreated and every bar and popup menu is told.
void TqvBarManager::FontChanged(TObject* Sender) {
  if (!FSettingSystemFont) FUseSystemFont = false;
  if (FScaled && !FSettingSystemFont) {
    TNotifyEvent handler = FFont->OnChange;
    FFont->OnChange = nullptr;
    FFont->SetHeight(Screen->MenuFont()->Height());
    FFont->OnChange = handler;
  }
  CreateBarFontHandle(FFont.get(), FMenuFontHandle, false);
  for (int i = 0; i < FBars->Count(); ++i) FBars->Items(i)->ManagerFontChanged();
  for (TqvBarPopupMenu* popup : FPopupMenus) popup->ManagerFontChanged();
}

// Turning it on takes the system font at once; turning it off keeps the current font.
void TqvBarManager::SetUseSystemFont(bool Value) {
  if (Value == FUseSystemFont) return;
  FUseSystemFont = Value;
  if (Value) SystemFontChanged();
}

void TqvBarManager::SetScaled(bool Value) {
  if (Value == FScaled) return;
  FScaled = Value;
  // With the system font in use, the font already carries the menu font's height.
  if (Value && !FUseSystemFont) SystemFontChanged();
}

void TqvBarManager::SystemFontChanged() {
  // While the flag is true, FontChanged keeps FUseSystemFont and skips its own rescaling;
  // TScopedValue restores the flag afterwards.
  TScopedValue<bool> setting(FSettingSystemFont, true);
  if (FUseSystemFont)
    FFont->Assign(Screen->MenuFont());
  else if (FScaled)
    FFont->SetHeight(Screen->MenuFont()->Height());
}
