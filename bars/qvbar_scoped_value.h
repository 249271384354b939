#pragma once
// Gives a variable a value for a scope and puts the former value back,
// also when an exception passes (re-entry flags, the clicked link).

template <class T>
class TqvScopedValue {
public:
  TqvScopedValue(T& Variable, T Value) : FVariable(Variable), FSaved(Variable) { Variable = Value; }
  ~TqvScopedValue() { FVariable = FSaved; }
  TqvScopedValue(const TqvScopedValue&) = delete;
  TqvScopedValue& operator=(const TqvScopedValue&) = delete;

private:
  T& FVariable;
  T FSaved;
};
