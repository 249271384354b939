#pragma once
// The columns of the program's node table, for tests and benchmarks that
// make node tables of their own.

#include "platform/data/paradox_types.h"

inline TParadoxColumns NodeColumns() {
  TParadoxColumns columns = {{"ID", TParadoxType::AutoInc, 4}, {"PARENT", TParadoxType::Long, 4},
                             {"NAME", TParadoxType::Alpha, 100}, {"CDATE", TParadoxType::Date, 4},
                             {"CBY", TParadoxType::Alpha, 100}};
  for (const char* name : {"WIDTH", "HEIGHT", "TYPE", "COLOR", "IMAGE", "IMAGEALIGN", "ORDER", "ALIGN"})
    columns.push_back({name, TParadoxType::Long, 4});
  LayOutColumns(columns);
  return columns;
}
