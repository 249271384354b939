/*
 * Exercises the emulated window system through the WinTest fixture: windows are made with
 * MakeTopLevel and MakeChild, and their messages are recorded for Received, Count and MessagesOf
 * to read back. Handle overrides one message for every window; a handler's std::nullopt leaves the
 * message to the default handling. Tests call ClearReceived just before the action under check, so
 * that earlier creation messages don't count. Headless stands for the native backend and exposes
 * its stacking, native records and simulated window-manager events. WindowRecordLookupCount,
 * NativeRestackCount and TLargestAllocation turn caching and allocation promises into numbers the
 * tests can bound.
 */
#include <utility>
#include <vector>

#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/message_send.h"
#include "platform/win/top_level_size.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_links.h"
#include "platform/win/window_system.h"
#include "tests/gfx/largest_allocation.h"
#include "win_fixture.h"

using WindowTest = WinTest;

TEST_F(WindowTest, CreationSendsItsMessagesInOrder) {
  HWND w = MakeTopLevel(Bounds(10, 20, 100, 50), WS_POPUP);
  // MessagesOf is compared whole, so an extra or reordered message fails; the style leaves out
  // WS_VISIBLE, so no showing messages join the list.
  std::vector<UINT> expected{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
  EXPECT_EQ(MessagesOf(w), expected);
  TRect r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, Bounds(10, 20, 100, 50));
}

TEST_F(WindowTest, RefusedCreationAnswersNoWindow) {
  // Answering -1 to WM_CREATE refuses the creation: CreateWindowEx answers null, yet the half-made
  // window still gets exactly one WM_NCDESTROY.
  Handle(WM_CREATE, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> { return -1; });
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  EXPECT_EQ(w, nullptr);
  EXPECT_EQ(Received(WM_NCDESTROY).size(), 1u);
  // An unregistered class name is refused before any window exists.
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr), nullptr);
}

TEST_F(WindowTest, DestroyedHandlesAreStaleAndNeverReused) {
  HWND parent = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND child = MakeChild(parent, Bounds(0, 0, 10, 10));
  // Destroying the parent takes the child with it, so both handles must answer every query with
  // its empty or false default.
  DestroyWindow(parent);
  for (HWND w : {parent, child}) {
    EXPECT_FALSE(IsWindow(w));
    EXPECT_FALSE(IsWindowVisible(w));
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_EQ(GetParent(w), nullptr);
    EXPECT_EQ(GetClassName(w), "");
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(w));
  }
  HWND again = MakeTopLevel(Bounds(0, 0, 100, 100));
  EXPECT_NE(again, parent);
  EXPECT_NE(again, child);
  // Handles sixteen apart share a place among the records last found.
  std::vector<HWND> later;
  // By the comment above, sixteen more creations put live records in the places the stale handles
  // map to, so IsWindow must still tell the stale handles from the newcomers.
  for (int i = 0; i < 16; ++i) later.push_back(MakeTopLevel(Bounds(0, 0, 10, 10)));
  for (HWND w : later) EXPECT_TRUE(IsWindow(w));
  for (HWND w : {parent, child}) EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowTest, DestroySendsDestroyToParentFirstAndNcDestroyToChildrenFirst) {
  HWND parent = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND child = MakeChild(parent, Bounds(0, 0, 10, 10));
  HWND grandchild = MakeChild(child, Bounds(0, 0, 5, 5));
  bool childAliveAtParentDestroy = false;
  Handle(WM_DESTROY, [&](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Recorded during the parent's WM_DESTROY: children must still be windows when their parent
    // hears it, because they are torn down only afterwards.
    if (w == parent) childAliveAtParentDestroy = IsWindow(child);
    return std::nullopt;
  });
  ClearReceived();
  DestroyWindow(parent);
  std::vector<HWND> destroyOrder, ncDestroyOrder;
  for (auto& r : Received(WM_DESTROY)) destroyOrder.push_back(r.Window);
  for (auto& r : Received(WM_NCDESTROY)) ncDestroyOrder.push_back(r.Window);
  // WM_DESTROY runs from the parent down, and WM_NCDESTROY from the deepest window up.
  EXPECT_EQ(destroyOrder, (std::vector<HWND>{parent, child, grandchild}));
  EXPECT_EQ(ncDestroyOrder, (std::vector<HWND>{grandchild, child, parent}));
  EXPECT_TRUE(childAliveAtParentDestroy);
}

TEST_F(WindowTest, OwnedWindowsGoBeforeTheirOwnerAndStayAboveIt) {
  HWND owner = MakeTopLevel(Bounds(0, 0, 100, 100));
  // A WS_POPUP given a parent handle takes it as its owner rather than as a container.
  HWND owned = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, owner);
  HWND other = MakeTopLevel(Bounds(200, 0, 100, 100));
  EXPECT_EQ(GetParent(owned), owner);  // a popup's parent is its owner
  EXPECT_EQ(GetWindow(owned, GW_OWNER), owner);
  // Raising the owner also lifts its owned popup above it, so the order from the top is owned,
  // owner, other, though other was made last.
  SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), owned);
  EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
  EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), other);
  ClearReceived();
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(owned));
  // An owned window is destroyed before its owner, so it hears WM_DESTROY first.
  EXPECT_EQ(Received(WM_DESTROY).front().Window, owned);
}

TEST_F(WindowTest, TopmostBandStaysAboveOrdinaryWindows) {
  HWND topmost = MakeTopLevel(Bounds(0, 0, 10, 10), WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
  HWND plain = MakeTopLevel(Bounds(0, 0, 10, 10));
  // Though made later, the plain window stays under the topmost band.
  EXPECT_EQ(GetTopWindow(nullptr), topmost);
  SetWindowPos(topmost, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // After swapping bands, the window manager's list and the backend's stacking must both have
  // plain in front.
  SetWindowPos(plain, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetTopWindow(nullptr), plain);
  EXPECT_EQ(Headless->Stacking().front(), plain);
}

// The backend hears of the stacking only when the shown windows' order may
// change: a hidden window placed among them changes nothing until it shows.
TEST_F(WindowTest, OnlyChangesToShownWindowsRestackTheBackend) {
  HWND owner = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND shown = MakeTopLevel(Bounds(200, 0, 100, 100));
  HWND hidden = MakeTopLevel(Bounds(0, 0, 10, 10), WS_POPUP);
  const UINT place = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
  std::size_t before = NativeRestackCount();
  // Placed after owner while still hidden: the shown windows' order is unchanged, so the backend
  // is not restacked.
  SetWindowPos(hidden, owner, 0, 0, 0, 0, place);
  EXPECT_EQ(NativeRestackCount(), before);
  // Showing it in the same call restacks once; shown was made last, so it is above owner, and
  // hidden sits below both.
  SetWindowPos(hidden, owner, 0, 0, 0, 0, place | SWP_SHOWWINDOW);
  EXPECT_EQ(NativeRestackCount(), before + 1);
  EXPECT_EQ(Headless->Stacking(), (std::vector<HWND>{shown, owner, hidden}));
  SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, place);
  EXPECT_EQ(NativeRestackCount(), before + 2);
  EXPECT_EQ(Headless->Stacking().front(), owner);
  // A hidden owner placed on top lifts its shown owned window above it.
  HWND owned = CreateWindowEx(0, "Recorder", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, owner);
  ShowWindow(owner, SW_HIDE);
  SetWindowPos(shown, HWND_TOP, 0, 0, 0, 0, place);
  before = NativeRestackCount();
  // The owner is hidden, yet raising it restacks once, because its shown owned window rises above
  // everything with it.
  SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, place);
  EXPECT_EQ(NativeRestackCount(), before + 1);
  EXPECT_EQ(Headless->Stacking().front(), owned);
}

TEST_F(WindowTest, RestackingAgainAllocatesNothing) {
  HWND lower = MakeTopLevel(Bounds(0, 0, 10, 10));
  HWND upper = MakeTopLevel(Bounds(0, 0, 10, 10));
  // The first restack may allocate its working storage; the second, with the same windows, must
  // reuse it and allocate nothing.
  RestackTopLevels();
  TLargestAllocation allocations;
  RestackTopLevels();
  EXPECT_EQ(allocations.Count(), 0u);
  EXPECT_EQ(Headless->Stacking(), (std::vector<HWND>{upper, lower}));
}

TEST_F(WindowTest, WindowDestroyedInsideItsOwnHandlerLeavesTheLoopRunning) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND other = MakeTopLevel(Bounds(200, 0, 100, 100));
  Handle(WM_USER, [&](HWND hwnd, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The handler destroys the very window it is handling and still returns 7 to its caller.
    DestroyWindow(hwnd);
    return 7;
  });
  PostMessage(w, WM_USER, 0, 0);
  // Queued before the destruction, this message must be dropped with w, while other's message is
  // still delivered.
  PostMessage(w, WM_USER + 1, 0, 0);  // dropped with its window
  PostMessage(other, WM_USER + 2, 0, 0);
  Headless->RunUntilIdle();
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(Count(w, WM_USER + 1), 0);
  EXPECT_EQ(Count(other, WM_USER + 2), 1);
  // Handle applies to every window, so this send also destroys other; the 7 shows the handler's
  // result comes back after its own window is gone.
  EXPECT_EQ(SendMessage(other, WM_USER, 0, 0), 7);
}

TEST_F(WindowTest, SubclassingKeepsTheFormerProcedureCallable) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  std::vector<UINT> seen;
  WNDPROC former;
  // former is captured by reference, so the assignment is complete before any message reaches the
  // new procedure and calls through it.
  former = SubclassWindow(w, [&](HWND hwnd, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    seen.push_back(m);
    if (m == WM_USER) return 42;
    return CallWindowProc(former, hwnd, m, wp, lp);
  });
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 42);
  // The literal passes only up to its embedded NUL, so the stored text is Hello.
  SetWindowText(w, "Hello\0World");
  EXPECT_EQ(GetWindowText(w), "Hello");
  // A std::string of length 3 keeps its NUL, and the text and length survive whole.
  std::string binary("a\0b", 3);
  SetWindowText(w, binary);
  EXPECT_EQ(GetWindowText(w), binary);
  EXPECT_EQ(GetWindowTextLength(w), 3);
  // Both WM_SETTEXT messages reached the recorder through CallWindowProc, so the former procedure
  // still did the work.
  EXPECT_EQ(Count(w, WM_SETTEXT), 2);  // the former procedure ran
  EXPECT_EQ(seen.front(), UINT(WM_USER));
  DestroyWindow(w);
}

// A sent message finds its window's record once; after a call-window hook,
// which may destroy the window, it looks again.
TEST_F(WindowTest, ASentMessageLooksItsWindowUpOnceUnlessAHookRan) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  int users = 0;
  SubclassWindow(w, [&](HWND, UINT m, WPARAM, LPARAM) -> LRESULT { return m == WM_USER ? ++users : 0; });
  uint64_t before = WindowRecordLookupCount();
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 1);
  // Without hooks, one send costs one record lookup.
  EXPECT_EQ(WindowRecordLookupCount() - before, 1u);
  bool destroying = false;
  HHOOK hook = SetThreadHook(WH_CALLWNDPROC, [&](int, WPARAM, LPARAM) -> LRESULT {
    // std::exchange lets only the first hook call destroy the window, so the nested sends from
    // DestroyWindow don't try again.
    if (!std::exchange(destroying, true)) DestroyWindow(w);
    return 0;
  });
  // The window is gone after the hook, so the send looks it up again, answers 0 and never reaches
  // the subclass; users stays at 1.
  EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(users, 1);
  RemoveThreadHook(hook);
}

TEST_F(WindowTest, DataAndPropertiesBelongToTheWindow) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  SetWindowLongPtr(w, GWLP_USERDATA, 1234);
  SetProp(w, "Control", 99);
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 1234);
  EXPECT_EQ(GetProp(w, "Control"), 99);
  // RemoveProp answers the value it removed; afterwards GetProp answers 0.
  EXPECT_EQ(RemoveProp(w, "Control"), 99);
  EXPECT_EQ(GetProp(w, "Control"), 0);
  EXPECT_EQ(GetClassName(w), "Recorder");
}

TEST_F(WindowTest, ClassesAreFoundByNameWithoutCase) {
  WNDCLASS info;
  // Class names match without regard to case, and the answer keeps the spelling used at
  // registration.
  ASSERT_TRUE(GetClassInfo("RECORDER", info));
  EXPECT_EQ(info.lpszClassName, "Recorder");
  info.lpszClassName = "recorder";
  // A differently cased copy of a taken name is refused.
  EXPECT_FALSE(RegisterClass(info));  // the name is taken
  HWND w = CreateWindowEx(0, "recorderDBL", "", WS_POPUP, 0, 0, 10, 10, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GetClassName(w), "RecorderDbl");
  EXPECT_EQ(GetClassStyle(w), UINT(CS_DBLCLKS));
  EXPECT_TRUE(UnregisterClass("RECORDERDBL"));
  // Unregistering blocks new windows of the class; the existing window still reports the name.
  EXPECT_EQ(CreateWindowEx(0, "RecorderDbl", "", WS_POPUP, 0, 0, 10, 10, nullptr), nullptr);
  EXPECT_EQ(GetClassName(w), "RecorderDbl");  // its window keeps its copy
}

TEST_F(WindowTest, CoordinatesMapThroughParentsAndFrames) {
  // A WS_BORDER frame adds one pixel on each side of top's client area.
  HWND top = MakeTopLevel(Bounds(100, 50, 300, 200), WS_POPUP | WS_VISIBLE | WS_BORDER);
  HWND child = MakeChild(top, Bounds(10, 20, 50, 50), WS_CHILD | WS_VISIBLE, false);
  SetWindowLongPtr(child, GWL_EXSTYLE, WS_EX_CLIENTEDGE);
  // WS_EX_CLIENTEDGE changes the frame only after SWP_FRAMECHANGED; it then adds two pixels a
  // side.
  SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  TPoint p{0, 0};
  ClientToScreen(child, &p);
  // Client origin: 100 + 1 (border) + 10 (child offset) + 2 (edge) = 113 across, 50 + 1 + 20 + 2 =
  // 73 down.
  EXPECT_EQ(p, (TPoint{100 + 1 + 10 + 2, 50 + 1 + 20 + 2}));
  TRect client;
  GetClientRect(child, &client);
  // 50 wide less two 2-pixel edges leaves 46 each way.
  EXPECT_EQ(client, Rect(0, 0, 46, 46));
  TPoint q{0, 0};
  MapWindowPoints(child, top, &q, 1);
  // Both points are client coordinates, so top's border drops out: 10 + 2 and 20 + 2.
  EXPECT_EQ(q, (TPoint{12, 22}));
  EXPECT_EQ(WindowFromPoint({100 + 1 + 10 + 5, 50 + 1 + 20 + 5}), child);
  // (105, 55) falls in top's client area but short of child, whose frame starts at (111, 71); (5,
  // 5) lies outside every window.
  EXPECT_EQ(WindowFromPoint({105, 55}), top);
  EXPECT_EQ(WindowFromPoint({5, 5}), nullptr);
}

TEST_F(WindowTest, WindowFromPointLooksThroughTransparentWindows) {
  HWND below = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND hint = MakeTopLevel(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST);
  Handle(WM_NCHITTEST, [&](HWND w, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (w == hint) return HTTRANSPARENT;
    return std::nullopt;
  });
  // hint lies on top but answers HTTRANSPARENT, so the search moves on to the window below.
  EXPECT_EQ(WindowFromPoint({50, 50}), below);
}

TEST_F(WindowTest, ResizingSendsSizeAtOnceAndChangingNothingSendsNoSize) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100));
  ClearReceived();
  SetWindowPos(w, nullptr, 0, 0, 120, 80, SWP_NOMOVE | SWP_NOZORDER);
  auto sizes = Received(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  // MAKELPARAM packs the new client width into the low word and the height into the high word.
  EXPECT_EQ(sizes[0].LParam, MAKELPARAM(120, 80));
  EXPECT_EQ(Count(w, WM_MOVE), 0);
  ClearReceived();
  // Only the position changes here, so a WM_MOVE is sent but no WM_SIZE.
  MoveWindow(w, 5, 5, 120, 80, true);
  EXPECT_EQ(Count(w, WM_SIZE), 0);
  EXPECT_EQ(Count(w, WM_MOVE), 1);
}

TEST_F(WindowTest, SetParentMovesAChildBetweenParentsAndToTopLevel) {
  HWND a = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND b = MakeTopLevel(Bounds(200, 0, 100, 100));
  HWND child = MakeChild(a, Bounds(10, 10, 20, 20));
  // SetParent answers the former parent.
  EXPECT_EQ(SetParent(child, b), a);
  EXPECT_EQ(GetParent(child), b);
  EXPECT_EQ(GetWindow(a, GW_CHILD), nullptr);
  EXPECT_TRUE(IsChild(b, child));
  SetParent(child, nullptr);
  EXPECT_FALSE(IsChild(b, child));
  // A child made top-level gets its own native window.
  EXPECT_NE(Headless->Native(child), nullptr);
  TRect r;
  GetWindowRect(child, &r);
  // The screen position is kept: b's left of 200 plus the child's 10 gives 210.
  EXPECT_EQ(r, Bounds(210, 10, 20, 20));
}

// The top-level window is kept in each record: asking for it looks one
// record up however deep the window, and moving a subtree moves its answer.
TEST_F(WindowTest, TopLevelIsKeptAcrossSetParentAndAskingLooksOneRecordUp) {
  HWND a = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND b = MakeTopLevel(Bounds(200, 0, 100, 100));
  HWND middle = MakeChild(a, Bounds(0, 0, 80, 80));
  HWND inner = MakeChild(middle, Bounds(0, 0, 60, 60));
  HWND deepest = MakeChild(inner, Bounds(0, 0, 40, 40));
  uint64_t before = WindowRecordLookupCount();
  EXPECT_EQ(TopLevelOf(deepest), a);
  // The top-level window is read from the deepest window's own record, so one lookup answers
  // however deep it is.
  EXPECT_EQ(WindowRecordLookupCount() - before, 1u);
  // Moving middle must update the cached answer of every window under it.
  SetParent(middle, b);
  EXPECT_EQ(TopLevelOf(deepest), b);
  EXPECT_EQ(GetAncestor(inner, GA_ROOT), b);
  SetParent(inner, nullptr);
  // inner, now top-level, is its own answer and deepest's, while middle, left behind, still
  // answers b.
  EXPECT_EQ(TopLevelOf(inner), inner);
  EXPECT_EQ(TopLevelOf(deepest), inner);
  EXPECT_EQ(TopLevelOf(middle), b);
  SetParent(inner, a);
  EXPECT_EQ(TopLevelOf(deepest), a);
  HWND later = MakeChild(deepest, Bounds(0, 0, 10, 10));
  // A window made under a moved subtree takes the subtree's current top-level window.
  EXPECT_EQ(TopLevelOf(later), a);
}

// Whether a window is shown is kept in its record until a window is shown,
// hidden or moved: asking again looks one record up, and every such change
// is seen.
TEST_F(WindowTest, ShownOnScreenIsKeptUntilAWindowIsShownHiddenOrMoved) {
  HWND top = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND hidden = MakeTopLevel(Bounds(200, 0, 100, 100), WS_POPUP);
  HWND middle = MakeChild(top, Bounds(0, 0, 80, 80));
  HWND deepest = MakeChild(MakeChild(middle, Bounds(0, 0, 60, 60)), Bounds(0, 0, 40, 40));
  EXPECT_TRUE(IsShownOnScreen(deepest));
  uint64_t before = WindowRecordLookupCount();
  EXPECT_TRUE(IsShownOnScreen(deepest));
  // The first call cached the answer, so asking again costs one lookup.
  EXPECT_EQ(WindowRecordLookupCount() - before, 1u);
  ShowWindow(middle, SW_HIDE);
  EXPECT_FALSE(IsShownOnScreen(deepest));
  ShowWindow(middle, SW_SHOW);
  EXPECT_TRUE(IsShownOnScreen(deepest));
  // Clearing WS_VISIBLE through the style bits, without ShowWindow, must invalidate the cache too.
  SetWindowLongPtr(top, GWL_STYLE, GetWindowLongPtr(top, GWL_STYLE) & ~WS_VISIBLE);
  EXPECT_FALSE(IsShownOnScreen(deepest));
  SetWindowLongPtr(top, GWL_STYLE, GetWindowLongPtr(top, GWL_STYLE) | WS_VISIBLE);
  EXPECT_TRUE(IsShownOnScreen(deepest));
  // Moving the subtree under the hidden popup hides deepest without any window changing its own
  // visibility.
  SetParent(middle, hidden);
  EXPECT_FALSE(IsShownOnScreen(deepest));
  SetParent(middle, top);
  EXPECT_TRUE(IsShownOnScreen(deepest));
}

// A top-level window's surface is as large as the window, so its size is
// clamped, however it is asked for; a child has no surface of its own. (The
// area limit is shown on the rectangles alone: a surface that large takes
// seconds to fill under the sanitizers.)
TEST_F(WindowTest, TopLevelWindowsAreHeldToTheLargestSizeAndChildrenAreNot) {
  constexpr int widest = kMaxTopLevelSide;
  // Each side is held to kMaxTopLevelSide and the area to kMaxTopLevelPixels, so a wide window's
  // height becomes the area limit divided by the width.
  EXPECT_EQ(LimitTopLevelSize(Bounds(5, 6, 100000, 100000)),
            Bounds(5, 6, widest, int(kMaxTopLevelPixels / kMaxTopLevelSide)));
  // Only the long side is clamped; the 100-pixel width is within both limits.
  EXPECT_EQ(LimitTopLevelSize(Bounds(0, 0, 100, 100000)), Bounds(0, 0, 100, widest));
  EXPECT_EQ(LimitTopLevelSize(Bounds(0, 0, 4096, 4096)), Bounds(0, 0, 4096, 4096));

  // Creation clamps the width, and later resizing clamps the height; the native bounds agree with
  // the window rectangle.
  HWND w = MakeTopLevel(Bounds(5, 6, 100000, 10), WS_POPUP);
  TRect r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, Bounds(5, 6, widest, 10));
  SetWindowPos(w, nullptr, 0, 0, 20, 40000, SWP_NOMOVE | SWP_NOZORDER);
  GetWindowRect(w, &r);
  EXPECT_EQ(r, Bounds(5, 6, 20, widest));
  EXPECT_EQ(Headless->Native(w)->Bounds, r);

  HWND child = MakeChild(w, Bounds(0, 0, 10, 50000));
  GetWindowRect(child, &r);
  // A child is not clamped; the limit applies only once SetParent makes it top-level.
  EXPECT_EQ(r.Height(), 50000);
  SetParent(child, nullptr);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.Height(), widest);
}

TEST_F(WindowTest, CloseDestroysTheWindowAndEnumerationVisitsParentsFirst) {
  HWND top = MakeTopLevel(Bounds(0, 0, 100, 100));
  HWND a = MakeChild(top, Bounds(0, 0, 10, 10));
  HWND a1 = MakeChild(a, Bounds(0, 0, 5, 5));
  HWND b = MakeChild(top, Bounds(20, 0, 10, 10));
  std::vector<HWND> visited;
  EnumChildWindows(top, [&](HWND w) {
    visited.push_back(w);
    return true;
  });
  // Enumeration is depth-first, each window before its children: a, then its child a1, then b.
  EXPECT_EQ(visited, (std::vector<HWND>{a, a1, b}));
  // The default handling of WM_CLOSE destroys a alone, leaving its parent.
  PostMessage(a, WM_CLOSE, 0, 0);
  Headless->RunUntilIdle();
  EXPECT_FALSE(IsWindow(a));
  EXPECT_TRUE(IsWindow(top));
}

TEST_F(WindowTest, WindowManagerEventsComeBackAsMessages) {
  HWND w = MakeTopLevel(Bounds(0, 0, 100, 100), WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU);
  ClearReceived();
  TNativeWindowEvent moved;
  moved.Kind = TNativeWindowEvent::TKind::Bounds;
  moved.Window = w;
  moved.Bounds = Bounds(10, 10, 150, 120);
  // A window-manager move and resize comes back as the window's new rectangle and exactly one
  // WM_SIZE.
  Headless->SimulateWindowManager(moved);
  EXPECT_EQ(Count(w, WM_SIZE), 1);
  TRect r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, moved.Bounds);
  TNativeWindowEvent close;
  close.Kind = TNativeWindowEvent::TKind::Close;
  close.Window = w;
  Headless->SimulateWindowManager(close);
  // A close request arrives as WM_SYSCOMMAND with SC_CLOSE, whose default handling destroys the
  // window.
  EXPECT_EQ(Received(WM_SYSCOMMAND).at(0).WParam, WPARAM(SC_CLOSE));
  EXPECT_FALSE(IsWindow(w));  // the default handling closed it
}

TEST_F(WindowTest, TheCreationTextIsTheNativeTitle) {
  HWND w = CreateWindowEx(0, "Recorder", "Org chart", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr);
  ASSERT_NE(Headless->Native(w), nullptr);
  // The creation text becomes the native title, and SetWindowText carries later changes through to
  // it.
  EXPECT_EQ(Headless->Native(w)->Title, "Org chart");
  SetWindowText(w, "Renamed");
  EXPECT_EQ(Headless->Native(w)->Title, "Renamed");
}
