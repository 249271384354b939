// Unit qvCntner.
#include "editors/framework/popup_control.h"

#include "editors/framework/drawing.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/core/properties.h"
#include "platform/gfx/draw_edge.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_region.h"

IMPLEMENT_COMPONENT(TqvInplacePopupControl, TCustomControl, nullptr);

// Used by ExcludePopupFrame and SetPopupClientSize. For example, pbFrame3D gives 4, so the client
// shrinks by 8 in each dimension. pbDefault and any other value give 0.
int PopupBorderWidth(TqvPopupBorder Border) {
  switch (Border) {
    case pbSingle: return 1;
    case pbFrame3D: return 4;
    case pbFlat: return 2;
    default: return 0;
  }
}

TqvInplacePopupControl::TqvInplacePopupControl(TComponent* AOwner) : TCustomControl(AOwner) {}

void TqvInplacePopupControl::SetPopupBorder(TqvPopupBorder Value) {
  if (FPopupBorder == Value) return;
  FPopupBorder = Value;
  // The border and the shadow change the non-client size, so the window is made again and the
  // frame is measured anew.
  RecreateWnd();
}

void TqvInplacePopupControl::SetShadow(bool Value) {
  if (FShadow == Value) return;
  FShadow = Value;
  RecreateWnd();
}

HWND TqvInplacePopupControl::EditorFormWindow() const {
  TCustomForm* form = FEditor ? GetParentForm(FEditor) : nullptr;
  // Null when there is no editor, the editor has no form, or the form's handle is not made yet;
  // the popup then has no owner window.
  return form && form->HandleAllocated() ? form->HandleOrNull() : nullptr;
}

void TqvInplacePopupControl::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Outside popup mode the control keeps its ordinary child-window parameters.
  if (!FPopupMode) return;
  // Replaces the style rather than adding to it, so the base's child style is dropped.
  Params.Style = WS_POPUP | WS_CLIPCHILDREN;
  Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
  Params.WndParent = EditorFormWindow();
}

// The form keeps its active caption while the popup has the focus.
void TqvInplacePopupControl::ShowPopup() {
  ShowWindow(Handle(), SW_SHOW);
  if (HWND form = EditorFormWindow()) SendMessage(form, WM_NCACTIVATE, 1, 0);
}

void TqvInplacePopupControl::ClosePopup(bool) {
  // Hides only a visible popup. Focus goes back to the editor only while the application is
  // active, so closing from another application leaves the focus where it is.
  if (HandleAllocated() && IsWindowVisible(HandleOrNull())) {
    SetWindowPos(HandleOrNull(), nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    if (FEditor && Application && Application->Active() && FEditor->HandleAllocated())
      ::SetFocus(FEditor->HandleOrNull());
  }
  // The message is posted whether or not the popup was visible, so it arrives after the current
  // handler; the Accept flag is not used here.
  if (FEditor && FEditor->HandleAllocated()) PostMessage(FEditor->HandleOrNull(), QVM_POPUPCLOSED, 0, 0);
}

void TqvInplacePopupControl::Dispatch(TMessage& Message) {
  // These four messages are handled this way only in popup mode; returning here skips the base
  // Dispatch except where the handlers call it themselves.
  if (FPopupMode) {
    switch (Message.Msg) {
      case WM_NCCALCSIZE: WMNCCalcSize(Message); return;
      case WM_NCPAINT: WMNCPaint(Message); return;
      // A click on the popup does not activate it.
      case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
      case WM_ACTIVATE: WMActivate(Message); return;
    }
  }
  TCustomControl::Dispatch(Message);
}

void TqvInplacePopupControl::WMNCCalcSize(TMessage& Message) {
  // The base computes the client rectangle first; then the frame and the shadow are carved out of
  // rgrc[0].
  TCustomControl::Dispatch(Message);
  ExcludePopupFrame(RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0], FPopupBorder, FShadow, FShadowSize);
}

void TqvInplacePopupControl::WMNCPaint(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  // With frame painting off, the subclass draws its own frame.
  if (!FFramePainting) return;
  PaintWindowPopupFrame(HandleOrNull(), FPopupBorder, HasBothScrollBars(HandleOrNull()), FShadowSize, FShadow);
}

void TqvInplacePopupControl::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  // The shadow region depends on the window size, so it is rebuilt on every resize.
  if (FPopupMode) ApplyShadowRegion(HandleOrNull(), FShadow, FShadowSize);
}

void TqvInplacePopupControl::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  if (!FPopupMode) return;
  ClosePopup(false);
  // The popup closes first, and only then does the editor handle the lost focus.
  if (FEditor) FEditor->HandleFocusLost(Message);
}

void TqvInplacePopupControl::WMActivate(TMessage& Message) {
  TCustomControl::Dispatch(Message);
  // Only deactivation matters. LParam holds the window being activated; if that is not the
  // editor's form, the form's caption is turned inactive, and if it is the form, the caption stays
  // active.
  if (LOWORD(Message.WParam) != WA_INACTIVE) return;
  HWND form = EditorFormWindow();
  if (form && HandleFromParam<HWND>(uintptr_t(Message.LParam)) != form) SendMessage(form, WM_NCACTIVATE, 0, 0);
}

// --- frames ------------------------------------------------------------------------

void ExcludePopupFrame(TRect& Client, TqvPopupBorder Border, bool Shadow, int ShadowSize) {
  // For example, pbSingle with a shadow of 2 takes (0,0,100,50) to (1,1,99,49), then to
  // (1,1,97,47).
  int frame = PopupBorderWidth(Border);
  InflateRect(Client, -frame, -frame);
  if (!Shadow) return;
  Client.Right -= ShadowSize;
  Client.Bottom -= ShadowSize;
}

bool HasBothScrollBars(HWND Window) {
  DWORD style = DWORD(GetWindowLongPtr(Window, GWL_STYLE));
  return (style & WS_HSCROLL) && (style & WS_VSCROLL);
}

// R first loses the shadow strip; the shadow rectangle is R moved ShadowSize down and right. Each
// DrawEdge with BF_ADJUST shrinks R by the edge it drew, so R ends up as the inside of the frame.
void PaintPopupFrame(HDC DC, TRect& R, TqvPopupBorder Border, bool SizeBox, bool Shadow, int ShadowSize) {
  TRect shadow;
  if (Shadow) {
    R.Right -= ShadowSize;
    R.Bottom -= ShadowSize;
    shadow = R;
    OffsetRect(shadow, ShadowSize, ShadowSize);
  }
  switch (Border) {
    case pbSingle: DrawEdge(DC, R, BDR_RAISEDOUTER, BF_RECT | BF_ADJUST | BF_MONO); break;
    case pbFrame3D:
      DrawEdge(DC, R, EDGE_RAISED, BF_RECT | BF_ADJUST);
      DrawEdge(DC, R, BDR_SUNKENINNER, BF_RECT | BF_ADJUST | BF_FLAT);
      DrawEdge(DC, R, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
      break;
    case pbFlat: DrawEdge(DC, R, EDGE_RAISED, BF_RECT | BF_ADJUST); break;
    default: break;
  }
  if (Shadow) PaintShadowStrips(DC, shadow, ShadowSize, EditShadowBrush());
  // The size box is a button-face square with the size of a scroll-bar arrow, placed in the
  // bottom-right corner.
  if (SizeBox) {
    int offset = Shadow ? ShadowSize : 0;
    int width = GetSystemMetrics(SM_CXVSCROLL), height = GetSystemMetrics(SM_CYHSCROLL);
    FillRect(DC, Rect(R.Right - width - offset, R.Bottom - height - offset, R.Right - offset, R.Bottom - offset),
             GetSysColorBrush(COLOR_BTNFACE));
  }
}

void PaintWindowPopupFrame(HWND Window, TqvPopupBorder Border, bool SizeBox, int ShadowSize, bool Shadow) {
  TRect r;
  GetWindowRect(Window, &r);
  // Moves the window rectangle to the origin, since the window DC's coordinates start at the
  // window's top-left corner.
  OffsetRect(r, -r.Left, -r.Top);
  // The window DC also covers the non-client area, where the frame lives; it is released once
  // painted.
  HDC dc = GetWindowDC(Window);
  PaintPopupFrame(dc, r, Border, SizeBox, Shadow, ShadowSize);
  ReleaseDC(Window, dc);
}

void ApplyShadowRegion(HWND Window, bool Shadow, int ShadowSize) {
  if (!Shadow) {
    SetWindowRgn(Window, nullptr, true);
    return;
  }
  TRect r;
  GetWindowRect(Window, &r);
  // The union of the window without the shadow strip and the same rectangle moved by ShadowSize.
  // For example, 100x50 with a shadow of 2 gives (0,0,98,48) with (2,2,100,50), which cuts away
  // the top-right and bottom-left 2x2 corners.
  HRGN region = CreateRectRgn(0, 0, r.Width() - ShadowSize, r.Height() - ShadowSize);
  HRGN moved = CreateRectRgn(ShadowSize, ShadowSize, r.Width(), r.Height());
  CombineRgn(region, region, moved, RGN_OR);
  // Only the helper region is deleted; after a successful SetWindowRgn the system owns the
  // combined region.
  DeleteObject(moved);
  SetWindowRgn(Window, region, true);
}
