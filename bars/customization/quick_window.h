#pragma once
// TqvBarQuickControl: the window a bar's more-buttons mark opens. It shows,
// on a hidden bar of its own, copies of the owner bar's links that do not
// show (cut off, or hidden by personalization), then "Add or Remove
// Buttons", whose submenu lists every link of the owner bar with a check
// mark, "Reset Toolbar" and "Customize...". It lives while the owner's mark
// is open: the owner makes it and frees it; one exists at most.
// Unit qvBar.

#include "bars/windows/bar_window.h"
#include "platform/core/weak_ref.h"

class TqvBarQuickCustItem;
class TqvBarSubItem;

class TqvBarQuickControl : public TqvBarControl {
  DECLARE_CLASS(TqvBarQuickControl, TqvBarControl)
public:
  TqvBarQuickControl(TqvBarManager* ABarManager, TqvBarControl* AOwner);
  // Kills the close timer, frees the check item and the hidden bar.
  ~TqvBarQuickControl() override;

  TqvBarControl* OwnerBarControl() const { return FOwner; }
  TqvBarSubItem* AddRemoveItem() const { return FAddRemoveItem.Get(); }

  // Moves the window beside the owner's mark (screen) and shows it
  // without activation.
  void CalcPopupPosition(const TRect& Mark);
  // Within 200 ms the window closes unless the selection is in its chain.
  void StartCloseTimer();
  bool CloseTimerRunning() const { return FCloseTimer != 0; }
  // Leaving menu mode closes the window: a command ran, or a click
  // outside closed the menus.
  void HideAll() override;
  void SetActiveMode(bool Value) override;
  HBRUSH Brush(TBrushKind Kind) const override;

  // Frees the window with its hidden bar; the owner calls it.
  void Close();

protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;

private:
  void AddHiddenLinks();
  void CreateAddRemoveItem();
  // The sub item's OnPopup: the check lines, reset and customize.
  void BuildCheckList(TObject* Sender);
  void AddResetItem(TqvBarItemLinks* Links);
  void CloseTimerFired();
  void CalcFrame(TMessage& Message);
  void PaintNonClient();
  // The owner's mark returns to normal, which frees this window.
  void CloseByOwner();
  void CloseAfterMenuMode();

  TqvBarControl* FOwner;
  // Temporary items of the form, which may go first.
  TWeakRef<TqvBarSubItem> FAddRemoveItem;
  TWeakRef<TqvBarQuickCustItem> FCheckItem;
  uintptr_t FCloseTimer = 0;
  bool FClosing = false;
};

// The open quick customization window, or null.
TqvBarQuickControl* CurrentQuickControl();
// Its owner's mark returns to normal, which closes it.
void CloseQuickControl();

// Where the quick window (Size) opens beside the owner's mark (screen):
// beside a vertical bar's mark, below a horizontal or floating one's, kept
// in WorkArea (the work area at the start point).
struct TqvQuickOwnerPlace {
  bool Vertical = false;
  bool Docked = true;
  bool Flat = false;
};
TPoint QuickControlStart(const TRect& Mark, TSize Size, const TqvQuickOwnerPlace& Owner);
TPoint QuickControlPosition(const TRect& Mark, TSize Size, const TqvQuickOwnerPlace& Owner, const TRect& WorkArea);
