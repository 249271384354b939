#pragma once
// DrawEdge: the two-tone 3-D borders of the classic look. An edge has an
// outer and an inner line, each raised or sunken; the colours come from the
// system-colour table, so a changed theme changes every border.

#include "platform/gfx/dc.h"

// Edge kinds.
enum : unsigned {
  BDR_RAISEDOUTER = 0x0001, BDR_SUNKENOUTER = 0x0002, BDR_RAISEDINNER = 0x0004, BDR_SUNKENINNER = 0x0008,
  BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER, BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER,
  BDR_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, BDR_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER, EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER, EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER
};

// Which sides, and how.
enum : unsigned {
  BF_LEFT = 0x0001, BF_TOP = 0x0002, BF_RIGHT = 0x0004, BF_BOTTOM = 0x0008,
  BF_TOPLEFT = BF_TOP | BF_LEFT, BF_TOPRIGHT = BF_TOP | BF_RIGHT, BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT,
  BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT, BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
  BF_DIAGONAL = 0x0010, BF_MIDDLE = 0x0800, BF_SOFT = 0x1000, BF_ADJUST = 0x2000, BF_FLAT = 0x4000,
  BF_MONO = 0x8000
};

// Draws the edge along the chosen sides of R: the top and left lines first,
// then the bottom and right ones, which own the corners they share. Raised
// lines are light at the top-left (3DLight outside, BtnHighlight inside)
// and dark at the bottom-right (3DDkShadow outside, BtnShadow inside);
// sunken lines swap the two. BF_SOFT puts BtnHighlight outside. BF_FLAT
// draws the outer line in BtnShadow and the inner one in BtnFace; BF_MONO
// draws them in WindowFrame and Window. BF_MIDDLE fills what is inside
// (BtnFace; Window with BF_MONO). With BF_ADJUST, R comes back as the
// inside of the lines drawn. BF_DIAGONAL is not drawn (false).
bool DrawEdge(HDC DC, TRect& R, unsigned Edge, unsigned Flags);
