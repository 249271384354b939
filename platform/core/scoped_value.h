#pragma once
// Gives a variable a value for a scope and puts the former value back on
// every path, exceptions included (re-entry flags, the item being worked).
// TScopedFlag does the same for a flag an object keeps behind its getter and
// setter, whose setter may do more than store it (a lock that relays out).
// Such a setter may throw: leaving the scope normally, its exception goes
// on; leaving it by an exception, that one is the one reported, and the
// setter's would end the program, so it is dropped.

#include <exception>
#include <utility>

template <class T>
class TScopedValue {
public:
  TScopedValue(T& Variable, T Value) : FVariable(Variable), FFormer(std::exchange(Variable, std::move(Value))) {}
  ~TScopedValue() { FVariable = std::move(FFormer); }
  TScopedValue(const TScopedValue&) = delete;
  TScopedValue& operator=(const TScopedValue&) = delete;

private:
  T& FVariable;
  T FFormer;
};

template <class Owner, bool (Owner::*Getter)() const, void (Owner::*Setter)(bool)>
class TScopedFlag {
public:
  explicit TScopedFlag(Owner* Object) : FObject(Object), FFormer((Object->*Getter)()) { (Object->*Setter)(true); }
  ~TScopedFlag() noexcept(false) {
    if (std::uncaught_exceptions() == FUncaught) {
      (FObject->*Setter)(FFormer);
      return;
    }
    try {
      (FObject->*Setter)(FFormer);
    } catch (...) {
    }
  }
  TScopedFlag(const TScopedFlag&) = delete;
  TScopedFlag& operator=(const TScopedFlag&) = delete;

private:
  Owner* FObject;
  bool FFormer;
  int FUncaught = std::uncaught_exceptions();
};
