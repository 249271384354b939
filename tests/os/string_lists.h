#pragma once
// The strings an operation puts into a string list, as a vector to compare.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/strings.h"

inline std::vector<std::string> Lines(const std::function<void(TStrings*)>& fill) {
  TStringList list;
  fill(&list);
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.push_back(list.Strings(i));
  return lines;
}
