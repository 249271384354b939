// The manager's options that the customization dialog shows: each change
// refreshes the open dialog.
#include "bars/qvbar_customizing_dialog.h"
#include "bars/qvbar_manager.h"

namespace {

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
