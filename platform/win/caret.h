#pragma once
// The one caret of the thread: owned by a window, hidden by default, blinking
// by the clock while shown. Positions are in the owner's client coordinates.

#include <cstdint>

#include "platform/gfx/dc.h"
#include "platform/gfx/region.h"
#include "platform/win/types.h"

bool CreateCaret(HWND Window, int Width, int Height);
bool DestroyCaret();
// Hiding nests: each HideCaret needs a ShowCaret.
bool ShowCaret(HWND Window);
bool HideCaret(HWND Window);
bool SetCaretPos(int X, int Y);
bool GetCaretPos(TPoint* Point);
HWND GetCaretOwner();
UINT GetCaretBlinkTime();
// Whether the caret is drawn right now (shown and in the "on" phase).
bool CaretVisibleNow();
// The layer's side: toggles the blink phase when it is due, and takes the
// caret away while its owner paints.
void BlinkCaretWhenDue();
// Milliseconds until the next blink (0 when due, INFINITE when the caret
// does not blink).
DWORD TimeToCaretBlink();
void HideCaretForPaint(HWND Window);
// Said when the owner's update region is validated without a paint: pixels
// a moved caret left for that paint are inverted back.
void PaintDroppedForCaret(HWND Window);
// The same before a paint of Update (client coordinates): a caret lying
// wholly inside it is left for the paint to cover when its owner said its
// paint redraws every pixel of the region it paints.
void HideCaretForPaint(HWND Window, const TRegion& Update);
// Said by the caret's owner after making the caret; holds until the caret
// is made again.
bool SetCaretPaintedOver(bool PaintedOver);
// How many times the caret's pixels were inverted: tests count a paint's
// work with it.
uint64_t CaretInversionCount();
void ShowCaretAfterPaint(HWND Window);
// Before the paint's DC is given back: a caret the paint covered all of is
// drawn on the paint's pixels and shown with them, not in a pass of its own.
void ShowCaretInPaint(HWND Window, HDC DC);
