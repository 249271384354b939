#include "platform/gfx/gdi_handle_table.h"

#include <limits>

uintptr_t TGdiHandleTable::Add(void* Object, unsigned Kind) {
  uint32_t index;
  if (FFree.empty()) {
    index = uint32_t(FSlots.size());
    FSlots.push_back({});
  } else {
    index = FFree.back();
    FFree.pop_back();
  }
  TSlot& slot = FSlots[index];
  ++slot.Generation;
  slot.Object = Object;
  slot.Kind = Kind;
  return (uintptr_t(slot.Generation) << 32) | index;
}

void TGdiHandleTable::Remove(uintptr_t Handle) {
  uint32_t index = uint32_t(Handle);
  if (!Find(Handle, ~0u)) return;
  TSlot& slot = FSlots[index];
  slot.Object = nullptr;
  // The next holder of the slot gets the next generation; a slot whose
  // generations are spent is never reused, so no value comes back.
  if (slot.Generation < std::numeric_limits<uint32_t>::max()) FFree.push_back(index);
}

TGdiHandleTable& GdiHandles() {
  static TGdiHandleTable& table = *new TGdiHandleTable;
  return table;
}
