#pragma once
// The text of an ini file as lines, so that a change touches only the lines
// it concerns: comments, blank lines, unknown lines and the order of
// everything else stay as they were read.
//
// Syntax: "[Section]" starts a section; "Name=Value" is a value, name and
// value trimmed of blanks and control characters and the value of one pair
// of enclosing quotes (so a value ending in either is written quoted);
// lines starting with ";" or "#" are comments. Lines before the first section
// are kept but hold no values. Names compare without case; the first of two
// equal names is the one read and written.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TIniDocument {
public:
  void Parse(std::string_view text);
  // The lines with the line ending the file was read with.
  std::string Text() const;

  std::optional<std::string> Read(std::string_view section, std::string_view ident) const;
  // Replaces the value's line or adds one after the section's last value,
  // adding the section at the end when it is missing. Check WriteRefusal first.
  void Write(std::string_view section, std::string_view ident, std::string_view value);
  // Why the triple cannot be written so that it reads back the same (a line
  // break, "=" in the name, "]" in the section...), or "" when it can.
  static std::string WriteRefusal(std::string_view section, std::string_view ident, std::string_view value);

  bool SectionExists(std::string_view section) const;
  std::vector<std::string> Sections() const;
  std::vector<std::string> Idents(std::string_view section) const;
  std::vector<std::pair<std::string, std::string>> Values(std::string_view section) const;
  // Both answer whether anything was removed.
  bool EraseSection(std::string_view section);
  bool DeleteKey(std::string_view section, std::string_view ident);

private:
  struct TLine {
    std::string Raw;
    // Set for value lines.
    bool IsValue = false;
    std::string Name;
    std::string Value;
  };
  struct TSection {
    bool HasHeader = false;
    std::string Name;
    std::string Header;
    std::vector<TLine> Lines;
  };

  static TLine ParseLine(std::string_view raw);
  static std::string FormatValueLine(std::string_view ident, std::string_view value);
  const TSection* FindSection(std::string_view name) const;
  TSection* FindSection(std::string_view name);

  std::vector<TSection> FSections;
  std::string FLineEnd = "\n";
};
