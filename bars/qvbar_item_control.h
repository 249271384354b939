#pragma once
// TqvBarItemControl: the windowless painter and input target made for one
// visible link while the window that shows the link exists. Items and links
// tell it what changed; the window classes derive the painting controls.

#include "bars/qvbar_types.h"
#include "platform/core/object.h"
#include "platform/win/types.h"

class TqvBarItemControl : public TObject {
public:
  explicit TqvBarItemControl(TqvBarItemLink* ALink) : FItemLink(ALink) {}

  TqvBarItemLink* ItemLink() const { return FItemLink; }

  // Its edit window, list or submenu is open.
  virtual bool IsActive() const { return false; }
  // The keyboard may select it.
  virtual bool CanSelect() const { return true; }
  // It hosts an edit window over its link.
  virtual bool HasWindow() const { return false; }
  // Runs it as Enter or a click does: opens its submenu or edit window, or
  // clicks its item.
  virtual void Execute(bool ByMouse) {}

  virtual void BeginGroupChanged() {}
  virtual void CaptionChanged() {}
  virtual void EnabledChanged() {}
  virtual void GlyphChanged() {}
  virtual void ShortCutChanged() {}
  virtual void VisibleChanged() {}
  virtual void Repaint() {}
  // Asks the window that shows it to lay its links out again.
  virtual void RebuildBar() {}

  // What the bar window asks of it for input.
  virtual bool GetEnabled() const { return true; }
  // A release over it clicks its item (not for sub items, which open).
  virtual bool FiresItemClick() const { return true; }
  // On bars: a press captures the mouse and clicks on the release.
  virtual bool TracksPress() const { return false; }
  virtual bool OpensSubMenu() const { return false; }
  virtual bool ClosesMenusOnClick() const { return true; }
  // Opens (or, not Immediately, asks for the delayed opening of) its
  // drop-down or submenu; CloseUp closes it.
  virtual void DropDown(bool Immediately) {}
  virtual void CloseUp(bool Immediately) {}
  // The press and the release (or Enter) over it.
  virtual void ControlActivate(bool ByMouse) {}
  virtual void ControlClick(bool ByMouse) {}
  // A key it handles itself while selected in an active window.
  virtual bool WantsKey(WORD Key) const { return false; }
  virtual void KeyDown(WORD Key) {}

  // Its size on a bar: the default one, and the least a client-aligned
  // link may take.
  virtual int GetDefaultWidth() const { return 0; }
  virtual int GetDefaultHeight() const { return 0; }
  virtual int GetMinWidth() const { return 1; }
  virtual int GetMinHeight() const { return 1; }

private:
  TqvBarItemLink* FItemLink;
};
