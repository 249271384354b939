/*
 * Holds the system colour table, which starts as a copy of the classic palette, and a solid brush
 * for each entry that is made on first request. It also keeps a screen colour depth. TColor values
 * below zero name a system colour by their low byte, and ColorToRGB resolves them through the
 * table. Colours convert to and from identifiers through one shared map and otherwise to a
 * "$"-prefixed hex string. SetSysColor retires a brush that was already made instead of deleting
 * it, so handles handed out earlier stay usable.
 */
#include "platform/gfx/color.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/core/numbers.h"
#include "platform/core/property_info.h"
#include "platform/gfx/dc.h"

namespace {

// The classic light palette.
constexpr std::array<COLORREF, COLOR_ENDCOLORS> kClassic = {
    RGB(212, 208, 200), RGB(58, 110, 165), RGB(10, 36, 106), RGB(128, 128, 128), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106), RGB(255, 255, 255),
    RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0), RGB(212, 208, 200),
    RGB(255, 255, 255), RGB(64, 64, 64), RGB(212, 208, 200), RGB(0, 0, 0), RGB(255, 255, 225),
    RGB(181, 181, 181), RGB(0, 0, 128), RGB(166, 202, 240), RGB(192, 192, 192), RGB(49, 106, 197),
    RGB(236, 233, 216)};

std::array<COLORREF, COLOR_ENDCOLORS>& Table() {
  // The table is a copy made on first use, so SetSysColor can change it while kClassic stays
  // available to ResetSysColors.
  static std::array<COLORREF, COLOR_ENDCOLORS> table = kClassic;
  return table;
}

std::array<HBRUSH, COLOR_ENDCOLORS>& Brushes() {
  // Slots stay null until GetSysColorBrush first asks for that index.
  static std::array<HBRUSH, COLOR_ENDCOLORS> brushes{};
  return brushes;
}

int& Depth() {
  static int depth = 32;
  return depth;
}

const TIdentMap::Entry kNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"}, {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"}, {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"}, {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"}, {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"}, {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"}, {clHotLight, "clHotLight"}, {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"}, {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"}, {clNone, "clNone"}, {clDefault, "clDefault"},
};

}  // namespace

COLORREF GetSysColor(int Index) {
  // An index out of range answers 0, which is black.
  if (Index < 0 || Index >= COLOR_ENDCOLORS) return 0;
  return Table()[Index];
}

void SetSysColor(int Index, COLORREF Value) {
  if (Index < 0 || Index >= COLOR_ENDCOLORS) return;
  // Only the low 24 bits are stored: 0x02FF0000 becomes 0xFF0000.
  Table()[Index] = Value & 0xFFFFFF;
  // Brushes already handed out stay valid; later requests get the new colour.
  // The list is never destroyed, so that they stay reachable to the end.
  static auto* retired = new std::vector<HBRUSH>;
  // Only a brush already made is retired. Clearing the slot makes the next GetSysColorBrush build
  // one in the new colour.
  if (HBRUSH& b = Brushes()[Index]) {
    retired->push_back(b);
    b = nullptr;
  }
}

void ResetSysColors() {
  // Going through SetSysColor retires the brushes made for the changed colours as well.
  for (int i = 0; i < COLOR_ENDCOLORS; ++i) SetSysColor(i, kClassic[i]);
}

HBRUSH GetSysColorBrush(int Index) {
  if (Index < 0 || Index >= COLOR_ENDCOLORS) return nullptr;
  HBRUSH& b = Brushes()[Index];
  if (!b) {
    b = CreateSolidBrush(GetSysColor(Index));
    ObjectOf(b)->MakeStock();
  }
  return b;
}

COLORREF ColorToRGB(TColor Color) {
  // A negative colour is a system colour index in its low byte: 0x80000005 reads table entry 5.
  if (Color < 0) return GetSysColor(Color & 0xFF);
  return COLORREF(Color);
}

bool ColorToIdent(TColor Color, std::string& Ident) {
  auto ident = ColorIdentMap().ToIdent(Color);
  if (ident) Ident = *ident;
  return bool(ident);
}

bool IdentToColor(std::string_view Ident, TColor& Color) {
  auto value = ColorIdentMap().ToInt(Ident);
  if (value) Color = TColor(*value);
  return bool(value);
}

std::string ColorToString(TColor Color) {
  std::string ident;
  if (ColorToIdent(Color, ident)) return ident;
  char buf[16];
  // Colours with no identifier become "$" and eight hex digits, for example 0x123456 becomes
  // "$00123456".
  std::snprintf(buf, sizeof buf, "$%.8X", unsigned(Color));
  return buf;
}

TColor StringToColor(std::string_view S) {
  TColor c;
  if (IdentToColor(S, c)) return c;
  // Numbers are 32 bits either way: "$80000005" and 2147483653 are the same colour.
  int64_t v;
  // Negative numbers wrap through the cast, so -1 becomes 0xFFFFFFFF.
  if (TryStrToInt64(S, v) && v >= -int64_t(UINT32_MAX) && v <= int64_t(UINT32_MAX)) return TColor(uint32_t(v));
  throw EConvertError("'" + std::string(S) + "' is not a valid color value");
}

const TIdentMap& ColorIdentMap() {
  // The map is built once, on first use, and shared by every conversion.
  static const TIdentMap map(std::vector<TIdentMap::Entry>(std::begin(kNames), std::end(kNames)),
                             {{clLtGray, "clLtGray"}, {clDkGray, "clDkGray"}});
  return map;
}

int ScreenColorDepth() { return Depth(); }
void SetScreenColorDepth(int Bits) { Depth() = Bits; }

COLORREF NearestScreenColor(COLORREF C) {
  // Above 8 bits a colour passes unchanged. Otherwise the nearest of the 16 VGA colours by squared
  // RGB distance is chosen: RGB(200, 200, 200) is 192 from 0xC0C0C0 and 9075 from white, so it
  // becomes 0xC0C0C0.
  if (Depth() > 8) return C;
  static const COLORREF kVga[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                  0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                  0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  COLORREF best = 0;
  // The start lies above the largest possible distance, 3 × 255² = 195075, so the first colour
  // always replaces it.
  int bestDist = 1 << 30;
  for (COLORREF v : kVga) {
    int dr = GetRValue(v) - GetRValue(C), dg = GetGValue(v) - GetGValue(C), db = GetBValue(v) - GetBValue(C);
    int d = dr * dr + dg * dg + db * db;
    // Strict comparison keeps the earlier colour when two are equally near.
    if (d < bestDist) {
      bestDist = d;
      best = v;
    }
  }
  return best;
}

COLORREF BlendSysColors(COLORREF Face, COLORREF Highlight, COLORREF Window, int F, int H, int W) {
  // A black or white face answers Highlight unchanged.
  if (Face == RGB(0, 0, 0) || Face == RGB(255, 255, 255)) return Highlight;
  auto mix = [&](int (*Get)(COLORREF)) {
    // Each channel is the sum of the three colours weighted by F, H and W percent, clamped to
    // 0..255. A face channel of 200 and a highlight channel of 100 at 50, 50 and 0 give 100 + 50 =
    // 150.
    return std::clamp(MulDiv(Get(Face), F, 100) + MulDiv(Get(Highlight), H, 100) + MulDiv(Get(Window), W, 100), 0, 255);
  };
  return RGB(mix(GetRValue), mix(GetGValue), mix(GetBValue));
}
