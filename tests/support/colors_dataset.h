#pragma once
// An in-memory data set of six colours (CODE 1 to 6, NAME Black, Blue,
// Brown, Green, Red, White), open on its first record: what lookups and
// lists of records are tested against.

#include "platform/data/memory_dataset.h"

inline void FillColors(TMemoryDataSet& Colors) {
  Colors.FieldDefs().Add("CODE", ftInteger);
  Colors.FieldDefs().Add("NAME", ftString, 20);
  Colors.Open();
  int code = 1;
  for (const char* name : {"Black", "Blue", "Brown", "Green", "Red", "White"}) {
    Colors.Append();
    Colors.FieldByName("CODE")->SetAsInteger(code++);
    Colors.FieldByName("NAME")->SetAsString(name);
    Colors.Post();
  }
  Colors.First();
}
