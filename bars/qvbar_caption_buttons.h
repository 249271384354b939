#pragma once
// The main-menu bar's caption buttons (the active MDI child's minimize,
// restore and close, or the lone close button).

// A caption button is being pressed: the keyboard hook swallows every key meanwhile.
bool CaptionButtonPressed();
