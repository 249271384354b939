#pragma once
// The installed fonts' configuration read ahead of the first text.

#include <string>

// Starts reading it on a thread of its own, so that a program's start does
// other work meanwhile; the first text measured or drawn waits for it.
// With MatchesFile, the fonts matched by former starts are read from that
// file instead, as long as fontconfig's configuration, its fonts and the
// files matched are unchanged, and fontconfig starts only when asked
// something the file does not answer; each new answer is written to it.
// With GlyphsFile, the glyphs former starts rendered are read from that file
// too, each face's while its font file is unchanged, and a face renders only
// the glyphs the file lacks.
void StartLoadingFonts(const std::string& MatchesFile = {}, const std::string& GlyphsFile = {});
// Writes the glyphs file anew when this start rendered glyphs it lacked;
// false when there were none or writing failed. For a moment the program
// has nothing else to do (it is idle).
bool SaveNewGlyphs();

// How many times this process started fontconfig (0 or 1).
int FontconfigStarts();
