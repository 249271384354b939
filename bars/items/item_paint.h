#pragma once
// The pieces every item control paints with: caption text in its state
// colours, the check mark, the glyph cell with its state brush and frame,
// and the submenu line around them.
// Unit qvBar.

#include <string>

#include "bars/items/item_control.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/geometry.h"

// Selected takes the highlight text unless FlatRule is on; disabled text
// is grey when selected or under the flat rule, else embossed.
struct TqvCaptionLook {
  bool Selected = false;
  bool FlatRule = false;
  bool Enabled = true;
};

// One line, vertically centred, clipped to R; Align is DT_LEFT, DT_CENTER
// or DT_RIGHT, with DT_NOCLIP for a text that may run past R.
void DrawBarCaption(HDC DC, const TRect& R, const std::string& Text, unsigned Align, const TqvCaptionLook& Look);

// Turned with a vertical bar: the "&" left out and the accelerator's
// underline drawn by hand.
void DrawRotatedBarCaption(const TqvBarItemControl* Control, HDC DC, const TRect& R, const std::string& Text,
                           const TqvCaptionLook& Look);

// The check mark centred in Cell, doubled for bar fonts of 16 points and
// more; every line leaves out its end point.
void DrawCheckMark(HDC DC, const TRect& Cell, int FontPoints, bool Enabled, bool Flat);

struct TqvGlyphCellState {
  bool Selected = false;
  bool Down = false;
  bool Pressed = false;
  // A down control whose menu is open: a sub item, or a drop-down button.
  bool OpensMenu = false;
};

// Selects the window's item font into a DC for a scope.
class TqvItemFontSelection {
public:
  TqvItemFontSelection(HDC DC, const TqvBarItemControl* Control);
  ~TqvItemFontSelection();
  TqvItemFontSelection(const TqvItemFontSelection&) = delete;
  TqvItemFontSelection& operator=(const TqvItemFontSelection&) = delete;

private:
  HDC FDC;
  HGDIOBJ FFormer = nullptr;
};

// The brush a cell in this state is filled with.
HBRUSH GlyphCellBrush(const TqvBarItemControl* Control, TqvBarDrawKind Kind, const TqvGlyphCellState& State,
                      bool GlyphDrawn);
// Fills Cell, draws the control's glyph (or a check mark for a down line
// without one) centred in GlyphArea, and frames the cell. An empty
// GlyphArea draws no glyph. Ground is the brush Cell shows already, if
// any: a cell without a glyph in that brush is not filled again.
void DrawGlyphCell(TqvBarItemControl* Control, HDC DC, const TRect& Cell, const TRect& GlyphArea,
                   TqvBarDrawKind Kind, const TqvGlyphCellState& State, HBRUSH Ground = nullptr);

void FrameWithSysColor(HDC DC, const TRect& R, int ColorIndex);

// A submenu line: the glyph column, then the caption area with the
// control's caption. Answers the caption area.
TRect DrawMenuLine(TqvBarItemControl* Control, HDC DC, const TRect& R, const TqvGlyphCellState& State);
