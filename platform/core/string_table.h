#pragma once
// User-visible texts by number. Every resources/strings/*.txt file is a string
// table: one "number=text" a line, "#" starts a comment, "\n" and "\t" escape.
// Each part of the program keeps its texts in a table of its own, in a range
// of numbers of its own (docs/architecture.md lists them), and names them
// with constants in its code.

#include <string>
#include <vector>

// The text of `ident`, or "" when no table has it.
std::string LoadStr(int ident);
// Adds or replaces one entry (tests and start-up code of other layers).
void SetResourceString(int ident, std::string text);
// Numbers that stand more than once in the tables ("38948 in strings/a.txt
// and strings/b.txt"), in table order. The tests keep it empty: a later
// table would otherwise silently replace another part's text.
std::vector<std::string> StringTableClashes();
