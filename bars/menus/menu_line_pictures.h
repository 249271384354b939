#pragma once
// Plain command lines of submenus drawn once and kept as pictures while the
// font (and the installed faces), the brushes and the system colours they are drawn in stay the
// same: a submenu opened again copies its lines instead of laying out and
// drawing their texts again. A line's picture is found by everything else
// it shows (caption, shortcut, size, selection, enabled state, ground), so
// a change of any of them draws the line anew.
// Unit qvBar.

#include <array>
#include <map>
#include <string>
#include <tuple>

#include "platform/core/object.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/drawn_font.h"
#include "platform/gfx/font.h"

class TqvBarButtonControl;
class TCustomqvBarControl;

// What one paint of a menu window read for its lines, which share its
// font, brushes and colours: kept on the paint's stack and handed to each
// line, so that they are read for its first line only.
struct TqvMenuPaintLooks {
  const TCustomqvBarControl* Window = nullptr;
  HFONT Font = nullptr;
  unsigned LooksGeneration = 0;  // 0: none read
  bool LooksUsable = false;
  HBRUSH Ground = nullptr;
  bool GroundSolid = false;
  COLORREF GroundColor = 0;
};

class TqvMenuLinePictures {
public:
  // Paints Control's line in Line of DC from its picture, drawn now if
  // none is kept; false, painting nothing, when the line is not plain (a
  // glyph, a check, a drop-down part, a Ground brush that is not one colour).
  // Paint holds what this paint read already, when there is one.
  bool Paint(TqvBarButtonControl* Control, HDC DC, const TRect& Line, HBRUSH Ground, TqvMenuPaintLooks* Paint);
  // Lines drawn into pictures so far.
  int Drawn() const { return FDrawn; }
  // Times the font, brushes and colours the lines are drawn in were read.
  int LooksReads() const { return FLooksReads; }
  // Times a line's ground brush was read for its colour.
  int GroundReads() const { return FGroundReads; }

  // Drops every picture kept (tests compare with lines drawn anew).
  void Forget() { FPictures.clear(); }

private:
  static constexpr std::size_t SysColorsUsed = 9;
  struct TLooks {
    TDrawnFont Font;
    bool Flat = false;
    COLORREF Selection = 0;
    COLORREF MenuBackground = 0;
    std::array<COLORREF, SysColorsUsed> SysColors{};
    bool operator==(const TLooks&) const = default;
  };
  // Caption, shortcut, width, height, selected, enabled, ground colour.
  using TPictureKey = std::tuple<std::string, std::string, int, int, bool, bool, COLORREF>;

  bool UseLooksOf(TqvBarButtonControl* Control, HFONT Font);
  // UseLooksOf, answered from what Paint read while no other paint (one
  // inside it) changed the looks kept.
  bool UseLooksOfPaint(TqvBarButtonControl* Control, HFONT Font, TqvMenuPaintLooks* Paint);
  // The colour of a solid Ground, read once a paint for the lines that
  // share it.
  bool GroundColor(HBRUSH Ground, COLORREF& Color, TqvMenuPaintLooks* Paint);
  TBitmap& Picture(TqvBarButtonControl* Control, HFONT Font, TPictureKey Key);

  TLooks FLooks;
  std::map<TPictureKey, TOwned<TBitmap>> FPictures;
  int FDrawn = 0;
  int FLooksReads = 0;
  int FGroundReads = 0;
  // Counts the looks kept: a paint's reading holds while it stays.
  unsigned FLooksGeneration = 1;
};
