#include "orgchart/integer_key_index.h"

#include <algorithm>
#include <bit>

namespace {

// At most four slots in five taken, so that probes stay short.
std::size_t SlotsFor(std::size_t Count) { return std::bit_ceil(std::max<std::size_t>(8, Count + Count / 4 + 1)); }

}  // namespace

// Keys usually follow one another: mixed, so that runs of them spread.
std::size_t TqvOcIntegerKeyIndex::Home(int64_t Key) const {
  uint64_t mixed = uint64_t(Key) * 0x9E3779B97F4A7C15ull;
  return std::size_t(mixed ^ (mixed >> 32)) & (FSlots.size() - 1);
}

std::size_t TqvOcIntegerKeyIndex::SlotOf(int64_t Key) const {
  std::size_t slot = Home(Key);
  while (FSlots[slot].Node && FSlots[slot].Key != Key) slot = (slot + 1) & (FSlots.size() - 1);
  return slot;
}

TqvDbOcNode* TqvOcIntegerKeyIndex::Find(int64_t Key) const {
  if (FCount == 0) return nullptr;
  return FSlots[SlotOf(Key)].Node;
}

void TqvOcIntegerKeyIndex::Add(int64_t Key, TqvDbOcNode* Node) {
  if (FSlots.size() < SlotsFor(FCount + 1)) Rehash(SlotsFor(FCount + 1) * 2);
  TSlot& slot = FSlots[SlotOf(Key)];
  if (slot.Node) return;
  slot = {Key, Node};
  ++FCount;
}

// The keys after the freed slot that probed past it move back into it, so
// that no probe stops short of its key.
void TqvOcIntegerKeyIndex::Remove(int64_t Key) {
  if (FCount == 0) return;
  const std::size_t mask = FSlots.size() - 1;
  std::size_t hole = SlotOf(Key);
  if (!FSlots[hole].Node) return;
  for (std::size_t next = (hole + 1) & mask; FSlots[next].Node; next = (next + 1) & mask) {
    std::size_t home = Home(FSlots[next].Key);
    bool homeAfterHole = ((home - hole - 1) & mask) < ((next - hole) & mask);
    if (homeAfterHole) continue;
    FSlots[hole] = FSlots[next];
    hole = next;
  }
  FSlots[hole] = {};
  --FCount;
}

void TqvOcIntegerKeyIndex::Clear() {
  FSlots.clear();
  FSlots.shrink_to_fit();
  FCount = 0;
}

void TqvOcIntegerKeyIndex::Reserve(std::size_t Count) {
  if (FSlots.size() < SlotsFor(Count)) Rehash(SlotsFor(Count));
}

void TqvOcIntegerKeyIndex::Rehash(std::size_t Slots) {
  std::vector<TSlot> former(Slots);
  former.swap(FSlots);
  for (const TSlot& slot : former)
    if (slot.Node) FSlots[SlotOf(slot.Key)] = slot;
}
