// The default window procedure: what a window does with a message its own
// procedure leaves alone.

#include "platform/win/bell.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/kept_pixels.h"
#include "platform/win/mdi_activation.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/move_size_loop.h"
#include "platform/win/nonclient.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"

namespace {
// The point sent with WM_CONTEXTMENU when the keyboard asked for the menu (Shift+F10 or the menu
// key), so the receiver can tell it apart from a click position.
LPARAM NoPosition() { return MAKELPARAM(-1, -1); }

// Replaces the proposed window rectangle with the client area that the non-client layout leaves
// inside it. The layout works relative to a window of the proposed size, and the offset moves it
// back to where the proposal sits: a proposed (100,50)-(400,350) whose layout client is
// (3,25)-(297,297) yields (103,75)-(397,347).
LRESULT CalcSize(TWindowRecord& Rec, LPARAM LParam) {
  auto* params = RecordOf<WM_NCCALCSIZE>(LParam);
  TRect proposed = params->rgrc[0];
  TNonClientLayout layout = NonClientLayout(Rec, {proposed.Width(), proposed.Height()});
  TRect client = layout.Client;
  OffsetRect(client, proposed.Left, proposed.Top);
  params->rgrc[0] = client;
  return 0;
}

// Fills only the DC's clip box with the class brush and answers 1 to say the background is erased;
// a class without a brush answers 0 and leaves the pixels as they are.
LRESULT EraseBackground(HWND Window, TWindowRecord& Rec, HDC DC) {
  if (!Rec.Class->Background) return 0;
  TRect box;
  GetClipBox(DC, &box);
  FillRect(DC, box, Rec.Class->Background);
  return 1;
}

// BeginPaint and EndPaint with nothing drawn in between, so a window that ignores WM_PAINT still
// has its paint request handled.
LRESULT PaintDefault(HWND Window) {
  PAINTSTRUCT paint;
  BeginPaint(Window, &paint);
  EndPaint(Window, &paint);
  return 0;
}

// A null LParam clears the text. A top-level window also hands the title to the backend's native
// window. Only a full caption (both bits of WS_CAPTION) repaints its frame: at once when visible,
// otherwise the window's kept pixels are dropped.
LRESULT SetText(HWND Window, TWindowRecord& Rec, LPARAM LParam) {
  Rec.Text = LParam ? *RecordOf<WM_SETTEXT>(LParam) : std::string();
  if (Rec.IsTopLevel()) WindowSystem().Backend().SetNativeTitle(Window, Rec.Text);
  if ((Rec.Style & WS_CAPTION) != WS_CAPTION) return 1;
  if (IsWindowVisible(Window)) DefaultPaintNonClient(Window);
  else ForgetKeptPixels(Window);
  return 1;
}

// Copies the text into the string LParam points to, cut to WParam characters when WParam is
// non-zero, and answers the copied length: with "Hello" and WParam 3 the string gets "Hel" and the
// answer is 3. A null LParam answers 0.
LRESULT GetText(TWindowRecord& Rec, WPARAM WParam, LPARAM LParam) {
  if (!LParam) return 0;
  std::string& out = *RecordOf<WM_GETTEXT>(LParam);
  out = WParam ? Rec.Text.substr(0, WParam) : Rec.Text;
  return LRESULT(out.size());
}

// Inside the client area the class cursor, which may be 0; along a border pair or a diagonal
// corner pair the matching two-headed arrow; anywhere else the arrow.
HCURSOR CursorForHit(HWND Window, int Hit) {
  switch (Hit) {
    case HTCLIENT: return GetClassCursor(Window);
    case HTLEFT: case HTRIGHT: return LoadCursor(IDC_SIZEWE);
    case HTTOP: case HTBOTTOM: return LoadCursor(IDC_SIZENS);
    case HTTOPLEFT: case HTBOTTOMRIGHT: return LoadCursor(IDC_SIZENWSE);
    case HTTOPRIGHT: case HTBOTTOMLEFT: return LoadCursor(IDC_SIZENESW);
    default: return LoadCursor(IDC_ARROW);
  }
}

// Presses of any of the three buttons, in the client or the non-client area; a move or release
// over a disabled window does not beep.
bool IsButtonPress(UINT Message) {
  return Message == WM_LBUTTONDOWN || Message == WM_RBUTTONDOWN || Message == WM_MBUTTONDOWN ||
         Message == WM_NCLBUTTONDOWN || Message == WM_NCRBUTTONDOWN || Message == WM_NCMBUTTONDOWN;
}

// The parent decides first; a click on a disabled window rings the bell.
LRESULT ChooseCursor(HWND Window, TWindowRecord& Rec, WPARAM WParam, LPARAM LParam) {
  // A parent answering non-zero has chosen the cursor itself, and that ends the search up the
  // chain.
  if (Rec.Parent && SendMessage(Rec.Parent, WM_SETCURSOR, WParam, LParam)) return 1;
  // The low word is a signed hit-test code, read through int16_t so negative codes such as HTERROR
  // keep their sign.
  int hit = int16_t(LOWORD(uintptr_t(LParam)));
  if (hit == HTERROR) {
    // The high word holds the mouse message that caused the request.
    if (IsButtonPress(HIWORD(uintptr_t(LParam)))) MessageBeep(0);
    return 0;
  }
  // A class without a cursor answers 0, telling the sender that nothing was set.
  if (HCURSOR cursor = CursorForHit(Window, hit)) {
    SetCursor(cursor);
    return 1;
  }
  return 0;
}

// A parent's non-zero answer wins. A parent left to this default never answers 0, so this window's
// own WS_EX_NOACTIVATE decides only when no ancestor handles the message.
LRESULT MouseActivate(TWindowRecord& Rec, WPARAM WParam, LPARAM LParam) {
  if (Rec.Parent)
    if (LRESULT answer = SendMessage(Rec.Parent, WM_MOUSEACTIVATE, WParam, LParam)) return answer;
  return (Rec.ExStyle & WS_EX_NOACTIVATE) ? MA_NOACTIVATE : MA_ACTIVATE;
}

// Only activation of a window that is not minimized (high word 0) takes the focus, and only when
// neither the window nor one of its children holds it already. Deactivation changes nothing.
void TakeFocusOnActivation(HWND Window, WPARAM WParam) {
  if (LOWORD(WParam) == WA_INACTIVE || HIWORD(WParam)) return;
  HWND focus = GetFocus();
  if (focus != Window && !IsChild(Window, focus)) SetFocus(Window);
}

// The window itself goes in WParam as the window the menu is for; left unhandled, the request
// climbs to the parent through DefWindowProc.
void SendContextMenu(HWND Window, LPARAM ScreenPoint) {
  SendMessage(Window, WM_CONTEXTMENU, HandleToWParam(Window), ScreenPoint);
}

// WM_RBUTTONUP carries a client point, while WM_CONTEXTMENU wants a screen point. A click at
// (10,20) in a client area whose screen origin is (200,100) becomes (210,120).
LPARAM ScreenPointOf(HWND Window, LPARAM ClientPoint) {
  TPoint p = LParamToPoint(ClientPoint);
  TPoint origin = ClientScreenOrigin(Window);
  return PointToLParam({p.X + origin.X, p.Y + origin.Y});
}

// The request names the window as both control and item, and uses the window system's pointer
// position. Left unhandled, it climbs to the parent.
void SendHelp(HWND Window) {
  HELPINFO help;
  help.iCtrlId = GetDlgCtrlID(Window);
  help.hItemHandle = Window;
  help.MousePos = WindowSystem().CursorPos;
  SendMessage(Window, WM_HELP, 0, PackRecord<WM_HELP>(&help));
}

// Bit 0x80 of the key state marks a held key. F1 asks for help, Shift+F10 for a context menu, and
// F4 arriving as WM_SYSKEYDOWN (Alt+F4) closes the top-level window through a system command, so
// its WM_SYSCOMMAND handler can step in.
LRESULT KeyDown(HWND Window, UINT Message, WPARAM Key) {
  bool shift = WindowSystem().KeyState[VK_SHIFT] & 0x80;
  if (Message == WM_KEYDOWN && Key == VK_F1) SendHelp(Window);
  if (Key == VK_F10 && shift) SendContextMenu(Window, NoPosition());
  if (Message == WM_SYSKEYDOWN && Key == VK_F4) SendMessage(TopLevelOf(Window), WM_SYSCOMMAND, SC_CLOSE, 0);
  return 0;
}

// Alt pressed and released with nothing in between, or F10 without Shift,
// asks the active window for its menu.
void KeyUp(HWND Window, UINT Message, WPARAM Key) {
  // The menu key acts on release, whether it arrives as WM_KEYUP or WM_SYSKEYUP.
  if (Key == VK_APPS) SendContextMenu(Window, NoPosition());
  if (Message != WM_SYSKEYUP) return;
  TWindowSystem& sys = WindowSystem();
  bool menuKey = (Key == VK_MENU && sys.MenuKeyAlone) || (Key == VK_F10 && !(sys.KeyState[VK_SHIFT] & 0x80));
  // Cleared on every system key release, so another Alt release counts only once something sets
  // the flag again.
  sys.MenuKeyAlone = false;
  if (!menuKey) return;
  // Posted rather than sent, so it is handled after this key message; without an active window,
  // the key's own top-level window gets it.
  HWND target = GetActiveWindow() ? GetActiveWindow() : TopLevelOf(Window);
  PostMessage(target, WM_SYSCOMMAND, SC_KEYMENU, 0);
}

// A move or size started from the keyboard starts where the pointer is.
TPoint LoopStart(WPARAM Command, LPARAM Point) {
  // NonClientPress puts HTCAPTION or a WMSZ_ edge in the low four bits and the press position in
  // LParam. A zero there means the keyboard, whose LParam holds no point.
  return (Command & 0x000F) ? LParamToPoint(Point) : WindowSystem().CursorPos;
}

// Only the high twelve bits select the command; the low four bits are passed on whole to the move
// and size loop.
LRESULT SystemCommand(HWND Window, WPARAM Command, LPARAM Point) {
  switch (Command & 0xFFF0) {
    case SC_CLOSE: SendMessage(Window, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(Window, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(Window, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(Window, SW_RESTORE); break;
    case SC_MOVE:
    case SC_SIZE: RunMoveSizeLoop(Window, Command, LoopStart(Command, Point)); break;
    default: break;
  }
  return 0;
}

// WM_MOVE carries the client origin, which is the window rectangle's corner plus the client
// rectangle's offset within it.
void ReportPositionChange(HWND Window, TWindowRecord& Rec, const WINDOWPOS& Pos) {
  if (!(Pos.flags & SWP_NOCLIENTMOVE)) {
    TPoint origin{Rec.WindowRect.Left + Rec.ClientRect.Left, Rec.WindowRect.Top + Rec.ClientRect.Top};
    SendMessage(Window, WM_MOVE, 0, PointToLParam(origin));
  }
  // Looked up again because a WM_MOVE handler may have destroyed the window, which would leave Rec
  // dangling.
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || (Pos.flags & SWP_NOCLIENTSIZE)) return;
  // Minimized is checked before maximized, so a window with both style bits reports
  // SIZE_MINIMIZED.
  int type = (rec->Style & WS_MINIMIZE) ? SIZE_MINIMIZED : (rec->Style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendMessage(Window, WM_SIZE, type, MAKELPARAM(rec->ClientRect.Width(), rec->ClientRect.Height()));
}

// A press on a scroll bar tracks it, and on the caption it starts a move. On a border or corner it
// starts a size with a WMSZ_ code in the low bits: HTLEFT..HTBOTTOMRIGHT run in the same order as
// WMSZ_LEFT..WMSZ_BOTTOMRIGHT, so HTTOP, third of them, becomes WMSZ_TOP.
void NonClientPress(HWND Window, WPARAM Hit, LPARAM ScreenPoint) {
  if (Hit == HTVSCROLL) TrackWindowScrollBar(Window, SB_VERT, LParamToPoint(ScreenPoint));
  if (Hit == HTHSCROLL) TrackWindowScrollBar(Window, SB_HORZ, LParamToPoint(ScreenPoint));
  if (Hit == HTCAPTION) SendMessage(Window, WM_SYSCOMMAND, SC_MOVE | WPARAM(HTCAPTION), ScreenPoint);
  int hit = int(Hit);
  if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT)
    SendMessage(Window, WM_SYSCOMMAND, SC_SIZE | WPARAM(hit - HTLEFT + WMSZ_LEFT), ScreenPoint);
}
}  // namespace

LRESULT DefWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  TWindowRecord* rec = FindWindowRecord(Window);
  // Messages to an unknown handle answer 0 and change nothing.
  if (!rec) return 0;
  switch (Message) {
    // Answering 1 lets creation go on.
    case WM_NCCREATE: return 1;
    case WM_NCCALCSIZE: return CalcSize(*rec, LParam);
    case WM_NCHITTEST: return DefaultHitTest(Window, LParamToPoint(LParam));
    case WM_NCPAINT: DefaultPaintNonClient(Window); return 0;
    case WM_NCACTIVATE:
      // Records whether the caption draws as active, then repaints a visible captioned frame; the
      // answer 1 lets the activation change proceed.
      rec->CaptionActive = WParam != 0;
      if ((rec->Style & WS_CAPTION) == WS_CAPTION && IsWindowVisible(Window)) DefaultPaintNonClient(Window);
      PassFrameActivation(Window, WParam != 0);
      return 1;
    case WM_MDIACTIVATE:
      if (IsMdiChild(*rec)) TakeFocusOnMdiActivation(Window, LParam);
      return 0;
    case WM_ERASEBKGND: return EraseBackground(Window, *rec, reinterpret_cast<HDC>(WParam));
    case WM_PAINT: return PaintDefault(Window);
    case WM_SETTEXT: return SetText(Window, *rec, LParam);
    case WM_GETTEXT: return GetText(*rec, WParam, LParam);
    case WM_GETTEXTLENGTH: return LRESULT(rec->Text.size());
    case WM_SETFONT:
      rec->Font = reinterpret_cast<HFONT>(WParam);
      // A non-zero low word of LParam asks for the whole window to redraw with the new font.
      if (LOWORD(uintptr_t(LParam))) InvalidateRect(Window, nullptr, true);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(rec->Font);
    case WM_SETREDRAW: rec->RedrawEnabled = WParam != 0; return 0;
    // By default, closing destroys the window; a procedure that handles WM_CLOSE itself can
    // refuse.
    case WM_CLOSE: DestroyWindow(Window); return 0;
    case WM_SETCURSOR: return ChooseCursor(Window, *rec, WParam, LParam);
    case WM_MOUSEACTIVATE: return MouseActivate(*rec, WParam, LParam);
    case WM_ACTIVATE: TakeFocusOnActivation(Window, WParam); return 0;
    case WM_RBUTTONUP: SendContextMenu(Window, ScreenPointOf(Window, LParam)); return 0;
    case WM_NCRBUTTONUP: SendContextMenu(Window, LParam); return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: KeyUp(Window, Message, WParam); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return KeyDown(Window, Message, WParam);
    case WM_SYSCOMMAND: return SystemCommand(Window, WParam, LParam);
    case WM_CONTEXTMENU:
    case WM_HELP:
      // Unhandled context-menu and help requests climb the parent chain, and a top-level window
      // ends them with 0.
      if (rec->Parent) return SendMessage(rec->Parent, Message, WParam, LParam);
      return 0;
    case WM_WINDOWPOSCHANGED: ReportPositionChange(Window, *rec, *RecordOf<WM_WINDOWPOSCHANGED>(LParam)); return 0;
    case WM_NCLBUTTONDOWN: NonClientPress(Window, WParam, LParam); return 0;
    case WM_NCLBUTTONDBLCLK:
      // The second of two quick presses on a scroll bar scrolls again.
      if (WParam == HTVSCROLL || WParam == HTHSCROLL) NonClientPress(Window, WParam, LParam);
      return 0;
    case WM_NCLBUTTONUP:
      // A release over the close button closes through the system command, passing the point on.
      if (WParam == HTCLOSE) SendMessage(Window, WM_SYSCOMMAND, SC_CLOSE, LParam);
      return 0;
    case WM_CANCELMODE:
      // Gives up a capture only when this window holds it, leaving another window's capture alone.
      if (GetCapture() == Window) ReleaseCapture();
      return 0;
    // Agrees to the session ending.
    case WM_QUERYENDSESSION: return 1;
    default: return 0;
  }
}
