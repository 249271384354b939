// The check editor's class-level painting: the box placed by the
// alignment, the caption beside it, and the box itself from the custom
// strip or the platform's frame-control picture in the button style.
// Unit qvExEdtr.

#include <algorithm>

#include "editors/check/check_editor.h"
#include "editors/check/check_style.h"
#include "editors/framework/value_editor_resources.h"
#include "editors/framework/drawing.h"
#include "platform/core/text.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/frame_control.h"

std::unique_ptr<TqvEditViewData> TqvCheckEditClass::CreateViewData() const {
  return std::make_unique<TqvCheckEditViewData>();
}

TqvEditStyle* TqvCheckEditClass::CreateEditStyle(TqvInplaceEdit* Editor) const { return new TqvCheckEditStyle(Editor); }

// The system size is written first, so on a false answer Width and Height still hold a usable box.
// With a strip, integer division gives each image's width: a strip 78 wide with 6 images gives 13,
// and any remainder is dropped.
bool TqvCheckEditClass::GetCheckGlyphSize(TBitmap* Glyph, int GlyphCount, int& Width, int& Height) {
  TSize system = SystemCheckBoxSize();
  Width = system.cx;
  Height = system.cy;
  if (GlyphCount <= 0 || !Glyph || Glyph->Empty()) return false;
  Width = Glyph->Width() / GlyphCount;
  Height = Glyph->Height();
  return true;
}

void TqvCheckEditClass::CalcCheckRect(int Width, int Height, TRect& TextRect, TRect& CheckRect,
                                      TAlignment Alignment) {
  // A centred box takes the middle of the whole rectangle and leaves TextRect as it was. Otherwise
  // the box sits 2 pixels in from its side, and the text gives up the box's width plus a 3-pixel
  // gap. For a cell 0..100 with a 13-wide box on the left, the box spans x 2..15 and TextRect.Left
  // becomes 16. Right-justified, the box spans 85..98 and TextRect.Right becomes 84.
  TRect r = TextRect;
  if (Alignment == taCenter) {
    CheckRect = Bounds((r.Left + r.Right - Width) / 2, (r.Top + r.Bottom - Height) / 2, Width, Height);
    return;
  }
  InflateRect(r, -2, -2);
  int top = (r.Top + r.Bottom - Height) / 2;
  if (Alignment == taRightJustify) {
    CheckRect = Bounds(r.Right - Width, top, Width, Height);
    TextRect.Right -= Width + 3;
  } else {
    CheckRect = Bounds(r.Left, top, Width, Height);
    TextRect.Left += Width + 3;
  }
}

// A strip without pushed images shows the unpushed ones; a strip shorter
// still wraps around, so the index never leaves it.
int TqvCheckEditClass::CheckGlyphIndex(TqvCheckBoxState State, bool Pressed, int GlyphCount) {
  // Grayed and pushed gives 5. With a 3-image strip, 5 % 3 falls back to 2, the unpushed grayed
  // image. With 2 images, the second modulo takes 2 down to 0.
  int index = int(State) + (Pressed ? 3 : 0);
  if (index >= GlyphCount && index > 2) index %= 3;
  if (GlyphCount > 0 && index >= GlyphCount) index %= GlyphCount;
  return index;
}

unsigned TqvCheckEditClass::CheckFrameState(TqvCheckBoxState State, bool Pressed, bool Enabled,
                                            TqvShowNullFieldStyle NullStyle, TqvEditButtonViewStyle ButtonStyle) {
  unsigned flags = 0;
  if (!Enabled) {
    // Disabled, the box is always drawn pushed and three-state, inactive when unchecked and
    // checked otherwise, so Pressed is ignored.
    flags = DFCS_PUSHED | DFCS_BUTTON3STATE | (State == cbsUnchecked ? DFCS_INACTIVE : DFCS_CHECKED);
  } else {
    if (State == cbsChecked) flags = DFCS_CHECKED;
    if (State == cbsGrayed) {
      // The table is indexed in the enum's order. nsUnchecked shows an empty box, nsInactive a
      // greyed one and nsGrayedChecked a checked three-state box.
      static const unsigned nullFlags[] = {0, DFCS_INACTIVE, DFCS_CHECKED};
      flags = DFCS_BUTTON3STATE | nullFlags[NullStyle];
    }
    if (Pressed) flags |= DFCS_PUSHED;
  }
  // Only the 3D button style keeps the raised box; every other style adds the flat flag.
  if (ButtonStyle != bts3D) flags |= DFCS_FLAT;
  return flags;
}

namespace {

TqvCheckBoxState StateOf(const TqvEditViewData& ViewData) {
  // An empty or null value reads as unchecked, and so does any integer outside 0..2, such as 7 or
  // -1.
  int64_t state = ViewData.Value.IsEmpty() || ViewData.Value.IsNull() ? 0 : ViewData.Value.AsInteger();
  return state >= cbsUnchecked && state <= cbsGrayed ? TqvCheckBoxState(state) : cbsUnchecked;
}

unsigned CaptionFlags(const TqvCheckEditViewData& View) {
  unsigned flags = ctPrefix | ctVCenter;
  // The focus rectangle is drawn only while focused, and FocusHugsText then fits it to the text.
  if (View.IsFocused) flags |= ctFocusRect | (View.FocusHugsText ? unsigned(ctFocusHugsText) : 0u);
  if (View.IsTransparent) flags |= ctTransparent;
  return flags;
}

// Disabled, the caption is embossed: highlight one pixel down and right,
// then the shadow in place, both without fill.
void PaintCaption(HDC DC, const TRect& Cell, const TRect& TextRect, const TqvCheckEditViewData& View) {
  int length = int(Utf8Length(View.Caption));
  if (View.IsEnabled) {
    DrawCellText(DC, View.Caption, length, Cell, TextRect, CaptionFlags(View), View.Brush, View.Font, View.BkColor,
                 View.TextColor);
    return;
  }
  // The flags are transparent so the shadow pass does not paint over the highlight pass beneath
  // it.
  unsigned flags = ctPrefix | ctVCenter | ctTransparent;
  TRect shifted = TextRect;
  OffsetRect(shifted, 1, 1);
  DrawCellText(DC, View.Caption, length, Cell, shifted, flags, View.Brush, View.Font, View.BkColor,
               GetSysColor(COLOR_BTNHIGHLIGHT));
  DrawCellText(DC, View.Caption, length, Cell, TextRect, flags, View.Brush, View.Font, View.BkColor,
               GetSysColor(COLOR_BTNSHADOW));
}

// The thin styles clip the frame control's own edge away and draw theirs.
void PaintSystemBox(HDC DC, const TRect& Box, unsigned Flags, TqvEditButtonViewStyle Style) {
  if (Style != btsFlat && Style != btsSimple) {
    DrawFrameControl(DC, Box, DFC_BUTTON, DFCS_BUTTONCHECK | Flags);
    return;
  }
  // The frame control is drawn one pixel larger on each side, then clipped back to the box, or one
  // pixel further in for the flat style. Its own border therefore falls outside what shows. SaveDC
  // and RestoreDC drop that clip before the replacement edge is drawn.
  TRect clip = Box;
  if (Style == btsFlat) InflateRect(clip, -1, -1);
  int saved = SaveDC(DC);
  IntersectClipRect(DC, clip.Left, clip.Top, clip.Right, clip.Bottom);
  TRect larger = Box;
  InflateRect(larger, 1, 1);
  DrawFrameControl(DC, larger, DFC_BUTTON, DFCS_BUTTONCHECK | Flags);
  RestoreDC(DC, saved);
  TRect edge = Box;
  // Flat gets a two-part sunken edge. Simple gets a single shadow-coloured frame one pixel inside
  // the box.
  if (Style == btsFlat) {
    DrawEdge(DC, edge, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    DrawEdge(DC, edge, BDR_SUNKENINNER, BF_RECT | BF_FLAT);
  } else {
    InflateRect(edge, -1, -1);
    FrameRect(DC, edge, GetSysColorBrush(COLOR_BTNSHADOW));
  }
}

}  // namespace

bool TqvCheckEditClass::PaintContent(HDC DC, const TRect& R, bool, TqvEditViewData& ViewData) const {
  auto& view = static_cast<TqvCheckEditViewData&>(ViewData);
  int width = 0, height = 0;
  bool custom = GetCheckGlyphSize(view.Glyph, view.GlyphCount, width, height);
  // A measuring pass draws nothing and reports one line the height of the box.
  if (view.MeasureOnly) {
    view.LineCount = 1;
    view.TextHeight = height;
    return true;
  }
  TRect textRect = R, box;
  CalcCheckRect(width, height, textRect, box, view.Alignment);
  // A centred box shows no caption, so only the background is filled here, and only when not
  // transparent.
  if (view.Alignment != taCenter) PaintCaption(DC, R, textRect, view);
  else if (!view.IsTransparent) FillRect(DC, R, view.Brush);
  TqvCheckBoxState state = StateOf(view);
  if (custom) {
    int index = CheckGlyphIndex(state, view.Pressed, view.GlyphCount);
    // The source x offset selects the image: index 2 in a strip of 13-wide images starts at x 26.
    DrawTransparentBitmap(DC, view.Brush, box, view.Glyph, box, index * width);
    return true;
  }
  unsigned flags = CheckFrameState(state, view.Pressed, view.IsEnabled, view.ShowNullFieldStyle, view.ButtonStyle);
  PaintSystemBox(DC, box, flags, view.ButtonStyle);
  return true;
}

int TqvCheckEditClass::MinimalHeight(TqvEditViewData& ViewData) const {
  auto& view = static_cast<TqvCheckEditViewData&>(ViewData);
  // The result is the largest of the base class's height, the system box's height, the height of
  // the box in use and, for an uncentred box, the caption's measured height plus 4.
  int height = std::max(TqvInplaceEditClass::MinimalHeight(ViewData), int(SystemCheckBoxSize().cy));
  int width = 0, boxHeight = 0;
  GetCheckGlyphSize(view.Glyph, view.GlyphCount, width, boxHeight);
  height = std::max(height, boxHeight);
  if (view.Alignment == taCenter) return height;
  TRect cell = view.Bounds, box;
  InflateRect(cell, -2, -2);
  TRect textRect = cell;
  CalcCheckRect(width, boxHeight, textRect, box, view.Alignment);
  // The caption is measured on a screen DC made and deleted here. It is measured in the room
  // CalcCheckRect leaves beside the box, and its height comes back through captionHeight.
  HDC dc = CreateScreenDC();
  int captionHeight = 0;
  DrawCellText(dc, view.Caption, int(Utf8Length(view.Caption)), cell, textRect, ctPrefix | ctVCenter | ctMeasure,
               view.Brush, view.Font, view.BkColor, view.TextColor, &captionHeight);
  DeleteDC(dc);
  return std::max(height, captionHeight + 4);
}
