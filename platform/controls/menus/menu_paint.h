#pragma once
// Drawing menus in the classic look: the raised frame of a popup, items in
// the menu font with the highlight colours when selected, check marks and
// radio bullets, images, right-aligned shortcuts, submenu arrows, disabled
// items embossed grey and separators as etched lines.

#include "platform/gfx/geometry.h"

class TCanvas;
class TCustomImageList;
class TMenuItem;
struct TMenuMetrics;

void DrawPopupFrame(TCanvas* Canvas, const TRect& R);
void DrawPopupItem(TCanvas* Canvas, const TRect& R, TMenuItem* Item, bool Selected, const TMenuMetrics& Metrics,
                   TCustomImageList* Images);

// A top item of a menu bar: flat, raised when selected from the keyboard,
// sunken while its submenu is open.
enum class TBarItemLook { Normal, Raised, Sunken };
void DrawBarItem(TCanvas* Canvas, const TRect& R, TMenuItem* Item, TBarItemLook Look);
