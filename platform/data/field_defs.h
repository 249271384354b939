#pragma once
// The columns a data set delivers, as its storage describes them; fields
// are made from or checked against these definitions when it opens.

#include <string>
#include <vector>

#include "platform/data/data_types.h"

class TField;
class TComponent;
class TMetaClass;

struct TFieldDef {
  std::string Name;
  TFieldType DataType = ftUnknown;
  int Size = 0;
  bool Required = false;
  int FieldNo = 0;  // 1-based position

  // The field class a data set creates for this definition.
  const TMetaClass* FieldClass() const;
};

class TFieldDefs {
public:
  int Count() const { return int(FItems.size()); }
  const TFieldDef& Items(int Index) const { return FItems.at(size_t(Index)); }
  void Add(const std::string& Name, TFieldType DataType, int Size = 0, bool Required = false);
  void Clear() { FItems.clear(); }
  // Null when absent; names compare without case.
  const TFieldDef* Find(const std::string& Name) const;

private:
  std::vector<TFieldDef> FItems;
};
