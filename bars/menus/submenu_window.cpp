// The submenu window: creation, showing, the chain it joins and its closing.
// Unit qvBar.
#include "bars/menus/submenu_window.h"

#include <algorithm>
#include <utility>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/items/sub_item_control.h"
#include "bars/window_helpers.h"
#include "platform/controls/form.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font_face.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/cursor.h"
#include "platform/win/paint.h"
#include "platform/win/surface_reuse.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
bool& MenusExpandedFlag() {
  // One flag serves every submenu, kept in a function-local static.
  static bool expanded = false;
  return expanded;
}

// Paints waiting in the queue are done before the window shows, so it does
// not open over stale pixels.
void DispatchPendingPaints() {
  MSG message;
  while (PeekMessage(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&message);
}

// GetAsyncKeyState sets the high bit while the key is down, which makes the result negative.
bool KeyHeld(int VirtualKey) { return GetAsyncKeyState(VirtualKey) < 0; }

// Button face lightened by 20 per channel.
TColor RarelyUsedColor() {
  // Example: a face of (200, 200, 250) gives (220, 220, 255), since each channel is capped at 255.
  TColor face = ColorToRGB(clBtnFace);
  auto lighten = [](int Channel) { return std::min(255, Channel + 20); };
  return RGB(lighten(GetRValue(face)), lighten(GetGValue(face)), lighten(GetBValue(face)));
}
}  // namespace

bool MenusExpanded() { return MenusExpandedFlag(); }
void SetMenusExpanded(bool Value) { MenusExpandedFlag() = Value; }

IMPLEMENT_ABSTRACT(TqvBarSubMenuControl, TCustomqvBarControl, nullptr);
IMPLEMENT_ABSTRACT(TContainerItemSubMenuControl, TqvBarSubMenuControl, nullptr);

TqvBarSubMenuControl::TqvBarSubMenuControl(TqvBarManager* ABarManager) : TCustomqvBarControl(ABarManager) {
  SetWidth(0);
}

// DeleteRarelyUsedBrush nulls the handle, so the call does nothing when DestroyWnd already deleted
// the brush.
TqvBarSubMenuControl::~TqvBarSubMenuControl() { DeleteRarelyUsedBrush(); }

void TqvBarSubMenuControl::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.ExStyle = WS_EX_TOPMOST;
  Params.WindowClass.style |= CS_SAVEBITS | CS_OWNDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  // An owner window set by the caller wins; otherwise the manager's form owns the popup when its
  // handle exists, and else there is no owner.
  if (FOwnerWindow) {
    Params.WndParent = FOwnerWindow;
  } else {
    TCustomForm* form = BarManager() ? BarManager()->OwnerForm() : nullptr;
    Params.WndParent = form && form->HandleAllocated() ? form->Handle() : nullptr;
  }
}

void TqvBarSubMenuControl::CreateWnd() {
  // SetActiveMode can free this window, so the rest runs only while the weak reference holds.
  TWeakRef self(this);
  DispatchPendingPaints();
  CreateRarelyUsedBrush();
  inherited::CreateWnd();
  // Its paint sets every pixel, unless an animation shows it or a side
  // strip is left to its handler.
  SetPaintCoversWindow(Handle(), !FAnimate && ItemLinks() && SideStripWidth() == 0);
  // Taken before PlaceWindow moves the window, so a rebuild places it again from the position it
  // was given.
  FRememberedLeft = Left();
  FRememberedTop = Top();
  SetActiveMode(true);
  if (!self || !ItemLinks()) return;
  TqvBarManager* manager = BarManager();
  // A count of -1 shows all links: with no manager, in menus that are not personalized, or once
  // menus are expanded.
  bool allLinks = !manager || !manager->IsPersonalized() || MenusExpanded();
  ItemLinks()->SetRecentItemCount(allLinks ? -1 : ItemLinks()->CalcRecentItemCount());
  SetTopIndex(0);
  bool flippedHorizontally = false, flippedVertically = false;
  PlaceWindow(flippedHorizontally, flippedVertically);
  if (FAnimate) StartAnimation(flippedHorizontally, flippedVertically);
  PlayBarSound(bsMenuPopup);
}

// The animation kind of the menus of the chain's root bar; a popup's own.
TqvBarMenuAnimations TqvBarSubMenuControl::ChainAnimationKind() const {
  TCustomqvBarControl* root = RootBarControl(const_cast<TqvBarSubMenuControl*>(this));
  // A chain rooted on a bar takes that bar's manager's setting; when there is no root or the root
  // is a submenu, this window's own manager answers.
  TqvBarManager* manager = root && !root->IsSubMenu() ? root->BarManager() : BarManager();
  return manager ? manager->MenuAnimations() : maNone;
}

void TqvBarSubMenuControl::DecideAnimation() {
  FAnimationKind = ChainAnimationKind();
  bool hasLinks = ItemLinks() && ItemLinks()->VisibleItemCount() > 0;
  // The animation stays on only when it was asked for, the chain animates, there are visible links
  // and nobody is customizing.
  FAnimate = FAnimate && FAnimationKind != maNone && hasLinks && !IsCustomizing();
}

// Selected while hidden, the line is painted once, by the first paint.
void TqvBarSubMenuControl::SelectFirstLine() {
  TqvBarItemLink* first = ItemLinks() ? ItemLinks()->FirstSelectableLink() : nullptr;
  if (first && first->Control()) SetSelectedItem(first->Control());
}

void TqvBarSubMenuControl::ShowSubMenu() {
  TWeakRef self(this);
  // OnPopup may free the window, so the weak reference is checked after it and again after the
  // handle is made.
  DoPopup();
  if (!self) return;
  DecideAnimation();
  HandleNeeded();
  if (!self || !HandleAllocated()) return;
  // exchange clears the one-shot request, so it serves a single showing.
  if (std::exchange(FSelectFirstLine, false)) {
    SelectFirstLine();
    if (!self) return;
  }
  // A running animation shows the window itself.
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER;
  // Without an animation, SetWindowPos shows the window, and the paints dispatched afterwards draw
  // it.
  if (!FAnimate) flags |= SWP_SHOWWINDOW;
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, flags);
  DispatchPendingPaints();
}

void TqvBarSubMenuControl::FreeSubMenu() {
  // FClosing stops a second run started from inside DestroyHandle; RebuildBar also checks it.
  if (FClosing) return;
  FClosing = true;
  if (HandleAllocated()) DestroyHandle();
  Free();
}

void TqvBarSubMenuControl::HideAll() {
  // A window with a parent in the chain hands the request to the inherited code; a window without
  // one frees itself.
  if (ParentBarControl()) {
    inherited::HideAll();
    return;
  }
  FreeSubMenu();
  DispatchPendingPaints();
}

void TqvBarSubMenuControl::SetActiveMode(bool Value) {
  TWeakRef self(this);
  bool wasActive = IsActiveMode();
  inherited::SetActiveMode(Value);
  // Only a change from inactive to active starts the delayed expansion, and only if the window
  // survived that change.
  if (Value && !wasActive && self) StartDelayedExpansion();
}

void TqvBarSubMenuControl::SetSelectedItem(TqvBarItemControl* Control) {
  // Scrolling comes before the inherited selection, so the new line is selected where it is drawn.
  RestartDelayedExpansion();
  ScrollToSelected(Control);
  inherited::SetSelectedItem(Control);
}

void TqvBarSubMenuControl::SetTopIndex(int Value) {
  // Clamped below at 0; no upper limit is applied here.
  FTopIndex = std::max(0, Value);
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, false);
}

// --- closing -------------------------------------------------------------------

void TqvBarSubMenuControl::DestroyWnd() {
  TWeakRef self(this);
  // Any running animation is finished and the timers are stopped before the handle goes.
  WaitForAnimation();
  KillScrollTimer();
  KillExpandTimer();
  // An open child submenu of the selected line is destroyed before this window.
  if (TqvBarItemControl* selected = SelectedControl())
    if (auto* child = dynamic_cast<TqvBarSubMenuControl*>(selected->GetChildSubMenu()))
      if (child->HandleAllocated()) child->DestroyHandle();
  // While FReShowing is set, the window neither leaves active mode nor notifies its owner.
  if (!FReShowing && self) {
    SetActiveMode(false);
    TellOwnerClosed();
  }
  if (!self) return;
  inherited::DestroyWnd();
  DoCloseUp();
  DeleteRarelyUsedBrush();
}

void TqvBarSubMenuControl::SetOwnerControl(TqvBarItemControl* Value) { FOwnerControl = Value; }

void TqvBarSubMenuControl::TellOwnerClosed() {
  // exchange clears the owner first, so it is told only once even if closing re-enters.
  TqvBarItemControl* owner = std::exchange(FOwnerControl, nullptr).Get();
  if (!owner || !owner->WindowAlive()) return;
  TCustomqvBarControl* window = owner->BarControl();
  if (!window->HandleAllocated()) return;
  TWeakRef ownerRef(owner);
  owner->DropDownMenuClosed();
  if (!ownerRef) return;
  owner->Repaint();
  TPoint cursor;
  GetCursorPos(&cursor);
  // With the left button held on the opener, a bar opener hides its chain and a submenu opener
  // does nothing; otherwise the opener's window hides unless Esc, Left or Right is held.
  bool heldOnOwner = KeyHeld(VK_LBUTTON) && window->ItemControlAtScreenPoint(cursor) == owner;
  if (heldOnOwner) {
    if (!window->IsSubMenu()) window->HideAll();
  } else if (!KeyHeld(VK_ESCAPE) && !KeyHeld(VK_LEFT) && !KeyHeld(VK_RIGHT)) {
    window->HideAll();
  }
}

void TqvBarSubMenuControl::DoCloseUp() {
  if (OnCloseUp.Assigned()) OnCloseUp(this);
}

void TqvBarSubMenuControl::DoPopup() {
  if (OnPopup.Assigned()) OnPopup(this);
}

void TqvBarSubMenuControl::CreateRarelyUsedBrush() {
  if (!FRarelyUsedBrush) FRarelyUsedBrush = CreateSolidBrush(RarelyUsedColor());
}

void TqvBarSubMenuControl::DeleteRarelyUsedBrush() {
  if (FRarelyUsedBrush) DeleteObject(std::exchange(FRarelyUsedBrush, nullptr));
}

// --- what the item controls ask --------------------------------------------------

// Every line asks it while the window is laid out and painted: measured
// again only when the font, the installed faces or the style changed.
int TqvBarSubMenuControl::ItemHeight() const {
  const TItemHeight asked{ItemFont(), IsFlat(), TFontFace::Generation()};
  // Measured again when nothing is cached (height 0) or when the font, flat style or face
  // generation differs from the cached key.
  if (FItemHeight.Height == 0 || !asked.SameAsked(FItemHeight)) {
    ++FItemHeightMeasurements;
    FItemHeight = asked;
    // The flat style adds one pixel to the inherited height.
    FItemHeight.Height = inherited::ItemHeight() + (asked.Flat ? 1 : 0);
  }
  return FItemHeight.Height;
}

// The opener's font; a window without one takes the manager's.
HFONT TqvBarSubMenuControl::ItemFont() const {
  // The parent window's font comes first, then the popup's own font, then the inherited one.
  if (TCustomqvBarControl* parent = ParentBarControl()) return parent->ItemFont();
  if (FOwnFont) return FOwnFont;
  return inherited::ItemFont();
}

void TqvBarSubMenuControl::UpdateFont() {
  MarkLayoutStale();
  FItemHeight = {};
  if (HandleAllocated()) InvalidateRect(Handle(), nullptr, true);
}

HBRUSH TqvBarSubMenuControl::Brush(TBrushKind Kind) const {
  if (Kind == bkBackground && IsFlat()) return GetSysColorBrush(COLOR_WINDOW);
  return inherited::Brush(Kind);
}

HBRUSH TqvBarSubMenuControl::ItemBackground(const TqvBarItemControl* Control) const {
  // When the brush was never made, rarely used lines fall back to the background brush.
  if (IsRarelyUsed(Control) && FRarelyUsedBrush) return FRarelyUsedBrush;
  return Brush(bkBackground);
}

// A sub item that allows it, or a popup menu, lets its links be customized
// as a bar's are.
bool TqvBarSubMenuControl::CanCustomizeLinks() const {
  if (!ItemLinks()) return false;
  TPersistent* owner = ItemLinks()->OwnerObject();
  if (auto* subItem = dynamic_cast<TqvBarSubItem*>(owner)) return subItem->AllowCustomizing();
  // Any other owner counts only when it is neither an item nor a bar, as with a popup menu; no
  // owner gives false.
  return owner && !dynamic_cast<TqvBarItem*>(owner) && !dynamic_cast<TqvBar*>(owner);
}

// --- messages --------------------------------------------------------------------

void TqvBarSubMenuControl::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_TIMER:
      // Every timer message is consumed here, including unknown ids.
      if (Message.WParam == ScrollTimerId)
        ScrollTimerFired();
      else if (Message.WParam == ExpandAfterSelectionTimerId || Message.WParam == ExpandTimerId)
        ExpandTimerFired(Message.WParam);
      return;
    // Arrows, Tab and all other keys are claimed, so dialog navigation does not take them from the
    // menu.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS; return;
    case WM_NCCALCSIZE: NonClientSize(Message); return;
    // The whole window reports as client, so clicks on the non-client detach strip reach the mouse
    // handlers.
    case WM_NCHITTEST: Message.Result = HTCLIENT; return;
    case WM_NCPAINT: PaintNonClient(); return;
    case CM_FONTCHANGED:
      inherited::WndProc(Message);
      UpdateFont();
      return;
    default: inherited::WndProc(Message);
  }
}
