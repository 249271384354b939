#pragma once
// Byte-exact text encodings for the settings files.

#include <optional>
#include <string>
#include <string_view>

// Escapes "\" and every byte below 0x20 and 0x7F, so that the result holds
// no tab and no line break: "\\", "\t", "\n", "\r", "\xHH".
std::string EscapeField(std::string_view raw);
// The inverse; nothing for a malformed escape.
std::optional<std::string> UnescapeField(std::string_view escaped);

// Two lowercase hex digits a byte.
std::string HexEncode(std::string_view bytes);
// Accepts either case; nothing for an odd length or a non-hex character.
std::optional<std::string> HexDecode(std::string_view hex);
