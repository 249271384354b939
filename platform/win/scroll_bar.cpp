/*
 * Keeps each window's horizontal and vertical scroll-bar state in its window record and applies
 * changes to it. SetScrollPos and SetScrollRange build a SCROLLINFO and go through SetScrollInfo,
 * which writes range, page and position and then clamps them. A range, page or disable-flag change
 * then decides whether the bar is shown enabled, shown disabled, or hidden. Toggling WS_HSCROLL or
 * WS_VSCROLL recomputes the frame through SetWindowPos; any other change only redraws the one bar.
 */
#include "platform/win/scroll_bar.h"

#include <algorithm>

#include "platform/win/nonclient.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar_geometry.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"

TScrollBarState* WindowScrollBarState(HWND Window, int Bar) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || (Bar != SB_HORZ && Bar != SB_VERT)) return nullptr;
  return Bar == SB_HORZ ? &rec->HorzBar : &rec->VertBar;
}

namespace {
DWORD StyleBit(int Bar) { return Bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL; }

// A bar scrolls when its range holds more than one page, e.g. Min 0 and Max 99 with Page 100 does
// not scroll, while Page 50 does. A Page of 0 counts as 1.
bool IsScrollable(const TScrollBarState& S) { return S.Max - S.Min + 1 > std::max(S.Page, 1); }

void ClampBar(TScrollBarState& S) {
  // Page is clamped first because MaxScrollPos depends on it. For example, Min 0, Max 99 and Page
  // 30 then allow Pos up to 70.
  S.Page = std::clamp(S.Page, 0, std::max(S.Max - S.Min + 1, 0));
  S.Pos = std::clamp(S.Pos, S.Min, MaxScrollPos(S));
}

// Showing or hiding a bar changes the client area: the frame is computed
// again, which sends WM_NCCALCSIZE and, through WM_WINDOWPOSCHANGED, WM_SIZE.
bool SetBarsShown(HWND Window, DWORD Bits, bool Show) {
  // The window is expected to be live, since rec is used unchecked.
  TWindowRecord* rec = FindWindowRecord(Window);
  DWORD style = Show ? (rec->Style | Bits) : (rec->Style & ~Bits);
  // Answers false when the style is unchanged, which skips the frame recalculation.
  if (style == rec->Style) return false;
  // The style is stored before SetWindowPos so the frame recalculation it triggers sees the new
  // bars.
  rec->Style = style;
  SetWindowPos(Window, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// After a change: hide or disable an idle bar, show an active one.
void UpdateVisibility(HWND Window, int Bar, bool DisableNoScroll, bool Redraw) {
  TScrollBarState& state = *WindowScrollBarState(Window, Bar);
  bool scrollable = IsScrollable(state);
  bool changedFrame = false;
  if (scrollable) {
    state.Arrows = ESB_ENABLE_BOTH;
    changedFrame = SetBarsShown(Window, StyleBit(Bar), true);
  } else if (DisableNoScroll) {
    state.Arrows = ESB_DISABLE_BOTH;
    changedFrame = SetBarsShown(Window, StyleBit(Bar), true);
  } else {
    changedFrame = SetBarsShown(Window, StyleBit(Bar), false);
  }
  if (Redraw && !changedFrame) RedrawWindowScrollBar(Window, Bar);
}
}  // namespace

int SetScrollInfo(HWND Window, int Bar, const SCROLLINFO* Info, bool Redraw) {
  TScrollBarState* state = WindowScrollBarState(Window, Bar);
  if (!state || !Info) return 0;
  if (Info->fMask & SIF_RANGE) {
    state->Min = Info->nMin;
    // A Max below Min is raised to Min, so the range always holds at least one value.
    state->Max = std::max(Info->nMax, Info->nMin);
  }
  // nPage is unsigned, so values past INT32_MAX are cut to it before the conversion to int and
  // cannot turn negative.
  if (Info->fMask & SIF_PAGE) state->Page = int(std::min<UINT>(Info->nPage, INT32_MAX));
  if (Info->fMask & SIF_POS) state->Pos = Info->nPos;
  ClampBar(*state);
  // The answer is the clamped position, e.g. nPos 500 against Max 99 and Page 10 answers 90.
  int pos = state->Pos;
  // Only range, page or the disable flag can change visibility; a change to the position alone
  // just redraws.
  if (Info->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL))
    UpdateVisibility(Window, Bar, Info->fMask & SIF_DISABLENOSCROLL, Redraw);
  else if (Redraw)
    RedrawWindowScrollBar(Window, Bar);
  return pos;
}

bool GetScrollInfo(HWND Window, int Bar, SCROLLINFO* Info) {
  TScrollBarState* state = WindowScrollBarState(Window, Bar);
  if (!state || !Info) return false;
  if (Info->fMask & SIF_RANGE) {
    Info->nMin = state->Min;
    Info->nMax = state->Max;
  }
  if (Info->fMask & SIF_PAGE) Info->nPage = UINT(state->Page);
  if (Info->fMask & SIF_POS) Info->nPos = state->Pos;
  // Outside a thumb drag, nTrackPos reports Pos.
  if (Info->fMask & SIF_TRACKPOS) Info->nTrackPos = state->Tracking ? state->TrackPos : state->Pos;
  return true;
}

int SetScrollPos(HWND Window, int Bar, int Pos, bool Redraw) {
  TScrollBarState* state = WindowScrollBarState(Window, Bar);
  if (!state) return 0;
  // Unlike SetScrollInfo, this answers the position before the change.
  int former = state->Pos;
  SCROLLINFO info;
  info.fMask = SIF_POS;
  info.nPos = Pos;
  SetScrollInfo(Window, Bar, &info, Redraw);
  return former;
}

int GetScrollPos(HWND Window, int Bar) {
  TScrollBarState* state = WindowScrollBarState(Window, Bar);
  return state ? state->Pos : 0;
}

bool SetScrollRange(HWND Window, int Bar, int Min, int Max, bool Redraw) {
  if (!WindowScrollBarState(Window, Bar)) return false;
  SCROLLINFO info;
  info.fMask = SIF_RANGE;
  info.nMin = Min;
  info.nMax = Max;
  SetScrollInfo(Window, Bar, &info, Redraw);
  return true;
}

bool GetScrollRange(HWND Window, int Bar, int* Min, int* Max) {
  TScrollBarState* state = WindowScrollBarState(Window, Bar);
  if (!state) return false;
  if (Min) *Min = state->Min;
  if (Max) *Max = state->Max;
  return true;
}

bool ShowScrollBar(HWND Window, int Bar, bool Show) {
  if (!IsWindow(Window)) return false;
  // Any other Bar, SB_CTL included, gives no bits and fails.
  DWORD bits = Bar == SB_BOTH ? DWORD(WS_HSCROLL | WS_VSCROLL) : Bar == SB_HORZ ? DWORD(WS_HSCROLL) : Bar == SB_VERT ? DWORD(WS_VSCROLL) : 0u;
  if (!bits) return false;
  SetBarsShown(Window, bits, Show);
  return true;
}

bool EnableScrollBar(HWND Window, UINT Bar, UINT Arrows) {
  if (!IsWindow(Window)) return false;
  for (int bar : {SB_HORZ, SB_VERT})
    if (Bar == SB_BOTH || int(Bar) == bar) {
      // Arrows is stored as given, but a later range or page change that keeps the bar shown
      // overwrites it in UpdateVisibility.
      WindowScrollBarState(Window, bar)->Arrows = Arrows;
      RedrawWindowScrollBar(Window, bar);
    }
  return true;
}
