#pragma once
// Where a manager's layout lives in the registry: the path normalised with
// a leading "\" and without one trailing "\". A path that normalises to the
// hive's root is refused, since saving deletes two levels below it.
// Unit qvBar.

#include <optional>
#include <string>

std::optional<std::string> NormalizeBarLayoutPath(const std::string& Path);
