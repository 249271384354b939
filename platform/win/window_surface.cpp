#include "platform/win/window_surface.h"

#include <utility>

#include "platform/win/paint.h"
#include "platform/win/surface_reuse.h"
#include "platform/win/window_record.h"

namespace {
TSize SizeOf(const TWindowRecord& TopLevel) { return {TopLevel.WindowRect.Width(), TopLevel.WindowRect.Height()}; }
}  // namespace

const std::shared_ptr<TSurface>& WindowSurface(TWindowRecord& TopLevel) {
  if (!TopLevel.Surface)
    TopLevel.Surface =
        std::make_shared<TSurface>(TopLevelSurface(SizeOf(TopLevel), !TopLevel.PaintCoversWindow));
  return TopLevel.Surface;
}

void SizeWindowSurface(TWindowRecord& TopLevel, bool WasShown) {
  if (!TopLevel.Surface) return;
  TSize size = SizeOf(TopLevel);
  if (WasShown || TopLevel.ShowsLayeredImage) {
    TopLevel.Surface->Resize(size.cx, size.cy);
    return;
  }
  // A DC still handed out draws on the surface it was given: that one then
  // takes the new size, and is the window's still.
  if (TopLevel.Surface.use_count() > 1) {
    LeaveTopLevelSurface(std::exchange(*TopLevel.Surface, TopLevelSurface(size, !TopLevel.PaintCoversWindow)));
    return;
  }
  LeaveTopLevelSurface(std::move(*TopLevel.Surface));
  TopLevel.Surface.reset();
}
