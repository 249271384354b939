// The objects of one kind that exist now, so code that called out to a handler
// can tell whether the handler freed the object it came through.
#pragma once

#include <unordered_set>

template <class T>
class TqvLiveObjects {
 public:
  void Add(const T* Object) { FObjects.insert(Object); }
  void Remove(const T* Object) { FObjects.erase(Object); }
  bool Contains(const T* Object) const { return Object && FObjects.contains(Object); }

 private:
  std::unordered_set<const T*> FObjects;
};
