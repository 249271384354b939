/*
 * TBrush keeps a colour, a style and an optional pattern bitmap, and builds the GDI brush from
 * them only when Handle is asked for. Each setter that really changes a value goes through
 * PropertyChanged, which drops the handle and then notifies listeners, so the next Handle call
 * rebuilds it. Handle also rebuilds when the RGB that the colour resolves to differs from the one
 * the handle was made with. Color and Style are registered as streamed properties, with defaults
 * clWhite and bsSolid.
 */
#include "platform/gfx/brush.h"

#include "platform/core/properties.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/bitmap.h"

namespace {

// The names must stay in TBrushStyle's order, since a style is stored and read by its position
// here.
const TEnumInfo kBrushStyleInfo{"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"};

void BrushProperties(TMetaClass& cls) {
  TPropertyBuilder<TBrush> b(cls);
  b.Integer("Color", &TBrush::Color, &TBrush::SetColor, clWhite, &ColorIdentMap());
  b.Enum("Style", &TBrush::Style, &TBrush::SetStyle, kBrushStyleInfo, bsSolid);
}

}  // namespace

IMPLEMENT_OBJECT(TBrush, TGraphicsObject, &BrushProperties);

TBrush::~TBrush() { ReleaseHandle(); }

void TBrush::Assign(TPersistent* Source) {
  if (auto* brush = dynamic_cast<TBrush*>(Source)) {
    FColor = brush->FColor;
    FStyle = brush->FStyle;
    // Only the pointer is copied, so both brushes then share one pattern bitmap.
    FBitmap = brush->FBitmap;
    PropertyChanged();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TBrush::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // Choosing a colour makes a clear brush solid, as the class library does.
  if (FStyle == bsClear) FStyle = bsSolid;
  PropertyChanged();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  PropertyChanged();
}

void TBrush::SetBitmap(TBitmap* Value) {
  if (FBitmap == Value) return;
  FBitmap = Value;
  PropertyChanged();
}

// A system colour's brush follows the colour when it changes; the former
// handle, still selected somewhere, goes once it is deselected.
HBRUSH TBrush::Handle() const {
  // FHandleColor is compared as resolved RGB, so a system colour whose table entry changed no
  // longer matches and forces a new brush.
  if (FHandle && ColorToRGB(FColor) != FHandleColor) {
    DeleteObject(FHandle);
    FHandle = nullptr;
  }
  if (FHandle) return FHandle;
  FHandleColor = ColorToRGB(FColor);
  // A non-empty bitmap wins over the style and colour; an empty one falls through to them. For
  // hatches, the style minus bsHorizontal gives the hatch index: bsHorizontal is 0 and bsCross (6)
  // is 4.
  if (FBitmap && !FBitmap->Empty()) FHandle = CreatePatternBrush(FBitmap->Handle());
  else if (FStyle == bsSolid) FHandle = CreateSolidBrush(ColorToRGB(FColor));
  else if (FStyle == bsClear) FHandle = CreateBrushIndirect(LOGBRUSH{BS_NULL, 0, 0});
  else FHandle = CreateHatchBrush(int(FStyle) - int(bsHorizontal), ColorToRGB(FColor));
  return FHandle;
}

void TBrush::ReleaseHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TBrush::PropertyChanged() {
  // The handle is released before Changed, so a listener that asks for Handle gets one built from
  // the new values.
  ReleaseHandle();
  Changed();
}
