#pragma once
// TList: an ordered list of untyped pointers, checked on every index.

#include <functional>
#include <vector>

#include "platform/core/object.h"

// < 0 when Item1 goes before Item2, 0 when equal, > 0 when after.
using TListSortCompare = std::function<int(void* Item1, void* Item2)>;

class TList : public TObject {
  DECLARE_CLASS(TList, TObject)
public:
  int Count() const { return int(FItems.size()); }
  void* Items(int Index) const;
  void SetItems(int Index, void* Item);
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }

  int Add(void* Item);
  void Insert(int Index, void* Item);
  void Delete(int Index);
  // Deletes the first occurrence; the index it had, or -1.
  int Remove(void* Item);
  int IndexOf(void* Item) const;
  void Move(int CurIndex, int NewIndex);
  void Exchange(int Index1, int Index2);
  void Clear() { FItems.clear(); }
  // Drops the null items.
  void Pack();
  // A stable sort, so equal items keep their order.
  void Sort(const TListSortCompare& Compare);

private:
  void CheckIndex(int Index) const;

  std::vector<void*> FItems;
};

// Raises EListError "List index out of bounds (Index)".
[[noreturn]] void ListIndexError(int Index);
