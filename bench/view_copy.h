#pragma once
// The anchor of the painting benchmarks: one copy of a 1280 x 800 32-bit
// view's pixels.

#include <benchmark/benchmark.h>

#include "platform/gfx/surface.h"

class TViewCopy {
public:
  void Run() {
    To.CopyFrom(From, From.BoundsRect(), 0, 0);
    benchmark::DoNotOptimize(To.Bits());
  }

private:
  TSurface From{1280, 800, 0xFF336699};
  TSurface To{1280, 800};
};
