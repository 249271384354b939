/*
 * Fires OnChange, when one is set, whenever a subclass reports a change.
 */
#include "platform/gfx/graphics_object.h"

IMPLEMENT_ABSTRACT(TGraphicsObject, TPersistent, nullptr);

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}
