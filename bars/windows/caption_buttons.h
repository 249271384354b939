#pragma once
// The main-menu bar's caption buttons (the active MDI child's minimize,
// restore and close, or the lone close button): where they stand in their
// block at the end of the line, how each is drawn, and which one the user
// is pressing.
// Unit qvBar.

#include <vector>

#include "platform/gfx/dc.h"
#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

enum class TqvCaptionButtonKind { Minimize, Restore, Close };

struct TqvCaptionButton {
  TqvCaptionButtonKind Kind = TqvCaptionButtonKind::Close;
  TRect Rect;
  // Greyed in the child's system menu; restore and a lone close never are.
  bool Enabled = true;
};

// One button: the system menu-button size less 2 across and 4 down.
TSize CaptionButtonSize();
// The block the buttons need: with the MDI three side by side (stacked on
// a vertical bar), the close 2 pixels apart from the others.
TSize CaptionButtonsBlock(bool MDI, bool Vertical);
// The buttons laid out in Block, in the order minimize, restore, close.
std::vector<TqvCaptionButton> PlaceCaptionButtons(const TRect& Block, bool MDI, bool Vertical);
// The system command a button sends to the MDI child.
UINT CaptionButtonCommand(TqvCaptionButtonKind Kind);

struct TqvCaptionButtonLook {
  // Drawn flat inside a 1-pixel frame: the background brush in the flat
  // style, else a raised edge (sunken while pushed).
  bool Flat = false;
  bool FlatStyle = false;
  HBRUSH Background = nullptr;
};
void DrawCaptionButton(HDC DC, const TqvCaptionButton& Button, bool Pushed, const TqvCaptionButtonLook& Look);

// A caption button is being pressed: the keyboard hook swallows every key meanwhile.
bool CaptionButtonPressed();
// The press loop's record while it holds the capture: the window, the
// button's index and whether the pointer is still over it.
void SetCaptionButtonPress(const void* Window, int Index, bool Over);
void ClearCaptionButtonPress();
// The index of Window's button drawn pushed, -1 when none is.
int PushedCaptionButton(const void* Window);
