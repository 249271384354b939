#pragma once
// User-visible texts by number. Every resources/strings/*.txt file is a string
// table: one "number=text" a line, "#" starts a comment, "\n" and "\t" escape.

#include <string>

// The text of `ident`, or "" when no table has it.
std::string LoadStr(int ident);
// Adds or replaces one entry (tests and start-up code of other layers).
void SetResourceString(int ident, std::string text);
