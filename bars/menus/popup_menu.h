#pragma once
// TqvBarPopupMenu: a list of item links shown as a menu at a screen point,
// in the submenu window that submenus use. Called from code, Popup waits in
// a loop of its own until the menu closes; as a button's drop-down menu it
// returns at once and the menu runs inside the open menu chain. It belongs
// to one manager, whose font, images and style it takes.
// Unit qvBar.

#include <cstdint>

#include "bars/own_font.h"
#include "bars/types.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

class TCanvas;
class TFont;
class TqvBarSubMenuControl;

class TqvBarPopupMenu : public TComponent {
  DECLARE_CLASS(TqvBarPopupMenu, TComponent)
public:
  // Raises Exception (39005) when no manager exists. Takes the manager of
  // its owner form, else the process's first one.
  explicit TqvBarPopupMenu(TComponent* AOwner);
  ~TqvBarPopupMenu() override;
  void BeforeDestruction() override;
  void Loaded() override;

  TqvBarManager* BarManager() const { return FBarManager; }
  // Null is ignored unless the menu is being destroyed.
  void SetBarManager(TqvBarManager* Value);
  // The width of the strip OnPaintBar paints beside the links; never negative.
  int BarSize() const { return FBarSize; }
  void SetBarSize(int Value) { FBarSize = Value < 0 ? 0 : Value; }
  TFont* Font() const { return FOwnFont.Font(); }
  void SetFont(TFont* Value);
  // The font the menu's lines use: its own, or else the manager's.
  HFONT FontHandle() const;
  TqvBarItemLinks* ItemLinks() const { return FItemLinks.get(); }
  void SetItemLinks(TqvBarItemLinks* Value);
  bool UseOwnFont() const { return FOwnFont.InUse(); }
  void SetUseOwnFont(bool Value);
  // The manager's font changed: without a font of its own the menu takes it,
  // and its window, when open, measures and paints its links again.
  void ManagerFontChanged();
  bool UseRecentItems() const { return FUseRecentItems; }
  void SetUseRecentItems(bool Value);

  // Set by a button while the menu is its drop-down: Popup then returns at once.
  bool AsDropDown() const { return FAsDropDown; }
  void SetAsDropDown(bool Value) { FAsDropDown = Value; }
  // Between the window's popup and close-up notifications.
  bool Showing() const { return FShowing; }
  // Nothing while the menu shows already.
  void Popup(int X, int Y);
  // Popup with placement extras for this one time: the rectangle of what
  // opened it (kept free and joined to in the flat look), whether it
  // animates, and how far it moves to the other side of its opener when it
  // does not fit.
  void PopupEx(int X, int Y, const TRect& OwnerRect, bool Animate, int FlipHeight, int FlipWidth);
  // The window showing the links; null while closed.
  TqvBarSubMenuControl* SubMenuControl() const;
  // The item of the button whose drop-down menu shows now, or null.
  TqvBarItem* DropDownOwnerItem() const;

  virtual void DoPaintBar(TCanvas* Canvas, const TRect& R);
  // Runs a link's item whose shortcut is ShortCut.
  bool HandleShortCut(uint16_t ShortCut);
  // The links changed at design time.
  void Modified();

  TNotifyEvent OnCloseUp;
  TNotifyEvent OnPopup;
  TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& R)> OnPaintBar;

private:
  struct TPopupExtras;
  void FontChanged(TObject* Sender);
  // The window's notifications.
  void CloseUp(TObject* Sender);
  void DoPopup(TObject* Sender);
  void PaintBar(TObject* Sender, TCanvas* Canvas, const TRect& R);
  void CancelModes();
  TqvBarSubMenuControl* CreateSubMenu(int X, int Y, const TPopupExtras& Extras);
  void RunLoop();

  TqvBarManager* FBarManager = nullptr;
  int FBarSize = 0;
  TqvBarOwnFont FOwnFont;
  TOwned<TqvBarItemLinks> FItemLinks;
  // What PopupEx gives the next popup; Popup takes them and leaves the defaults.
  struct TPopupExtras {
    TRect OwnerRect;
    bool Animate = true;
    int FlipHeight = 0;
    int FlipWidth = 0;
  } FExtras;
  bool FAsDropDown = false;
  bool FShowing = false;
  bool FUseRecentItems = false;
  // Cleared when the menu goes while its own loop runs.
  bool* FLoopAlive = nullptr;
};
