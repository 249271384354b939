#pragma once
// The opening animation of a submenu window: it unfolds or slides open from
// an image of its client area painted beforehand, one frame per tick of a
// 10 ms thread timer on the platform clock. The window system is
// single-threaded, so the frames run on the user-interface thread; one
// animation runs at a time in the process, and a key, a press, a move or
// the window's destruction finishes it at once.
// Unit qvBar.

#include <functional>

#include "bars/types.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

constexpr UINT MenuAnimationFrameInterval = 10;

// Where the animation grows from and how far it goes, worked out once when
// the window is made.
struct TqvMenuAnimationPlan {
  TPoint FinalPos;     // the window's final top-left corner, screen
  TSize Client;        // the final client size
  TSize NonClient;     // the window's size less its client size
  bool FromRight = false;   // the left edge moves, the right one stays
  bool FromBottom = false;  // the top edge moves, the bottom one stays
  TqvBarMenuAnimations Kind = maSlide;  // maUnfold or maSlide
  int Step = 0;    // pixels gained per frame
  int Total = 0;   // pixels to go along the growing direction
  int Lead = 0;    // unfold: height less width (a tall menu starts that high)
};

// maRandom picks maSlide when Random (0 to 99) is 50 or more, else maUnfold.
TqvBarMenuAnimations ChooseMenuAnimation(TqvBarMenuAnimations Kind, int Random);
// A random number from 0 to 99.
int MenuAnimationDice();
// The window grows from its right edge, next to its opener, when it opened
// to the left: flipped while preferring the right, or not flipped while
// preferring the left; from the bottom likewise with prefer-down.
bool GrowsFromFarEdge(bool Flipped, bool PreferFar);
TqvMenuAnimationPlan PlanMenuAnimation(TPoint FinalPos, TSize Client, TSize NonClient, bool FromRight,
                                       bool FromBottom, TqvBarMenuAnimations Kind);
int MenuAnimationFrameCount(const TqvMenuAnimationPlan& Plan);

struct TqvMenuAnimationFrame {
  TRect Window;      // the window's screen rectangle, non-client area added
  TRect ImagePart;   // the part of the client image drawn at client (0, 0)
};
// Frame 1 to MenuAnimationFrameCount.
TqvMenuAnimationFrame MenuAnimationFrame(const TqvMenuAnimationPlan& Plan, int Frame);

// Starts animating Window, finishing a running animation first. Image is the
// client area painted once (a bitmap the animation owns from now on); Ended
// runs when the animation ends, before the window takes its final place and
// size and repaints (not when Closing).
void StartMenuAnimation(HWND Window, const TqvMenuAnimationPlan& Plan, HBITMAP Image, std::function<void()> Ended);
// The window that animates now, or 0.
HWND AnimatedMenuWindow();
// Ends Window's animation at once when it runs: the window gets its final
// place and size and repaints, unless it is closing.
void FinishMenuAnimation(HWND Window, bool Closing = false);
