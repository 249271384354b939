// Presenting: the layer paints into a surface per top-level window; the
// changed parts go to a pixmap on the server, and from there to the window.
// The pixmap also repairs exposed parts without a round through the layer.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>

#include "platform/win/x11/x11_backend.h"
#include "platform/win/x11/x11_shm_image.h"

namespace {

// Below this many pixels the copy through the connection is cheaper than
// waiting for the server to read shared memory.
constexpr int SharedMemoryThreshold = 128 * 128;

// Whether surface pixels (0xAARRGGBB words) are the visual's pixels as they are.
bool SurfaceLayout(const Visual* V) {
  return V->red_mask == 0xFF0000 && V->green_mask == 0xFF00 && V->blue_mask == 0xFF;
}

unsigned long ScaleChannel(uint32_t Value, unsigned long Mask) {
  if (!Mask) return 0;
  int shift = std::countr_zero(Mask);
  unsigned long maximum = Mask >> shift;
  return ((Value * maximum + 127) / 255) << shift;
}

unsigned long VisualPixel(uint32_t Pixel, const Visual* V) {
  return ScaleChannel((Pixel >> 16) & 0xFF, V->red_mask) | ScaleChannel((Pixel >> 8) & 0xFF, V->green_mask) |
         ScaleChannel(Pixel & 0xFF, V->blue_mask);
}

void FillConverted(XImage* Image, const TSurface& Surface, const TRect& Area, const Visual* V) {
  Image->data = static_cast<char*>(std::malloc(std::size_t(Image->bytes_per_line) * Image->height));
  for (int y = 0; y < Area.Height(); ++y) {
    const uint32_t* row = Surface.ScanLine(Area.Top + y) + Area.Left;
    for (int x = 0; x < Area.Width(); ++x) XPutPixel(Image, x, y, VisualPixel(row[x], V));
  }
}

}  // namespace

void TX11Backend::Present(HWND Window, const TSurface& Surface, const TRect& Changed) {
  TX11NativeWindow* native = Find(Window);
  if (!native || Surface.Empty()) return;
  // A pixmap made again after a resize takes the whole surface: the parts
  // the resize kept are not painted again. A window's first pixmap takes
  // what is presented alone, since a window shown is painted whole.
  bool first = !native->Pixmap;
  bool fresh = EnsurePixmap(*native, Surface.Width(), Surface.Height());
  if (first) ClearPixmap(*native);
  TRect area;
  if (!IntersectRect(area, fresh && !first ? Surface.BoundsRect() : Changed, Surface.BoundsRect())) return;
  Upload(*native, Surface, area);
  RepairExposure(*native, area);
  XFlush(FDisplay);
}

// Answers whether the pixmap is new: then it holds nothing yet.
bool TX11Backend::EnsurePixmap(TX11NativeWindow& Native, int Width, int Height) {
  if (Native.Pixmap && Native.PixmapSize == TSize{Width, Height}) return false;
  Native.Shm.reset();
  if (Native.Pixmap) XFreePixmap(FDisplay, Native.Pixmap);
  const TX11Visual& visual = VisualOf(Native);
  Native.Pixmap = XCreatePixmap(FDisplay, Native.Window, unsigned(Width), unsigned(Height), unsigned(visual.Depth));
  Native.PixmapSize = {Width, Height};
  if (FShmAvailable && SurfaceLayout(static_cast<Visual*>(visual.Visual)))
    Native.Shm = TX11ShmImage::Create(FDisplay, visual.Visual, visual.Depth, Width, Height);
  return true;
}

// Black until painted, as the surface is, in place of whatever the
// server's memory held.
void TX11Backend::ClearPixmap(TX11NativeWindow& Native) {
  GC gc = static_cast<GC>(GcFor(VisualOf(Native).Depth, Native.Pixmap));
  XSetForeground(FDisplay, gc, 0);
  XFillRectangle(FDisplay, Native.Pixmap, gc, 0, 0, unsigned(Native.PixmapSize.cx), unsigned(Native.PixmapSize.cy));
}

void TX11Backend::Upload(TX11NativeWindow& Native, const TSurface& Surface, const TRect& Area) {
  const TX11Visual& visual = VisualOf(Native);
  GC gc = static_cast<GC>(GcFor(visual.Depth, Native.Pixmap));
  if (Native.Shm && Area.Width() * Area.Height() >= SharedMemoryThreshold) {
    Native.Shm->Put(Surface, Area, Native.Pixmap, gc);
    return;
  }
  auto* xVisual = static_cast<Visual*>(visual.Visual);
  XImage* image = XCreateImage(FDisplay, xVisual, unsigned(visual.Depth), ZPixmap, 0, nullptr,
                               unsigned(Area.Width()), unsigned(Area.Height()), 32, 0);
  bool inPlace = image->bits_per_pixel == 32 && SurfaceLayout(xVisual);
  if (inPlace) {
    // The surface's own rows, read in place; Xlib swaps bytes if the server needs it.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image->bytes_per_line = Surface.Stride();
    image->data = reinterpret_cast<char*>(const_cast<uint32_t*>(Surface.ScanLine(Area.Top) + Area.Left));
  } else {
    FillConverted(image, Surface, Area, xVisual);
  }
  XPutImage(FDisplay, Native.Pixmap, gc, image, 0, 0, Area.Left, Area.Top, unsigned(Area.Width()),
            unsigned(Area.Height()));
  if (inPlace) image->data = nullptr;  // the surface's rows are not Xlib's to free
  XDestroyImage(image);
}

void TX11Backend::RepairExposure(TX11NativeWindow& Native, const TRect& Area) {
  if (!Native.Pixmap) return;
  TRect shown;
  TRect pixmapRect{0, 0, Native.PixmapSize.cx, Native.PixmapSize.cy};
  if (!IntersectRect(shown, Area, pixmapRect)) return;
  GC gc = static_cast<GC>(GcFor(VisualOf(Native).Depth, Native.Pixmap));
  XCopyArea(FDisplay, Native.Pixmap, Native.Window, gc, shown.Left, shown.Top, unsigned(shown.Width()),
            unsigned(shown.Height()), shown.Left, shown.Top);
}

void* TX11Backend::GcFor(int Depth, TXId Drawable) {
  auto it = FGcs.find(Depth);
  if (it != FGcs.end()) return it->second;
  XGCValues values{};
  values.graphics_exposures = False;
  GC gc = XCreateGC(FDisplay, Drawable, GCGraphicsExposures, &values);
  FGcs.emplace(Depth, gc);
  return gc;
}
