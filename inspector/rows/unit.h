#pragma once
// The typed rows' unit (qvInspRw): the check rows' default value texts,
// read from the string table at start-up.

#include <string>

const std::string& DefaultValueChecked();
const std::string& DefaultValueUnchecked();
