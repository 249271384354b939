/*
 * Computes the classic menu sizes from the menu font and the system check-mark size. Measure gives
 * the row heights, bar height and gutter for one image list; PopupClientSize adds row heights and
 * takes the widest caption and shortcut. MenuFont keeps a single shared font that is copied from
 * the theme only when the theme's font changes.
 */
#include "platform/controls/menus/menu_metrics.h"

#include <algorithm>

#include "platform/controls/menus/menu_item.h"
#include "platform/controls/screen.h"
#include "platform/controls/shortcuts.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"
#include "platform/win/metrics.h"

TFont* MenuFont() {
  static TFont* font = new TFont();
  // The screen's menu font follows the theme; menus draw it in their own colour.
  TFont* theme = Screen->MenuFont();
  // Comparing descriptions avoids copying the theme font on every call; a changed theme is copied
  // and recoloured.
  if (font->Description() == theme->Description()) return font;
  font->Assign(theme);
  font->SetColor(clMenuText);
  return font;
}

namespace {
TRect MeasureMenuText(const std::string& Text, bool Bold) {
  // A copy, so making it bold leaves the shared menu font unchanged.
  TFont font;
  font.Assign(MenuFont());
  if (Bold) font.SetStyle({fsBold});
  return MeasureText(&font, Text, TRect{}, DT_SINGLELINE);
}
}  // namespace

int TMenuMetrics::ItemHeightOf(const TMenuItem* Item) const { return Item->IsLine() ? SeparatorHeight : ItemHeight; }

int TMenuMetrics::TextWidth(const std::string& Text, bool Bold) {
  return Text.empty() ? 0 : MeasureMenuText(Text, Bold).Width();
}

TMenuMetrics TMenuMetrics::Measure(TCustomImageList* Images) {
  TMenuMetrics m;
  // Empty text is measured only for the line height.
  m.TextHeight = MeasureMenuText({}, false).Height();
  int mark = GetSystemMetrics(SM_CXMENUCHECK);
  int imageHeight = Images ? Images->Height() : 0;
  int imageWidth = Images ? Images->Width() : 0;
  // Text 13, check mark 13 and images 16 high give max(19, 17, 20) = 20; the gutter is max(13, 16)
  // + 6 = 22.
  m.ItemHeight = std::max({m.TextHeight + 6, mark + 4, imageHeight + 4});
  m.BarHeight = std::max(GetSystemMetrics(SM_CYMENU), m.TextHeight + 6);
  m.GutterWidth = std::max(mark, imageWidth) + 6;
  return m;
}

std::vector<TMenuItem*> VisibleItems(const TMenuItem* Parent) {
  std::vector<TMenuItem*> items;
  for (int i = 0; i < Parent->Count(); ++i)
    if (Parent->Items(i)->Visible()) items.push_back(Parent->Items(i));
  return items;
}

TSize PopupClientSize(const std::vector<TMenuItem*>& Items, const TMenuMetrics& Metrics) {
  int captions = 0, shortcuts = 0, height = 0;
  for (TMenuItem* item : Items) {
    height += Metrics.ItemHeightOf(item);
    // Separators add their height but no width.
    if (item->IsLine()) continue;
    captions = std::max(captions, TMenuMetrics::TextWidth(item->Caption(), item->Default()));
    shortcuts = std::max(shortcuts, TMenuMetrics::TextWidth(ShortCutToText(item->ShortCut())));
  }
  // Gutter 22, gap 4, widest caption 60 and arrow 16 give 102; a 40-wide shortcut adds 16 + 40 =
  // 158, and the borders make 164. The arrow column is always reserved.
  int width = Metrics.GutterWidth + TMenuMetrics::TextGap + captions + TMenuMetrics::ArrowWidth;
  if (shortcuts > 0) width += TMenuMetrics::ShortCutGap + shortcuts;
  return {width + 2 * TMenuMetrics::PopupBorder, height + 2 * TMenuMetrics::PopupBorder};
}
