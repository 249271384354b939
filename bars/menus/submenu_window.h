#pragma once
// TqvBarSubMenuControl: the popup window that shows the links of a sub item,
// a popup menu or a container item, one link per line. It places itself on
// the monitor's work area (flipping beside or above its opener when there is
// no room), shades rarely used links of personalized menus, offers an expand
// button, scroll areas and a detach strip, and opens with an animation.
// TContainerItemSubMenuControl is the one a container item opens on a bar.
// Unit qvBar.

#include <vector>

#include "bars/windows/link_window.h"
#include "platform/core/events.h"
#include "platform/core/weak_ref.h"

class TqvBarSubItemControl;
class TCustomqvBarContainerItem;
class TCanvas;
struct TqvMenuPaintLooks;

// Whether personalized menus show all their links: set by an expansion,
// reset to the customizing state when a new menu chain starts.
bool MenusExpanded();
void SetMenusExpanded(bool Value);

class TqvBarSubMenuControl : public TCustomqvBarControl {
  DECLARE_CLASS(TqvBarSubMenuControl, TCustomqvBarControl)
public:
  explicit TqvBarSubMenuControl(TqvBarManager* ABarManager);
  ~TqvBarSubMenuControl() override;

  // Window timers: the scroll areas' and the two of the expansion (2 after a
  // selection, 3 after opening or hovering the expand button).
  static constexpr uintptr_t ScrollTimerId = 1;
  static constexpr uintptr_t ExpandAfterSelectionTimerId = 2;
  static constexpr uintptr_t ExpandTimerId = 3;
  static constexpr UINT ScrollInterval = 80;

  // Shows the window at its position (Left, Top), animated when the opener
  // asked for it and the menus animate.
  using TCustomqvBarControl::ShowSubMenu;
  void ShowSubMenu();
  // Destroys the window and frees the object; a second call does nothing.
  void FreeSubMenu();
  using TCustomqvBarControl::FreeSubMenu;
  bool Closing() const { return FClosing; }

  // Who opened the window and where it opens.
  TqvBarSubItemControl* SubItemControl() const { return FSubItemControl; }
  void SetSubItemControl(TqvBarSubItemControl* Value) { FSubItemControl = Value; }
  // The button whose drop-down menu this window shows.
  TqvBarItemControl* OwnerControl() const { return FOwnerControl.Get(); }
  void SetOwnerControl(TqvBarItemControl* Value);
  // The popup's owner instead of the manager's form.
  HWND OwnerWindow() const { return FOwnerWindow; }
  void SetOwnerWindow(HWND Value) { FOwnerWindow = Value; }
  // The size of the link that opened the window beside it (width) or below
  // it (height), the distance to flip over it; 0 for a popup at a point.
  int OwnerWidth() const { return FOwnerWidth; }
  void SetOwnerWidth(int Value) { FOwnerWidth = Value; }
  int OwnerHeight() const { return FOwnerHeight; }
  void SetOwnerHeight(int Value) { FOwnerHeight = Value; }
  bool PreferRight() const { return FPreferRight; }
  bool PreferDown() const { return FPreferDown; }
  // The next showing is animated; the animation clears it when it ends.
  bool Animate() const { return FAnimate; }
  void SetAnimate(bool Value) { FAnimate = Value; }
  // The next showing selects the first selectable line before it paints.
  void SetSelectsFirstLine(bool Value) { FSelectFirstLine = Value; }
  TqvBarMenuAnimations AnimationKind() const { return FAnimationKind; }
  // The position given before the first placement, used again after an
  // expansion or a rebuild.
  TPoint RememberedPosition() const { return {FRememberedLeft, FRememberedTop}; }

  // Scrolling: the first shown link drawn.
  int TopIndex() const { return FTopIndex; }
  // A scroll area is moving the lines (its timer runs).
  bool IsScrolling() const { return FScrollTimer != 0; }
  void SetTopIndex(int Value);

  // Layout, in client coordinates (bars/menus/submenu_layout.cpp). The side
  // strip is the sub item's bar size, or the one a popup menu gives.
  int SideStripWidth() const;
  void SetPopupBarSize(int Value) { FPopupBarSize = Value; }
  int BeginGroupSize() const;
  int StandardLineHeight() const { return IsFlat() ? 20 : 19; }
  // The non-client border on each side.
  static constexpr int FrameWidth = 1;
  bool HasDetachStrip() const;
  int DetachStripHeight() const;
  // Personalized and fewer links shown than visible.
  bool MarkExists() const;
  TRect ExpandButtonRect() const;
  // The button's part that reacts, at the bottom of ExpandButtonRect.
  TRect ExpandButtonActiveRect() const;
  int ChevronSize() const;
  // The shown links laid out from the top index; the window's size.
  void CalcItemRects();
  TSize CalcSize();
  // The lines drawn, the line at the top that scrolls up (-1 when not
  // scrolled) and the one at the bottom that scrolls down (-1 when all fit),
  // as indexes of the shown links.
  int FirstDrawnIndex() const { return FTopIndex; }
  int LastDrawnIndex() const { return FLastDrawnIndex; }
  int TopScrollIndex() const;
  int BottomScrollIndex() const;
  TRect TopScrollRect() const;
  TRect BottomScrollRect() const;
  // How many times the lines were laid out; a layout is kept until what it
  // depends on changes.
  int LayoutRuns() const { return FLayoutRuns; }
  // Places the window at (Left, Top) on the work area; tells whether it
  // flipped to the other side of its opener.
  void PlaceWindow(bool& FlippedHorizontally, bool& FlippedVertically);

  // The window's place in the chain and what its controls ask.
  bool IsSubMenu() const override { return true; }
  bool IsPopupWindow() const { return true; }
  int ItemHeight() const override;
  // How many times the line height was measured from the font.
  int ItemHeightMeasurements() const { return FItemHeightMeasurements; }
  HFONT ItemFont() const override;
  HBRUSH Brush(TBrushKind Kind) const override;
  HBRUSH ItemBackground(const TqvBarItemControl* Control) const override;
  // A popup without an opener draws with its own font when it has one.
  void SetOwnFont(HFONT Value) { FOwnFont = Value; }
  bool CanCustomizeLinks() const override;
  TqvDropTarget DropTargetAt(TPoint Point) const override;
  TRect GetItemFullRect(TqvBarItemControl* Control, bool WithSeparator) const;
  void RepaintItem(TqvBarItemControl* Control) override;
  void UpdateFont();
  void SetActiveMode(bool Value) override;
  void SetSelectedItem(TqvBarItemControl* Control) override;
  void SetMarkState(int State) override;
  void HideAll() override;
  void RebuildBar() override;
  bool IsRarelyUsed(const TqvBarItemControl* Control) const;
  bool IsBandStart(const TqvBarItemControl* Control) const;
  HBRUSH RarelyUsedBrush() const { return FRarelyUsedBrush; }

  // The opening animation (bars/menus/submenu_animation.cpp): finishes a running
  // animation of this window at once.
  void WaitForAnimation();
  bool IsAnimating() const;

  // Paints the side strip of a window no sub item opened (a popup menu's).
  TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& R)> OnPaintBar;
  // Fired when the window closes and when it shows.
  TNotifyEvent OnCloseUp;
  TNotifyEvent OnPopup;
  virtual void DoCloseUp();
  virtual void DoPopup();

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void DestroyWindowHandle() override;
  void Paint() override;
  void CreateControls() override;
  void DestroyControls() override;
  void WndProc(TMessage& Message) override;
  void WMKeyDown(TMessage& Message) override;
  bool HandleMenuKey(WORD& Key, TShiftState Shift) override;
  void LeftButtonDown(TPoint Point) override;
  void MouseMoved(TPoint Point) override;
  void MouseLeft() override;

private:
  // Lays the lines out from the top index down to AvailableHeight (-1: no
  // limit) at ClientWidth; answers the last line's bottom.
  int LayOutLines(int AvailableHeight, int ClientWidth);
  // What a layout depends on besides the controls, which a rebuild or a
  // font change makes stale.
  struct TLayoutInputs {
    const TqvBarItemLinks* Links = nullptr;
    int TopIndex = 0;
    int Width = 0;
    int SideStrip = 0;
    int ShownCount = 0;
    HFONT Font = nullptr;
    int ItemHeight = 0;
    bool Flat = false;
    bool DetachStrip = false;
    bool Shading = false;
    std::vector<const TqvBarItemLink*> Recent;
    bool operator==(const TLayoutInputs&) const = default;
  };
  TLayoutInputs LayoutInputs(int ClientWidth) const;
  // The kept layout serves a limit that cuts no line it placed.
  bool LayoutHolds(const TLayoutInputs& Inputs, int AvailableHeight) const;
  void MarkLayoutStale() { FLayoutStale = true; }
  std::vector<const TqvBarItemLink*> RecentLinks() const;
  bool SeparatedAbove(int ShownIndex) const;

  void ExpandContainers();
  bool AllFitFrom(int Index);

  // Window creation and closing.
  void CreateRarelyUsedBrush();
  void DeleteRarelyUsedBrush();
  void TellOwnerClosed();
  void CloseChainAfterOwner();
  void DecideAnimation();
  void SelectFirstLine();
  TqvBarMenuAnimations ChainAnimationKind() const;

  // Keys in an open chain.
  bool CloseByEsc();
  bool CloseByLeft();
  void SendToRootBar(WORD Key);
  void UpdateStripAndButton(TPoint Point);
  void KeepOpenerSelected(TPoint Point);

  // Painting (bars/menus/submenu_paint.cpp).
  void PaintNonClient();
  void PaintNonClientFlat(HDC DC, const TRect& Window);
  void PaintNonClientRaised(HDC DC, const TRect& Window);
  void PaintDetachStrip(HDC DC, const TRect& Strip);
  void PaintFrame(HDC DC);
  void PaintSideStrip();
  void PaintLines(HDC DC);
  // Looks: what this paint read for its lines, null for a line painted alone.
  void PaintLine(HDC DC, TqvBarItemControl* Control, int ShownIndex, TqvMenuPaintLooks* Looks);
  void PaintExpandButton(HDC DC);
  void PaintScrollTriangle(HDC DC, bool Up);
  void FrameWithHighlight(HDC DC, const TRect& R);
  // A plain command line copied from its kept picture; false for any other line.
  bool PaintFromPicture(TqvBarItemControl* Control, HDC DC, const TRect& Line, HBRUSH Ground, TqvMenuPaintLooks* Looks);
  void PaintSeparator(HDC DC, TqvBarItemControl* Control, const TRect& Line, HBRUSH Background);
  void PaintBandLine(HDC DC, TqvBarItemControl* Control, const TRect& Line);
  void PaintRarelyUsedGaps(HDC DC, TqvBarItemControl* Control, const TRect& Line);
  HBRUSH LineBackground(const TqvBarItemControl* Control) const;
  void NonClientSize(TMessage& Message);

  // Personalized expansion (bars/menus/submenu_expand.cpp).
  void StartExpandTimer(uintptr_t Id, UINT Delay);
  void KillExpandTimer();
  void ExpandTimerFired(uintptr_t Id);
  // Entering active mode and a new selection start the delayed expansion.
  void StartDelayedExpansion();
  void RestartDelayedExpansion();
  void Expand();
  // Ctrl+Down, and Tab or Down on the last shown link; true when taken.
  bool HandleExpansionKey(WORD Key, TShiftState Shift);
  void ExpandButtonMouseMove(TPoint Point);
  void ExpandButtonPressed();

  // Scroll areas (bars/menus/submenu_scroll.cpp).
  // True when Point is over a scroll area, which then took the move.
  bool ScrollAreaMouseMove(TPoint Point);
  void ScrollTimerFired();
  void KillScrollTimer();
  // Scrolls so the selected link is drawn.
  void ScrollToSelected(TqvBarItemControl* Control);

  // The detach strip (bars/menus/submenu_detach.cpp).
  bool StripHot() const { return FStripHot; }
  void DetachStripMouseMove(TPoint Point);
  void DetachStripMouseLeft();
  void DetachStripPressed();
  // The strip in window coordinates (it lies in the non-client area).
  TRect DetachStripWindowRect() const;
  TRect DetachStripScreenRect() const;
  bool OverDetachStrip(TPoint Point) const;
  void MakeStripHot();
  // The bar the strip tears off into, when it is not the chain's root.
  TqvBar* DetachingBarToDrag() const;

  // The opening animation (bars/menus/submenu_animation.cpp).
  void StartAnimation(bool FlippedHorizontally, bool FlippedVertically);

  bool FExpandingContainer = false;
  bool FStripHot = false;
  // Freed with its bar window while this menu may stay open.
  TWeakRef<TqvBarItemControl> FOwnerControl;
  bool FReShowing = false;
  uintptr_t FExpandTimer = 0;
  HBRUSH FRarelyUsedBrush = nullptr;
  TqvBarMenuAnimations FAnimationKind = maNone;
  int FRememberedLeft = 0;
  int FRememberedTop = 0;
  int FOwnerWidth = 0;
  int FOwnerHeight = 0;
  // A container item's link replaced by its generated links while shown.
  // The form may free the container's link, set aside while hidden,
  // before this window goes.
  struct TContainerLink {
    int Index = 0;
    TWeakRef<TqvBarItemLink> Link;
    bool Hidden = false;
  };
  std::vector<TContainerLink> FContainerLinks;
  uintptr_t FScrollTimer = 0;
  bool FAnimate = false;
  bool FSelectFirstLine = false;
  int FTopIndex = 0;
  int FLastDrawnIndex = -1;
  bool FMoreBelow = false;
  std::vector<const TqvBarItemControl*> FRarelyUsed;
  std::vector<const TqvBarItemControl*> FBandStarts;
  int FPopupBarSize = 0;
  struct TItemHeight {
    HFONT Font = nullptr;
    bool Flat = false;
    unsigned Faces = 0;  // the installed faces' generation
    int Height = 0;
    bool SameAsked(const TItemHeight& Other) const {
      return Font == Other.Font && Flat == Other.Flat && Faces == Other.Faces;
    }
  };
  mutable TItemHeight FItemHeight;
  mutable int FItemHeightMeasurements = 0;
  TLayoutInputs FLayoutInputs;
  bool FLayoutStale = true;
  int FLayoutLimit = -1;
  int FLayoutBottom = 0;
  int FLayoutRuns = 0;
  TqvBarSubItemControl* FSubItemControl = nullptr;
  bool FPreferRight = true;
  bool FPreferDown = true;
  HWND FOwnerWindow = nullptr;
  HFONT FOwnFont = nullptr;
  bool FClosing = false;
};

// The submenu a container item on a bar opens: its links are the item's
// generated ones and are never customized.
class TContainerItemSubMenuControl : public TqvBarSubMenuControl {
  DECLARE_CLASS(TContainerItemSubMenuControl, TqvBarSubMenuControl)
public:
  using TqvBarSubMenuControl::TqvBarSubMenuControl;
  // The container item's data is made again next time.
  ~TContainerItemSubMenuControl() override;
  bool IsCustomizing() const override { return false; }
  void DoCloseUp() override;

private:
  TCustomqvBarContainerItem* ContainerItem() const;
};
