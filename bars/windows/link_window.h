#pragma once
// TCustomqvBarControl: the window that shows one link collection through an
// item control per visible link (a bar window or a submenu window). It
// keeps the selected item control and takes part in the chain of open menu
// windows that the keyboard walks. A handler may close menus or free
// windows: a caller takes a TWeakRef to a window before such a call and asks
// it before it touches the window again.
// Unit qvBar.

#include <memory>

#include "bars/shadow.h"
#include "bars/types.h"
#include "platform/controls/custom_control.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/geometry.h"
#include "platform/win/messages.h"

// Posted to a bar or submenu window: rebuild its item controls and layout
// later, outside the call that asked.
constexpr UINT WM_QVBAR_REBUILD = WM_USER + 1;

// Where a dragged link would drop: before or after Control (none: no
// target), in the group gap in front of it, in its first half, with the
// halves upper and lower (Vertical) or left and right.
struct TqvDropTarget {
  TqvBarItemControl* Control = nullptr;
  bool InGap = false;
  bool Before = false;
  bool Vertical = false;
  bool operator==(const TqvDropTarget&) const = default;
};

class TCustomqvBarControl : public TCustomControl {
  DECLARE_CLASS(TCustomqvBarControl, TCustomControl)
public:
  // Every bar window is in the process's list of live windows while it
  // exists; it starts hidden. Whoever shows the window frees it (a bar when
  // it is hidden, an item when its submenu closes) before the manager goes.
  explicit TCustomqvBarControl(TqvBarManager* ABarManager);
  ~TCustomqvBarControl() override;
  void BeforeDestruction() override;

  TqvBarManager* BarManager() const { return FBarManager; }
  virtual HWND WindowHandle() const { return HandleOrNull(); }
  // A bar window of a docked bar (not a submenu, not floating).
  virtual bool IsDockedBar() const { return false; }
  virtual TRect ClientRect() const { return TCustomControl::ClientRect(); }
  // The window that opened this one in the chain of open menus, or null.
  virtual TCustomqvBarControl* ParentBarControl() const { return FParentControl.Get(); }
  void SetParentBarControl(TCustomqvBarControl* Value) { FParentControl = Value; }
  virtual TqvBarItemLinks* ItemLinks() const { return FItemLinks; }
  // Shows Value; the collection points back at this window.
  void SetItemLinks(TqvBarItemLinks* Value);
  // A menu is open from this window: it shows no item hints then.
  virtual bool IsActiveMode() const { return FActive; }
  // The item control under a screen point, or null.
  virtual TqvBarItemControl* ItemControlAtScreenPoint(TPoint Point) const;
  // The item control of the first shown link whose rectangle holds the
  // client point, or null.
  TqvBarItemControl* ItemControlAtPos(TPoint Point) const;
  // A bar's window enters its keyboard menu with Control selected and
  // answers true; a submenu has no menu mode and answers false.
  virtual bool EnterMenuMode(TqvBarItemControl* Control) { return false; }

  // What the item controls ask of the window that shows them. The answers
  // here are those of a plain horizontal bar; the window classes refine them.
  virtual bool IsSubMenu() const { return false; }
  // The arrows as a vertical bar and a submenu turn them.
  virtual bool IsVertical() const { return false; }
  // A vertical bar whose captions turn with it.
  virtual bool IsRotated() const { return false; }
  virtual bool IsMainMenu() const { return false; }
  bool IsBeingDestroyed() const { return ComponentState().Contains(csDestroying); }
  // A submenu of this bar was opened by a click or a key: hovering another
  // sub item opens its submenu at once.
  virtual bool IsDropDownMode() const { return false; }
  virtual void SetDropDownMode(bool Value) {}
  virtual int ItemHeight() const;
  // The size of the arrows drawn beside sub items.
  virtual int GapSize() const { return 7; }
  virtual HFONT ItemFont() const;
  enum TBrushKind { bkBackground, bkSelected, bkDown, bkChecked, bkOpenMenu };
  virtual HBRUSH Brush(TBrushKind Kind) const;
  // What a control's line is filled with (a submenu shades rarely used ones).
  virtual HBRUSH ItemBackground(const TqvBarItemControl* Control) const { return Brush(bkBackground); }
  virtual void RepaintItem(TqvBarItemControl* Control) {}
  // Opens the submenu window for Request.Links, a child of this window
  // made by the links (CreateBarControl); null when none can be made. The
  // window sets itself as the links' bar control while it is open.
  virtual TCustomqvBarControl* ShowSubMenu(const struct TqvBarSubMenuRequest& Request);
  // Destroys a submenu window this window opened and frees it.
  virtual void FreeSubMenu(TCustomqvBarControl* SubMenu);
  // The flat frame drawn around an item whose menu is open, joined to it.
  virtual void DrawJoinedFrame(HDC DC, TqvBarItemControl* Control, const TRect& R);
  // The screen rectangle of the item that opened this window; empty for bars.
  const TRect& ParentRect() const { return FParentRect; }
  void SetParentRect(const TRect& Value) { FParentRect = Value; }
  // The strip of this window's edge beside the item that opened it
  // (bars/menus/joint.h); FillJoint paints it in the flat background.
  TRect JointRect(bool Offset) const;
  void FillJoint(HDC DC);
  // While customizing, two frames around the selected link, or around the
  // dragged link while one is dragged.
  void DrawCustomizingFrame(HDC DC, TqvBarItemControl* Control);

  // The chain of active windows.
  virtual void SetActiveMode(bool Value);
  // Leaves active mode here and in every window that opened this one.
  virtual void HideAll();
  // This window lies on the chain of openers that starts at Control.
  bool IsChainChild(const TCustomqvBarControl* Control) const;

  // Selection: by the keyboard, by the mouse, and the plain change.
  TqvBarItemControl* SelectedControl() const { return FSelectedControl; }
  virtual void SelectItem(TqvBarItemControl* Control);
  virtual void HotTrackItem(TqvBarItemControl* Control);
  virtual void SetSelectedItem(TqvBarItemControl* Control);

  // The window's special button: 0 normal, 1 hot, 2 open (a bar's
  // more-buttons mark, a submenu's expand arrow).
  int MarkState() const { return FMarkState; }
  virtual void SetMarkState(int State) { FMarkState = State; }

  // A link's control is about to go: the window lets go of it.
  void ControlRemoved(TqvBarItemControl* Control);
  // Control is still one of this window's item controls (a handler may
  // have freed it).
  bool OwnsControl(const TqvBarItemControl* Control) const;

  // Makes the item controls again and lays the links out.
  virtual void RebuildBar() {}
  // While customizing: whether the links may be moved, deleted or added
  // (at design time always).
  virtual bool CanCustomizeLinks() const;
  // Where a link dragged while customizing would drop at a client point.
  virtual TqvDropTarget DropTargetAt(TPoint Point) const { return {}; }
  virtual bool IsCustomizing() const;
  // Items drawn flat, with the frame that joins an open item to its menu.
  bool IsFlat() const;
  // Set while the item controls are being destroyed.
  bool Rebuilding() const { return FRebuilding; }

  // The drop shadow follows every move and size (bars/windows/link_window_shadow.cpp).
  // It shows in the flat style while the window is visible, not docked and
  // not opening with an animation.
  virtual bool ShadowVisible() const;
  TqvBarShadow* Shadow() const { return FShadow.get(); }
  // Makes the shadow's parts again, as a system colour change asks.
  void UpdateShadow();

  // Item controls exist while the window handle does; customizing mode
  // makes them again.
  virtual void CreateControls();
  virtual void DestroyControls();

protected:
  virtual void SelectedChanged(TqvBarItemControl* OldControl);
  // Only the last visible link's Align counts on a bar window.
  virtual bool IsLastLink(const TqvBarItemControl* Control) const { return false; }

  void CreateWindowHandle(const TCreateParams& Params) override;
  void DestroyWindowHandle() override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void WMKeyDown(TMessage& Message) override;
  void AdjustSize() override {}

  // What the keyboard does in an active chain; true when it took the key.
  virtual bool HandleMenuKey(WORD& Key, TShiftState Shift);

  // The mouse, in client coordinates.
  virtual void LeftButtonDown(TPoint Point);
  virtual void LeftButtonUp(TPoint Point);
  virtual void MouseMoved(TPoint Point);
  virtual void MouseLeft();
  // While customizing, the customizing popup for the link under Point.
  virtual void RightButtonDown(TPoint Point);
  // A double click on the selected control expands its open submenu or
  // runs the control's own double click; otherwise it is a second press.
  void DoubleClicked(TMessage& Message);
  void ItemDblClicked(TqvBarItemControl* Control);
  // The control under Point that a press or hover may take, or null.
  TqvBarItemControl* TakeableControlAt(TPoint Point) const;
  // Mouse input to a window outside an open chain of menus.
  bool DropsMouseMessage(const TMessage& Message) const;

  TqvBarItemControl* PressedControl = nullptr;
  bool PressedInside = false;
  bool IgnoreNextUp = false;
  TPoint LastMousePos{-1, -1};
  // While customizing, a press on a link that may become a drag once the
  // pointer leaves the system's drag rectangle around PressPoint.
  bool DragCandidate = false;
  TPoint PressPoint;

private:
  void CustomizingPress(TPoint Point);
  // A drag candidate that left the drag rectangle starts the item drag.
  bool StartsItemDrag(TPoint Point);
  // The pressed link's item and link go to the manager's drag.
  void ForgetDragCandidate();
  // The window refuses the focus while customizing: the dialog takes it.
  bool RefusesFocus();
  void ShowLongHint(TqvBarItemControl* Control);
  // The chain starts at a popup menu shown on its own, not as a drop-down.
  bool IsStandAlonePopupChain();
  void SelectAccelerator(WORD Key, TShiftState Shift);
  void StepSelection(bool Forward, bool ByTab);
  void HandleMouseMessage(TMessage& Message);
  void NonClientActivate(TMessage& Message);
  // Only a window without links fills its background; links paint their own.
  void EraseBackground(TMessage& Message);

  TqvBarManager* FBarManager;
  TqvBarItemLinks* FItemLinks = nullptr;
  TWeakRef<TCustomqvBarControl> FParentControl;
  TWeakRef<TCustomqvBarControl> FPrevActive;
  TqvBarItemControl* FSelectedControl = nullptr;
  bool FActive = false;
  int FMarkState = 0;
  bool FRebuilding = false;
  // A left press is being handled: a sub item it selects opens its
  // submenu as opened by the mouse.
  bool FPressing = false;
  TRect FParentRect;
  std::unique_ptr<TqvBarShadow> FShadow = std::make_unique<TqvBarShadow>(this);
};

// Where and how a sub item control asks for its submenu.
struct TqvBarSubMenuRequest {
  TqvBarItemControl* Opener = nullptr;
  TqvBarItemLinks* Links = nullptr;
  // Screen position of the submenu's left and top.
  TPoint Position;
  // The opener's width when the submenu opens beside it, its height when
  // below it: how far the submenu flips over it.
  int OwnerWidth = 0;
  int OwnerHeight = 0;
  // The opener's screen rectangle, for the joined flat frame; empty otherwise.
  TRect ParentRect;
  bool Animate = false;
  // Opened from the keyboard: the first selectable line comes selected.
  bool SelectFirst = false;
  // A container item's links on a bar: the window takes them away again.
  bool ForContainer = false;
};

// The head of the chain of active windows, or null.
TCustomqvBarControl* ActiveBarControl();
// The first window of the chain that leads to Control (Control itself when
// nothing opened it).
TCustomqvBarControl* RootBarControl(TCustomqvBarControl* Control);
