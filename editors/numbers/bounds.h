#pragma once
// The bounds a number editor keeps its value to. The maximum never falls
// below the minimum, nor the minimum above the maximum; equal bounds mean
// none.
// Unit qvExEdtr.

#include <algorithm>

struct TqvValueBounds {
  double Min = 0;
  double Max = 0;

  double Clamped(double Value) const { return Min == Max ? Value : std::clamp(Value, Min, Max); }
  // Each answers whether the bound changed.
  bool SetMax(double Value) { return Store(Max, std::max(Value, Min)); }
  bool SetMin(double Value) { return Store(Min, std::min(Value, Max)); }
  void SetBoth(double AMax, double AMin) {
    Min = std::min(AMin, AMax);
    Max = AMax;
  }

private:
  static bool Store(double& Bound, double Value) {
    if (Bound == Value) return false;
    Bound = Value;
    return true;
  }
};
