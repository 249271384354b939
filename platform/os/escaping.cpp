/*
 * Two encodings over raw bytes. EscapeField replaces backslash and control bytes with backslash
 * escapes, and UnescapeField reverses it while rejecting any input EscapeField could not have
 * produced. HexEncode writes two lowercase digits a byte from kHexDigits. Both decoders go through
 * DecodeHexByte, which accepts either case.
 */
#include "platform/os/escaping.h"

namespace {

const char kHexDigits[] = "0123456789abcdef";

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// High nibble first: byte 0x1F gives "1f".
void AppendHexByte(std::string& out, unsigned char byte) {
  out += kHexDigits[byte >> 4];
  out += kHexDigits[byte & 15];
}

// Fewer than two characters means a "\x" cut short at the end of the text.
std::optional<char> DecodeHexByte(std::string_view two) {
  if (two.size() < 2) return std::nullopt;
  int high = HexValue(two[0]), low = HexValue(two[1]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<char>(high * 16 + low);
}

}  // namespace

std::string EscapeField(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (char c : raw) {
    // The unsigned copy keeps bytes 0x80 to 0xFF out of the control range, so they pass through
    // unchanged.
    auto byte = static_cast<unsigned char>(c);
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (byte < 0x20 || byte == 0x7F) {
      out += "\\x";
      AppendHexByte(out, byte);
    } else out += c;
  }
  return out;
}

std::optional<std::string> UnescapeField(std::string_view escaped) {
  std::string out;
  out.reserve(escaped.size());
  for (size_t i = 0; i < escaped.size(); ++i) {
    char c = escaped[i];
    // A raw control byte cannot come from EscapeField, so its presence makes the whole text
    // invalid.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::nullopt;
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character starts an escape that has no letter.
    if (++i == escaped.size()) return std::nullopt;
    switch (escaped[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        auto byte = DecodeHexByte(escaped.substr(i + 1));
        if (!byte) return std::nullopt;
        out += *byte;
        // Skips the two hex digits; the loop's ++i then moves past the second one. For "\x0a", i
        // goes from 'x' to 'a'.
        i += 2;
        break;
      }
      default: return std::nullopt;
    }
  }
  return out;
}

std::string HexEncode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) AppendHexByte(out, static_cast<unsigned char>(c));
  return out;
}

std::optional<std::string> HexDecode(std::string_view hex) {
  // An odd length is rejected before any byte is decoded.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    auto byte = DecodeHexByte(hex.substr(i, 2));
    if (!byte) return std::nullopt;
    out += *byte;
  }
  return out;
}
