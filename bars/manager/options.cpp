// The manager's options that the customization dialog shows: each change
// refreshes the open dialog. The Help button it may show is the manager's
// too.
// Unit qvBar.
#include "bars/customization/dialog.h"
#include "bars/manager/manager.h"
#include "platform/gfx/bitmap.h"

namespace {

// Each option setter below goes through here: an unchanged value returns before assigning, so only
// a real change refreshes the open customization dialog.
template <class T>
void SetOption(T& Field, T Value) {
  if (Field == Value) return;
  Field = Value;
  CustomizingFormOptionsChanged();
}

}  // namespace

void TqvBarManager::SetMenuAnimations(TqvBarMenuAnimations Value) { SetOption(FMenuAnimations, Value); }

void TqvBarManager::SetMenusShowRecentItemsFirst(bool Value) { SetOption(FMenusShowRecentItemsFirst, Value); }

void TqvBarManager::SetShowFullMenusAfterDelay(bool Value) { SetOption(FShowFullMenusAfterDelay, Value); }

void TqvBarManager::SetShowHint(bool Value) { SetOption(FShowHint, Value); }

void TqvBarManager::SetShowShortCutInHint(bool Value) { SetOption(FShowShortCutInHint, Value); }

// Must run before SetHelpButtonGlyph, which uses FHelpButtonGlyph without a null check. Hooking
// OnChange means any edit of the bitmap, including the Assign in SetHelpButtonGlyph, refreshes the
// dialog's Help button.
void TqvBarManager::CreateHelpButtonGlyph() {
  FHelpButtonGlyph.reset(new TBitmap);
  FHelpButtonGlyph->OnChange = TNotifyEvent(this, &TqvBarManager::HelpButtonGlyphChanged);
}

void TqvBarManager::SetShowHelpButton(bool Value) {
  if (Value == FShowHelpButton) return;
  FShowHelpButton = Value;
  CustomizingFormHelpButtonChanged();
}

// Copies the picture into the manager's own bitmap instead of keeping Value.
void TqvBarManager::SetHelpButtonGlyph(TBitmap* Value) { FHelpButtonGlyph->Assign(Value); }

void TqvBarManager::HelpButtonGlyphChanged(TObject*) { CustomizingFormHelpButtonChanged(); }

// With no handler assigned the click does nothing.
void TqvBarManager::DoHelpButtonClick() {
  if (OnHelpButtonClick.Assigned()) OnHelpButtonClick(this);
}
