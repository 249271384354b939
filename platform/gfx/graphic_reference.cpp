/*
 * Wraps graphics in variants as object references and gets them back, checking the object's type.
 */
#include "platform/gfx/graphic_reference.h"

#include "platform/core/exceptions.h"
#include "platform/gfx/graphic.h"

TVariant GraphicReference(TGraphic* Graphic) { return TVariant::FromObject(Graphic); }

bool VarIsGraphicReference(const TVariant& Value) {
  if (Value.VarType() != varObject) return false;
  TObject* object = Value.AsObject();
  // A null object passes, so a reference to nothing is accepted.
  return !object || dynamic_cast<TGraphic*>(object);
}

TGraphic* VarToGraphic(const TVariant& Value) {
  if (!VarIsGraphicReference(Value)) throw EVariantError("The value is not a picture");
  return dynamic_cast<TGraphic*>(Value.AsObject());
}
