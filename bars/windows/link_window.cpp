// The bar window base: the item controls, the chain of
// active windows and the keyboard menu.
// Unit qvBar.
#include "bars/windows/link_window.h"

#include "bars/items/button_control.h"
#include "bars/customization/open_dialog.h"
#include "bars/customization/customizing_popup.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/windows/mouse_tracking.h"
#include "bars/menus/popup_menu.h"
#include "bars/customization/quick_window.h"
#include "bars/items/sub_item_control.h"
#include "bars/menus/submenu_window.h"
#include "bars/unit.h"
#include "platform/controls/application.h"
#include "platform/controls/hint_window.h"
#include "platform/controls/shift_state.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/color.h"
#include "platform/gfx/text.h"
#include "platform/win/cursor.h"
#include "platform/controls/form.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_layout.h"
#include "platform/win/metrics.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {
// The one head of the active chain, the most recently activated window; each active window's
// FPrevActive points at the one activated before it.
TCustomqvBarControl*& ActiveHead() {
  static TCustomqvBarControl* head = nullptr;
  return head;
}

bool IsMouseMessage(UINT Msg) { return IsClientMouseMessage(Msg) || IsNonClientMouseMessage(Msg); }

// The arrows of a vertical bar run along its length.
WORD TurnArrowForVerticalBar(WORD Key) {
  switch (Key) {
    // Up and left swap, as do down and right: on a vertical bar VK_DOWN becomes VK_RIGHT, which
    // steps the selection forward.
    case VK_LEFT: return VK_UP;
    case VK_UP: return VK_LEFT;
    case VK_RIGHT: return VK_DOWN;
    case VK_DOWN: return VK_RIGHT;
    default: return Key;
  }
}
}  // namespace

IMPLEMENT_ABSTRACT(TCustomqvBarControl, TCustomControl, nullptr);

TCustomqvBarControl::TCustomqvBarControl(TqvBarManager* ABarManager)
    : TCustomControl(nullptr), FBarManager(ABarManager) {
  // The window captures the mouse itself, only for a tracked press.
  SetControlStyle(ControlStyle() - csCaptureMouse);
  SetColor(clBtnFace);
  // The window starts hidden at placeholder bounds until it is placed.
  SetVisible(false);
  SetBounds(100, 100, 50, 30);
}

TCustomqvBarControl::~TCustomqvBarControl() {
  // Watchers see it gone before its bases' destructors, which still send
  // messages.
  TLifeAnchor::EndLife(this);
  // Clearing the head keeps ActiveBarControl from returning a freed window; the windows activated
  // before it are not made head again.
  if (ActiveHead() == this) ActiveHead() = nullptr;
}

void TCustomqvBarControl::BeforeDestruction() {
  // A docked bar or any window that is not a submenu closes the whole chain; a submenu only leaves
  // active mode.
  if (IsDockedBar() || !IsSubMenu())
    HideAll();
  else
    SetActiveMode(false);
  inherited::BeforeDestruction();
  // The controls go after the base BeforeDestruction; the link container is detached only if it
  // still names this window as its bar control.
  DestroyControls();
  if (FItemLinks && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
}

void TCustomqvBarControl::SetItemLinks(TqvBarItemLinks* Value) {
  if (FItemLinks == Value) return;
  // The old controls are destroyed while FItemLinks still holds the old container.
  DestroyControls();
  if (FItemLinks && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
  FItemLinks = Value;
  if (FItemLinks) FItemLinks->SetBarControl(this);
  // Without a handle no controls are made here; CreateWindowHandle makes them once it exists.
  if (FItemLinks && HandleAllocated()) CreateControls();
}

bool TCustomqvBarControl::IsCustomizing() const { return FBarManager && FBarManager->IsCustomizing(); }

bool TCustomqvBarControl::IsFlat() const { return FBarManager && FBarManager->IsFlat(); }

// --- what the item controls draw with ------------------------------------------

HFONT TCustomqvBarControl::ItemFont() const { return FBarManager ? FBarManager->MenuFontHandle() : nullptr; }

// The text line of the item font with three pixels above and below.
int TCustomqvBarControl::ItemHeight() const {
  // Without a manager font the stock GUI font gives the height.
  HFONT font = ItemFont() ? ItemFont() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  return FontCellHeight(font) + 6;
}

HBRUSH TCustomqvBarControl::Brush(TBrushKind Kind) const {
  // In the flat look the manager's flat brushes serve the listed kinds; any other kind falls
  // through to the standard choices below.
  if (IsFlat()) {
    switch (Kind) {
      case bkBackground: return GetSysColorBrush(COLOR_BTNFACE);
      case bkSelected: return FBarManager->FlatBrush(TqvBarManager::fbSelected);
      case bkDown: return FBarManager->FlatBrush(TqvBarManager::fbPressed);
      case bkChecked: return FBarManager->FlatBrush(TqvBarManager::fbChecked);
      case bkOpenMenu: return FBarManager->FlatBrush(TqvBarManager::fbBackground);
    }
  }
  switch (Kind) {
    case bkSelected: return GetSysColorBrush(COLOR_HIGHLIGHT);
    case bkChecked: return CheckeredBrush();
    default: return GetSysColorBrush(COLOR_BTNFACE);
  }
}


// --- item controls ---------------------------------------------------------------

void TCustomqvBarControl::CreateControls() {
  if (!FItemLinks) return;
  // Only visible links get controls; hidden ones stay without.
  for (int i = 0; i < FItemLinks->VisibleItemCount(); ++i) FItemLinks->CreateControl(FItemLinks->VisibleItems(i));
}

void TCustomqvBarControl::DestroyControls() {
  if (!FItemLinks) return;
  // FRebuilding keeps SelectedChanged from repainting controls that are going away; the former
  // value is restored so a surrounding rebuild stays marked.
  bool wasRebuilding = FRebuilding;
  FRebuilding = true;
  FSelectedControl = nullptr;
  PressedControl = nullptr;
  // The manager's selected control is cleared only when it belongs to this window.
  if (FBarManager && FBarManager->SelectedItemControl() &&
      FBarManager->SelectedItemControl()->ItemLink()->BarControl() == this)
    FBarManager->SelectItemControl(nullptr);
  // Every link, shown or not, loses its control.
  for (int i = 0; i < FItemLinks->Count(); ++i) FItemLinks->Items(i)->SetControl(nullptr);
  FRebuilding = wasRebuilding;
}

// Measuring the window before it has a handle makes item controls too;
// they are made again with the handle, so window items get their edits.
void TCustomqvBarControl::CreateWindowHandle(const TCreateParams& Params) {
  inherited::CreateWindowHandle(Params);
  DestroyControls();
  CreateControls();
}

// The shadow's parts go back to the store before the window, which would
// take the windows it owns with it.
void TCustomqvBarControl::DestroyWindowHandle() {
  DestroyControls();
  FShadow->SetVisible(false);
  inherited::DestroyWindowHandle();
}

TqvBarItemControl* TCustomqvBarControl::ItemControlAtPos(TPoint Point) const {
  // While customizing, controls are hit only when the manager is designing; otherwise no point
  // finds one.
  if (!FItemLinks || (IsCustomizing() && !CanCustomizeLinks())) return nullptr;
  for (int i = 0; i < FItemLinks->ShownItemCount(); ++i) {
    TqvBarItemLink* link = FItemLinks->ShownItems(i);
    // The first shown link whose rectangle holds the point wins; links without a control are
    // skipped.
    if (link->Control() && PtInRect(link->ItemRect(), Point)) return link->Control();
  }
  return nullptr;
}

bool TCustomqvBarControl::CanCustomizeLinks() const { return FBarManager && FBarManager->IsDesigning(); }

TqvBarItemControl* TCustomqvBarControl::ItemControlAtScreenPoint(TPoint Point) const {
  return ItemControlAtPos(ScreenToClient(Point));
}

// --- the chain of active windows ----------------------------------------------

TCustomqvBarControl* ActiveBarControl() { return ActiveHead(); }

TCustomqvBarControl* RootBarControl(TCustomqvBarControl* Control) {
  while (Control && Control->ParentBarControl()) Control = Control->ParentBarControl();
  return Control;
}

void TCustomqvBarControl::SetActiveMode(bool Value) {
  TWeakRef self(this);
  // The hint is cleared on every call, even when the mode does not change.
  if (FBarManager) FBarManager->UpdateHint(false, "");
  if (Value == FActive) return;
  if (Value) {
    // A new chain shows personalized menus short again.
    if (!ActiveHead()) SetMenusExpanded(IsCustomizing());
    FActive = true;
    // The window is pushed onto the chain: the old head becomes its predecessor.
    FPrevActive = ActiveHead();
    ActiveHead() = this;
    // Item actions are refreshed on activation, not while customizing.
    if (!IsCustomizing() && FItemLinks) FItemLinks->UpdateItemActions();
    return;
  }
  // While customizing the selection is only forgotten; otherwise SelectItem also closes an open
  // drop-down and repaints.
  if (IsCustomizing())
    FSelectedControl = nullptr;
  else
    SelectItem(nullptr);
  // Closing a drop-down may free this window, so nothing below runs then.
  if (!self) return;
  FActive = false;
  // The predecessor is held weakly, so a freed one gives null and empties the chain.
  if (ActiveHead() == this) ActiveHead() = FPrevActive.Get();
  TCustomqvBarControl* head = ActiveHead();
  // A predecessor that has already left active mode does not stay as head; the chain becomes
  // empty.
  if (head && !head->FActive) ActiveHead() = nullptr;
}

void TCustomqvBarControl::HideAll() {
  TCustomqvBarControl* window = this;
  while (window) {
    // The opener is held weakly before deactivating, which may free it; the loop ends after the
    // root.
    TWeakRef opener(window->ParentBarControl());
    window->SetActiveMode(false);
    window = opener.Get();
  }
}

bool TCustomqvBarControl::IsChainChild(const TCustomqvBarControl* Control) const {
  // True when Control is this window or has it among its openers.
  for (const TCustomqvBarControl* window = Control; window; window = window->ParentBarControl())
    if (window == this) return true;
  return false;
}

// Mouse input for windows outside the open chain is dropped while a menu is
// open, so a click on another toolbar does nothing.
bool TCustomqvBarControl::DropsMouseMessage(const TMessage& Message) const {
  TCustomqvBarControl* head = ActiveHead();
  // Mouse messages are dropped only while a chain is active and this window is neither its head
  // nor an opener of the head.
  return head && IsMouseMessage(Message.Msg) && !IsChainChild(head);
}

// --- selection ---------------------------------------------------------------

// A selection elsewhere closes an idle quick customization window at once,
// and an active one unless the selection comes back within its close delay.
void TCustomqvBarControl::SetSelectedItem(TqvBarItemControl* Control) {
  TWeakRef self(this);
  if (Control == FSelectedControl) return;
  TqvBarQuickControl* quick = CurrentQuickControl();
  // An idle quick window (not in active mode) elsewhere is closed before a control is selected.
  if (Control && quick && quick != this && !quick->IsActiveMode()) {
    CloseQuickControl();
    if (!self) return;
  }
  TqvBarItemControl* old = FSelectedControl;
  FSelectedControl = Control;
  if (FBarManager) {
    FBarManager->SelectItemControl(Control);
    if (!self) return;
  }
  SelectedChanged(old);
  if (TqvBarQuickControl* open = CurrentQuickControl()) open->StartCloseTimer();
  // The cursor position is recorded so MouseMoved ignores a move that ends at the same screen
  // point.
  GetCursorPos(&LastMousePos);
  // The hint is refreshed when something is selected, in a submenu, or while the mark is at rest.
  if (FBarManager && (Control || IsSubMenu() || FMarkState == 0)) FBarManager->UpdateHint(true, "");
  if (self) ShowLongHint(Control);
}

// The long hint goes to the window, where the application finds it under the
// pointer; a menu popped up on its own is under no control, so it tells the
// application directly.
void TCustomqvBarControl::ShowLongHint(TqvBarItemControl* Control) {
  // A disabled control shows its long hint only when the manager allows hints for disabled items.
  const bool shows = Control && (Control->GetEnabled() || (FBarManager && FBarManager->ShowHintForDisabledItems()));
  SetHint(shows ? GetLongHint(Control->GetHint()) : std::string());
  if (Application && IsStandAlonePopupChain()) Application->SetHint(Hint());
}

bool TCustomqvBarControl::IsStandAlonePopupChain() {
  auto* subMenu = dynamic_cast<TqvBarSubMenuControl*>(RootBarControl(this));
  auto* popupMenu = subMenu && subMenu->ItemLinks() ? dynamic_cast<TqvBarPopupMenu*>(subMenu->ItemLinks()->OwnerObject()) : nullptr;
  // The chain stands alone when its root submenu shows a popup menu's links and has no owner
  // control.
  return popupMenu && !subMenu->OwnerControl();
}

void TCustomqvBarControl::SelectedChanged(TqvBarItemControl* OldControl) {
  // While controls are being rebuilt nothing is repainted.
  if (FRebuilding) return;
  if (OldControl) OldControl->Repaint();
  if (FSelectedControl) FSelectedControl->Repaint();
}

void TCustomqvBarControl::SelectItem(TqvBarItemControl* Control) {
  TWeakRef self(this);
  if (Control == FSelectedControl) return;
  if (FSelectedControl && FSelectedControl->IsActive()) {
    // An open drop-down of the old selection closes first; that may free this window.
    FSelectedControl->CloseUp(true);
    if (!self) return;
  }
  // FPressing is true only inside WM_LBUTTONDOWN, so a sub item learns whether a mouse press
  // opened it.
  if (auto* subItem = dynamic_cast<TqvBarSubItemControl*>(Control)) subItem->SetOpenedByMouse(FPressing);
  // A selection made by key or click is not hot-tracked.
  if (Control) Control->SetHotTracked(false);
  SetSelectedItem(Control);
}

// The pointer passing over the window leaves an open edit (and its list)
// alone.
void TCustomqvBarControl::HotTrackItem(TqvBarItemControl* Control) {
  TWeakRef self(this);
  if (!HandleAllocated() || Control == FSelectedControl) return;
  if (FSelectedControl && FSelectedControl->HasWindow() && FSelectedControl->IsActive()) return;
  if (FSelectedControl && FSelectedControl->IsActive()) {
    FSelectedControl->CloseUp(false);
    if (!self) return;
  }
  // A hovered control is marked hot-tracked, unlike one chosen by SelectItem.
  if (Control) Control->SetHotTracked(true);
  SetSelectedItem(Control);
  if (!self || !FSelectedControl) return;
  if (auto* subItem = dynamic_cast<TqvBarSubItemControl*>(FSelectedControl)) {
    // A submenu the dragged item may not go into stays closed.
    TqvBarItem* dragged = FBarManager ? FBarManager->DraggedItem() : nullptr;
    if (FBarManager && FBarManager->DraggingItem() && dragged && !CanInsertItemInto(subItem->SubItem(), dragged)) return;
    subItem->SetOpenedByMouse(true);
  }
  // The hovered control drops down at once, so moving over a sub item opens its submenu.
  FSelectedControl->DropDown(false);
}

// --- keyboard ----------------------------------------------------------------

void TCustomqvBarControl::WMKeyDown(TMessage& Message) {
  TWeakRef self(this);
  // The base handler runs first and may free the window.
  inherited::WMKeyDown(Message);
  if (!ActiveHead() || !self) return;
  WORD key = WORD(Message.WParam);
  // A result of 0 marks the key as handled.
  if (HandleMenuKey(key, KeyDataToShiftState(Message.LParam))) Message.Result = 0;
  // WParam carries the key as HandleMenuKey left it, turned on a vertical bar.
  if (self) Message.WParam = key;
}

bool TCustomqvBarControl::HandleMenuKey(WORD& Key, TShiftState Shift) {
  // The key is turned in place, so the selected control's WantsKey and KeyDown see the turned key
  // too.
  if (IsVertical()) Key = TurnArrowForVerticalBar(Key);
  if (FSelectedControl && FSelectedControl->WantsKey(Key)) {
    FSelectedControl->KeyDown(Key);
    return true;
  }
  WORD key = Key;
  if (IsSubMenu()) {
    // In a submenu left and right are left unhandled; up and down become left and right so the
    // selection steps along the list.
    if (key == VK_LEFT || key == VK_RIGHT) return false;
    if (key == VK_UP) key = VK_LEFT;
    if (key == VK_DOWN) key = VK_RIGHT;
  }
  bool byTab = key == VK_TAB;
  // Tab steps forward, Shift+Tab back; byTab is kept so StepSelection can run an edit it lands on.
  if (byTab) key = Shift.Contains(ssShift) ? VK_LEFT : VK_RIGHT;
  switch (key) {
    case VK_END:
    case VK_HOME: {
      // Home and End select the first or last selectable link, if any.
      TqvBarItemLink* link = key == VK_END ? FItemLinks->LastSelectableLink() : FItemLinks->FirstSelectableLink();
      if (link) SelectItem(link->Control());
      return true;
    }
    case VK_LEFT:
    case VK_RIGHT: StepSelection(key == VK_RIGHT, byTab); return true;
    case VK_MENU: HideAll(); return true;
    case VK_F10:
      // F10 closes the chain only when the manager uses F10 for the menu.
      if (!FBarManager || !FBarManager->UseF10ForMenu()) return false;
      HideAll();
      return true;
    // Any other key tries the accelerators but reports itself unhandled.
    default: SelectAccelerator(key, Shift); return false;
  }
}

void TCustomqvBarControl::StepSelection(bool Forward, bool ByTab) {
  TWeakRef self(this);
  if (!FItemLinks) return;
  TqvBarItemLink* current = FSelectedControl ? FSelectedControl->ItemLink() : nullptr;
  // Without a selection either direction starts at the first selectable link.
  TqvBarItemLink* link = !current  ? FItemLinks->FirstSelectableLink()
                         : Forward ? FItemLinks->NextSelectableLink(current)
                                   : FItemLinks->PrevSelectableLink(current);
  if (!link) return;
  SelectItem(link->Control());
  // Tabbing onto a windowed control executes it so its edit takes input.
  if (ByTab && self && link->Control() && link->Control()->HasWindow())
    link->Control()->Execute(false);
}

// Only letters and digits choose links; a key shared by several links walks
// them, a unique one runs its link at once.
void TCustomqvBarControl::SelectAccelerator(WORD Key, TShiftState Shift) {
  TWeakRef self(this);
  // MapVirtualKey gives the key's unshifted character; anything but an ASCII letter or digit is
  // ignored.
  char32_t ch = char32_t(MapVirtualKey(Key, MAPVK_VK_TO_CHAR));
  bool letterOrDigit = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
  if (!letterOrDigit || !FItemLinks) return;
  TqvBarItemLink* start = FSelectedControl ? FSelectedControl->ItemLink() : nullptr;
  TqvBarItemLink* first = FItemLinks->FindAccelLink(Key, Shift, start);
  // A first match without an item or with a disabled item ends the search.
  if (!first || !first->Item() || !first->Item()->Enabled()) return;
  bool several = false, hidden = first->ShownIndex() < 0;
  // The walk continues through matches until it comes back to the first; it stops early at a
  // hidden one, since one is enough.
  for (TqvBarItemLink* next = FItemLinks->FindAccelLink(Key, Shift, first); next && next != first;
       next = FItemLinks->FindAccelLink(Key, Shift, next)) {
    several = true;
    if (next->ShownIndex() < 0) {
      hidden = true;
      break;
    }
  }
  // A personalized submenu opens whole to show a hidden match: no command
  // runs unseen. That makes a container's links anew, so the match is found
  // again by its place.
  int firstIndex = first->Index();
  if (IsSubMenu() && FBarManager && FBarManager->Style() != bmsStandard && hidden) SetMarkState(2);
  // The window, its links or the match's index may be gone after the submenu expands.
  if (!self || !FItemLinks || firstIndex >= FItemLinks->Count()) return;
  TqvBarItemControl* match = FItemLinks->Items(firstIndex)->Control();
  if (!match) return;
  SelectItem(match);
  // A unique match runs through a synthetic Return key press.
  if (!several && self) Perform(WM_KEYDOWN, VK_RETURN, 0);
}

// --- mouse ---------------------------------------------------------------------

bool TCustomqvBarControl::OwnsControl(const TqvBarItemControl* Control) const {
  // A linear scan used after callbacks to check the control still belongs to this window.
  if (!Control || !FItemLinks) return false;
  for (int i = 0; i < FItemLinks->Count(); ++i)
    if (FItemLinks->Items(i)->Control() == Control) return true;
  return false;
}

// Every pointer to the removed control is cleared, the manager's too.
void TCustomqvBarControl::ControlRemoved(TqvBarItemControl* Control) {
  if (FSelectedControl == Control) FSelectedControl = nullptr;
  if (PressedControl == Control) PressedControl = nullptr;
  if (FBarManager && FBarManager->SelectedItemControl() == Control) FBarManager->SelectItemControl(nullptr);
}

TqvBarItemControl* TCustomqvBarControl::TakeableControlAt(TPoint Point) const {
  TqvBarItemControl* control = ItemControlAtPos(Point);
  if (!control || IsCustomizing()) return control;
  // Outside customizing a control is taken only when enabled and selectable or firing its item
  // click.
  return control->GetEnabled() && (control->CanSelect() || control->FiresItemClick()) ? control : nullptr;
}

void TCustomqvBarControl::LeftButtonDown(TPoint Point) {
  TWeakRef self(this);
  // A press is ignored while IgnoreNextUp is set or no link is shown.
  if (IgnoreNextUp || !FItemLinks || FItemLinks->ShownItemCount() == 0) return;
  if (IsCustomizing()) return CustomizingPress(Point);
  TqvBarItemControl* control = TakeableControlAt(Point);
  if (!control) return;
  SelectItem(control);
  if (!self || !OwnsControl(control)) return;
  if (auto* subItem = dynamic_cast<TqvBarSubItemControl*>(control)) subItem->SetOpenedByMouse(true);
  control->ControlActivate(true);
  if (!self || !OwnsControl(control)) return;
  // Only a toolbar, not a submenu, tracks a press: the capture lets a release outside the control
  // be seen.
  if (!IsSubMenu() && FSelectedControl == control && control->TracksPress()) {
    PressedControl = control;
    PressedInside = true;
    SetMouseCapture(true);
    control->Repaint();
  }
}

// A press selects the link (a second press on it opens or closes its
// submenu) and keeps the mouse: moving away drags the link.
void TCustomqvBarControl::CustomizingPress(TPoint Point) {
  TWeakRef self(this);
  TqvBarItemControl* control = ItemControlAtPos(Point);
  // A non-customizable control, or empty client area, ignores the press; a point outside the
  // client area goes on with no control.
  if (control && !control->IsCustomizable()) return;
  if (!control && PtInRect(ClientRect(), Point)) return;
  // A second press on the selected link toggles its drop-down.
  if (control && control == FSelectedControl) {
    if (control->IsActive())
      control->CloseUp(true);
    else
      control->DropDown(true);
    if (!self || !OwnsControl(control)) return;
    if (FBarManager) FBarManager->SelectItemControl(control);
    control->Repaint();
  }
  HotTrackItem(control);
  if (!control || !self || !OwnsControl(control) || !FBarManager) return;
  PressPoint = Point;
  FBarManager->SetDraggedItem(control->Item());
  FBarManager->SetDragLink(control->ItemLink());
  // The drag starts only when the pointer leaves the drag rectangle; StartsItemDrag checks that.
  DragCandidate = true;
  SetMouseCapture(true);
}

void TCustomqvBarControl::ForgetDragCandidate() {
  if (!DragCandidate) return;
  DragCandidate = false;
  // Once a drag runs the manager keeps the dragged item and link.
  if (!FBarManager || FBarManager->DraggingItem()) return;
  FBarManager->SetDraggedItem(nullptr);
  FBarManager->SetDragLink(nullptr);
}

bool TCustomqvBarControl::StartsItemDrag(TPoint Point) {
  if (!DragCandidate) return false;
  // Half the system drag size on each side: with SM_CXDRAG 4 the pointer may move 2 pixels either
  // way.
  const int dx = GetSystemMetrics(SM_CXDRAG) / 2, dy = GetSystemMetrics(SM_CYDRAG) / 2;
  TRect dragRect{PressPoint.X - dx, PressPoint.Y - dy, PressPoint.X + dx, PressPoint.Y + dy};
  // Inside the rectangle the move is still consumed, so no hot tracking happens during a possible
  // drag.
  if (PtInRect(dragRect, Point)) return true;
  TqvBarManager* manager = FBarManager;
  TqvBarItem* item = manager->DraggedItem();
  TqvBarItemLink* link = manager->DragLink();
  const TPoint pressed = ClientToScreen(PressPoint);
  DragCandidate = false;
  SetMouseCapture(false);
  // If the manager's drag link changed meanwhile, the drag is abandoned and both are cleared.
  if (!item || !link || manager->DragLink() != link) {
    manager->SetDraggedItem(nullptr);
    manager->SetDragLink(nullptr);
    return true;
  }
  // The link's drop-down is closed before the drag; the press point is converted to screen
  // coordinates before the capture goes.
  if (link->Control()) link->Control()->CloseUp(true);
  manager->SetDragPressPoint(pressed);
  manager->DragItem(item, link);
  return true;
}

// The click runs last: its handler may free the control, the window or the
// whole chain.
void TCustomqvBarControl::LeftButtonUp(TPoint Point) {
  TWeakRef self(this);
  if (IgnoreNextUp) {
    IgnoreNextUp = false;
    return;
  }
  // A release before the pointer moved enough forgets the drag; the selection stays.
  if (DragCandidate) {
    SetMouseCapture(false);
    ForgetDragCandidate();
    return;
  }
  // A tracked toolbar press closes the whole chain on release, wherever the pointer is.
  bool tracked = PressedControl != nullptr;
  if (tracked) SetMouseCapture(false);
  PressedControl = nullptr;
  TRect client = ClientRect();
  if (PtInRect(client, Point) && FActive && !IsCustomizing()) {
    TqvBarItemControl* control = ItemControlAtPos(Point);
    // Only the selected, enabled control is clicked; a disabled control on a toolbar closes the
    // chain instead.
    if (control && control == FSelectedControl && control->GetEnabled())
      control->ControlClick(true);
    else if (control && !IsSubMenu() && !control->GetEnabled())
      HideAll();
  }
  if (tracked && self) HideAll();
}

void TCustomqvBarControl::MouseMoved(TPoint Point) {
  if (FRebuilding) return;
  if (PressedControl) {
    // The pressed control is redrawn only when the pointer crosses its boundary.
    bool inside = ItemControlAtPos(Point) == PressedControl;
    if (inside != PressedInside) {
      PressedInside = inside;
      PressedControl->Repaint();
    }
    return;
  }
  if (StartsItemDrag(Point)) return;
  if (!PtInRect(ClientRect(), Point)) return;
  TPoint screen = ClientToScreen(Point);
  // While customizing, or when the pointer has not moved on screen, nothing is hot-tracked.
  if (IsCustomizing() || screen == LastMousePos) return;
  LastMousePos = screen;
  // Tracking makes WM_MOUSELEAVE arrive when the pointer leaves.
  if (HandleAllocated()) StartMouseTracking(HandleOrNull());
  // A disabled link is hovered too: its hint shows, it is not drawn selected.
  TqvBarItemControl* control = ItemControlAtPos(Point);
  if (control && !control->CanSelect()) control = nullptr;
  // On an active toolbar moving off the items keeps the current selection.
  if (!control && FActive && !IsSubMenu()) return;
  // An open submenu stays open when the pointer moves off the items.
  if (!control && FSelectedControl && FSelectedControl->OpensSubMenu() && FSelectedControl->IsActive()) return;
  HotTrackItem(control);
}

void TCustomqvBarControl::MouseLeft() {
  TWeakRef self(this);
  // A hot mark returns to rest; a pressed mark stays.
  if (FMarkState == 1) SetMarkState(0);
  if (!self || IsCustomizing()) return;
  // The selection stays while it has a child submenu or an open drop-down menu.
  if (FSelectedControl && FSelectedControl->GetChildSubMenu()) return;
  auto* button = dynamic_cast<TqvBarButtonControl*>(FSelectedControl);
  if (button && button->DropDownMenuOpen()) return;
  HotTrackItem(nullptr);
}

void TCustomqvBarControl::RightButtonDown(TPoint Point) {
  TWeakRef self(this);
  // The right button only does something while customizing.
  if (!IsCustomizing()) return;
  if (FSelectedControl && FSelectedControl->IsActive()) {
    FSelectedControl->CloseUp(true);
    if (!self) return;
  }
  TqvBarItemControl* control = ItemControlAtPos(Point);
  if (!control) return;
  if (control == FSelectedControl) {
    if (FBarManager) FBarManager->SelectItemControl(control);
    control->Repaint();
  } else {
    SetSelectedItem(control);
  }
  // The customizing popup opens at the pressed point in screen coordinates, if the control still
  // belongs here.
  if (self && OwnsControl(control))
    ShowCustomizingPopup(this, control->ItemLink(), ClientToScreen(Point));
}

void TCustomqvBarControl::DoubleClicked(TMessage& Message) {
  TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  TqvBarItemControl* control = ItemControlAtPos(point);
  // Only an open submenu can be expanded: a double click elsewhere, or on
  // a sub item whose menu is closed, is a second press and opens it.
  const bool expands = !control || !control->OpensSubMenu() || control->GetChildSubMenu();
  // Any other double click is replayed as a left press.
  if (control && control == FSelectedControl && control->WantsDblClick() && expands)
    ItemDblClicked(control);
  else
    Perform(WM_LBUTTONDOWN, Message.WParam, Message.LParam);
}

void TCustomqvBarControl::ItemDblClicked(TqvBarItemControl* Control) {
  if (FBarManager && FBarManager->IsDesigning()) {
    // At design time a double click selects the item in the form's designer.
    FBarManager->OwnerForm()->Designer()->SelectComponent(Control->Item());
    return;
  }
  if (!Control->OpensSubMenu()) return Control->DblClick();
  auto* subMenu = dynamic_cast<TqvBarSubMenuControl*>(Control->GetChildSubMenu());
  // A double click on an open submenu expands it when it has a mark.
  if (subMenu && subMenu->MarkExists()) subMenu->SetMarkState(2);
}

void TCustomqvBarControl::HandleMouseMessage(TMessage& Message) {
  TWeakRef self(this);
  TPoint point{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
  switch (Message.Msg) {
    case WM_LBUTTONDOWN:
      // Not scoped: the press may free the window.
      FPressing = true;
      try {
        LeftButtonDown(point);
      } catch (...) {
        // FPressing is reset on an exception too, if the window survives, and the exception goes
        // on.
        if (self) FPressing = false;
        throw;
      }
      if (self) FPressing = false;
      break;
    case WM_LBUTTONUP: LeftButtonUp(point); break;
    case WM_LBUTTONDBLCLK: DoubleClicked(Message); break;
    case WM_RBUTTONDOWN: RightButtonDown(point); break;
    case WM_MOUSEMOVE: MouseMoved(point); break;
    case WM_MOUSELEAVE: MouseLeft(); break;
    case WM_CAPTURECHANGED:
      // Losing the capture ends press tracking and any pending drag.
      PressedControl = nullptr;
      ForgetDragCandidate();
      break;
    default: break;
  }
}

// While customizing the dialog keeps the focus; only an edit on the bars
// may take it.
bool TCustomqvBarControl::RefusesFocus() {
  if (!IsCustomizing() || (FSelectedControl && FSelectedControl->HasWindow())) return false;
  TCustomForm* dialog = CustomizingForm();
  if (!dialog || !dialog->HandleAllocated()) return false;
  ::SetFocus(dialog->Handle());
  return true;
}

// --- the window procedure ---------------------------------------------------------

// The window is activated only when an edit of its own takes the focus; the
// form it took the activation from keeps its caption active. The window
// itself always looks active.
void TCustomqvBarControl::NonClientActivate(TMessage& Message) {
  if (Message.WParam && !IsCustomizing() && HandleAllocated())
    if (HWND parent = GetParent(HandleOrNull())) SendMessage(parent, WM_NCACTIVATE, 1, 0);
  // WParam is forced to 1, so the window's frame is always drawn active.
  Message.WParam = 1;
  inherited::WndProc(Message);
}

void TCustomqvBarControl::WndProc(TMessage& Message) {
  TWeakRef self(this);
  // Dropped messages never reach the base window procedure.
  if (DropsMouseMessage(Message)) return;
  if (IsClientMouseMessage(Message.Msg) || Message.Msg == WM_MOUSELEAVE || Message.Msg == WM_CAPTURECHANGED) {
    // The base procedure runs first; the window's own mouse handling follows only if it survived.
    inherited::WndProc(Message);
    if (self) HandleMouseMessage(Message);
    return;
  }
  switch (Message.Msg) {
    case WM_QVBAR_REBUILD: RebuildBar(); return;
    case WM_ERASEBKGND: EraseBackground(Message); return;
    // MA_NOACTIVATE: a click on the window does not activate it.
    case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
    case WM_SETFOCUS:
      if (RefusesFocus()) return;
      inherited::WndProc(Message);
      return;
    case WM_NCACTIVATE: NonClientActivate(Message); return;
    case WM_KILLFOCUS:
      inherited::WndProc(Message);
      // A null wParam means no window takes the focus; the chain closes then.
      if (Message.WParam == 0 && self) HideAll();
      return;
    default: inherited::WndProc(Message);
  }
}
