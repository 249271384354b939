#pragma once
// Whether an object outlived a call that may have freed it. Any TObject can be
// watched: it hands out one anchor, which it marks gone as it is destroyed and
// which lives on while a reference holds it. A handler may free the very
// object whose event it handles; the caller asks its reference afterwards.

#include <atomic>
#include <utility>

#include "platform/core/object.h"

class TLifeAnchor {
public:
  // The object's anchor, made on first use.
  static TLifeAnchor* Of(const TObject* Object);
  // Watchers see the object gone from now on. A class whose bases'
  // destructors still run code that may ask (a control's owned components
  // go after its own destructor) ends its life where its destructor ends.
  static void EndLife(const TObject* Object) { Of(Object)->FAlive.store(false, std::memory_order_release); }

  bool Alive() const { return FAlive.load(std::memory_order_acquire); }
  void Acquire() { FRefs.fetch_add(1, std::memory_order_relaxed); }
  void Release() {
    if (FRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

private:
  friend class TObject;
  TLifeAnchor() = default;
  void ObjectGone() {
    FAlive.store(false, std::memory_order_release);
    Release();
  }

  std::atomic<int> FRefs{1};  // the object's own
  std::atomic<bool> FAlive{true};
};

template <class T>
class TWeakRef {
public:
  TWeakRef() = default;
  TWeakRef(T* Object) : FObject(Object), FAnchor(Object ? TLifeAnchor::Of(Object) : nullptr) {
    if (FAnchor) FAnchor->Acquire();
  }
  TWeakRef(const TWeakRef& Other) : FObject(Other.FObject), FAnchor(Other.FAnchor) {
    if (FAnchor) FAnchor->Acquire();
  }
  TWeakRef(TWeakRef&& Other) noexcept
      : FObject(std::exchange(Other.FObject, nullptr)), FAnchor(std::exchange(Other.FAnchor, nullptr)) {}
  TWeakRef& operator=(TWeakRef Other) noexcept {
    std::swap(FObject, Other.FObject);
    std::swap(FAnchor, Other.FAnchor);
    return *this;
  }
  ~TWeakRef() {
    if (FAnchor) FAnchor->Release();
  }

  // The object while it lives, else null.
  T* Get() const { return Alive() ? FObject : nullptr; }
  bool Alive() const { return FAnchor && FAnchor->Alive(); }
  explicit operator bool() const { return Alive(); }
  T* operator->() const { return Get(); }
  void Reset() { *this = TWeakRef(); }

private:
  T* FObject = nullptr;
  TLifeAnchor* FAnchor = nullptr;
};
