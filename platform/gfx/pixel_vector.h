#pragma once
// Internal to the graphics library: the pixels a surface keeps itself. A
// new pixel is left unset, since every surface fills or copies its pixels
// as it makes them: clearing them first would write a window's pixels twice.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class T>
struct TUnsetAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = TUnsetAllocator<U>;
  };
  TUnsetAllocator() = default;
  template <class U>
  TUnsetAllocator(const TUnsetAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* Place) noexcept {
    ::new (static_cast<void*>(Place)) U;
  }
  template <class U, class... TArgs>
  void construct(U* Place, TArgs&&... Args) {
    ::new (static_cast<void*>(Place)) U(std::forward<TArgs>(Args)...);
  }
};

using TPixelVector = std::vector<uint32_t, TUnsetAllocator<uint32_t>>;
