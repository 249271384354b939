// Presenting: the layer paints into a surface per top-level window. A
// large surface lives in memory shared with the server, which puts it on
// the window from there and repairs exposed parts from it too. Any other
// surface goes to a pixmap on the server through the connection, and from
// there to the window; the pixmap repairs exposed parts without a round
// through the layer.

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

void FillConverted(XImage* Image, const uint32_t* Rows, int Stride, const TRect& Area, const Visual* V) {
  Image->data = static_cast<char*>(std::malloc(std::size_t(Image->bytes_per_line) * Image->height));
  for (int y = 0; y < Area.Height(); ++y) {
    const uint32_t* row = Rows + std::size_t(Area.Top + y) * (Stride / 4) + Area.Left;
    for (int x = 0; x < Area.Width(); ++x) XPutPixel(Image, x, y, VisualPixel(row[x], V));
  }
}

bool Large(const TRect& Area) { return Area.Width() * Area.Height() >= SharedMemoryThreshold; }

}  // namespace

// Shared memory for surfaces large enough to be put from there; the
// others, and every surface once the server has refused the memory, keep
// their pixels themselves.
TPixelSource TX11Backend::SurfacePixels() {
  if (!FConnection->SharesMemory || !SurfaceLayout(static_cast<Visual*>(FDefaultVisual.Visual))) return {};
  return [connection = FConnection](int Width, int Height) -> std::unique_ptr<TPixelMemory> {
    if (!connection->SharesMemory || !Large(Bounds(0, 0, Width, Height))) return nullptr;
    std::shared_ptr<TX11ShmImage> image = TX11ShmImage::Create(connection, Width, Height);
    return image ? std::make_unique<TX11ShmPixels>(std::move(image)) : nullptr;
  };
}

// A screenful, which the first main window fits, whether maximized or not;
// the server maps it meanwhile too.
void TX11Backend::PrepareFirstSurface() {
  if (!FConnection->SharesMemory || !SurfaceLayout(static_cast<Visual*>(FDefaultVisual.Visual))) return;
  FConnection->FirstMapping = std::make_unique<TX11ServerMapping>(DisplayString(FDisplay));
  FConnection->FirstSegment.Start(std::size_t(FScreenSize.cx) * FScreenSize.cy * 4,
                                  [mapping = FConnection->FirstMapping.get()](const TX11ShmSegment& Segment) {
                                    mapping->Map(Segment);
                                  });
}

// The window that took the segment has handed it over by the first wait.
void TX11Backend::DropFirstSurface() {
  FConnection->FirstSegment.Drop();
  if (FConnection->FirstMapping) FConnection->FirstMapping->Release();
}

bool TX11Backend::FirstSurfacePrepared() const { return FConnection->FirstSegment.Pending(); }

void TX11Backend::Present(HWND Window, const TSurface& Surface, const TRect& Changed) {
  TX11NativeWindow* native = Find(Window);
  if (!native || Surface.Empty()) return;
  if (!PresentShared(*native, Surface, Changed)) PresentThroughPixmap(*native, Surface, Changed);
  XFlush(FDisplay);
}

// Answers whether the surface lives in shared memory the server takes.
bool TX11Backend::PresentShared(TX11NativeWindow& Native, const TSurface& Surface, const TRect& Changed) {
  auto* pixels = dynamic_cast<const TX11ShmPixels*>(Surface.Memory());
  if (!pixels || pixels->Image()->Refused() || !SurfaceLayout(static_cast<Visual*>(VisualOf(Native).Visual)))
    return false;
  DropPixmap(Native);
  Native.Shown = pixels->Image();
  if (PutShown(Native, Changed, true)) return true;
  // The pixmap that takes over is given the whole surface.
  FConnection->SharesMemory = false;
  return false;
}

// Puts Area of the shown image on the window: small areas through the
// connection, the others read by the server in place. Present waits for
// the server to read them; a repair of an exposure does not wait, nor does
// it hand the memory over: it may not wait for the server. False when the
// server refused the memory.
bool TX11Backend::PutShown(TX11NativeWindow& Native, const TRect& Area, bool Present) {
  TX11ShmImage& image = *Native.Shown;
  TRect area;
  if (!IntersectRect(area, Area, image.BoundsRect())) return true;
  const TX11Visual& visual = VisualOf(Native);
  if (!Large(area) || (!Present && !image.Attached())) {
    PutRows(Native.Window, visual, image.Pixels(), image.BoundsRect().Width() * 4, area);
    return true;
  }
  return image.Put(visual.Visual, visual.Depth, Native.Window, GcFor(visual.Depth, Native.Window), area, Present);
}

// A pixmap made again after a resize takes the whole surface: the parts
// the resize kept are not painted again. So does one that takes over from
// shared memory. A window's first pixmap takes what is presented alone,
// since a window shown is painted whole.
void TX11Backend::PresentThroughPixmap(TX11NativeWindow& Native, const TSurface& Surface, const TRect& Changed) {
  bool takesOver = Native.Shown != nullptr;
  Native.Shown.reset();
  bool first = !Native.Pixmap && !takesOver;
  bool fresh = EnsurePixmap(Native, Surface.Width(), Surface.Height());
  if (first) ClearPixmap(Native);
  TRect area;
  if (!IntersectRect(area, fresh && !first ? Surface.BoundsRect() : Changed, Surface.BoundsRect())) return;
  PutRows(Native.Pixmap, VisualOf(Native), Surface.Bits(), Surface.Stride(), area);
  RepairExposure(Native, area);
}

// Answers whether the pixmap is new: then it holds nothing yet.
bool TX11Backend::EnsurePixmap(TX11NativeWindow& Native, int Width, int Height) {
  if (Native.Pixmap && Native.PixmapSize == TSize{Width, Height}) return false;
  DropPixmap(Native);
  Native.Pixmap = XCreatePixmap(FDisplay, Native.Window, unsigned(Width), unsigned(Height),
                                unsigned(VisualOf(Native).Depth));
  Native.PixmapSize = {Width, Height};
  return true;
}

void TX11Backend::DropPixmap(TX11NativeWindow& Native) {
  if (Native.Pixmap) XFreePixmap(FDisplay, Native.Pixmap);
  Native.Pixmap = 0;
  Native.PixmapSize = {};
}

// Black until painted, as the surface is, in place of whatever the
// server's memory held.
void TX11Backend::ClearPixmap(TX11NativeWindow& Native) {
  GC gc = static_cast<GC>(GcFor(VisualOf(Native).Depth, Native.Pixmap));
  XSetForeground(FDisplay, gc, 0);
  XFillRectangle(FDisplay, Native.Pixmap, gc, 0, 0, unsigned(Native.PixmapSize.cx), unsigned(Native.PixmapSize.cy));
}

// Sends Area of the pixel rows (Stride bytes apart) to the same place on
// Drawable through the connection.
void TX11Backend::PutRows(TXId Drawable, const TX11Visual& Visual, const uint32_t* Rows, int Stride,
                          const TRect& Area) {
  GC gc = static_cast<GC>(GcFor(Visual.Depth, Drawable));
  auto* xVisual = static_cast<::Visual*>(Visual.Visual);
  XImage* image = XCreateImage(FDisplay, xVisual, unsigned(Visual.Depth), ZPixmap, 0, nullptr,
                               unsigned(Area.Width()), unsigned(Area.Height()), 32, 0);
  bool inPlace = image->bits_per_pixel == 32 && SurfaceLayout(xVisual);
  if (inPlace) {
    // The rows read in place; Xlib swaps bytes if the server needs it.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    image->bytes_per_line = Stride;
    const uint32_t* first = Rows + std::size_t(Area.Top) * (Stride / 4) + Area.Left;
    image->data = reinterpret_cast<char*>(const_cast<uint32_t*>(first));
  } else {
    FillConverted(image, Rows, Stride, Area, xVisual);
  }
  XPutImage(FDisplay, Drawable, gc, image, 0, 0, Area.Left, Area.Top, unsigned(Area.Width()),
            unsigned(Area.Height()));
  if (inPlace) image->data = nullptr;  // the rows are not Xlib's to free
  XDestroyImage(image);
}

void TX11Backend::RepairExposure(TX11NativeWindow& Native, const TRect& Area) {
  if (Native.Shown) {
    PutShown(Native, Area, false);
    return;
  }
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
