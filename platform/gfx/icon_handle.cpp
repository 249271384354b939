/*
 * Keeps icons as pixel surfaces registered in the shared drawing-object table under their own
 * kind. Every function first resolves the handle through FindIcon and refuses one that is no
 * longer in the table or is of another kind. Copying and drawing take a width or height of 0 or
 * less as the icon's own size. Copying to a different size scales by nearest neighbour.
 */
#include "platform/gfx/icon_handle.h"

#include "platform/gfx/alpha_draw.h"
#include "platform/gfx/gdi_handle_table.h"

namespace {
// Past the drawing objects' kinds, so an icon handle is never taken for one.
constexpr unsigned IconKind = 16;

struct TIconObject {
  TSurface Pixels;
};

TIconObject* FindIcon(HICON Icon) {
  // The kind mask admits only entries added with IconKind, so a handle of another kind yields
  // null.
  return static_cast<TIconObject*>(GdiHandles().Find(reinterpret_cast<uintptr_t>(Icon), 1u << IconKind));
}

HICON AddIcon(TSurface Pixels) {
  // The table entry owns this object, and only DestroyIcon deletes it.
  auto* object = new TIconObject{std::move(Pixels)};
  return reinterpret_cast<HICON>(GdiHandles().Add(object, IconKind));
}

TSize OrOwnSize(const TSurface& Pixels, int Width, int Height) {
  // Example: a 32 x 32 icon with Width 0 and Height 16 gives 32 x 16. Negative values also fall
  // back to the icon's own size.
  return {Width > 0 ? Width : Pixels.Width(), Height > 0 ? Height : Pixels.Height()};
}

TSurface Scaled(const TSurface& Source, TSize Size) {
  TSurface result(Size.cx, Size.cy, 0);
  // An empty source leaves the result filled with zero pixels instead of reading from it.
  if (Source.Width() == 0 || Source.Height() == 0) return result;
  for (int y = 0; y < Size.cy; ++y)
    for (int x = 0; x < Size.cx; ++x)
      result.SetPixel(x, y, Source.Pixel(x * Source.Width() / Size.cx, y * Source.Height() / Size.cy));
  return result;
}
}  // namespace

HICON CreateIconFromPixels(const TSurface& Pixels) { return AddIcon(Pixels); }

HICON CopyIcon(HICON Icon, int Width, int Height) {
  TIconObject* icon = FindIcon(Icon);
  if (!icon) return nullptr;
  TSize size = OrOwnSize(icon->Pixels, Width, Height);
  // At the same size the pixels are copied unscaled into a new, separately owned icon.
  if (size == TSize{icon->Pixels.Width(), icon->Pixels.Height()}) return AddIcon(icon->Pixels);
  return AddIcon(Scaled(icon->Pixels, size));
}

bool DestroyIcon(HICON Icon) {
  TIconObject* icon = FindIcon(Icon);
  if (!icon) return false;
  // The entry leaves the table before the object is freed, so a later lookup of this handle finds
  // nothing.
  GdiHandles().Remove(reinterpret_cast<uintptr_t>(Icon));
  delete icon;
  return true;
}

TSize GetIconSize(HICON Icon) {
  TIconObject* icon = FindIcon(Icon);
  return icon ? TSize{icon->Pixels.Width(), icon->Pixels.Height()} : TSize{};
}

bool DrawIconEx(HDC DC, int X, int Y, HICON Icon, int Width, int Height) {
  TIconObject* icon = FindIcon(Icon);
  if (!icon) return false;
  TSize size = OrOwnSize(icon->Pixels, Width, Height);
  DrawBlended(DC, Bounds(X, Y, size.cx, size.cy), icon->Pixels);
  return true;
}
