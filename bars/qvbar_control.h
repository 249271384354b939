#pragma once
// TCustomqvBarControl: what the links need of the window that shows their
// collection (a bar window or a submenu window).

#include "bars/qvbar_types.h"
#include "platform/core/object.h"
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
};

// Whether Control is a bar window that still exists: callers ask after any
// call that may have closed menus or freed windows.
bool IsBarControlAlive(const TCustomqvBarControl* Control);
