#pragma once
// TqvBarItemControl: the windowless painter and input target made for one
// visible link while the window that shows the link exists. Items and links
// tell it what changed; the window classes derive the painting controls.

#include "bars/qvbar_types.h"
#include "platform/core/object.h"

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

private:
  TqvBarItemLink* FItemLink;
};
