#pragma once
// TCustomqvBarControl: what the links need of the window that shows their
// collection (a bar window or a submenu window).

#include "bars/qvbar_types.h"
#include "platform/core/object.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/geometry.h"
#include "platform/win/messages.h"

// Posted to a bar or submenu window: rebuild its item controls and layout
// later, outside the call that asked.
constexpr UINT WM_QVBAR_REBUILD = WM_USER + 1;

class TCustomqvBarControl : public TObject {
public:
  // Every bar window is in the process's list of live windows while it exists.
  TCustomqvBarControl();
  ~TCustomqvBarControl() override;

  virtual HWND WindowHandle() const = 0;
  // A bar window of a docked bar (not a submenu, not floating).
  virtual bool IsDockedBar() const = 0;
  virtual TRect ClientRect() const = 0;
  // The window that opened this one in the chain of open menus, or null.
  virtual TCustomqvBarControl* ParentBarControl() const { return nullptr; }
  virtual TqvBarItemLinks* ItemLinks() const = 0;
  // A menu is open from this window: it shows no item hints then.
  virtual bool IsActiveMode() const { return false; }
  // The item control under a screen point, or null.
  virtual TqvBarItemControl* ItemControlAtScreenPoint(TPoint Point) const = 0;
  // A bar's window enters its keyboard menu with Control selected and
  // answers true; a submenu has no menu mode and answers false.
  virtual bool EnterMenuMode(TqvBarItemControl* Control) { return false; }

  // What the item controls ask of the window that shows them. The answers
  // here are those of a plain horizontal bar; the window classes refine them.
  virtual bool IsSubMenu() const { return false; }
  virtual bool IsVertical() const { return false; }
  // A vertical bar whose captions turn with it.
  virtual bool IsRotated() const { return false; }
  virtual bool IsMainMenu() const { return false; }
  virtual bool IsCustomizing() const;
  virtual bool IsBeingDestroyed() const { return false; }
  // A submenu of this bar was opened by a click or a key: hovering another
  // sub item opens its submenu at once.
  virtual bool IsDropDownMode() const { return false; }
  virtual void SetDropDownMode(bool Value) {}
  // Items drawn with the flat frame that joins an open item to its menu.
  virtual bool FlatItems() const;
  virtual int ItemHeight() const;
  // The size of the arrows drawn beside sub items.
  virtual int GapSize() const { return 7; }
  virtual HFONT ItemFont() const;
  enum TBrushKind { bkBackground, bkSelected, bkDown, bkChecked, bkOpenMenu };
  virtual HBRUSH Brush(TBrushKind Kind) const;
  virtual TqvBarItemControl* SelectedControl() const { return nullptr; }
  // Null clears the selection.
  virtual void SetSelectedControl(TqvBarItemControl* Control) {}
  // Closes every open menu level and leaves menu mode.
  virtual void HideAll() {}
  virtual void RebuildBar();
  virtual void RepaintItem(TqvBarItemControl* Control) {}
  // Opens the submenu window for Request.Links, a child of this window;
  // null when none can be made. The window sets itself as the links'
  // bar control while it is open.
  virtual TCustomqvBarControl* ShowSubMenu(const struct TqvBarSubMenuRequest& Request) { return nullptr; }
  virtual void FreeSubMenu(TCustomqvBarControl* SubMenu) {}
  // The flat frame drawn around an item whose menu is open, joined to it.
  virtual void DrawJoinedFrame(HDC DC, TqvBarItemControl* Control, const TRect& R);

  TqvBarManager* BarManager() const;
};

// Where and how a sub item control asks for its submenu.
struct TqvBarSubMenuRequest {
  TqvBarItemControl* Opener = nullptr;
  TqvBarItemLinks* Links = nullptr;
  // Screen position of the submenu's left and top.
  TPoint Position;
  // The opener's size along the way the submenu opens (to flip it).
  int OwnerSize = 0;
  // The opener's screen rectangle, for the joined flat frame; empty otherwise.
  TRect ParentRect;
  bool Animate = false;
};

// Whether Control is a bar window that still exists: callers ask after any
// call that may have closed menus or freed windows.
bool IsBarControlAlive(const TCustomqvBarControl* Control);
