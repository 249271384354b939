#pragma once
// A graphic handed on in a variant (an editor's picture on its way to a
// blob field): a non-owning object reference, never a number. The receiver
// takes a copy before the editor changes or frees its picture.

#include "platform/core/variant.h"

class TGraphic;

// Null gives a reference to nothing.
TVariant GraphicReference(TGraphic* Graphic);
// Whether the value is an object reference to a graphic or to nothing.
bool VarIsGraphicReference(const TVariant& Value);
// The graphic referred to; null for a reference to nothing. Any other
// value, an object that is no graphic included, raises EVariantError.
TGraphic* VarToGraphic(const TVariant& Value);
