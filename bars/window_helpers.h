#pragma once
// The bar unit's window helpers.
// Unit qvBar.

#include <string>

#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

class TCanvas;
class TFont;
struct HDC__;
using HDC = HDC__*;
struct HFONT__;
using HFONT = HFONT__*;

// The work area of the monitor nearest to a screen point.
TRect GetWorkArea(TPoint Point);
// The deepest visible window at a screen point: the top-level window there,
// then its visible child there, and so on.
HWND DeepWindowFromPoint(TPoint Point);

enum TqvBarSound { bsMenuPopup, bsMenuCommand };
// Plays the system sound without waiting and without a default sound.
void PlayBarSound(TqvBarSound Sound);

// Deletes Handle and makes it anew from the font's description; Scaled
// takes the icon title font's height, at least 11 pixels of character.
void CreateBarFontHandle(const TFont* Font, HFONT& Handle, bool Scaled);
HFONT CopyFontHandle(HFONT Font);

// The text with every "&" removed but a last one; "&&" leaves one "&".
std::string StripAmpersands(const std::string& Text);
// 256 horizontal bands from the start colour at the top to the end colour.
void FillGradient(TCanvas* Canvas, const TRect& R, int StartRed, int EndRed, int StartGreen, int EndGreen,
                  int StartBlue, int EndBlue);
// The triangle of a drop-down (Down) or submenu arrow centred in R, its
// size taken from R; DrawArrowEx takes the size.
int ArrowSizeFor(const TRect& R, bool Down);
void DrawArrow(HDC DC, const TRect& R, bool Down, bool Flat, bool Selected, bool Enabled);
void DrawArrowEx(HDC DC, const TRect& R, bool Down, bool Flat, bool Enabled, bool Selected, int Size);
