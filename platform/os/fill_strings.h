#pragma once
// Internal to platform/os: lists of names handed out through a TStrings.

#include <string>
#include <vector>

#include "platform/core/strings.h"

// Strings becomes Lines, with one change notification.
inline void FillStrings(TStrings* Strings, const std::vector<std::string>& Lines) {
  Strings->BeginUpdate();
  Strings->Clear();
  for (const auto& line : Lines) Strings->Add(line);
  Strings->EndUpdate();
}
