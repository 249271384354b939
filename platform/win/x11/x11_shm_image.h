#pragma once
// A window-sized image in memory shared with the X server: a changed area
// is copied into it and the server reads it from there, which spares
// sending the pixels through the connection. Only for a local server with
// the MIT-SHM extension and 32-bit pixels.

#include <memory>

#include "platform/gfx/surface.h"

struct _XDisplay;
struct _XImage;

class TX11ShmImage {
public:
  // Null when the server cannot share memory with us.
  static std::unique_ptr<TX11ShmImage> Create(_XDisplay* Display, void* Visual, int Depth, int Width,
                                              int Height);
  ~TX11ShmImage();

  // Puts Area of Surface on Drawable at the same place and waits until the
  // server has read it, so the memory may be written again.
  void Put(const TSurface& Surface, const TRect& Area, unsigned long Drawable, void* Gc);

private:
  TX11ShmImage(_XDisplay* Display, _XImage* Image);
  struct TSegment;

  _XDisplay* FDisplay;
  _XImage* FImage;
  std::unique_ptr<TSegment> FSegment;
};
