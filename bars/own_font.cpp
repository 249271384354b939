// Unit qvBar.
#include "bars/own_font.h"

#include "bars/manager/manager.h"
#include "bars/window_helpers.h"
#include "platform/core/scoped_value.h"
#include "platform/gfx/font.h"
#include "platform/gfx/dc.h"

TqvBarOwnFont::TqvBarOwnFont() : FFont(new TFont) {}

TqvBarOwnFont::~TqvBarOwnFont() {
  if (FHandle) DeleteObject(FHandle);
}

// While TakeManagerFont copies the manager's font, FSetting is set, so the change event that copy
// raises is ignored and the font stays a copy; any other change makes it the owner's own and
// rebuilds the handle.
bool TqvBarOwnFont::Changed() {
  if (FSetting) return false;
  FInUse = true;
  CreateBarFontHandle(FFont.get(), FHandle, false);
  return true;
}

void TqvBarOwnFont::SetInUse(bool Value, const TqvBarManager* Manager) {
  if (Value == FInUse) return;
  FInUse = Value;
  if (Value)
    CreateBarFontHandle(FFont.get(), FHandle, false);
  else
    TakeManagerFont(Manager);
}

// The old handle is freed and cleared first, so Handle falls back to the manager's menu font until
// the font is changed again.
void TqvBarOwnFont::TakeManagerFont(const TqvBarManager* Manager) {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
  if (!Manager) return;
  TScopedValue<bool> setting(FSetting, true);
  FFont->Assign(Manager->Font());
}

HFONT TqvBarOwnFont::Handle(const TqvBarManager* Manager) const {
  if (FInUse && FHandle) return FHandle;
  return Manager ? Manager->MenuFontHandle() : nullptr;
}
