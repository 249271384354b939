/*
 * Implements the MDI client window class and the activation steps that other parts of the window
 * layer call. The active child is a handle stored in the client's record and rechecked on each
 * read by ActiveChildOf, so a stale or reparented child reads as none. Every change of active
 * child goes through ChangeActiveChild, which carries the maximised state, raises the new child
 * and sends the activation messages in order. ClientProc maps the client's WM_MDI messages onto
 * these steps after checking that wParam names a child of this client.
 */
#include "platform/win/mdi_client.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/mdi_activation.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"

namespace {
bool IsClientRecord(const TWindowRecord* Rec) { return Rec && SameText(Rec->Class->Name, MDICLIENT); }

TWindowRecord* ClientRecord(HWND Client) {
  TWindowRecord* rec = FindWindowRecord(Client);
  return IsClientRecord(rec) ? rec : nullptr;
}

HWND ActiveChildOf(HWND Client) {
  TWindowRecord* rec = ClientRecord(Client);
  if (!rec) return nullptr;
  TWindowRecord* child = FindWindowRecord(rec->ActiveMdiChild);
  return child && child->Parent == Client ? rec->ActiveMdiChild : nullptr;
}

// A child may take activation only while it is visible, not minimised and not being destroyed.
// This filter serves both the hand-off and the WM_MDINEXT cycle.
bool CanTakeActivation(HWND Child) {
  TWindowRecord* rec = FindWindowRecord(Child);
  return rec && rec->Visible() && !rec->Destroying && !(rec->Style & WS_MINIMIZE);
}

// Clears WS_MAXIMIZE directly and puts the child back at NormalRect. SWP_FRAMECHANGED brings its
// caption and frame back, and SWP_NOACTIVATE keeps this step from starting another activation
// change.
void RestoreQuietly(HWND Child) {
  TWindowRecord* rec = FindWindowRecord(Child);
  if (!rec || !(rec->Style & WS_MAXIMIZE)) return;
  rec->Style &= ~WS_MAXIMIZE;
  TRect normal = rec->NormalRect;
  SetWindowPos(Child, nullptr, normal.Left, normal.Top, normal.Width(), normal.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The maximised state goes with the activation, as users expect of
// documents: the new child shows maximised, the former one restored behind.
void CarryMaximizedState(HWND Former, HWND Child) {
  if (!IsZoomed(Former)) return;
  RestoreQuietly(Former);
  if (IsWindow(Child) && !IsZoomed(Child)) ShowWindow(Child, SW_SHOWMAXIMIZED);
}

bool FrameIsActive(HWND Child) { return GetActiveWindow() && GetActiveWindow() == TopLevelOf(Child); }

// Each send may destroy either window, so IsWindow is checked before every message. The gaining
// child's WM_NCACTIVATE carries whether its frame is the active window, so a child activated in an
// inactive frame keeps an inactive caption.
void SendActivationChange(HWND Former, HWND Child) {
  if (IsWindow(Former)) SendMessage(Former, WM_NCACTIVATE, 0, 0);
  if (IsWindow(Former)) SendMessage(Former, WM_MDIACTIVATE, HandleToWParam(Former), HandleToLParam(Child));
  if (!IsWindow(Child)) return;
  SendMessage(Child, WM_NCACTIVATE, FrameIsActive(Child), 0);
  if (IsWindow(Child)) SendMessage(Child, WM_MDIACTIVATE, HandleToWParam(Former), HandleToLParam(Child));
  if (IsWindow(Child)) SendMessage(Child, WM_CHILDACTIVATE, 0, 0);
}

// Client is the child's client; Child 0 leaves none active.
void ChangeActiveChild(HWND Client, HWND Child) {
  HWND former = ActiveChildOf(Client);
  if (former == Child) return;
  // The new active child is stored before any message is sent, so handlers already see it through
  // WM_MDIGETACTIVE.
  ClientRecord(Client)->ActiveMdiChild = Child;
  if (Child) {
    // The maximised state is carried before the raise and the messages, so the gaining child
    // already shows maximised when it hears WM_MDIACTIVATE.
    CarryMaximizedState(former, Child);
    SetWindowPos(Child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  SendActivationChange(former, Child);
}

HWND NextVisibleChild(HWND Client, HWND Leaving) {
  for (HWND child : MdiChildren(Client))
    if (child != Leaving && CanTakeActivation(child)) return child;
  return nullptr;
}

// The next child goes to the front and the active one to the back, so
// repeating walks through them all; the previous one is the bottom one.
void ActivateNeighbour(HWND Client, HWND From, bool Previous) {
  std::vector<HWND> children = MdiChildren(Client);
  std::erase_if(children, [](HWND child) { return !CanTakeActivation(child); });
  // With fewer than two candidates there is nothing to switch to.
  if (children.size() < 2) return;
  if (!From) From = ActiveChildOf(Client);
  // With children [A, B, C] top first and A active, next picks B and sends A to the bottom, giving
  // [B, C, A]; previous picks C, the bottom one. When From is not the top child, next picks the
  // top one.
  HWND target = Previous ? children.back() : children[0] == From ? children[1] : children[0];
  if (!Previous) SetWindowPos(From, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ActivateMdiChild(target);
}

// A maximised child keeps filling the client.
void RefitMaximizedChildren(HWND Client) {
  TRect area;
  GetClientRect(Client, &area);
  for (HWND child : MdiChildren(Client))
    if (IsZoomed(child))
      SetWindowPos(child, nullptr, area.Left, area.Top, area.Width(), area.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// A wParam naming a window outside this client answers 0, so the message is ignored.
HWND ChildParam(HWND Client, WPARAM WParam) {
  HWND child = HandleFromParam<HWND>(WParam);
  return MdiClientOf(child) == Client ? child : nullptr;
}

LRESULT GetActive(HWND Client, LPARAM LParam) {
  HWND active = ActiveChildOf(Client);
  if (bool* maximized = RecordOf<WM_MDIGETACTIVE>(LParam)) *maximized = IsZoomed(active);
  return HandleToLParam(active);
}

LRESULT ClientProc(HWND Client, UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_MDIACTIVATE:
      if (HWND child = ChildParam(Client, WParam)) ActivateMdiChild(child);
      return 0;
    case WM_MDIGETACTIVE: return GetActive(Client, LParam);
    case WM_MDIMAXIMIZE:
      if (HWND child = ChildParam(Client, WParam)) ShowWindow(child, SW_SHOWMAXIMIZED);
      return 0;
    case WM_MDIRESTORE:
      if (HWND child = ChildParam(Client, WParam)) ShowWindow(child, SW_RESTORE);
      return 0;
    case WM_MDIDESTROY:
      if (HWND child = ChildParam(Client, WParam)) DestroyWindow(child);
      return 0;
    case WM_MDINEXT: ActivateNeighbour(Client, ChildParam(Client, WParam), LParam != 0); return 0;
    case WM_SIZE:
      RefitMaximizedChildren(Client);
      return 0;
    default: return DefWindowProc(Client, Message, WParam, LParam);
  }
}
}  // namespace

void RegisterMdiClientClass() {
  WNDCLASS cls;
  cls.lpfnWndProc = ClientProc;
  cls.hCursor = LoadCursor(IDC_ARROW);
  cls.hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE);
  cls.lpszClassName = MDICLIENT;
  RegisterClass(cls);
}

// Only direct children are checked, and the first one of class MDICLIENT is answered.
HWND FindMdiClient(HWND Frame) {
  TWindowRecord* rec = FindWindowRecord(Frame);
  if (!rec) return nullptr;
  for (HWND child : rec->Children)
    if (IsClientRecord(FindWindowRecord(child))) return child;
  return nullptr;
}

HWND MdiClientOf(HWND Child) {
  TWindowRecord* rec = FindWindowRecord(Child);
  return rec && IsMdiChild(*rec) ? rec->Parent : nullptr;
}

std::vector<HWND> MdiChildren(HWND Client) {
  std::vector<HWND> children;
  if (TWindowRecord* rec = ClientRecord(Client))
    for (HWND child : rec->Children)
      if (IsMdiChild(*FindWindowRecord(child))) children.push_back(child);
  return children;
}

// All three conditions must hold: the extended style, WS_CHILD and a parent of the MDICLIENT
// class. A child reparented elsewhere stops counting.
bool IsMdiChild(const TWindowRecord& Rec) {
  return (Rec.ExStyle & WS_EX_MDICHILD) && (Rec.Style & WS_CHILD) && IsClientRecord(FindWindowRecord(Rec.Parent));
}

bool IsMaximizedMdiChild(const TWindowRecord& Rec) { return (Rec.Style & WS_MAXIMIZE) && IsMdiChild(Rec); }

// Placed matters only when Child is already active. It then re-sends WM_CHILDACTIVATE alone,
// without the WM_NCACTIVATE and WM_MDIACTIVATE pair.
void ActivateMdiChild(HWND Child, bool Placed) {
  HWND client = MdiClientOf(Child);
  if (!client) return;
  if (ActiveChildOf(client) != Child)
    ChangeActiveChild(client, Child);
  else if (Placed)
    SendMessage(Child, WM_CHILDACTIVATE, 0, 0);
}

void ActivateMdiChildHolding(HWND Target) {
  // Walks up from Target through its parents and stops at the first top-level window, so only an
  // MDI child between Target and that window is activated. A press outside any MDI child does
  // nothing.
  for (HWND window = Target; window; window = GetParent(window)) {
    TWindowRecord* rec = FindWindowRecord(window);
    if (!rec || rec->IsTopLevel()) return;
    if (IsMdiChild(*rec)) {
      ActivateMdiChild(window);
      return;
    }
  }
}

// Only the active child hands off. When no other child can take over, the client is left with none
// active, and the leaving child still hears WM_NCACTIVATE (0) and WM_MDIACTIVATE.
void HandOffMdiActivation(HWND Leaving) {
  HWND client = MdiClientOf(Leaving);
  if (!client || ActiveChildOf(client) != Leaving) return;
  HWND next = NextVisibleChild(client, Leaving);
  ChangeActiveChild(client, next);
}

void PassFrameActivation(HWND Frame, bool Active) {
  // Only the active child's caption follows the frame; the other children are not told.
  if (HWND child = ActiveChildOf(FindMdiClient(Frame))) SendMessage(child, WM_NCACTIVATE, Active, 0);
}

void TakeFocusOnMdiActivation(HWND Child, LPARAM Gaining) {
  // Gaining is the lParam of WM_MDIACTIVATE. The focus moves only when this child is the one
  // gaining and its frame is active, and it is left alone when it already lies inside the child.
  if (HandleFromParam<HWND>(uintptr_t(Gaining)) != Child || !FrameIsActive(Child)) return;
  if (!InSubtree(Child, GetFocus())) SetFocus(Child);
}
