// Unit qvBar.
#include "bars/items/system_menu_item.h"

#include <string>

#include "bars/windows/link_window.h"
#include "bars/items/item_link.h"
#include "bars/customization/temporary_items.h"
#include "platform/controls/shortcuts.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/icon_handle.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/system_menu.h"

// StandardGlyphName returns a resource name only for the four predefined popup bitmap values. Any
// other handle, null included, gives null, and SetEntryGlyph then copies the entry's own bitmaps
// instead.
IMPLEMENT_ABSTRACT(TSystemMenuSubItem, TCustomqvBarSubItem, nullptr);

namespace {

// The program's pictures for the system menu's window-control entries.
const char* StandardGlyphName(HBITMAP Bitmap) {
  if (Bitmap == HBMMENU_POPUP_CLOSE) return "QVBARCLOSE";
  if (Bitmap == HBMMENU_POPUP_RESTORE) return "QVBARRESTORE";
  if (Bitmap == HBMMENU_POPUP_MAXIMIZE) return "QVBARMAXIMIZE";
  if (Bitmap == HBMMENU_POPUP_MINIMIZE) return "QVBARMINIMIZE";
  return nullptr;
}

// A copy, since the menu keeps its own bitmaps.
void CopyMenuBitmap(HBITMAP Source, TBitmap& Target) {
  TSize size = GetBitmapDimension(Source);
  // A zero or negative size in either direction leaves Target untouched. It then stays empty,
  // which callers test with Empty().
  if (size.cx <= 0 || size.cy <= 0) return;
  Target.SetSize(size.cx, size.cy);
  // A memory DC compatible with the screen has Source selected into it so that BitBlt can read
  // from it.
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ former = SelectObject(source, Source);
  BitBlt(Target.Canvas()->Handle(), 0, 0, size.cx, size.cy, source, 0, 0, SRCCOPY);
  // The former object is put back before DeleteDC so that Source is released from the DC. Source
  // itself still belongs to the menu.
  SelectObject(source, former);
  DeleteDC(source);
}

void SetEntryGlyph(TqvBarItem* Item, const MENUITEMINFO& Entry) {
  TBitmap glyph;
  // The standard window-control entries take the program's resource glyphs instead of the system
  // values.
  if (const char* name = StandardGlyphName(Entry.hbmpItem)) {
    glyph.LoadFromResourceName(name);
  } else {
    // The entry's checked state picks which of its two checkmark bitmaps is copied.
    HBITMAP mark = (Entry.fState & MFS_CHECKED) ? Entry.hbmpChecked : Entry.hbmpUnchecked;
    if (mark) CopyMenuBitmap(mark, glyph);
    // The entry's own bitmap is used only when no checkmark image was copied and the entry is a
    // bitmap entry.
    if (glyph.Empty() && (Entry.fType & MFT_BITMAP) && Entry.hbmpItem) CopyMenuBitmap(Entry.hbmpItem, glyph);
  }
  // An empty glyph leaves whatever glyph the item already has.
  if (!glyph.Empty()) Item->SetGlyph(&glyph);
}

TqvBarItem* MakeEntryItem(TComponent* Owner, const MENUITEMINFO& Entry, HWND Child) {
  // A submenu becomes a sub item filled recursively with the same Child, so nested commands go to
  // the same window.
  if (Entry.hSubMenu) {
    auto* sub = new TqvBarSubItem(Owner);
    BuildLinksFromSystemMenu(sub, Entry.hSubMenu, Child);
    return sub;
  }
  auto* button = new TqvBarButton(Owner);
  if (Entry.fState & MFS_CHECKED) {
    button->SetButtonStyle(bsChecked);
    button->SetDown(true);
  }
  // The command id is kept in Tag and read back from Sender on click. Only Child is captured, by
  // value.
  button->SetTag(intptr_t(Entry.wID));
  button->OnClick = [Child](TObject* Sender) {
    SendMessage(Child, WM_SYSCOMMAND, WPARAM(static_cast<TComponent*>(Sender)->Tag()), 0);
  };
  return button;
}

// Drops the links of a former build, nested ones first, so the items they
// showed are left without links.
void DropBuiltLinks(TCustomqvBarSubItem* Target) {
  TqvBarItemLinks* links = Target->ItemLinks();
  // Links are deleted from the end so that the indices still to visit stay valid as Delete shifts
  // the list.
  for (int i = links->Count() - 1; i >= 0; --i) {
    auto* nested = dynamic_cast<TCustomqvBarSubItem*>(links->Items(i)->Item());
    // Only temporary sub items are emptied recursively. Other sub items keep their own links.
    if (nested && IsTemporaryItem(nested)) DropBuiltLinks(nested);
    links->Delete(i);
  }
}

}  // namespace

void BuildLinksFromSystemMenu(TCustomqvBarSubItem* Target, HMENU Menu, HWND Child) {
  // The former links go before FreeUnusedTemporaryItems runs, so the former build's items are no
  // longer linked when it does.
  DropBuiltLinks(Target);
  FreeUnusedTemporaryItems();
  // A separator sets beginGroup for the next real entry. A run of separators gives one group
  // start, and a trailing separator starts nothing.
  bool beginGroup = false;
  for (int i = 0; i < GetMenuItemCount(Menu); ++i) {
    MENUITEMINFO entry;
    entry.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_BITMAP;
    // An entry GetMenuItemInfo fails on is skipped and leaves beginGroup as it was.
    if (!GetMenuItemInfo(Menu, UINT(i), true, &entry)) continue;
    if (entry.fType & MFT_SEPARATOR) {
      beginGroup = true;
      continue;
    }
    TqvBarItem* item = MakeEntryItem(Target->Owner(), entry, Child);
    AddTemporaryItem(item);
    std::string caption = entry.dwTypeData;
    std::string shortcut;
    // The text splits at the first tab. For example, "&Close\tCtrl+F4" gives the caption "&Close"
    // and the shortcut "Ctrl+F4". With no tab, the shortcut text stays empty.
    if (size_t tab = caption.find('\t'); tab != std::string::npos) {
      shortcut = caption.substr(tab + 1);
      caption.resize(tab);
    }
    item->SetCaption(caption);
    item->SetEnabled(!(entry.fState & MFS_GRAYED));
    SetEntryGlyph(item, entry);
    item->SetShortCut(TextToShortCut(shortcut));
    TqvBarItemLink* link = Target->ItemLinks()->Add();
    link->SetItem(item);
    // beginGroup is reset after use, so only the first entry after a separator starts a group.
    link->SetBeginGroup(beginGroup);
    beginGroup = false;
  }
}

// --- the item ------------------------------------------------------------------

TSystemMenuSubItem::TSystemMenuSubItem(TComponent* AOwner) : TCustomqvBarSubItem(AOwner) {}

void TSystemMenuSubItem::DirectClick() {
  // The links are rebuilt on every click, so states such as grayed or checked entries match the
  // child's system menu at that moment.
  BuildLinksFromSystemMenu(this, GetSystemMenu(FChild, false), FChild);
  // The base click runs after the build, so it sees the fresh links.
  inherited::DirectClick();
}

// --- its control -----------------------------------------------------------------

TSystemMenuSubItem* TSystemMenuSubItemControl::SystemMenuItem() const {
  return dynamic_cast<TSystemMenuSubItem*>(SubItem());
}

// The item cannot be selected while its bar control is customizing. With no bar control, it can
// always be selected.
bool TSystemMenuSubItemControl::CanSelect() const { return !BarControl() || !BarControl()->IsCustomizing(); }

int TSystemMenuSubItemControl::GetDefaultHeight() const { return GetSystemMetrics(SM_CYSMICON); }

int TSystemMenuSubItemControl::GetDefaultWidth() const { return GetSystemMetrics(SM_CXSMICON); }

void TSystemMenuSubItemControl::Draw(HDC DC, const TRect& R, TqvBarDrawKind) {
  // The background is filled first, so the area is painted even when there is no child or no icon.
  FillRect(DC, R, BarControl()->Brush(TCustomqvBarControl::bkBackground));
  TSystemMenuSubItem* item = SystemMenuItem();
  HWND child = item ? item->Child() : nullptr;
  if (!child) return;
  // The child's small icon is asked for first, and its big icon only when there is no small one.
  auto iconOf = [child](WPARAM Kind) { return HandleFromParam<HICON>(uintptr_t(SendMessage(child, WM_GETICON, Kind, 0))); };
  HICON icon = iconOf(ICON_SMALL);
  if (!icon) icon = iconOf(ICON_BIG);
  // A copy is drawn and then destroyed, which leaves the window's own icon handle to the window.
  HICON copy = icon ? CopyIcon(icon, 16, 16) : nullptr;
  if (!copy) return;
  DrawIconEx(DC, R.Left, R.Top, copy, R.Width(), R.Height());
  DestroyIcon(copy);
}

void TSystemMenuSubItemControl::DblClick() {
  // The base double click runs first, then every menu is hidden before the command is sent.
  TqvBarSubItemControl::DblClick();
  TSystemMenuSubItem* item = SystemMenuItem();
  HWND child = item ? item->Child() : nullptr;
  if (BarControl()) BarControl()->HideAll();
  // GetMenuDefaultItem returns (UINT)-1 when the menu has no default entry, and then nothing is
  // sent.
  UINT command = GetMenuDefaultItem(GetSystemMenu(child, false), false, 0);
  if (child && command != UINT(-1)) SendMessage(child, WM_SYSCOMMAND, command, 0);
}
