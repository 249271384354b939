// Unit qvBar.
#include "bars/menus/menu_line_pictures.h"

#include "bars/items/button_control.h"
#include "bars/manager/manager.h"
#include "bars/windows/link_window.h"
#include "platform/controls/shortcuts.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/text.h"

namespace {
// A menu shows a few dozen lines; one scrolled through a long list starts
// again from none now and then rather than keeping them all.
constexpr std::size_t MaxPicturesKept = 128;

// The system colours a plain line is drawn in: its texts, the embossing of
// a disabled one, the flat selection frame.
constexpr int LineSysColors[] = {COLOR_BTNTEXT,      COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT,
                                 COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW,     COLOR_HIGHLIGHT,
                                 COLOR_BTNFACE,      COLOR_3DLIGHT,       COLOR_3DDKSHADOW};

// The colour of a brush of one colour; false for a pattern or no brush.
bool SolidColorOf(HBRUSH Brush, COLORREF& Color) {
  LOGBRUSH log;
  if (!Brush || !GetObject(Brush, log) || log.lbStyle != BS_SOLID) return false;
  Color = log.lbColor;
  return true;
}

// The font the line's texts are drawn in: the window's, else the DC's.
HFONT LineFont(TqvBarButtonControl* Control, HDC DC) {
  if (HFONT font = Control->BarControl()->ItemFont()) return font;
  return HFONT(GetCurrentObject(DC, TGdiObjectKind::Font));
}
}  // namespace

bool TqvMenuLinePictures::Paint(TqvBarButtonControl* Control, HDC DC, const TRect& Line, HBRUSH Ground,
                                TqvMenuPaintLooks* Paint) {
  if (!Control->DrawsPlainMenuLine()) return false;
  COLORREF ground = 0;
  if (!GroundColor(Ground, ground, Paint)) return false;
  HFONT font = LineFont(Control, DC);
  if (!font || !UseLooksOfPaint(Control, font, Paint)) return false;
  std::string shortcut = Control->GetShortCut() ? ShortCutToText(Control->GetShortCut()) : std::string();
  TPictureKey key{Control->GetCaption(), std::move(shortcut), Line.Width(), Line.Height(),
                  Control->IsDrawnSelected(), Control->GetEnabled(), ground};
  TBitmap& picture = Picture(Control, font, std::move(key));
  BitBlt(DC, Line.Left, Line.Top, Line.Width(), Line.Height(), picture.Canvas()->Handle(), 0, 0, SRCCOPY);
  return true;
}

// A brush's colour never changes; its handle is never handed out again.
bool TqvMenuLinePictures::GroundColor(HBRUSH Ground, COLORREF& Color, TqvMenuPaintLooks* Paint) {
  if (Paint && Ground && Ground == Paint->Ground) {
    Color = Paint->GroundColor;
    return Paint->GroundSolid;
  }
  ++FGroundReads;
  const bool solid = SolidColorOf(Ground, Color);
  if (Paint) {
    Paint->Ground = Ground;
    Paint->GroundSolid = solid;
    Paint->GroundColor = Color;
  }
  return solid;
}

bool TqvMenuLinePictures::UseLooksOfPaint(TqvBarButtonControl* Control, HFONT Font, TqvMenuPaintLooks* Paint) {
  const TCustomqvBarControl* window = Control->BarControl();
  if (Paint && Paint->LooksGeneration == FLooksGeneration && Paint->Window == window && Paint->Font == Font)
    return Paint->LooksUsable;
  const bool usable = UseLooksOf(Control, Font);
  if (Paint) {
    Paint->Window = window;
    Paint->Font = Font;
    Paint->LooksGeneration = FLooksGeneration;
    Paint->LooksUsable = usable;
  }
  return usable;
}

// Forgets the pictures kept when the looks changed; false when the line's
// brushes are not of one colour each.
bool TqvMenuLinePictures::UseLooksOf(TqvBarButtonControl* Control, HFONT Font) {
  ++FLooksReads;
  TLooks looks;
  if (!DrawnFontOf(Font, looks.Font)) return false;
  TCustomqvBarControl* window = Control->BarControl();
  if (!SolidColorOf(window->Brush(TCustomqvBarControl::bkSelected), looks.Selection)) return false;
  if (!SolidColorOf(Control->BarManager()->FlatBrush(TqvBarManager::fbBackground), looks.MenuBackground)) return false;
  looks.Flat = Control->IsFlat();
  for (std::size_t i = 0; i < SysColorsUsed; ++i) looks.SysColors[i] = GetSysColor(LineSysColors[i]);
  if (looks == FLooks) return true;
  FLooks = looks;
  ++FLooksGeneration;
  FPictures.clear();
  return true;
}

TBitmap& TqvMenuLinePictures::Picture(TqvBarButtonControl* Control, HFONT Font, TPictureKey Key) {
  auto kept = FPictures.find(Key);
  if (kept != FPictures.end()) return *kept->second;
  if (FPictures.size() >= MaxPicturesKept) FPictures.clear();
  TOwned<TBitmap> picture(new TBitmap);
  int width = std::get<2>(Key), height = std::get<3>(Key);
  picture->SetSize(width, height);
  HDC dc = picture->Canvas()->Handle();
  HGDIOBJ former = SelectObject(dc, Font);
  Control->Draw(dc, TRect{0, 0, width, height}, dkSubMenu);
  SelectObject(dc, former);
  ++FDrawn;
  return *FPictures.emplace(std::move(Key), std::move(picture)).first->second;
}
