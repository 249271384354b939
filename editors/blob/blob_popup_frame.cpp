// The blob popup's non-client area: the frame, the button row on the side
// of the grip, the size grip and sizing edges, the buttons' presses, and
// where the popup stands beside its editor.
// Unit qvExEdtr.

#include <algorithm>
#include <span>

#include "editors/framework/dropdown_header.h"
#include "editors/blob/blob_popup.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/font.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/text.h"
#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/monitors.h"
#include "platform/win/paint.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Indexed by the popup button's number, so the order must follow bpbOK, bpbCancel, bpbClose.
const TqvBlobButton ButtonCaptions[] = {bbOK, bbCancel, bbClose};

const std::string& ButtonCaption(int Button) { return BlobButtonCaption(ButtonCaptions[Button]); }

// Single and flat borders share the thin look: two separator lines, a 2-pixel top margin and flat
// button edges.
bool IsFlat(TqvPopupBorder Border) { return Border == pbSingle || Border == pbFlat; }

// Measured in whatever font is currently selected into DC.
TSize TextSize(HDC DC, const std::string& Text) {
  TSize size;
  GetTextExtentPoint32(DC, Text, size);
  return size;
}

// The caption as shown: without its accelerator mark.
std::string ShownCaption(const std::string& Caption) {
  std::string shown;
  for (std::size_t i = 0; i < Caption.size(); ++i) {
    if (Caption[i] == '&' && i + 1 < Caption.size()) ++i;
    shown += Caption[i];
  }
  return shown;
}

}  // namespace

// The default border counts one pixel in the sizes, as the single one.
int TCustomqvBlobPopup::FrameWidth() const { return std::max(1, PopupBorderWidth(PopupBorder())); }

// Measured on a temporary screen DC with the popup's font at every call. Nothing is cached, so a
// font change shows in the next layout.
TqvBlobPopupMetrics TCustomqvBlobPopup::Metrics() {
  TqvBlobPopupMetrics m;
  HDC dc = CreateScreenDC();
  HGDIOBJ former = SelectObject(dc, Font()->Handle());
  // "Wg" spans both ascent and descent, so its height is the full line height.
  int textHeight = TextSize(dc, "Wg").cy;
  int zero = TextSize(dc, "0").cx;
  int visible = 0;
  for (int button = bpbOK; button < bpbCount; ++button) {
    if (!ButtonShown(TqvBlobPopupButton(button))) continue;
    ++visible;
    // The widest shown caption plus two zeros of padding. Hidden buttons neither widen the buttons
    // nor count as visible.
    m.ButtonWidth = std::max(m.ButtonWidth, TextSize(dc, ShownCaption(ButtonCaption(button)) + "00").cx);
  }
  // The former font is selected back before the DC is deleted.
  SelectObject(dc, former);
  DeleteDC(dc);
  m.TopMargin = IsFlat(PopupBorder()) ? 2 : 4;
  // When sizeable, the side margin keeps the size grip's width free; otherwise it is one digit
  // wide.
  m.SideMargin = FSizeable ? GetSystemMetrics(SM_CXVSCROLL) : zero;
  m.VerticalGap = textHeight / 3;
  m.ButtonGap = zero;
  // Example: a text height of 13 gives buttons 20 high and gaps of 4. With a raised border's top
  // margin of 4, the area is 2*4+4+20 = 32.
  m.ButtonHeight = MulDiv(textHeight, 20, 13);
  m.AreaHeight = 2 * m.VerticalGap + m.TopMargin + m.ButtonHeight;
  int frames = 2 * FrameWidth();
  // Margins, the visible buttons with one gap between each pair, the frames, and 2 pixels.
  // Example: margin 17, three buttons 60 wide, gap 7, frame 1 gives 34+201-7+2+2 = 232.
  m.MinTrackSize.cx = 2 * m.SideMargin + (m.ButtonWidth + m.ButtonGap) * visible + frames - m.ButtonGap + 2;
  // Three scroll-bar heights are kept for the content, above or below the button row.
  m.MinTrackSize.cy = 3 * GetSystemMetrics(SM_CYHSCROLL) + m.AreaHeight;
  return m;
}

// --- layout ---------------------------------------------------------------------------

void TCustomqvBlobPopup::WMNCCalcSize(TMessage& Message) {
  // The base computes the client area inside the frame first. The button row is then cut from the
  // side it stands on.
  TqvInplacePopupControl::Dispatch(Message);
  TRect& client = RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0];
  int area = Metrics().AreaHeight;
  // Clamped so the client height never goes negative when the window is shorter than the button
  // row.
  if (ButtonsAtBottom())
    client.Bottom = std::max(client.Top, client.Bottom - area);
  else
    client.Top = std::min(client.Bottom, client.Top + area);
}

// In window coordinates, inside the frame and shadow. It is a strip AreaHeight high at the bottom
// or the top.
TRect TCustomqvBlobPopup::ButtonArea() {
  TRect r = Bounds(0, 0, Width(), Height());
  ExcludePopupFrame(r, PopupBorder(), Shadow(), ShadowSize());
  int area = Metrics().AreaHeight;
  if (ButtonsAtBottom())
    r.Top = r.Bottom - area;
  else
    r.Bottom = r.Top + area;
  return r;
}

// The buttons stand from the right, the last shown ending at the side
// margin, so OK stands left of Cancel.
TRect TCustomqvBlobPopup::ButtonRect(const TRect& Area, const TqvBlobPopupMetrics& M, TqvBlobPopupButton Button) {
  int right = Area.Right - M.SideMargin;
  // Walks from the last button back. Each shown button to the right of the wanted one moves the
  // right edge left; for Cancel with all three shown, only Close's width and gap are taken off.
  for (int b = bpbCount - 1; b >= bpbOK; --b) {
    if (!ButtonShown(TqvBlobPopupButton(b))) continue;
    if (b == Button) break;
    right -= M.ButtonWidth + M.ButtonGap;
  }
  // The top margin always lies on the content side: above the buttons when they are at the bottom,
  // and below them otherwise.
  int top = Area.Top + (ButtonsAtBottom() ? M.TopMargin : 0) + M.VerticalGap;
  return Rect(right - M.ButtonWidth, top, right, top + M.ButtonHeight);
}

// OK can be pressed only once the value is modified. Cancel and Close always can.
bool TCustomqvBlobPopup::ButtonEnabled(TqvBlobPopupButton Button) { return Button != bpbOK || GetModified(); }

// Returns -1 when the point is on no button that is both shown and enabled, so a disabled OK
// cannot be pressed.
int TCustomqvBlobPopup::ButtonAt(TPoint WindowPoint) {
  TRect area = ButtonArea();
  TqvBlobPopupMetrics m = Metrics();
  for (int b = bpbOK; b < bpbCount; ++b) {
    auto button = TqvBlobPopupButton(b);
    if (ButtonShown(button) && ButtonEnabled(button) && PtInRect(ButtonRect(area, m, button), WindowPoint)) return b;
  }
  return -1;
}

// Window coordinates are the ones ButtonArea and ButtonRect use.
TPoint TCustomqvBlobPopup::ToWindowPoint(TPoint ScreenPoint) {
  TRect window;
  GetWindowRect(Handle(), &window);
  return {ScreenPoint.X - window.Left, ScreenPoint.Y - window.Top};
}

// --- hit test -------------------------------------------------------------------------

// The client area is the one the frame and the button row leave, which
// the window system's own answer does not know.
void TCustomqvBlobPopup::WMNCHitTest(TMessage& Message) {
  TqvInplacePopupControl::Dispatch(Message);
  // The picture's scroll bars keep the base answer so they still work.
  if (Message.Result == HTVSCROLL || Message.Result == HTHSCROLL) return;
  TPoint screen = LParamToPoint(Message.LParam);
  if (PtInRect(ClientRect(), ScreenToClient(screen))) {
    Message.Result = HTCLIENT;
    return;
  }
  // While a button press is tracked, no sizing edge is offered.
  int sizing = FSizeable && !FTracking ? SizingHitTest(ToWindowPoint(screen)) : HTNOWHERE;
  // The rest of the frame and the button row count as border, so they neither move nor size the
  // window.
  Message.Result = sizing != HTNOWHERE ? sizing : HTBORDER;
}

// Only the edges on the grip's side size the window. The corner box is one scroll bar thick, and
// the edge bands are one dialog frame thick; a point mid-way along the bottom band with the grip
// at the bottom right gives HTBOTTOM.
int TCustomqvBlobPopup::SizingHitTest(TPoint P) {
  TRect r = Bounds(0, 0, Width(), Height());
  // The grip sits at the same end as the buttons.
  bool right = IsRightCorner(FGripCorner), bottom = ButtonsAtBottom();
  int gripWidth = GetSystemMetrics(SM_CXVSCROLL), gripHeight = GetSystemMetrics(SM_CYHSCROLL);
  bool inGripX = right ? P.X >= r.Right - gripWidth : P.X < r.Left + gripWidth;
  bool inGripY = bottom ? P.Y >= r.Bottom - gripHeight : P.Y < r.Top + gripHeight;
  if (inGripX && inGripY) return CornerHitTest(FGripCorner);
  int band = GetSystemMetrics(SM_CYDLGFRAME);
  if (bottom ? P.Y >= r.Bottom - band : P.Y < r.Top + band) return bottom ? HTBOTTOM : HTTOP;
  band = GetSystemMetrics(SM_CXDLGFRAME);
  if (right ? P.X >= r.Right - band : P.X < r.Left + band) return right ? HTRIGHT : HTLEFT;
  return HTNOWHERE;
}

void TCustomqvBlobPopup::WMGetMinMaxInfo(TMessage& Message) {
  TqvInplacePopupControl::Dispatch(Message);
  TSize minimum = Metrics().MinTrackSize;
  // The minimum comes from Metrics, so the window never shrinks below what the visible buttons and
  // three scroll-bar heights need.
  RecordOf<WM_GETMINMAXINFO>(Message.LParam)->ptMinTrackSize = TPoint{minimum.cx, minimum.cy};
}

// --- painting -------------------------------------------------------------------------

void TCustomqvBlobPopup::WMNCPaint(TMessage& Message) {
  // The base paints first, and the frame and buttons are then drawn over it on the window DC.
  TqvInplacePopupControl::Dispatch(Message);
  HDC dc = GetWindowDC(Handle());
  TRect r = Bounds(0, 0, Width(), Height());
  PaintPopupFrame(dc, r, PopupBorder(), false, Shadow(), ShadowSize());
  PaintButtons(dc, ButtonArea());
  ReleaseDC(Handle(), dc);
}

void TCustomqvBlobPopup::PaintButtons(HDC DC, TRect Area) {
  // Fills the whole row so nothing from the base paint shows between the buttons.
  FillRect(DC, Area, GetSysColorBrush(COLOR_BTNFACE));
  PaintSeparator(DC, Area);
  TqvBlobPopupMetrics m = Metrics();
  HGDIOBJ former = SelectObject(DC, Font()->Handle());
  for (int b = bpbOK; b < bpbCount; ++b)
    if (ButtonShown(TqvBlobPopupButton(b))) PaintButton(DC, ButtonRect(Area, m, TqvBlobPopupButton(b)), TqvBlobPopupButton(b));
  SelectObject(DC, former);
  if (!FSizeable) return;
  TRect grip = Area;
  // The grip is drawn only when sizeable, inside the button row's area.
  PaintSizeGrip(DC, grip, FGripCorner);
}

// One-pixel lines, top to bottom, on the side of the content: two for the
// flat borders, three for the others.
void TCustomqvBlobPopup::PaintSeparator(HDC DC, const TRect& Area) {
  static const int flat[] = {COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
  static const int raised[] = {COLOR_BTNSHADOW, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT};
  std::span<const int> lines = IsFlat(PopupBorder()) ? std::span<const int>(flat) : std::span<const int>(raised);
  // The lines sit on the content side. Example: a flat border with the buttons at the top puts two
  // lines at Area.Bottom-2 and Area.Bottom-1.
  int top = ButtonsAtBottom() ? Area.Top : Area.Bottom - int(lines.size());
  for (int colour : lines) {
    FillRect(DC, Rect(Area.Left, top, Area.Right, top + 1), GetSysColorBrush(colour));
    ++top;
  }
}

void TCustomqvBlobPopup::PaintButton(HDC DC, TRect R, TqvBlobPopupButton Button) {
  // Drawn pressed only while the pointer is still over the pressed button.
  bool pressed = FPressedButton == Button && FPressedHot;
  if (IsFlat(PopupBorder())) {
    TRect edge = R;
    DrawEdge(DC, edge, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
  } else if (pressed) {
    DrawFrameControl(DC, R, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  } else {
    PaintRaisedButton(DC, R);
  }
  // The caption shifts one pixel down and right while pressed.
  if (pressed) OffsetRect(R, 1, 1);
  SetBkMode(DC, TRANSPARENT);
  // The disabled OK shows its caption in the shadow colour.
  SetTextColor(DC, GetSysColor(ButtonEnabled(Button) ? COLOR_BTNTEXT : COLOR_BTNSHADOW));
  DrawText(DC, ButtonCaption(Button), R, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// A raised edge whose two corners where light meets dark stay button face.
void TCustomqvBlobPopup::PaintRaisedButton(HDC DC, const TRect& R) {
  TRect inside = R;
  // BF_ADJUST shrinks inside to the area within the edge, which is then filled with the button
  // face.
  DrawEdge(DC, inside, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
  FillRect(DC, inside, GetSysColorBrush(COLOR_BTNFACE));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  SetPixel(DC, R.Right - 1, R.Top, face);
  SetPixel(DC, R.Left, R.Bottom - 1, face);
}

// --- button presses -------------------------------------------------------------------

void TCustomqvBlobPopup::WMNCLButtonDown(TMessage& Message) {
  TPoint screen = LParamToPoint(Message.LParam);
  // A press on no enabled button goes to the base, which handles sizing and the rest of the frame.
  int button = ButtonAt(ToWindowPoint(screen));
  if (button < 0) {
    TqvInplacePopupControl::Dispatch(Message);
    return;
  }
  FPressedButton = button;
  FPressedHot = true;
  FTracking = true;
  // Capture brings later moves and the release to this window even off the button.
  SetCapture(Handle());
  // The frame is repainted to show the pressed state.
  RedrawFrame();
}

// Under the capture every move and the release come as client messages.
bool TCustomqvBlobPopup::TrackPress(TMessage& Message) {
  // Returns false when no press is tracked, so the caller handles the message itself.
  if (!FTracking) return false;
  // Client coordinates are turned into screen, then window, coordinates to match ButtonAt.
  TPoint screen = ClientToScreen(LParamToPoint(Message.LParam));
  bool hot = ButtonAt(ToWindowPoint(screen)) == FPressedButton;
  if (Message.Msg == WM_MOUSEMOVE) {
    // Repaints only when the pointer crosses the button's edge.
    if (hot == FPressedHot) return true;
    FPressedHot = hot;
    RedrawFrame();
    return true;
  }
  // Saved first because StopTracking clears FPressedButton. Any message other than a move ends the
  // press, and it counts only when released over the button.
  int pressed = FPressedButton;
  StopTracking();
  if (hot) CloseWithResult(pressed);
  return true;
}

void TCustomqvBlobPopup::StopTracking() {
  // The guard makes repeated calls harmless.
  if (!FTracking) return;
  FTracking = false;
  FPressedButton = -1;
  FPressedHot = false;
  // Capture is released only while it is still this window's.
  if (GetCapture() == HandleOrNull()) ReleaseCapture();
  RedrawFrame();
}

// --- placement ------------------------------------------------------------------------

void TCustomqvBlobPopup::SetPopupBounds(TPoint P, int Width, int Height) {
  TRect work = WorkAreaAt(P);
  TRect editor;
  // The editor's screen rectangle anchors any flip. Without a window, an empty rectangle at P
  // stands in.
  if (TqvInplaceEdit* edit = Editor(); edit && edit->HandleAllocated())
    GetWindowRect(edit->HandleOrNull(), &editor);
  else
    editor = Rect(P.X, P.Y, P.X, P.Y);
  // Each placement resets the scroll position and starts from the bottom-right grip.
  FScrollPosition = {0, 0};
  FGripCorner = GripBottomRight;
  TqvBlobPopupMetrics m = Metrics();
  int frames = 2 * FrameWidth() + (Shadow() ? ShadowSize() : 0);
  int maxWidth = work.Width();
  // Height room is the larger of the space below P and the space above the editor.
  int maxHeight = std::max(work.Bottom - P.Y, editor.Top - work.Top);
  // The requested size minus frames and button row gives the content size.
  int contentWidth = Width - frames, contentHeight = Height - m.AreaHeight - frames;
  if (!IsMemo() && FPictureAutoSize && HasGraphic()) {
    contentWidth = FPicture->Width();
    contentHeight = FPicture->Height();
    int roomWidth = maxWidth - frames, roomHeight = maxHeight - m.AreaHeight - frames;
    // Scaled to keep the aspect ratio. Example: an 800x600 picture in 400x500 of room becomes
    // 400x300, and the height then fits.
    if (contentWidth > roomWidth) {
      contentHeight = MulDiv(contentHeight, roomWidth, contentWidth);
      contentWidth = roomWidth;
    }
    if (contentHeight > roomHeight) {
      contentWidth = MulDiv(contentWidth, roomHeight, contentHeight);
      contentHeight = roomHeight;
    }
  }
  // Kept at least at the minimum track size, with the room given the last word.
  int width = std::min(std::max(contentWidth + frames, int(m.MinTrackSize.cx)), maxWidth);
  int height = std::min(std::max(contentHeight + m.AreaHeight + frames, int(m.MinTrackSize.cy)), maxHeight);
  TRect r = Bounds(P.X, P.Y, width, height);
  bool right = true, below = true;
  // Moves left, aligning right edges, only when wider than the editor, past the work area's right,
  // and with less room on the editor's right than on its left.
  if (width > editor.Width() && r.Right > work.Right && work.Right - editor.Left < editor.Right - work.Left) {
    OffsetRect(r, editor.Right - r.Right, 0);
    right = false;
  }
  // Moves up so the bottom meets the editor's top when there is more room above.
  if (r.Bottom > work.Bottom && work.Bottom - editor.Bottom < editor.Top - work.Top) {
    OffsetRect(r, 0, editor.Top - r.Bottom);
    below = false;
  }
  FGripCorner = CornerOf(below, right);
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  // SWP_FRAMECHANGED makes the window recompute its non-client area for the new grip corner and
  // button row.
  if (HandleAllocated())
    SetWindowPos(HandleOrNull(), nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
