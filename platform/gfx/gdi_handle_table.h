#pragma once
// Handles of drawing objects and device contexts. A handle is a slot index
// and the slot's generation: a handle kept after its object is gone finds a
// newer generation (or an empty slot) and is refused, so it never reaches
// freed memory, and no handle value ever names a second object. Like the
// objects themselves, the table belongs to the user-interface thread.

#include <cstdint>
#include <vector>

static_assert(sizeof(uintptr_t) == 8, "a handle packs a 32-bit index and a 32-bit generation");

class TGdiHandleTable {
public:
  // A fresh handle for Object of kind Kind (a small number, below 32):
  // never 0 and never a value handed out before.
  uintptr_t Add(void* Object, unsigned Kind);
  // Retires Handle; later lookups of it answer null. Unknown handles are ignored.
  void Remove(uintptr_t Handle);

  // The object of a live handle whose kind is in KindMask (bit 1 << kind),
  // or null for 0, a stale or forged handle, or one of another kind.
  void* Find(uintptr_t Handle, unsigned KindMask) const {
    uint32_t index = uint32_t(Handle);
    uint32_t generation = uint32_t(Handle >> 32);
    if (index >= FSlots.size()) return nullptr;
    const TSlot& slot = FSlots[index];
    if (slot.Generation != generation || !(KindMask & (1u << slot.Kind))) return nullptr;
    return slot.Object;
  }

private:
  struct TSlot {
    void* Object = nullptr;
    uint32_t Generation = 0;  // of the live handle; a free slot's is never handed out
    unsigned Kind = 0;
  };
  std::vector<TSlot> FSlots;
  std::vector<uint32_t> FFree;
};

// The program's one table. It is never destroyed, so stock objects stay
// answerable until the process ends.
TGdiHandleTable& GdiHandles();
