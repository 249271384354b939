#pragma once
// A glyph an editor or button owns: made empty on first read, so reading
// never gives null; setting copies the given bitmap or drops the own one.
// Unit qvExEdtr.

#include "platform/core/object.h"

class TBitmap;

class TqvLazyBitmap {
public:
  TqvLazyBitmap();
  ~TqvLazyBitmap();
  TqvLazyBitmap(const TqvLazyBitmap&) = delete;
  TqvLazyBitmap& operator=(const TqvLazyBitmap&) = delete;

  TBitmap* Get() const;
  // A bitmap with pixels, not merely made by a read.
  bool HasImage() const;
  // The own bitmap with pixels, else null.
  TBitmap* Image() const { return HasImage() ? Get() : nullptr; }
  void Set(TBitmap* Value);

private:
  mutable TOwned<TBitmap> FBitmap;
};
