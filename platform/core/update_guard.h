#pragma once
// Keeps a BeginUpdate/EndUpdate pair balanced when an exception passes:
// anything with those two operations (string lists, collections, charts).

template <class T>
class TUpdateGuard {
public:
  explicit TUpdateGuard(T* Target) : FTarget(Target) { FTarget->BeginUpdate(); }
  ~TUpdateGuard() { FTarget->EndUpdate(); }
  TUpdateGuard(const TUpdateGuard&) = delete;
  TUpdateGuard& operator=(const TUpdateGuard&) = delete;

private:
  T* FTarget;
};
