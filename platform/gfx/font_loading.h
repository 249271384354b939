#pragma once
// The installed fonts' configuration read ahead of the first text.

// Starts reading it on a thread of its own, so that a program's start does
// other work meanwhile; the first text measured or drawn waits for it.
void StartLoadingFonts();
