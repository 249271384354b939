#pragma once
// Key paths as a component's stored layout names them. Whether or not the
// path starts with "\", it is taken from the root key; empty names between
// separators are dropped, as TRegistry drops them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TRegistry;

// Appends the key names Path goes through to Names, empty names dropped.
void AppendRegistryKeyNames(std::vector<std::string>& Names, std::string_view Path);

// "\Name\Name", or "" when Path names the root key itself.
std::string NormalizedRegistryPath(std::string_view Path);

// The key a layout is saved under and loaded from; none for the root key,
// which holds every other program's keys and would be cleared by a save.
std::optional<std::string> LayoutRegistryPath(std::string_view Path);

// Opens the key a layout is saved under, creating it, and deletes its
// subkeys so that no part of the former layout outlives the save; its values
// stay. Answers the key's path; none, touching nothing, for the root key or
// a key that cannot be opened.
std::optional<std::string> OpenClearedLayoutKey(TRegistry& Registry, std::string_view Path);
