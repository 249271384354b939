#pragma once
// TqvBarItemControl: the windowless painter and input target made for one
// visible link while the window that shows the link exists. Items and links
// tell it what changed; the window sizes it, paints it and routes presses,
// releases and keys to it. The kinds of items derive their own controls.
// Unit qvBar.

#include <string>

#include "bars/types.h"
#include "platform/core/object.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

class TBitmap;
class TCustomImageList;
struct HDC__;
using HDC = HDC__*;

// How a control is drawn: on a horizontal bar, as a submenu line, or on a
// vertical bar with turned captions.
enum TqvBarDrawKind { dkHorizontal, dkSubMenu, dkRotated };

class TqvBarItemControl : public TObject {
public:
  explicit TqvBarItemControl(TqvBarItemLink* ALink);
  // Forgets the control wherever the manager or the window remembered it.
  ~TqvBarItemControl() override;

  TqvBarItemLink* ItemLink() const { return FItemLink; }
  TCustomqvBarControl* BarControl() const { return FBarControl; }
  // Whether the window it was made for still exists.
  bool WindowAlive() const;
  TqvBarManager* BarManager() const;
  TqvBarItem* Item() const;
  bool IsFlat() const;
  bool InSubMenu() const;
  bool OnRotatedBar() const;
  // Selected in its window; a disabled control selected by the mouse does
  // not count, one selected by the keyboard does.
  bool IsSelected() const;
  bool Pressed() const { return FPressed; }
  void SetPressed(bool Value);
  bool HotTracked() const { return FHotTracked; }
  void SetHotTracked(bool Value) { FHotTracked = Value; }
  // The item's alignment, which only the last link of a collection takes.
  TqvBarItemAlign EffectiveAlign() const;
  bool HasGlyph() const;
  // The sizes the window gives the control's link.
  int BarHeight() const;
  int BarWidth() const;

  // Its edit window, list or submenu is open.
  virtual bool IsActive() const { return FActive; }
  // It hosts an edit window over its link.
  virtual bool HasWindow() const { return false; }

  virtual void BarWindowDestroyed() {}
  virtual void BeginGroupChanged();
  virtual void CaptionChanged();
  virtual void EnabledChanged();
  virtual void GlyphChanged();
  virtual void PressedChanged();
  virtual void ShortCutChanged();
  virtual void VisibleChanged();
  virtual void AlignChanged();
  virtual bool FiresItemClick() const { return true; }
  virtual bool IsCustomizable() const;
  virtual bool IsSelectable() const { return CanSelect(); }
  // The keyboard may select it.
  virtual bool CanSelect() const;
  // Runs it as Enter or a click does.
  virtual void Execute(bool ByMouse);
  // Immediately false asks for the delayed opening or closing of a hover.
  virtual void DropDown(bool Immediately);
  virtual void CloseUp(bool Immediately);
  // On the mouse press, or first thing in Execute.
  virtual void ControlActivate(bool ByMouse) {}
  // On the mouse release, or from Execute: counts the use, closes the
  // menus and runs the item.
  virtual void ControlClick(bool ByMouse);
  virtual bool IsDrawnSelected() const { return IsSelected(); }
  virtual void KeyDown(WORD Key) {}
  virtual bool WantsKey(WORD Key) const { return false; }
  virtual bool WantsDblClick() const;
  virtual void DblClick() {}
  virtual std::string GetCaption() const;
  virtual bool GetEnabled() const;
  virtual TBitmap* GetGlyph() const;
  virtual int GetImageIndex() const;
  virtual TCustomImageList* GetImages() const;
  virtual std::string GetHint() const;
  virtual uint16_t GetShortCut() const;
  virtual int GetGlyphColumnWidth() const;
  virtual int GetDefaultHeight() const { return 0; }
  virtual int GetDefaultWidth() const { return 0; }
  virtual int GetMinHeight() const { return 1; }
  virtual int GetMinWidth() const { return 1; }
  // The submenu window it has open, or null.
  virtual TCustomqvBarControl* GetChildSubMenu() const { return nullptr; }
  // The drop-down menu this control opened has closed.
  virtual void DropDownMenuClosed() {}
  virtual bool CanShowHint() const;
  virtual bool UseFlatFrame() const;
  virtual bool ClosesMenusOnClick() const { return true; }
  virtual bool OpensSubMenu() const { return false; }
  // On bars, the pressed control keeps the mouse until the release.
  virtual bool TracksPress() const { return false; }
  virtual void Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) {}
  // Drawn as a submenu line it paints nothing outside the line, so the
  // window need not clip it there.
  virtual bool DrawsInsideMenuLine() const { return false; }
  virtual void Repaint();
  // Asks the window that shows it to lay its links out again.
  virtual void RebuildBar();

protected:
  // Set by the button control: the item asks to stay pressed after a click.
  virtual bool UnclickAfterDoing() const { return true; }

private:
  // Uses go to the link the control stands for and to its own link.
  void CountUse();

  TqvBarItemLink* FItemLink;
  TCustomqvBarControl* FBarControl;
  TWeakRef<TCustomqvBarControl> FBarControlRef;
  bool FActive = false;
  bool FPressed = false;
  bool FHotTracked = false;
};
