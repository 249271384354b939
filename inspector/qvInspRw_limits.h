#pragma once
// A lower and an upper limit that answer their row's defaults until
// assigned. A limit set to its default is still assigned, so it holds when
// the default later changes (a data-bound row's field), but such a limit is
// not stored.

#include <cstdint>

class TqvAssignedLimits {
public:
  double Min(double Default) const { return FAssigned & MinBit ? FMin : Default; }
  double Max(double Default) const { return FAssigned & MaxBit ? FMax : Default; }
  void SetMin(double Value) {
    FMin = Value;
    FAssigned |= MinBit;
  }
  void SetMax(double Value) {
    FMax = Value;
    FAssigned |= MaxBit;
  }
  bool MinAssigned() const { return FAssigned & MinBit; }
  bool MaxAssigned() const { return FAssigned & MaxBit; }
  bool MinStored(double Default) const { return MinAssigned() && FMin != Default; }
  bool MaxStored(double Default) const { return MaxAssigned() && FMax != Default; }
  void Clear() { *this = {}; }

private:
  enum : uint8_t { MinBit = 1, MaxBit = 2 };
  uint8_t FAssigned = 0;
  double FMin = 0;
  double FMax = 0;
};
