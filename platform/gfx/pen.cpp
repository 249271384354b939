/*
 * Keeps a pen's colour, width, style and raster mode, publishes them as streamed properties, and
 * makes the GDI pen only when Handle() is asked for. Changing colour, width or style goes through
 * PropertyChanged, which deletes the handle so that the next Handle() call rebuilds it from the
 * current fields. A change of mode only notifies listeners, because the mode is not part of the
 * handle.
 */
#include "platform/gfx/pen.h"

#include "platform/core/properties.h"
#include "platform/gfx/dc.h"

namespace {

// Names are listed in the order of TPenStyle's enumerators; kPenModeInfo likewise follows
// TPenMode.
const TEnumInfo kPenStyleInfo{"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                              "psInsideFrame"};
const TEnumInfo kPenModeInfo{"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                             "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge",
                             "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"};

// The defaults given here equal the fields' initializers in pen.h.
void PenProperties(TMetaClass& cls) {
  TPropertyBuilder<TPen> b(cls);
  b.Integer("Color", &TPen::Color, &TPen::SetColor, clBlack, &ColorIdentMap());
  b.Enum("Mode", &TPen::Mode, &TPen::SetMode, kPenModeInfo, pmCopy);
  b.Enum("Style", &TPen::Style, &TPen::SetStyle, kPenStyleInfo, psSolid);
  b.Integer("Width", &TPen::Width, &TPen::SetWidth, 1);
}

}  // namespace

IMPLEMENT_OBJECT(TPen, TGraphicsObject, &PenProperties);

int PenModeToRop2(TPenMode Mode) {
  // Indexed by the TPenMode value, so its order must match the enum exactly: pmXor (14) gives
  // R2_XORPEN.
  static const int kRop2[] = {R2_BLACK,      R2_WHITE,       R2_NOP,        R2_NOT,
                              R2_COPYPEN,    R2_NOTCOPYPEN,  R2_MERGEPENNOT, R2_MASKPENNOT,
                              R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,   R2_NOTMERGEPEN,
                              R2_MASKPEN,    R2_NOTMASKPEN,  R2_XORPEN,     R2_NOTXORPEN};
  return kRop2[Mode];
}

TPen::~TPen() { ReleaseHandle(); }

void TPen::Assign(TPersistent* Source) {
  if (auto* pen = dynamic_cast<TPen*>(Source)) {
    FColor = pen->FColor;
    FWidth = pen->FWidth;
    FStyle = pen->FStyle;
    FMode = pen->FMode;
    PropertyChanged();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TPen::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  PropertyChanged();
}

void TPen::SetWidth(int Value) {
  // Negative widths are ignored and leave the pen as it was.
  if (FWidth == Value || Value < 0) return;
  FWidth = Value;
  PropertyChanged();
}

void TPen::SetStyle(TPenStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  PropertyChanged();
}

void TPen::SetMode(TPenMode Value) {
  if (FMode == Value) return;
  FMode = Value;
  // Changed alone, not PropertyChanged: the handle stays valid because the mode is applied by the
  // canvas.
  Changed();
}

HPEN TPen::Handle() const {
  if (!FHandle) {
    // Indexed by TPenStyle, so the order must match that enum; psClear becomes PS_NULL.
    static const unsigned kStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    // FHandle is mutable, so a const Handle() can cache the pen it creates.
    FHandle = CreatePen(kStyles[FStyle], FWidth, ColorToRGB(FColor));
  }
  return FHandle;
}

void TPen::ReleaseHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TPen::PropertyChanged() {
  ReleaseHandle();
  Changed();
}
