/*
 * Keeps the flat-bar state in the window record: a flag set by initialisation and one look per
 * bar, which only the property calls check and change. The info, position, range, show and enable
 * calls pass straight to the ordinary scroll-bar functions, whatever the flag says.
 */
#include "platform/win/flat_scroll_bar.h"

#include "platform/win/paint.h"
#include "platform/win/window_system.h"

namespace {
// The looks are consecutive, 0 to 2, so a range test covers them.
bool IsLook(intptr_t Value) { return Value >= FSB_REGULAR_MODE && Value <= FSB_FLAT_MODE; }

// Invalidates the non-client frame, where the bars are drawn, without child windows.
void RedrawFrame(HWND Window) { RedrawWindow(Window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN); }
}  // namespace

bool InitializeFlatSB(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  // Initialising leaves the looks as they were.
  rec->FlatScrollBars = true;
  return true;
}

bool UninitializeFlatSB(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  rec->FlatScrollBars = false;
  // Both looks go back to regular, and the frame always redraws.
  rec->HorzBar.Look = rec->VertBar.Look = FSB_REGULAR_MODE;
  RedrawFrame(Window);
  return true;
}

bool FlatSB_SetScrollProp(HWND Window, UINT Property, intptr_t Value, bool Redraw) {
  TWindowRecord* rec = FindWindowRecord(Window);
  UINT styles = WSB_PROP_VSTYLE | WSB_PROP_HSTYLE;
  // The property must name at least one style bit and nothing else: 0x300 sets both bars at once,
  // while 0x100 | 0x1 fails.
  if (!rec || !rec->FlatScrollBars || !(Property & styles) || (Property & ~styles) || !IsLook(Value)) return false;
  if (Property & WSB_PROP_VSTYLE) rec->VertBar.Look = int(Value);
  if (Property & WSB_PROP_HSTYLE) rec->HorzBar.Look = int(Value);
  if (Redraw) RedrawFrame(Window);
  return true;
}

bool FlatSB_GetScrollProp(HWND Window, UINT Property, intptr_t* Value) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !rec->FlatScrollBars || !Value) return false;
  // Reading takes exactly one bar, so the combined 0x300 that setting accepts fails here.
  if (Property == WSB_PROP_VSTYLE) *Value = rec->VertBar.Look;
  else if (Property == WSB_PROP_HSTYLE) *Value = rec->HorzBar.Look;
  else return false;
  return true;
}

int FlatSB_SetScrollInfo(HWND Window, int Bar, const SCROLLINFO* Info, bool Redraw) {
  return SetScrollInfo(Window, Bar, Info, Redraw);
}
bool FlatSB_GetScrollInfo(HWND Window, int Bar, SCROLLINFO* Info) { return GetScrollInfo(Window, Bar, Info); }
int FlatSB_SetScrollPos(HWND Window, int Bar, int Pos, bool Redraw) { return SetScrollPos(Window, Bar, Pos, Redraw); }
int FlatSB_GetScrollPos(HWND Window, int Bar) { return GetScrollPos(Window, Bar); }
bool FlatSB_SetScrollRange(HWND Window, int Bar, int Min, int Max, bool Redraw) {
  return SetScrollRange(Window, Bar, Min, Max, Redraw);
}
bool FlatSB_GetScrollRange(HWND Window, int Bar, int* Min, int* Max) { return GetScrollRange(Window, Bar, Min, Max); }
bool FlatSB_ShowScrollBar(HWND Window, int Bar, bool Show) { return ShowScrollBar(Window, Bar, Show); }
bool FlatSB_EnableScrollBar(HWND Window, UINT Bar, UINT Arrows) { return EnableScrollBar(Window, Bar, Arrows); }

bool IsRightToLeftLocale() { return false; }
