#pragma once
// A lower and an upper limit that answer their row's defaults until
// assigned. A limit set to its default is still assigned, so it holds when
// the default later changes (a data-bound row's field), but such a limit is
// not stored.
// Unit qvInspRw.

#include <cstdint>

#include "editors/framework/settings_table.h"
#include "platform/core/properties.h"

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

// Publishes Row's MinValue or MaxValue, stored as its limit says. Row
// answers Limits() and its GetDefaultMinValue/GetDefaultMaxValue.
template <class Row>
void PublishMinValue(TMetaClass& cls) {
  TPropertyBuilder<Row>(cls).Float("MinValue", Ask(&Row::MinValue), &Row::SetMinValue, std::nullopt)
      .SetStoredRule([](const TObject* o) {
        auto* row = const_cast<Row*>(static_cast<const Row*>(o));
        return row->Limits().MinStored(row->GetDefaultMinValue());
      });
}

template <class Row>
void PublishMaxValue(TMetaClass& cls) {
  TPropertyBuilder<Row>(cls).Float("MaxValue", Ask(&Row::MaxValue), &Row::SetMaxValue, std::nullopt)
      .SetStoredRule([](const TObject* o) {
        auto* row = const_cast<Row*>(static_cast<const Row*>(o));
        return row->Limits().MaxStored(row->GetDefaultMaxValue());
      });
}
