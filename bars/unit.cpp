// Unit qvBar.
#include "bars/unit.h"

#include <utility>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/items/button_control.h"
#include "bars/items/combo_control.h"
#include "bars/items/combo_item.h"
#include "bars/items/container_item.h"
#include "bars/items/container_item_control.h"
#include "bars/items/edit_control.h"
#include "bars/items/edit_item.h"
#include "bars/items/item.h"
#include "bars/items/item_classes.h"
#include "bars/customization/quick_items.h"
#include "bars/items/sub_item_control.h"
#include "bars/items/system_menu_item.h"
#include "platform/controls/resource_cursors.h"
#include "platform/core/units.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"

namespace {

// The brush CheckeredBrush hands out. It is null until start-up makes it. Each
// CreateCheckeredBrush replaces it, and finalisation deletes it and sets it back to null.
HBRUSH Checkered = nullptr;
// The screen's colour depth in bits, as last read by UpdateScreenBitsPerPixel; it is zero before
// start-up reads it.
int BitsPerPixel = 0;

// One row of the registration table: a function that yields the item class when called, the maker
// of that class's control, and the flag passed to RegisterBarItemClass with them.
struct TBuiltInItemClass {
  const TMetaClass* (*ItemClass)();
  TqvBarItemControlMaker ControlMaker;
  bool Visible;
};

// In the order users are offered them.
const TBuiltInItemClass BuiltInItemClasses[] = {
    {&TqvBarButton::StaticClass, &MakeBarItemControl<TqvBarButtonControl>, true},
    {&TqvBarEdit::StaticClass, &MakeBarItemControl<TqvBarEditControl>, true},
    {&TCustomqvBarCombo::StaticClass, &MakeBarItemControl<TCustomqvBarComboControl>, true},
    {&TqvBarCombo::StaticClass, &MakeBarItemControl<TqvBarComboControl>, true},
    {&TqvBarSubItem::StaticClass, &MakeBarItemControl<TqvBarSubItemControl>, true},
    {&TqvBarListItem::StaticClass, &MakeBarItemControl<TqvBarContainerItemControl>, true},
    {&TqvBarContainerItem::StaticClass, &MakeBarItemControl<TqvBarContainerItemControl>, true},
    {&TqvBarQuickCustExtButton::StaticClass, &MakeBarItemControl<TqvBarQuickCustExtButtonControl>, false},
    {&TqvBarQuickCustItem::StaticClass, &MakeBarItemControl<TqvBarQuickCustItemControl>, false},
    {&TSystemMenuSubItem::StaticClass, &MakeBarItemControl<TSystemMenuSubItemControl>, false},
};

// Pairs each bar cursor number from unit.h with the name of its cursor resource; start-up enters
// the whole table at once.
constexpr TResourceCursor Cursors[] = {
    {crqvBarDrag, "QVBARDRAGCURSOR"},
    {crqvBarDragCopy, "QVBARDRAGCOPYCURSOR"},
    {crqvBarDragNoDrop, "QVBARDRAGNODROPCURSOR"},
    {crqvBarEditSizing, "QVBAREDITSIZINGCURSOR"},
};

// The colour depth is read before the brush is made, item classes are registered in table order,
// and the bar window maker comes last. The maker builds a TqvBarControl from the bar's manager and
// the bar itself.
void StartBarUnit() {
  UpdateScreenBitsPerPixel();
  CreateCheckeredBrush();
  // ItemClass is called here, so each class object is fetched only when the unit starts.
  for (const TBuiltInItemClass& c : BuiltInItemClasses) RegisterBarItemClass(c.ItemClass(), c.ControlMaker, c.Visible);
  EnterResourceCursors(Cursors);
  SetBarWindowMaker([](TqvBar* Bar) { return new TqvBarControl(Bar->BarManager(), Bar); });
}

// Undoes start-up in reverse: the window maker is cleared first so no bar window is made while
// classes go, then the classes are unregistered from the last row to the first.
void FinishBarUnit() {
  SetBarWindowMaker(nullptr);
  for (auto c = std::rbegin(BuiltInItemClasses); c != std::rend(BuiltInItemClasses); ++c)
    UnregisterBarItemClass(c->ItemClass());
  // std::exchange leaves Checkered null, so CheckeredBrush returns null afterwards and a later
  // CreateCheckeredBrush has nothing to delete.
  DeleteObject(std::exchange(Checkered, nullptr));
}

// The unit registers itself while this file's statics initialise, with StartBarUnit and
// FinishBarUnit as its start-up and finalisation.
const bool BarUnitRegistered = RegisterUnit({"qvBar", {}, StartBarUnit, FinishBarUnit});

}  // namespace

HBRUSH CheckeredBrush() { return Checkered; }

// The system colours are read only here, so a change of them shows in the brush only after another
// call.
void CreateCheckeredBrush() {
  if (Checkered) DeleteObject(Checkered);
  HDC screen = CreateScreenDC();
  HBITMAP pattern = CreateCompatibleBitmap(screen, 8, 8);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ former = SelectObject(dc, pattern);
  // Pixels where x + y is odd take the highlight and the rest the face: (0,0) is face, (1,0) and
  // (0,1) are highlight, (1,1) is face again.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) SetPixelV(dc, x, y, GetSysColor((x + y) % 2 ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
  // Puts the memory DC's own bitmap back before the DC is deleted, so the pattern bitmap is no
  // longer selected when the brush is made from it.
  SelectObject(dc, former);
  DeleteDC(dc);
  DeleteDC(screen);
  Checkered = CreatePatternBrush(pattern);
  DeleteObject(pattern);
}

int ScreenBitsPerPixel() { return BitsPerPixel; }

// The value is cached: it is not read again until this is called again.
void UpdateScreenBitsPerPixel() {
  HDC dc = CreateScreenDC();
  BitsPerPixel = GetDeviceCaps(dc, BITSPIXEL);
  DeleteDC(dc);
}
