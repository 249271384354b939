#pragma once
// The nodes of a data-bound chart whose keys are integers, by key: one flat
// table of key and node, probed linearly, where a node-based hash map makes
// an allocation a key. A table's keys usually are integers, and loading
// looks up two of them a record.

#include <cstddef>
#include <cstdint>
#include <vector>

class TqvDbOcNode;

class TqvOcIntegerKeyIndex {
public:
  // Null when no node has the key.
  TqvDbOcNode* Find(int64_t Key) const;
  // Keeps the node that already has the key.
  void Add(int64_t Key, TqvDbOcNode* Node);
  void Remove(int64_t Key);
  void Clear();
  // Room for Count keys without growing.
  void Reserve(std::size_t Count);
  std::size_t Size() const { return FCount; }

private:
  struct TSlot {
    int64_t Key = 0;
    TqvDbOcNode* Node = nullptr;  // null: free
  };

  std::size_t Home(int64_t Key) const;
  // The slot holding Key, or the free slot where it would go.
  std::size_t SlotOf(int64_t Key) const;
  void Rehash(std::size_t Slots);

  std::vector<TSlot> FSlots;
  std::size_t FCount = 0;
};
