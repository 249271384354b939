#pragma once
// A variant kept in 16 bytes where most values need no more: empty, null
// and integers are held in place, any other value in a TVariant of its own
// on the heap. For values kept by the hundred thousand (the keys of a
// data-bound chart's nodes), where a TVariant's 48 bytes add up.

#include <cstdint>
#include <memory>

#include "platform/core/variant.h"

class TPackedVariant {
public:
  TPackedVariant() = default;
  TPackedVariant(const TVariant& Value) { Assign(Value); }
  TPackedVariant(const TPackedVariant& Other) { *this = Other; }
  TPackedVariant& operator=(const TPackedVariant& Other);
  TPackedVariant& operator=(const TVariant& Value);
  ~TPackedVariant() { Release(); }

  TVariant Value() const;
  operator TVariant() const { return Value(); }

  TVarType VarType() const;
  bool IsNull() const { return FKind == TKind::Null; }
  // The integer held in place, when there is one: a comparison that needs
  // no TVariant.
  bool HoldsInteger() const { return FKind == TKind::Integer; }
  int64_t Integer() const { return FInteger; }

private:
  enum class TKind : uint8_t { Empty, Null, Integer, Boxed };

  void Assign(const TVariant& Value);
  void Release();

  TKind FKind = TKind::Empty;
  union {
    int64_t FInteger = 0;
    TVariant* FBoxed;
  };
};
