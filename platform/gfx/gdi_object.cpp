/*
 * Constructs drawing objects, registering each in the handle table under its kind, and frees them.
 * Delete retires the handle at once and defers destruction while selections remain;
 * ReleaseSelection completes it when the count reaches zero. Fonts resolve their face lazily.
 */
#include "platform/gfx/gdi_object.h"

#include "platform/gfx/drawing_object_count.h"
#include "platform/gfx/font_face.h"

namespace {
thread_local std::size_t objectsMade = 0;
}  // namespace

std::size_t DrawingObjectCount() { return objectsMade; }

TGdiObject::TGdiObject(TGdiObjectKind Kind)
    : FKind(Kind), FHandle(GdiHandles().Add(static_cast<TGdiObject*>(this), unsigned(Kind))) {
  // Counts constructions on this thread only; nothing decrements it.
  ++objectsMade;
}

TGdiObject::~TGdiObject() { GdiHandles().Remove(FHandle); }

void TGdiObject::ReleaseSelection() {
  if (--FSelections == 0 && FDeletePending) delete this;
}

void TGdiObject::Delete() {
  if (FStock) return;
  GdiHandles().Remove(FHandle);
  if (FSelections > 0) FDeletePending = true;
  else delete this;
}

TGdiBrush::TGdiBrush(const LOGBRUSH& Log) : TGdiObject(TGdiObjectKind::Brush), FLog(Log) {}

TGdiBrush::TGdiBrush(const TSurface& Pattern, bool Monochrome)
    : TGdiObject(TGdiObjectKind::Brush), FPattern(Pattern), FMonoPattern(Monochrome) {
  FLog.lbStyle = BS_PATTERN;
}

TGdiBitmap::TGdiBitmap(int Width, int Height, int BitsPerPixel)
    : TGdiObject(TGdiObjectKind::Bitmap),
      FSurface(Width, Height),
      FBitsPerPixel(BitsPerPixel == 1 ? 1 : 32) {}

TGdiFont::~TGdiFont() = default;

TFontFace& TGdiFont::Face() const {
  unsigned generation = TFontFace::Generation();
  // A change of TFontFace::Generation makes each font reload its face on next use.
  if (!FFace || FFaceGeneration != generation) {
    FFace = TFontFace::ForDescription(FLog);
    FFaceGeneration = generation;
  }
  return *FFace;
}
