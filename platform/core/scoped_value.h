#pragma once
// Gives a variable a value for a scope and puts the former value back on
// every path, exceptions included (re-entry flags, the item being worked).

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
