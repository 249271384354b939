/*
 * Exercises the MDICLIENT window class: each test gets a visible frame holding a 400 by 300
 * client, and documents are made as WS_EX_MDICHILD children of that client. A call-window hook
 * records every WM_NCACTIVATE, WM_MDIACTIVATE and WM_CHILDACTIVATE into Sent, so tests clear it
 * and then compare the exact order and parameters of activation traffic. Active asks the client
 * for its active document and maximized flag through WM_MDIGETACTIVATE. The tests cover finding
 * the client, activation by message and by mouse, maximize and restore geometry, the system menu
 * of a maximized document, which document takes over when one goes, and next and previous.
 */
#include "platform/win/mdi_client.h"

#include <tuple>

#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/message_send.h"
#include "platform/win/system_menu.h"
#include "win_fixture.h"

namespace {

using TSent = std::tuple<HWND, UINT, WPARAM, LPARAM>;

class MdiClientTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Frame = MakeTopLevel(Bounds(50, 50, 500, 400), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    Client = CreateWindowEx(0, MDICLIENT, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300, Frame);
    SetActiveWindow(Frame);
    // Thread-wide hook, so it sees messages sent to the frame, the client and every document
    // alike.
    SetThreadHook(WH_CALLWNDPROC, [this](int, WPARAM, LPARAM LParam) -> LRESULT {
      auto* call = LParamToPtr<CWPSTRUCT>(LParam);
      if (call->message == WM_NCACTIVATE || call->message == WM_MDIACTIVATE || call->message == WM_CHILDACTIVATE)
        Sent.emplace_back(call->hwnd, call->message, call->wParam, call->lParam);
      return 0;
    });
  }

  // Bounds is in the client's coordinates; Style is combined with WS_CHILD.
  HWND MakeDocument(TRect Bounds, DWORD Style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
    return CreateWindowEx(WS_EX_MDICHILD, "Recorder", "Doc", WS_CHILD | Style, Bounds.Left, Bounds.Top,
                          Bounds.Width(), Bounds.Height(), Client);
  }

  HWND Active(bool* Maximized = nullptr) {
    bool maximized = false;
    // The answer is the active document's handle; the maximized flag comes back through the record
    // packed into lParam.
    LRESULT answer = SendMessage(Client, WM_MDIGETACTIVE, 0, PackRecord<WM_MDIGETACTIVE>(&maximized));
    if (Maximized) *Maximized = maximized;
    return HandleFromParam<HWND>(uintptr_t(answer));
  }

  HWND Frame = nullptr;
  HWND Client = nullptr;
  std::vector<TSent> Sent;  // the activation messages, as the call-window hook saw them
};

// Shorthands for the handle parameters in the expected tuples.
LPARAM L(HWND Window) { return HandleToLParam(Window); }
WPARAM W(HWND Window) { return HandleToWParam(Window); }

// In the parent's client coordinates.
TRect PlaceOf(HWND Window) {
  TRect r;
  GetWindowRect(Window, &r);
  // A null source maps from screen coordinates; for a document the parent is the client.
  MapWindowPoints(nullptr, GetParent(Window), &r);
  return r;
}

TRect ClientOf(HWND Window) {
  TRect r;
  // A client rectangle's origin is (0,0), so comparing these compares the client area's size.
  GetClientRect(Window, &r);
  return r;
}

}  // namespace

TEST_F(MdiClientTest, TheClientIsFoundByClassAndListsItsDocumentsTopFirst) {
  HWND a = MakeDocument(Bounds(0, 0, 200, 150));
  HWND b = MakeDocument(Bounds(30, 30, 200, 150));
  // A plain child of the client, not made with WS_EX_MDICHILD.
  HWND plain = MakeChild(Client, Bounds(0, 0, 10, 10));
  EXPECT_EQ(GetClassName(Client), "MDICLIENT");
  EXPECT_EQ(FindMdiClient(Frame), Client);
  // A document holds no client of its own; only MdiClientOf finds the one above it.
  EXPECT_EQ(FindMdiClient(a), nullptr);
  EXPECT_EQ(MdiClientOf(a), Client);
  EXPECT_EQ(MdiClientOf(plain), nullptr);
  // b was made last and sits on top.
  EXPECT_EQ(MdiChildren(Client), (std::vector<HWND>{b, a}));
  // The newest document shows active.
  EXPECT_EQ(Active(), b);
}

TEST_F(MdiClientTest, ActivatingByCodeSendsTheMessagesToBothDocumentsInOrder) {
  HWND a = MakeDocument(Bounds(0, 0, 200, 150));
  HWND b = MakeDocument(Bounds(30, 30, 200, 150));
  Sent.clear();
  SendMessage(Client, WM_MDIACTIVATE, W(a), 0);
  // The outgoing b hears first, then a; both WM_MDIACTIVATE carry the same pair, wParam the
  // document losing activation and lParam the one gaining it, and a ends with WM_CHILDACTIVATE.
  std::vector<TSent> expected{
      {Client, WM_MDIACTIVATE, W(a), 0},  // the request itself
      {b, WM_NCACTIVATE, 0, 0},          {b, WM_MDIACTIVATE, W(b), L(a)},
      {a, WM_NCACTIVATE, 1, 0},          {a, WM_MDIACTIVATE, W(b), L(a)},
      {a, WM_CHILDACTIVATE, 0, 0},
  };
  EXPECT_EQ(Sent, expected);
  bool maximized = true;
  EXPECT_EQ(Active(&maximized), a);
  EXPECT_FALSE(maximized);
  // Activation also brings a to the top of the client's children.
  EXPECT_EQ(GetWindow(Client, GW_CHILD), a);
  Sent.clear();
  SendMessage(Client, WM_MDIACTIVATE, W(a), 0);
  EXPECT_EQ(Sent.size(), 1u) << "activating the active document again sends nothing";
}

TEST_F(MdiClientTest, APressActivatesTheDocumentAndTheFrameFirst) {
  HWND a = MakeDocument(Bounds(0, 0, 200, 150));
  HWND b = MakeDocument(Bounds(220, 0, 150, 150));
  HWND other = MakeTopLevel(Bounds(700, 50, 100, 100), WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetActiveWindow(other);
  // The client still reports b active though its frame lost activation to other.
  ASSERT_EQ(Active(), b);
  Sent.clear();
  TPoint inA{20, 40};
  // Click takes screen coordinates, so (20,40) in a's client area is converted first.
  ClientToScreen(a, &inA);
  Headless->Click(inA);
  Headless->RunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), Frame);
  EXPECT_EQ(Active(), a);
  // The frame's activation reaches its active document first.
  auto frameActivated = std::find(Sent.begin(), Sent.end(), TSent(Frame, WM_NCACTIVATE, 1, 0));
  ASSERT_NE(frameActivated, Sent.end());
  ASSERT_NE(frameActivated + 1, Sent.end());
  // When the frame activates, b is still the active document, so b gets the WM_NCACTIVATE before
  // the press moves activation to a.
  EXPECT_EQ(frameActivated[1], TSent(b, WM_NCACTIVATE, 1, 0));
  EXPECT_EQ(Sent.back(), TSent(a, WM_CHILDACTIVATE, 0, 0));
  EXPECT_EQ(GetFocus(), a);
  Sent.clear();
  SetActiveWindow(other);
  // Deactivating the frame also deactivates the caption of its active document a.
  EXPECT_NE(std::find(Sent.begin(), Sent.end(), TSent(a, WM_NCACTIVATE, 0, 0)), Sent.end());
}

TEST_F(MdiClientTest, AMaximizedDocumentFillsTheClientWithoutItsFrameAndRestoresItsPlace) {
  HWND a = MakeDocument(Bounds(10, 20, 200, 150));
  TRect normal = PlaceOf(a);
  TRect normalClient = ClientOf(a);
  Sent.clear();
  SendMessage(Client, WM_MDIMAXIMIZE, W(a), 0);
  EXPECT_EQ(Sent, std::vector<TSent>{TSent(a, WM_CHILDACTIVATE, 0, 0)}) << "the active document sized hears it again";
  bool maximized = false;
  EXPECT_EQ(Active(&maximized), a);
  EXPECT_TRUE(maximized);
  // The maximized document covers the client's whole 400 by 300 area.
  EXPECT_EQ(PlaceOf(a), Rect(0, 0, 400, 300));
  EXPECT_EQ(ClientOf(a), Rect(0, 0, 400, 300)) << "no caption nor frame";
  // Shrinking the client to 350 by 250 resizes the maximized document with it.
  MoveWindow(Client, 0, 0, 350, 250, true);
  EXPECT_EQ(PlaceOf(a), Rect(0, 0, 350, 250)) << "it follows the client";
  Sent.clear();
  SendMessage(Client, WM_MDIRESTORE, W(a), 0);
  EXPECT_EQ(Sent, std::vector<TSent>{TSent(a, WM_CHILDACTIVATE, 0, 0)});
  EXPECT_FALSE(IsZoomed(a));
  // Restore returns to the place and client size saved before maximizing.
  EXPECT_EQ(PlaceOf(a), normal);
  EXPECT_EQ(ClientOf(a), normalClient);
}

TEST_F(MdiClientTest, TheMaximizedStateGoesWithTheActivation) {
  HWND a = MakeDocument(Bounds(10, 20, 200, 150));
  HWND b = MakeDocument(Bounds(40, 50, 180, 120));
  TRect normalB = PlaceOf(b);
  ShowWindow(b, SW_SHOWMAXIMIZED);
  // Activating a moves the maximized state from b to a, and b goes back to its saved place.
  SendMessage(Client, WM_MDIACTIVATE, W(a), 0);
  bool maximized = false;
  EXPECT_EQ(Active(&maximized), a);
  EXPECT_TRUE(maximized);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(PlaceOf(b), normalB);
  // The system menu answers what the maximized document can do now.
  HMENU menu = GetSystemMenu(a, false);
  auto greyed = [&](UINT Command) { return (GetMenuState(menu, Command, MF_BYCOMMAND) & MF_GRAYED) != 0; };
  EXPECT_FALSE(greyed(SC_RESTORE));
  // A maximized document can be restored, minimized or closed, but not moved, sized or maximized
  // again.
  EXPECT_TRUE(greyed(SC_MOVE));
  EXPECT_TRUE(greyed(SC_SIZE));
  EXPECT_FALSE(greyed(SC_MINIMIZE));
  EXPECT_TRUE(greyed(SC_MAXIMIZE));
  EXPECT_FALSE(greyed(SC_CLOSE));
}

TEST_F(MdiClientTest, TheNextVisibleDocumentTakesOverFromOneThatGoes) {
  HWND a = MakeDocument(Bounds(0, 0, 200, 150));
  HWND b = MakeDocument(Bounds(30, 30, 200, 150));
  HWND c = MakeDocument(Bounds(60, 60, 200, 150));
  // b is hidden, so when c goes the choice must skip it.
  ShowWindow(b, SW_HIDE);
  SendMessage(Client, WM_MDIACTIVATE, W(c), 0);
  Sent.clear();
  DestroyWindow(c);
  EXPECT_EQ(Active(), a) << "the hidden one is passed over";
  // c's own last WM_MDIACTIVATE names itself as losing and a as gaining activation.
  EXPECT_NE(std::find(Sent.begin(), Sent.end(), TSent(c, WM_MDIACTIVATE, W(c), L(a))), Sent.end());
  // Minimizing the only visible document leaves the client with no active document; restoring it
  // makes it active again.
  ShowWindow(a, SW_MINIMIZE);
  EXPECT_EQ(Active(), nullptr);
  ShowWindow(a, SW_RESTORE);
  EXPECT_EQ(Active(), a);
  EXPECT_TRUE(IsWindowVisible(a));
  Sent.clear();
  SendMessage(Client, WM_MDIDESTROY, W(a), 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(Active(), nullptr);
  // Destroying the last document: a is deactivated and its WM_MDIACTIVATE has lParam 0, since no
  // document gains activation.
  EXPECT_EQ(Sent, (std::vector<TSent>{{a, WM_NCACTIVATE, 0, 0}, {a, WM_MDIACTIVATE, W(a), 0}}));
}

TEST_F(MdiClientTest, NextWalksThroughTheDocumentsAndPreviousGoesBack) {
  HWND a = MakeDocument(Bounds(0, 0, 200, 150));
  HWND b = MakeDocument(Bounds(30, 30, 200, 150));
  HWND c = MakeDocument(Bounds(60, 60, 200, 150));
  std::vector<HWND> seen;
  // c, made last, starts active; each WM_MDINEXT moves on and the third wraps back to c.
  for (int i = 0; i < 3; ++i) {
    SendMessage(Client, WM_MDINEXT, 0, 0);
    seen.push_back(Active());
  }
  EXPECT_EQ(seen, (std::vector<HWND>{b, a, c}));
  // A nonzero lParam walks backward, so from c it goes to a.
  SendMessage(Client, WM_MDINEXT, 0, 1);
  EXPECT_EQ(Active(), a);
}
