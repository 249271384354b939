#include "platform/win/window_surface.h"

#include <utility>

#include "platform/win/paint.h"
#include "platform/win/surface_reuse.h"
#include "platform/win/window_record.h"

namespace {
// A surface of the window's size, taken unblanked from those left when the
// window's paint covers it.
TSurface NewSurfaceFor(const TWindowRecord& TopLevel) {
  return TopLevelSurface({TopLevel.WindowRect.Width(), TopLevel.WindowRect.Height()}, !TopLevel.PaintCoversWindow);
}
}  // namespace

const std::shared_ptr<TSurface>& WindowSurface(TWindowRecord& TopLevel) {
  if (!TopLevel.Surface)
    TopLevel.Surface = std::make_shared<TSurface>(NewSurfaceFor(TopLevel));
  return TopLevel.Surface;
}

void SizeWindowSurface(TWindowRecord& TopLevel, bool WasShown) {
  if (!TopLevel.Surface) return;
  if (WasShown || TopLevel.ShowsLayeredImage) {
    TopLevel.Surface->Resize(TopLevel.WindowRect.Width(), TopLevel.WindowRect.Height());
    return;
  }
  // A DC still handed out draws on the surface it was given: that one then
  // takes the new size, and is the window's still.
  if (TopLevel.Surface.use_count() > 1) {
    LeaveTopLevelSurface(std::exchange(*TopLevel.Surface, NewSurfaceFor(TopLevel)));
    return;
  }
  LeaveTopLevelSurface(std::move(*TopLevel.Surface));
  TopLevel.Surface.reset();
}
