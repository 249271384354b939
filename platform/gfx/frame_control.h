#pragma once
// DrawFrameControl: the platform's fixed pictures of push buttons, check
// boxes, radio buttons, caption buttons, scroll-bar arrows, size grips and
// menu marks, drawn by code in the classic light look. Glyphs keep their
// classic pixel sizes (13 x 13 check boxes, 12 x 12 radio buttons) and are
// centred in the rectangle given.

#include "platform/gfx/dc.h"

constexpr int CheckBoxGlyphSize = 13;

// Kinds.
enum : unsigned { DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4 };

// Pictures of each kind and the common states.
enum : unsigned {
  DFCS_CAPTIONCLOSE = 0x0000, DFCS_CAPTIONMIN = 0x0001, DFCS_CAPTIONMAX = 0x0002,
  DFCS_CAPTIONRESTORE = 0x0003, DFCS_CAPTIONHELP = 0x0004,
  DFCS_MENUARROW = 0x0000, DFCS_MENUCHECK = 0x0001, DFCS_MENUBULLET = 0x0002,
  DFCS_SCROLLUP = 0x0000, DFCS_SCROLLDOWN = 0x0001, DFCS_SCROLLLEFT = 0x0002, DFCS_SCROLLRIGHT = 0x0003,
  DFCS_SCROLLCOMBOBOX = 0x0005, DFCS_SCROLLSIZEGRIP = 0x0008,
  DFCS_BUTTONCHECK = 0x0000, DFCS_BUTTONRADIO = 0x0004, DFCS_BUTTON3STATE = 0x0008,
  DFCS_BUTTONPUSH = 0x0010,
  DFCS_INACTIVE = 0x0100, DFCS_PUSHED = 0x0200, DFCS_CHECKED = 0x0400, DFCS_FLAT = 0x4000,
  DFCS_MONO = 0x8000
};

// Draws the picture State selects of kind Type in R. Menu marks are drawn
// black on white, as masks for the menu code to colour. Answers false for
// an unknown kind or picture.
bool DrawFrameControl(HDC DC, const TRect& R, unsigned Type, unsigned State);
