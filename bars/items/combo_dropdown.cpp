// How combo items show, fill and hide their drop-down window, and how the
// string combo's list follows the text typed into the open control.
// Unit qvBar.
#include <algorithm>
#include <utility>

#include "bars/items/combo_control.h"
#include "bars/items/combo_item.h"
#include "bars/items/combo_list.h"
#include "bars/windows/link_window.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/window_helpers.h"
#include "platform/core/strings.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_pos.h"

namespace {

// Null when the item has no active link or its control is of another class.
template <class TControlClass>
TControlClass* ActiveControlOf(const TqvBarItem* Item) {
  TqvBarItemLink* link = Item->ActiveLink();
  return link ? dynamic_cast<TControlClass*>(link->Control()) : nullptr;
}

}  // namespace

// --- any combo ----------------------------------------------------------------------

bool TCustomqvBarCombo::DroppedDown() const {
  auto* control = ActiveControlOf<TCustomqvBarComboControl>(this);
  return control && control->DroppedDown();
}

bool TCustomqvBarCombo::CheckKeyForDropDownWindow(WORD Key, TShiftState Shift) {
  bool accept = Key != VK_TAB && Key != VK_RETURN && Key != VK_ESCAPE;
  // The handler may reverse the starting answer either way.
  if (OnCheckKeyForDropDownWindow.Assigned()) OnCheckKeyForDropDownWindow(this, Key, Shift, accept);
  return accept;
}

HWND TCustomqvBarCombo::GetDropDownWindow() {
  HWND window = nullptr;
  // With no handler, or one that sets nothing, there is no window.
  if (OnGetDropDownWindow.Assigned()) OnGetDropDownWindow(this, window);
  return window;
}

// OnDropDown may free the item or hide its link: the active control tells.
void TCustomqvBarCombo::DoDropDown(TPoint Start) {
  TWeakRef control(ActiveControlOf<TCustomqvBarComboControl>(this));
  bool hadControl = control.Alive();
  OnDropDown(this);
  // The active control died during OnDropDown, so the item may be gone too, and nothing more is
  // touched. If there was no control to begin with, this proves nothing.
  if (hadControl && !control) return;
  HWND window = GetDropDownWindow();
  if (!window) return;
  // Initialising comes first because it sizes the window whose bounds are read next.
  InitDropDownWindow();
  TRect bounds;
  GetWindowRect(window, &bounds);
  // Without a control the link has no size, so flipping starts from Start alone.
  TSize link{0, 0};
  bool beside = false;
  if (control) {
    link = {control->ItemLink()->ItemRect().Width(), control->ItemLink()->ItemRect().Height()};
    beside = control->InSubMenu() || control->BarControl()->IsVertical();
  }
  TPoint p = PlaceDropDown(Start, {bounds.Width(), bounds.Height()}, link, GetWorkArea(Start), beside);
  // First the window is moved without changing its z-order. The second call raises and shows it
  // without activation, so focus stays in the edit, and SWP_FRAMECHANGED recomputes its frame.
  SetWindowPos(window, nullptr, p.X, p.Y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0,
               SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  DropDownShown();
}

void TCustomqvBarCombo::DoCloseUp() {
  // The window is hidden only if there is one; OnCloseUp fires either way.
  if (HWND window = GetDropDownWindow())
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (OnCloseUp.Assigned()) OnCloseUp(this);
}

// --- the string combo -----------------------------------------------------------------

bool TqvBarCustomCombo::CheckKeyForDropDownWindow(WORD Key, TShiftState Shift) {
  bool plain = !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
  // Neither the base rule nor OnCheckKeyForDropDownWindow is asked. Only plain Up, Down, PageUp
  // and PageDown reach the list, so typing, Enter and Tab stay in the edit.
  return plain && (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT);
}

HWND TqvBarCustomCombo::GetDropDownWindow() {
  HWND window = TCustomqvBarCombo::GetDropDownWindow();
  if (window) return window;
  // A window from the event wins; otherwise the own list box is used.
  return FListBox->Handle();
}

TCanvas* TqvBarCustomCombo::GetItemCanvas() const { return FPaintCanvas ? FPaintCanvas : FListBox->Canvas(); }

int TqvBarCustomCombo::MeasureItemHeight(int Index) {
  int height = FItemHeight;
  if (height <= 0) {
    TCanvas* canvas = GetItemCanvas();
    // Only the list box's canvas takes the list font; a canvas painting a bar keeps its own.
    if (canvas == FListBox->Canvas()) canvas->SetFont(FListBox->Font());
    height = canvas->TextHeight("Qq");
  }
  if (OnMeasureItem.Assigned()) OnMeasureItem(this, Index, height);
  return height;
}

int TqvBarCustomCombo::MeasureItemWidth(int Index) {
  TCanvas* canvas = GetItemCanvas();
  if (canvas == FListBox->Canvas()) canvas->SetFont(FListBox->Font());
  // The 2 extra pixels match the 2-pixel left indent of DrawItem.
  return canvas->TextWidth(FItems->Strings(Index)) + 2;
}

int TqvBarCustomCombo::GetDropDownWidth() {
  // The scroll bar's width counts only when there are more items than rows shown.
  int scrollBar = FItems->Count() > FDropDownCount ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  int width = FDropDownWidth;
  // A positive DropDownWidth is used as given, with frame and scroll bar added.
  if (width < 1) {
    auto* control = ActiveControlOf<TqvBarEditControl>(this);
    // The 4 and the scroll bar are subtracted here and added back below. Example: a 150-pixel link
    // with a 50-pixel caption and no scroll bar gives 96, returned as 100, the width right of the
    // caption. A wider item widens the list.
    width = control ? control->ItemLink()->ItemRect().Width() - control->CaptionPartWidth() - 4 - scrollBar : 0;
    for (int i = 0; i < FItems->Count(); ++i) width = std::max(width, MeasureItemWidth(i));
  }
  return width + 4 + scrollBar;
}

// The list takes the bars' font in the window-text colour, the items, and
// the size of DropDownCount rows at most.
void TqvBarCustomCombo::InitDropDownWindow() {
  if (BarManager()) FListBox->Font()->Assign(BarManager()->Font());
  FListBox->Font()->SetColor(clWindowText);
  FListBox->Items()->Assign(FItems.get());
  // The 4 pixels are the frame's 2 at the top and 2 at the bottom.
  int height = 4;
  // Example: 20 items of 16 pixels with DropDownCount 8 give 4 + 128 = 132.
  for (int i = 0; i < std::min(FItems->Count(), FDropDownCount); ++i) height += MeasureItemHeight(i);
  SetWindowPos(FListBox->Handle(), nullptr, 0, 0, GetDropDownWidth(), height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TqvBarCustomCombo::DoDropDown(TPoint Start) {
  TWeakRef control(ActiveControlOf<TCustomqvBarComboControl>(this));
  bool hadControl = control.Alive();
  TCustomqvBarCombo::DoDropDown(Start);
  // The list is synchronised only when the control survived the drop-down, or when there was none
  // to lose.
  if (!hadControl || control) SynchroniseList();
}

void TqvBarCustomCombo::DropDownShown() {
  // Tracking runs only for the own list box, not for a window from OnGetDropDownWindow.
  // HandleOrNull creates no handle.
  if (GetDropDownWindow() == FListBox->HandleOrNull()) FListBox->StartTracking();
}

void TqvBarCustomCombo::DoCloseUp() {
  // Capture is released before the window is hidden.
  FListBox->StopTracking();
  TCustomqvBarCombo::DoCloseUp();
}

void TqvBarCustomCombo::DoCurChange() {
  TWeakRef control(ActiveControlOf<TqvBarComboControl>(this));
  bool hadControl = control.Alive();
  TCustomqvBarCombo::DoCurChange();
  if (!hadControl || control) SynchroniseList();
}

// The open control keeps its index while the text is still that string;
// otherwise the index becomes the item the text starts. An open list
// selects it when the text is the whole string, else scrolls to it.
void TqvBarCustomCombo::SynchroniseList() {
  auto* control = ActiveControlOf<TqvBarComboControl>(this);
  if (!control) return;
  std::string text = control->GetEditText();
  int index = control->ItemIndex();
  // The index stays when it is in range and its string equals the text exactly; otherwise it
  // becomes the best prefix match.
  if (index < 0 || index >= FItems->Count() || FItems->Strings(index) != text)
    index = ComboPrefixMatch(FItems.get(), text);
  control->FollowItemIndex(index);
  if (!control->DroppedDown()) return;
  // Example: items "Apple" and "Apricot" with text "Apr". The match is 1, which is not the whole
  // string, so the selection is cleared and Apricot is scrolled into view. Text "Apricot" selects
  // it.
  if (index >= 0 && SameText(FItems->Strings(index), text)) {
    FListBox->SetItemIndex(index);
  } else {
    FListBox->SetItemIndex(-1);
    FListBox->SetTopIndex(index);
  }
}

void TqvBarCustomCombo::ListItemChosen(int Index) {
  // Only the open control shows the string; the item takes the index on Enter, Tab or Accept.
  if (auto* control = ActiveControlOf<TqvBarComboControl>(this)) control->SetItemIndex(Index);
}

void TqvBarCustomCombo::DrawItem(int Index, const TRect& Rect, TOwnerDrawState State) {
  if (OnDrawItem.Assigned()) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TCanvas* canvas = GetItemCanvas();
  canvas->FillRect(Rect);
  // An index outside the list, such as -1, draws the item's text.
  std::string text = Index >= 0 && Index < FItems->Count() ? FItems->Strings(Index) : Text();
  // The 2-pixel drop applies only when painting on a flat bar.
  int top = Rect.Top + (FPaintCanvas && IsFlat() ? 2 : 0);
  canvas->TextRect(Rect, Rect.Left + 2, top, text);
}

// A handler may draw only its text: the ground is laid for it, so that no
// former pixels of the bar show through.
void TqvBarCustomCombo::DrawOnBar(TCanvas* Canvas, const TRect& Rect, int Index) {
  if (OnDrawItem.Assigned()) Canvas->FillRect(Rect);
  // The former canvas is kept, so nested draws restore it.
  TCanvas* former = std::exchange(FPaintCanvas, Canvas);
  TWeakRef self(this);
  DrawItem(Index, Rect, {});
  // The handler may have freed the combo.
  if (self) FPaintCanvas = former;
}
