// Unit qvBar.
#include "bars/items/caption_text.h"

#include "bars/items/caption_sizes.h"
#include "bars/windows/link_window.h"
#include "bars/manager/manager.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"

// With no window or no item font the stock GUI font is used. With a manager the size comes from
// its caption cache; without one the text is measured directly.
TSize BarTextSize(const TCustomqvBarControl* Window, const std::string& Text) {
  HFONT font = Window ? Window->ItemFont() : nullptr;
  if (!font) font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (TqvBarManager* manager = Window ? Window->BarManager() : nullptr) return manager->CaptionSizes().Size(font, Text);
  TRect r{0, 0, 0, 0};
  MeasureDrawText(font, Text, r, DT_SINGLELINE);
  return {r.Width(), r.Height()};
}

int BarFontPoints(const TCustomqvBarControl* Window) {
  TqvBarManager* manager = Window ? Window->BarManager() : nullptr;
  // Falls back to 8 when there is no manager or the manager has no font.
  return manager && manager->Font() ? manager->Font()->Size() : 8;
}
