#pragma once
// Files compiled into the program, found by their path under resources/.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Called by the generated resource bundle at start-up.
void RegisterResource(const char* name, const unsigned char* data, std::size_t size);

// The bytes of a resource, or an empty view when there is none of that name.
std::string_view FindResource(std::string_view name);
bool ResourceExists(std::string_view name);
// Names of every resource whose path starts with `prefix`, sorted.
std::vector<std::string> ResourceNames(std::string_view prefix = {});
