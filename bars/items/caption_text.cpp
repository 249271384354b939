// Unit qvBar.
#include "bars/items/caption_text.h"

#include <utility>

#include "bars/windows/link_window.h"
#include "bars/manager/manager.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"

namespace {
thread_local HDC captionMeasuringDC = nullptr;
}  // namespace

TqvBarMeasuring::TqvBarMeasuring() : FOutermost(!captionMeasuringDC) {
  if (FOutermost) captionMeasuringDC = CreateScreenDC();
}

TqvBarMeasuring::~TqvBarMeasuring() {
  if (FOutermost) DeleteDC(std::exchange(captionMeasuringDC, nullptr));
}

TSize BarTextSize(const TCustomqvBarControl* Window, const std::string& Text) {
  HDC dc = captionMeasuringDC ? captionMeasuringDC : CreateScreenDC();
  HFONT font = Window ? Window->ItemFont() : nullptr;
  HGDIOBJ former = SelectObject(dc, font ? HGDIOBJ(font) : GetStockObject(DEFAULT_GUI_FONT));
  TRect r{0, 0, 0, 0};
  DrawText(dc, Text, r, DT_SINGLELINE | DT_CALCRECT);
  SelectObject(dc, former);
  if (dc != captionMeasuringDC) DeleteDC(dc);
  return {r.Width(), r.Height()};
}

int BarFontPoints(const TCustomqvBarControl* Window) {
  TqvBarManager* manager = Window ? Window->BarManager() : nullptr;
  return manager && manager->Font() ? manager->Font()->Size() : 8;
}
