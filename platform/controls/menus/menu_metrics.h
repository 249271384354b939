#pragma once
// Sizes of the classic menu look, measured with the menu font: item and
// separator heights, the column of check marks and images, the shortcut
// column and the submenu arrow.

#include <string>
#include <vector>

#include "platform/gfx/gdi_object.h"
#include "platform/gfx/geometry.h"

class TCustomImageList;
class TFont;
class TMenuItem;

// The font every menu is drawn with: the theme's menu font.
TFont* MenuFont();

struct TMenuMetrics {
  static constexpr int PopupBorder = 3;
  static constexpr int SeparatorHeight = 9;
  static constexpr int TextGap = 4;       // between the gutter and the caption
  static constexpr int ShortCutGap = 16;  // between the caption and the shortcut
  static constexpr int ArrowWidth = 16;
  static constexpr int BarItemPadding = 6;

  int TextHeight = 0;
  int ItemHeight = 0;
  int BarHeight = 0;
  int GutterWidth = 0;

  // Heights and the gutter grow with the images.
  static TMenuMetrics Measure(TCustomImageList* Images);
  int ItemHeightOf(const TMenuItem* Item) const;
  // Text widths in the menu font ("&" prefixes not counted).
  static int TextWidth(const std::string& Text, bool Bold = false);
};

// The visible items of a submenu, in order.
std::vector<TMenuItem*> VisibleItems(const TMenuItem* Parent);
// The client size of a popup column showing those items.
TSize PopupClientSize(const std::vector<TMenuItem*>& Items, const TMenuMetrics& Metrics);
