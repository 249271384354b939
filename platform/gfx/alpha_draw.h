#pragma once
// Internal to the graphics library: drawing an image with straight
// (not premultiplied) alpha over what a device context shows, scaled to R.

#include "platform/gfx/dc.h"

void DrawBlended(HDC DC, const TRect& R, const TSurface& Image);
