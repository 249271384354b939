// Unit qvorgchr.
#include "orgchart/child_list.h"

#include <algorithm>

void TqvOcChildList::Insert(std::size_t Index, TqvOcNode* Node) {
  if (FSize == FCapacity) {
    // Capacity starts at 4 and doubles: the fifth child grows it to 8, the ninth to 16.
    uint32_t capacity = FCapacity ? FCapacity * 2 : 4;
    TqvOcNode** items = new TqvOcNode*[capacity];
    std::copy(begin(), end(), items);
    delete[] FItems;
    FItems = items;
    FCapacity = capacity;
  }
  // Shifts the tail one slot right, back to front so overlapping slots are not overwritten; an
  // Index equal to the size appends.
  std::copy_backward(FItems + Index, FItems + FSize, FItems + FSize + 1);
  FItems[Index] = Node;
  ++FSize;
}

void TqvOcChildList::Erase(std::size_t First, std::size_t Last) {
  std::copy(FItems + Last, FItems + FSize, FItems + First);
  FSize -= uint32_t(Last - First);
}

void TqvOcChildList::Release() {
  delete[] FItems;
  FItems = nullptr;
  FSize = FCapacity = 0;
}
