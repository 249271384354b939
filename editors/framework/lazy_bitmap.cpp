// Unit qvExEdtr.
#include "editors/framework/lazy_bitmap.h"

#include "platform/gfx/bitmap.h"

TqvLazyBitmap::TqvLazyBitmap() = default;

TqvLazyBitmap::~TqvLazyBitmap() = default;

TBitmap* TqvLazyBitmap::Get() const {
  // Made on the first read, even through const, via the mutable field; later reads return the same
  // bitmap.
  if (!FBitmap) FBitmap.reset(new TBitmap());
  return FBitmap.get();
}

bool TqvLazyBitmap::HasImage() const { return FBitmap && !FBitmap->Empty(); }

void TqvLazyBitmap::Set(TBitmap* Value) {
  // A bitmap is copied into the own one; null destroys it, so the next Get makes a fresh empty
  // one.
  if (Value) Get()->Assign(Value);
  else FBitmap.reset();
}
