// The editor painted through its class's descriptor: the view data it
// builds, its border in the non-client area, its content when it has no
// text window, and its size and region from the view info.
// Unit qvCntner.

#include "editors/framework/container.h"

#include "editors/framework/popup_control.h"
#include "editors/framework/drawing.h"
#include "platform/controls/screen.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/font.h"
#include "platform/win/cursor.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_region.h"

namespace {

// A hot editor with hot tracking shows a stronger border.
TqvEditBorderStyle HotBorder(TqvEditBorderStyle Style) {
  // Example: xbsSingle becomes xbsThick; thick and 3D borders stay as they are.
  switch (Style) {
    case xbsNone: return xbsFlat;
    case xbsSingle: return xbsThick;
    case xbsFlat: return xbs3D;
    default: return Style;
  }
}

// The button look a default button style takes from the border.
TqvEditButtonViewStyle ButtonStyleForBorder(TqvEditBorderStyle Style) {
  // Runs after the hot upgrade, so a hot-tracked xbsNone border gets btsFlat buttons rather than
  // btsSimple.
  switch (Style) {
    case xbsNone: return btsSimple;
    case xbsSingle: return btsHotFlat;
    case xbsFlat: return btsFlat;
    default: return bts3D;
  }
}

}  // namespace

std::unique_ptr<TqvEditViewData> TqvInplaceEdit::BuildViewData() {
  // A new view data, of the descriptor's class, is built for each call and is not cached.
  std::unique_ptr<TqvEditViewData> data = EditorClass().CreateViewData();
  TqvEditViewData& v = *data;
  v.IsEnabled = Enabled();
  v.IsFocused = IsFocused();
  v.IsHot = IsHotOrFocused();
  v.BorderColor = FStyle->BorderColor();
  v.BorderStyle = FStyle->BorderStyle();
  if (v.IsHot && FStyle->HotTrack()) v.BorderStyle = HotBorder(v.BorderStyle);
  v.ButtonStyle = FStyle->ButtonStyle();
  if (v.ButtonStyle == btsDefault) v.ButtonStyle = ButtonStyleForBorder(v.BorderStyle);
  TqvEditButtonTransparence transparence = FStyle->ButtonTransparence();
  // ebtHideInactive does not set ButtonsTransparent here.
  v.ButtonsTransparent = transparence == ebtAlways || (transparence == ebtInactive && !v.IsHot);
  v.Edges = FStyle->Edges();
  v.Shadow = FStyle->Shadow();
  v.IsTransparent = FTransparent && !v.IsFocused;
  // Bounds start at 0,0 in window coordinates, which is where GetWindowDC draws.
  v.Bounds = Rect(0, 0, Width(), Height());
  v.TextOffsets = FTextOffsets;
  v.LineMode = lmTop;
  v.Font = Font()->Handle();
  // A disabled editor ignores its own colors and uses the button face, with button-shadow text.
  if (Enabled()) {
    v.Brush = FBrush->Handle();
    v.BkColor = ColorToRGB(Color());
    v.TextColor = ColorToRGB(Font()->Color());
  } else {
    v.Brush = GetSysColorBrush(COLOR_BTNFACE);
    v.BkColor = GetSysColor(COLOR_BTNFACE);
    v.TextColor = GetSysColor(COLOR_BTNSHADOW);
  }
  v.Alignment = FAlignment;
  v.HasTextWindow = HasTextWindow();
  // ValueLength is zeroed before FetchEditValue fills Value.
  v.ValueLength = 0;
  FetchEditValue(v.Value);
  v.Cursor = Cursor();
  return data;
}

void TqvInplaceEdit::UpdateBoundsAndRegion() {
  // Without a handle there is no window to resize or clip.
  if (!HandleAllocated()) return;
  std::unique_ptr<TqvEditViewData> data = BuildViewData();
  TqvEditViewInfo info;
  EditorClass().CalculateViewInfo(*data, false, info);
  // Without auto height, the base CalculateViewInfo keeps Bounds at the window size, so only a
  // descriptor that changes Bounds resizes the window here.
  if (info.Bounds.Width() != Width() || info.Bounds.Height() != Height())
    SetBounds(Left(), Top(), info.Bounds.Width(), info.Bounds.Height());
  // A full frame of width 2 with no shadow has a BorderRect equal to the window, so no region is
  // needed. Example: a single border on 100x20 gives BorderRect (1,1,99,19), and the region clips
  // off the outer pixel ring.
  bool fullFrame = info.ShadowSize == 0 && info.BorderWidth >= 2 && info.LeftEdge && info.TopEdge &&
                   info.RightEdge && info.BottomEdge;
  if (fullFrame) {
    SetWindowRgn(HandleOrNull(), nullptr, true);
    return;
  }
  HRGN region = CreateRectRgnIndirect(info.BorderRect);
  if (info.ShadowSize > 0) {
    HRGN shadow = CreateRectRgnIndirect(info.ShadowRect);
    CombineRgn(region, region, shadow, RGN_OR);
    DeleteObject(shadow);
  }
  // After SetWindowRgn succeeds, the system owns the region, so it is not deleted here.
  SetWindowRgn(HandleOrNull(), region, true);
}

void TqvInplaceEdit::RefreshHotState() {
  if (ComponentState().Contains(csDestroying)) return;
  // Only hot tracking or button transparence changes the look with the hot state.
  if (FStyle->HotTrack() || FStyle->ButtonTransparence() != ebtNone) UpdateBoundsAndRegion();
}

void TqvInplaceEdit::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // Shown in its cell, the editor is shown by the container, not by its
  // visibility: a window made again (a new mask) shows as the one before.
  if (FShown) Params.Style |= WS_VISIBLE;
  else Params.Style &= ~DWORD(WS_VISIBLE);
}

// The client area is the cell: each side moves in by the content
// rectangle's distance from the bounds.
void TqvInplaceEdit::WMNCCalcSize(TMessage& Message) {
  // Example: a 100x20 box with a shadow has content (2,2,96,16): the client moves in by 2 on the
  // left and top and by 4 on the right and bottom.
  TWinControl::Dispatch(Message);
  std::unique_ptr<TqvEditViewData> data = BuildViewData();
  TqvEditViewInfo info;
  EditorClass().CalculateViewInfo(*data, false, info);
  TRect& client = RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0];
  client.Left += info.ContentRect.Left - info.Bounds.Left;
  client.Top += info.ContentRect.Top - info.Bounds.Top;
  client.Right -= info.Bounds.Right - info.ContentRect.Right;
  client.Bottom -= info.Bounds.Bottom - info.ContentRect.Bottom;
  // Only the width is kept from going negative.
  client.Right = std::max(client.Right, client.Left);
}

void TqvInplaceEdit::WMNCPaint(TMessage& Message) {
  TWinControl::Dispatch(Message);
  std::unique_ptr<TqvEditViewData> data = BuildViewData();
  TqvEditViewInfo info;
  EditorClass().CalculateViewInfo(*data, false, info);
  HDC dc = GetWindowDC(HandleOrNull());
  EditorClass().PaintBorder(dc, info, *data);
  // The corner box between the two scroll bars lies past the client, offset by the content origin.
  if (HasBothScrollBars(HandleOrNull())) {
    TRect client;
    ::GetClientRect(HandleOrNull(), &client);
    TPoint origin = info.ContentRect.TopLeft();
    TRect box = Bounds(origin.X + client.Right, origin.Y + client.Bottom, GetSystemMetrics(SM_CXVSCROLL),
                       GetSystemMetrics(SM_CYHSCROLL));
    FillRect(dc, box, GetSysColorBrush(COLOR_BTNFACE));
  }
  ReleaseDC(HandleOrNull(), dc);
}

void TqvInplaceEdit::PaintWindow(HDC DC) {
  // For a paint copy, the editor draws itself as an idle cell with no region.
  if (ControlState().Contains(csPaintCopy)) {
    std::unique_ptr<TqvEditViewData> data = BuildViewData();
    EditorClass().PaintCell(DC, data->Bounds, *data, nullptr);
    return;
  }
  TRect client = ClientRect();
  // A text window paints its own client; an empty client also goes to the base.
  if (PaintsThroughTextWindow() || client.Width() <= 0) {
    TWinControl::PaintWindow(DC);
    return;
  }
  std::unique_ptr<TqvEditViewData> data = BuildViewData();
  // Showing its display text, the window paints itself as an idle cell.
  bool displayText = ShowsDisplayText() && !IsFocused();
  // FromWindow is false while the display text is shown.
  EditorClass().PaintContent(DC, client, !displayText, *data);
}

// True when a text window exists and it is either focused or not showing display text.
bool TqvInplaceEdit::PaintsThroughTextWindow() { return HasTextWindow() && !(ShowsDisplayText() && !IsFocused()); }

void TqvInplaceEdit::WMSetCursor(TMessage& Message) {
  HWND over = HandleFromParam<HWND>(Message.WParam);
  // The hit test is in the low word and is read as signed, since hit-test codes can be negative;
  // only the client of this window is handled.
  if (over == HandleOrNull() && int16_t(LOWORD(uintptr_t(Message.LParam))) == HTCLIENT) {
    TPoint p;
    GetCursorPos(&p);
    p = ScreenToClient(p);
    std::unique_ptr<TqvEditViewData> data = BuildViewData();
    TCursor cursor = EditorClass().CursorAtPoint(p.X, p.Y, *data);
    // A cursor of 0 falls through to the base handling.
    if (cursor != 0) {
      ::SetCursor(Screen ? Screen->Cursors(cursor) : nullptr);
      Message.Result = 1;
      return;
    }
  }
  TWinControl::WMSetCursor(Message);
}
