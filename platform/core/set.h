/*
 * TSet stores each element as the bit 1 << value in one 64-bit word, so every operation is a
 * bitwise one: + is union, - is difference and * is intersection. For example, elements with
 * values 0 and 2 give bits 5, and adding element 1 makes 7.
 */
#pragma once
// TSet<E>: a set of enumeration values, the value type behind every
// "set of" property. Elements are the enumeration's values 0..63.

#include <cstdint>
#include <initializer_list>
#include <type_traits>

template <class E>
class TSet {
  static_assert(std::is_enum_v<E>, "TSet holds enumeration values");

public:
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> elements) {
    for (E e : elements) FBits |= Bit(e);
  }
  // Takes the bits as given, with no check against the enumeration's range.
  static constexpr TSet FromBits(uint64_t bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }

  constexpr uint64_t Bits() const { return FBits; }
  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TSet& Include(E e) { FBits |= Bit(e); return *this; }
  constexpr TSet& Exclude(E e) { FBits &= ~Bit(e); return *this; }
  constexpr TSet& Include(TSet s) { FBits |= s.FBits; return *this; }
  constexpr TSet& Exclude(TSet s) { FBits &= ~s.FBits; return *this; }

  constexpr TSet operator+(TSet s) const { return FromBits(FBits | s.FBits); }
  constexpr TSet operator-(TSet s) const { return FromBits(FBits & ~s.FBits); }
  constexpr TSet operator*(TSet s) const { return FromBits(FBits & s.FBits); }
  constexpr TSet operator+(E e) const { return FromBits(FBits | Bit(e)); }
  constexpr TSet operator-(E e) const { return FromBits(FBits & ~Bit(e)); }
  constexpr TSet& operator+=(TSet s) { return Include(s); }
  constexpr TSet& operator-=(TSet s) { return Exclude(s); }
  constexpr TSet& operator*=(TSet s) { FBits &= s.FBits; return *this; }
  constexpr TSet& operator+=(E e) { return Include(e); }
  constexpr TSet& operator-=(E e) { return Exclude(e); }
  constexpr bool operator==(const TSet&) const = default;
  // Subset and superset, as the set operators <= and >= of the class library.
  constexpr bool operator<=(TSet s) const { return (FBits & ~s.FBits) == 0; }
  constexpr bool operator>=(TSet s) const { return s <= *this; }

private:
  // Element value 3 gives bit 8.
  static constexpr uint64_t Bit(E e) { return uint64_t(1) << static_cast<unsigned>(e); }
  uint64_t FBits = 0;
};
