#pragma once
// A node's children in 16 bytes: a 32-bit count and capacity beside the
// pointer, where a vector takes 24, so a node holds what a layout pass reads
// in less memory.
// Unit qvorgchr.

#include <cstddef>
#include <cstdint>

class TqvOcNode;

class TqvOcChildList {
public:
  TqvOcChildList() = default;
  ~TqvOcChildList() { delete[] FItems; }
  TqvOcChildList(const TqvOcChildList&) = delete;
  TqvOcChildList& operator=(const TqvOcChildList&) = delete;

  std::size_t size() const { return FSize; }
  TqvOcNode* operator[](std::size_t Index) const { return FItems[Index]; }
  TqvOcNode* front() const { return FItems[0]; }
  TqvOcNode* back() const { return FItems[FSize - 1]; }
  TqvOcNode* const* begin() const { return FItems; }
  TqvOcNode* const* end() const { return FItems + FSize; }

  // Leaves the list as it was when it cannot grow.
  void Insert(std::size_t Index, TqvOcNode* Node);
  void Erase(std::size_t First, std::size_t Last);
  // Gives the memory back, as an empty list that never held children.
  void Release();

private:
  // The children's pointers, owned here; the children are the chart's.
  TqvOcNode** FItems = nullptr;
  uint32_t FSize = 0;
  uint32_t FCapacity = 0;
};
