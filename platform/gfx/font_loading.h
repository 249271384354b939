#pragma once
// The installed fonts' configuration read ahead of the first text.

#include <string>

// Starts reading it on a thread of its own, so that a program's start does
// other work meanwhile; the first text measured or drawn waits for it.
// With MatchesFile, the fonts matched by former starts are read from that
// file instead, as long as fontconfig's configuration, its fonts and the
// files matched are unchanged, and fontconfig starts only when asked
// something the file does not answer; each new answer is written to it.
void StartLoadingFonts(const std::string& MatchesFile = {});

// How many times this process started fontconfig (0 or 1).
int FontconfigStarts();
