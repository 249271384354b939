#pragma once
// The anchor of the painting benchmarks: one copy of a view's pixels, a
// 1280 x 800 32-bit view unless told another size.

#include <benchmark/benchmark.h>

#include "platform/gfx/surface.h"

class TViewCopy {
public:
  TViewCopy(int Width = 1280, int Height = 800) : From(Width, Height, 0xFF336699), To(Width, Height) {}
  void Run() {
    To.CopyFrom(From, From.BoundsRect(), 0, 0);
    benchmark::DoNotOptimize(To.Bits());
  }

private:
  TSurface From;
  TSurface To;
};
