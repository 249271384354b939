/*
 * Registers TScrollBar and keeps Min, Max, Position and PageSize in step with the window system's
 * bar. SetParams is where range and position change: it clamps and pushes the values through
 * UpdateBar, which waits for a window, so CreateWnd pushes them again. Bar messages and keys
 * become scroll codes; ScrollByCode turns a code into a target, ScrollBy lets OnScroll change it,
 * and SetPosition takes it. OnChange fires only when the position actually moved.
 */
#include "platform/controls/stdctrls/scroll_bar_control.h"

#include <algorithm>

#include "platform/controls/scrolling_content.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/win/message_codes.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"

// Names in the order of TScrollBarKind's values.
const TEnumInfo ScrollBarKindInfo{"sbHorizontal", "sbVertical"};

IMPLEMENT_COMPONENT(TScrollBar, TWinControl, [](TMetaClass& cls) {
  TPropertyBuilder<TScrollBar> p(cls);
  p.Enum("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, ScrollBarKindInfo, sbHorizontal);
  p.Integer("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1);
  p.Integer("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100);
  p.Integer("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0);
  p.Integer("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0);
  p.Integer("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0);
  p.Integer("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1);
  p.Event("OnChange", &TScrollBar::OnChange);
  p.Event("OnScroll", &TScrollBar::OnScroll);
  cls.Publish({"Align", "Anchors", "Constraints", "Ctl3D", "DragCursor", "DragMode",
               "Enabled", "ParentCtl3D", "ParentShowHint", "PopupMenu", "ShowHint",
               "TabOrder", "TabStop", "Visible", "OnDragDrop", "OnDragOver", "OnEndDrag",
               "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnStartDrag"});
});

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 121, 16);
  // A tab stop, so the bar can take focus and its keys.
  SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  // Swapping width and height turns the default 121 by 16 horizontal bar into a 16 by 121 vertical
  // one; while loading, the stored bounds are kept as read.
  if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
  // The kind is the window style chosen in CreateParams, so the window must be made again.
  RecreateWnd();
}

void TScrollBar::SetPageSize(int Value) {
  Value = std::max(Value, 0);
  if (FPageSize == Value) return;
  FPageSize = Value;
  // A larger page lowers the highest position, so the position is clamped again: Max 100 with page
  // 10 moves 95 to 91 and fires OnChange.
  SetParams(FPosition, FMin, FMax);
  // SetParams pushes only on a range or position change, so the new page size is sent here.
  UpdateBar();
}

// Example: Min 0, Max 100, page 10 give 91; page 0 or 1 gives 100; page 200 gives Min, never less.
int TScrollBar::MaxPosition() const { return std::max(FMin, FMax - std::max(FPageSize - 1, 0)); }

void TScrollBar::SetParams(int APosition, int AMin, int AMax) {
  // A reversed range collapses: Min 10 with Max 5 becomes 10 to 10.
  if (AMax < AMin) AMax = AMin;
  bool changed = FMin != AMin || FMax != AMax;
  FMin = AMin;
  FMax = AMax;
  // Clamped against the new range, stored just above.
  int position = std::clamp(APosition, FMin, MaxPosition());
  bool moved = position != FPosition;
  FPosition = position;
  if (changed || moved) UpdateBar();
  // OnChange runs after the bar already shows the new position.
  if (moved) Change();
}

void TScrollBar::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  Params.Style |= FKind == sbHorizontal ? WS_HSCROLL : WS_VSCROLL;
}

void TScrollBar::CreateWnd() {
  TWinControl::CreateWnd();
  // Pushes the values kept in the fields, set before the window existed or before it was
  // recreated.
  UpdateBar();
}

void TScrollBar::UpdateBar() {
  if (!HandleAllocated()) return;
  SCROLLINFO info;
  // SIF_DISABLENOSCROLL greys the bar instead of hiding it when the range leaves nothing to
  // scroll.
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = FMin;
  info.nMax = FMax;
  info.nPage = UINT(FPageSize);
  info.nPos = FPosition;
  SetScrollInfo(Handle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT, &info, true);
}

void TScrollBar::Change() {
  if (OnChange) OnChange(this);
}

void TScrollBar::Scroll(TScrollCode ScrollCode, int& ScrollPos) {
  if (OnScroll) OnScroll(this, ScrollCode, ScrollPos);
}

void TScrollBar::ScrollBy(TScrollCode Code, int Target) {
  // The OnScroll handler may free the bar; the weak reference is checked before the position is
  // touched.
  TWeakRef watch(this);
  Scroll(Code, Target);
  // SetPosition clamps again, so a target from OnScroll outside the range still lands inside it.
  if (watch.Alive()) SetPosition(Target);
}

// The codes of the bar and of OnScroll come in the same order.
static_assert(int(scLineUp) == SB_LINEUP && int(scPageDown) == SB_PAGEDOWN && int(scPosition) == SB_THUMBPOSITION &&
              int(scTrack) == SB_THUMBTRACK && int(scTop) == SB_TOP && int(scBottom) == SB_BOTTOM &&
              int(scEndScroll) == SB_ENDSCROLL);

// Min to Max is the content, with no page: the bottom is Max.
void TScrollBar::ScrollByCode(int Code) {
  // Works in offsets from Min: with Min 10 and Position 25 the axis gets 15, and a target of 20
  // becomes 30; an empty result means no move.
  TScrollAxis axis{FMax - FMin, 0, FSmallChange, FLargeChange, FPosition - FMin};
  if (std::optional<int> target = axis.Target(Code, Handle(), FKind == sbHorizontal ? SB_HORZ : SB_VERT))
    ScrollBy(TScrollCode(Code), FMin + *target);
}

void TScrollBar::KeyDown(WORD& Key, TShiftState Shift) {
  TWinControl::KeyDown(Key, Shift);
  // Only the arrows along the bar's own direction scroll; the other two fall through to the final
  // return.
  bool back = FKind == sbHorizontal ? Key == VK_LEFT : Key == VK_UP;
  bool forward = FKind == sbHorizontal ? Key == VK_RIGHT : Key == VK_DOWN;
  if (back) ScrollByCode(SB_LINEUP);
  else if (forward) ScrollByCode(SB_LINEDOWN);
  else if (Key == VK_PRIOR) ScrollByCode(SB_PAGEUP);
  else if (Key == VK_NEXT) ScrollByCode(SB_PAGEDOWN);
  else if (Key == VK_HOME) ScrollByCode(SB_TOP);
  else if (Key == VK_END) ScrollByCode(SB_BOTTOM);
  else return;
  // Cleared only for a key used here, so it goes no further.
  Key = 0;
}

void TScrollBar::WMScroll(TMessage& Message) {
  int code = LOWORD(Message.WParam);
  // Every code but the end of scrolling moves the bar; the end only tells OnScroll, and what it
  // writes back is dropped.
  if (code != SB_ENDSCROLL) return ScrollByCode(code);
  int position = FPosition;
  Scroll(scEndScroll, position);
}

// Keeps the arrow keys for the bar instead of dialog navigation.
void TScrollBar::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TScrollBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_HSCROLL:
    case WM_VSCROLL: WMScroll(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    default: TWinControl::Dispatch(Message);
  }
}
