/*
 * Checks the X11 window backend against a real server. Each test makes windows through Backend()
 * for fake handles and drives them with the Native* calls. It calls Sync, then reads the windows
 * back over the separate Observer connection with plain Xlib queries. TextProperty returns a
 * property's type atom together with its raw bytes, so tests can check both the encoding chosen
 * and the contents. The cases cover role choice from styles, titles, geometry, map state,
 * stacking, Motif and EWMH hints, compositor detection and input shapes.
 */
#include <unistd.h>

#include "platform/win/styles.h"
#include "platform/win/x11/x11_properties.h"
#include "tests/support/process_memory.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

namespace {

// One expected role for a style and extended-style pair; the first test checks X11RoleOf against
// each entry of RoleCases.
struct TRoleCase {
  DWORD Style;
  DWORD ExStyle;
  TX11Role Role;
};

// The forms, floating bars and popups of the program, by their styles.
const TRoleCase RoleCases[] = {
    {WS_OVERLAPPEDWINDOW, 0, TX11Role::Form},
    {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, TX11Role::Form},
    {WS_POPUP | WS_BORDER | WS_SYSMENU | WS_THICKFRAME, 0, TX11Role::FloatingBar},
    {WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, WS_EX_TOPMOST, TX11Role::Popup},
    {WS_POPUP | WS_DISABLED, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TX11Role::Popup},
    {WS_POPUP | WS_BORDER, WS_EX_TOPMOST, TX11Role::Popup},
};

// Type is the type atom the server reports, 0 when the property is absent; Text holds the bytes as
// stored, with no conversion.
struct TTextProperty {
  TXId Type = 0;
  std::string Text;
};

// Reads up to 1024 32-bit units of the property, of any type, without deleting it. For the 8-bit
// text properties read here, count is the number of bytes.
TTextProperty TextProperty(_XDisplay* Display, TXId Window, TXId Property) {
  Atom type = 0;
  int format;
  unsigned long count, remaining;
  unsigned char* data = nullptr;
  XGetWindowProperty(Display, Window, Property, 0, 1024, False, AnyPropertyType, &type, &format, &count, &remaining,
                     &data);
  // count is used only when data is non-null, so a missing property gives an empty string rather
  // than a string built from a null pointer.
  TTextProperty text{type, std::string(reinterpret_cast<char*>(data), data ? count : 0)};
  if (data) XFree(data);
  return text;
}

}  // namespace

TEST(X11Roles, StylesChooseHowTheWindowManagerSeesAWindow) {
  // On failure the hex style pair identifies which case went wrong.
  for (const TRoleCase& c : RoleCases)
    EXPECT_EQ(X11RoleOf(c.Style, c.ExStyle), c.Role) << std::hex << c.Style << " " << c.ExStyle;
}

// The server's configure events for sizes the program has changed since
// are echoes, not moves by the user: nothing is reported.
TEST_F(X11Test, EchoesOfTheProgramsOwnSizesAreNotReported) {
  MakeWindow(FakeHandle(1), Bounds(10, 10, 100, 100), WS_OVERLAPPEDWINDOW);
  // Two moves are made before any event is read, so the first configure event reports 200x150
  // after the program has already asked for 300x250: the echo of a size changed since.
  Backend().MoveNativeWindow(FakeHandle(1), Bounds(10, 10, 200, 150));
  Backend().MoveNativeWindow(FakeHandle(1), Bounds(10, 10, 300, 250));
  // Several sync and poll rounds let every configure event arrive and be handled before
  // NativeEvents is checked.
  for (int i = 0; i < 3; ++i) {
    Sync();
    Backend().PollInput();
  }
  // Any Bounds event fails the test; the printed size shows which echo got through.
  for (const TNativeWindowEvent& event : NativeEvents)
    EXPECT_NE(event.Kind, TNativeWindowEvent::TKind::Bounds) << event.Bounds.Width() << "x" << event.Bounds.Height();
}

TEST_F(X11Test, FormAppearsAtTheAskedPlaceAndSizeWithItsTitle) {
  TXId window = MakeWindow(FakeHandle(1), Bounds(100, 120, 300, 200), WS_OVERLAPPEDWINDOW);
  Backend().SetNativeTitle(FakeHandle(1), "Organigramm – Übersicht");
  Sync();

  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(Observer, window, &attributes));
  EXPECT_EQ(attributes.map_state, IsViewable);
  EXPECT_EQ(attributes.width, 300);
  EXPECT_EQ(attributes.height, 200);
  EXPECT_EQ(attributes.x, 100);
  EXPECT_EQ(attributes.y, 120);
  // Forms are left to the window manager to place and frame, unlike popups.
  EXPECT_FALSE(attributes.override_redirect);
  // NorthWestGravity keeps the existing contents at the top left on resize instead of discarding
  // them.
  EXPECT_EQ(attributes.bit_gravity, NorthWestGravity);
  EXPECT_EQ(TextProperty(Observer, window, ObserverAtom("_NET_WM_NAME")).Text, "Organigramm – Übersicht");

  Atom* protocols = nullptr;
  int count = 0;
  ASSERT_TRUE(XGetWMProtocols(Observer, window, &protocols, &count));
  std::vector<Atom> list(protocols, protocols + count);
  XFree(protocols);
  // Listing WM_DELETE_WINDOW in WM_PROTOCOLS lets the window manager ask the program to close the
  // form rather than dropping its connection.
  EXPECT_NE(std::find(list.begin(), list.end(), ObserverAtom("WM_DELETE_WINDOW")), list.end());
}

// The title goes out as it is, with no conversion through the locale (which
// Xlib would read from files before the first paint): WM_NAME in Latin-1
// where the title fits it, in UTF-8 where it does not; _NET_WM_NAME in UTF-8.
TEST_F(X11Test, ATitleIsSetWithoutReadingTheLocale) {
  // Title is what the program passes; Type names the expected type atom of WM_NAME and
  // WM_ICON_NAME, and Name is their expected bytes.
  struct TCase {
    const char* Title;
    const char* Type;
    std::string Name;
  };
  TXId window = MakeWindow(FakeHandle(1), Bounds(100, 120, 300, 200), WS_OVERLAPPEDWINDOW);
  // The first title fits Latin-1, so WM_NAME is a STRING with one byte per character. The dash in
  // the second title has no Latin-1 form, so WM_NAME carries the unchanged UTF-8 bytes as
  // UTF8_STRING.
  for (const TCase& c : {TCase{"Übersicht", "STRING", "\xDC" "bersicht"},
                         TCase{"Organigramm – Übersicht", "UTF8_STRING", "Organigramm – Übersicht"}}) {
    // Sampled right before the call, so the difference measures only the reading done while the
    // title is set.
    std::size_t read = BytesRead();
    Backend().SetNativeTitle(FakeHandle(1), c.Title);
    // Reading the count reads a little itself; Xlib's locale files are tens of kilobytes.
    EXPECT_LT(BytesRead(), read + 1024) << c.Title;
    Sync();
    for (Atom property : {XA_WM_NAME, XA_WM_ICON_NAME}) {
      TTextProperty name = TextProperty(Observer, window, property);
      EXPECT_EQ(name.Type, ObserverAtom(c.Type)) << c.Title;
      EXPECT_EQ(name.Text, c.Name);
    }
    // _NET_WM_ICON_NAME carries the title exactly as given in both cases.
    EXPECT_EQ(TextProperty(Observer, window, ObserverAtom("_NET_WM_ICON_NAME")).Text, c.Title);
  }
  char host[256] = {};
  // The buffer is zeroed and one byte is held back, so the name stays terminated even if
  // gethostname truncates it.
  gethostname(host, sizeof host - 1);
  EXPECT_EQ(TextProperty(Observer, window, XA_WM_CLIENT_MACHINE).Text, host);
}

TEST_F(X11Test, MovingHidingAndDestroyingReachTheServer) {
  TXId window = MakeWindow(FakeHandle(1), Bounds(10, 10, 50, 40), WS_OVERLAPPEDWINDOW);
  Backend().MoveNativeWindow(FakeHandle(1), Bounds(30, 40, 120, 90));
  Sync();
  XWindowAttributes attributes;
  XGetWindowAttributes(Observer, window, &attributes);
  EXPECT_EQ(Bounds(attributes.x, attributes.y, attributes.width, attributes.height), Bounds(30, 40, 120, 90));

  Backend().ShowNativeWindow(FakeHandle(1), false);
  Sync();
  XGetWindowAttributes(Observer, window, &attributes);
  EXPECT_EQ(attributes.map_state, IsUnmapped);

  Backend().DestroyNativeWindow(FakeHandle(1));
  Sync();
  // After destroy the handle maps to no window; handle 2 never had one, so it also gives 0.
  EXPECT_EQ(Backend().NativeWindowOf(FakeHandle(1)), 0u);
  EXPECT_EQ(Backend().NativeWindowOf(FakeHandle(2)), 0u);
  Backend().MoveNativeWindow(FakeHandle(1), Bounds(0, 0, 5, 5));  // stale handles do nothing
}

// Minimizing hides the form in the layer; the window manager keeps it
// iconified (here, without one, mapped), so the user can restore it.
TEST_F(X11Test, AMinimizedFormIsIconifiedNotWithdrawn) {
  TXId window = MakeWindow(FakeHandle(1), Bounds(10, 10, 50, 40), WS_OVERLAPPEDWINDOW);
  // The state is set before the hide, so the hide happens while the form is minimized.
  Backend().SetNativeWindowState(FakeHandle(1), TNativeWindowState::Minimized);
  Backend().ShowNativeWindow(FakeHandle(1), false);
  Sync();
  XWindowAttributes attributes;
  XGetWindowAttributes(Observer, window, &attributes);
  EXPECT_NE(attributes.map_state, IsUnmapped);

  Backend().SetNativeWindowState(FakeHandle(1), TNativeWindowState::Normal);
  // Showing first brings the form back to a visible, non-minimized window, so the hide that
  // follows starts from the normal state.
  Backend().ShowNativeWindow(FakeHandle(1), true);
  Backend().ShowNativeWindow(FakeHandle(1), false);
  Sync();
  XGetWindowAttributes(Observer, window, &attributes);
  EXPECT_EQ(attributes.map_state, IsUnmapped) << "a form hidden while not minimized is withdrawn";
}

TEST_F(X11Test, EmptyWindowsAreAllowed) {
  // A zero size is accepted even though X windows cannot be zero wide; the server reports a width
  // of 1.
  TXId window = MakeWindow(FakeHandle(1), Bounds(10, 10, 0, 0), WS_POPUP);
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(Observer, window, &attributes));
  EXPECT_EQ(attributes.width, 1);
}

TEST_F(X11Test, PopupsAreOverrideRedirectAndStackedAsTheLayerSays) {
  TXId form = MakeWindow(FakeHandle(1), Bounds(50, 50, 300, 300), WS_OVERLAPPEDWINDOW);
  TXId menu = MakeWindow(FakeHandle(2), Bounds(60, 60, 100, 100), WS_POPUP, WS_EX_TOPMOST);
  TXId submenu = MakeWindow(FakeHandle(3), Bounds(150, 60, 100, 100), WS_POPUP, WS_EX_TOPMOST);
  XWindowAttributes attributes;
  XGetWindowAttributes(Observer, menu, &attributes);
  // Override-redirect keeps the window manager from moving or framing menus, so they appear
  // exactly where they are placed.
  EXPECT_TRUE(attributes.override_redirect);

  // The list is top first: menu above submenu, and submenu above form.
  Backend().RestackNativeWindows({FakeHandle(2), FakeHandle(3), FakeHandle(1)});
  Sync();
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  // XQueryTree lists the root's children from bottom to top, so a smaller index means lower in the
  // stack.
  XQueryTree(Observer, DefaultRootWindow(Observer), &root, &parent, &children, &count);
  std::vector<Window> bottomFirst(children, children + count);
  XFree(children);
  // A window that is not found gets the list's size as its position.
  auto position = [&](TXId w) { return std::find(bottomFirst.begin(), bottomFirst.end(), w) - bottomFirst.begin(); };
  EXPECT_LT(position(form), position(submenu));
  EXPECT_LT(position(submenu), position(menu));
}

TEST_F(X11Test, FloatingBarsAreUndecoratedUtilityWindowsThatTakeNoFocus) {
  TXId bar = MakeWindow(FakeHandle(1), Bounds(10, 10, 200, 40), WS_POPUP | WS_BORDER | WS_SYSMENU | WS_THICKFRAME);
  // Exactly one type atom is expected: UTILITY.
  EXPECT_EQ(ReadLongProperty(Observer, bar, ObserverAtom("_NET_WM_WINDOW_TYPE")),
            std::vector<unsigned long>{ObserverAtom("_NET_WM_WINDOW_TYPE_UTILITY")});
  std::vector<unsigned long> motif = ReadLongProperty(Observer, bar, ObserverAtom("_MOTIF_WM_HINTS"));
  ASSERT_EQ(motif.size(), 5u);
  EXPECT_EQ(motif[0], 2u);  // decorations given
  EXPECT_EQ(motif[2], 0u);  // none
  XWMHints* hints = XGetWMHints(Observer, bar);
  ASSERT_NE(hints, nullptr);
  // InputHint set with input false tells the window manager not to give the bar keyboard focus.
  EXPECT_TRUE(hints->flags & InputHint);
  EXPECT_FALSE(hints->input);
  XFree(hints);
}

TEST_F(X11Test, MaximizedAndFixedSizeFormsTellTheWindowManager) {
  TXId maximized = MakeWindow(FakeHandle(1), Bounds(0, 0, 400, 300), WS_OVERLAPPEDWINDOW | WS_MAXIMIZE);
  std::vector<unsigned long> states = ReadLongProperty(Observer, maximized, ObserverAtom("_NET_WM_STATE"));
  EXPECT_NE(std::find(states.begin(), states.end(), ObserverAtom("_NET_WM_STATE_MAXIMIZED_VERT")), states.end());
  EXPECT_NE(std::find(states.begin(), states.end(), ObserverAtom("_NET_WM_STATE_MAXIMIZED_HORZ")), states.end());

  // Without WS_THICKFRAME the dialog is not resizable; its normal hints pin the minimum to its
  // size, and max_height equal to the height shows the maximum is pinned too.
  TXId dialog = MakeWindow(FakeHandle(2), Bounds(0, 0, 250, 150), WS_POPUP | WS_CAPTION | WS_SYSMENU);
  XSizeHints size;
  long supplied;
  ASSERT_TRUE(XGetWMNormalHints(Observer, dialog, &size, &supplied));
  EXPECT_TRUE(size.flags & PMinSize);
  EXPECT_EQ(size.min_width, 250);
  EXPECT_EQ(size.max_height, 150);
}

// The frame's parts and actions follow the style the form's border style
// and border icons give: Motif functions and decorations.
TEST_F(X11Test, TheFrameAskedForFollowsTheStyle) {
  // The Motif function and decoration bit values, named so each case below reads as a set of
  // parts.
  constexpr unsigned long Resize = 2, Move = 4, Minimize = 8, Maximize = 16, Close = 32;
  constexpr unsigned long Border = 2, Handle = 4, Title = 8, Menu = 16, MinButton = 32, MaxButton = 64;
  struct Case {
    DWORD Style;
    unsigned long Functions;
    unsigned long Decorations;
  } cases[] = {
      {WS_OVERLAPPEDWINDOW, Resize | Move | Minimize | Maximize | Close,
       Border | Handle | Title | Menu | MinButton | MaxButton},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, Move | Close, Border | Title | Menu},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, Resize | Move | Close, Border | Handle | Title | Menu},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, Move | Minimize | Close, Border | Title | Menu | MinButton},
      {WS_POPUP | WS_CAPTION, Move, Border | Title},
  };
  // Each case gets a new handle so that no window replaces an earlier one.
  uintptr_t handle = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Style);
    TXId window = MakeWindow(FakeHandle(handle++), Bounds(0, 0, 250, 150), c.Style);
    std::vector<unsigned long> motif = ReadLongProperty(Observer, window, ObserverAtom("_MOTIF_WM_HINTS"));
    ASSERT_EQ(motif.size(), 5u);
    EXPECT_EQ(motif[0], 3u);  // functions and decorations given
    EXPECT_EQ(motif[1], c.Functions);
    EXPECT_EQ(motif[2], c.Decorations);
  }
}

TEST_F(X11Test, LayeredWindowsGetAlphaOnlyWhereACompositorRuns) {
  // No compositor owns the selection yet, so a layered window gets the screen's default depth and
  // no alpha.
  EXPECT_FALSE(Backend().SupportsLayeredWindows());
  TXId opaque = MakeWindow(FakeHandle(1), Bounds(0, 0, 20, 20), WS_POPUP, WS_EX_LAYERED);
  XWindowAttributes attributes;
  XGetWindowAttributes(Observer, opaque, &attributes);
  EXPECT_EQ(attributes.depth, DefaultDepth(Observer, DefaultScreen(Observer)));

  // Claiming the compositor selection makes this connection the compositor.
  XSetSelectionOwner(Observer, ObserverAtom("_NET_WM_CM_S0"), DefaultRootWindow(Observer), CurrentTime);
  Sync();
  Backend().PollInput();  // the program learns of it once it reads events again
  ASSERT_TRUE(Backend().SupportsLayeredWindows());
  TXId blended = MakeWindow(FakeHandle(2), Bounds(0, 0, 20, 20), WS_POPUP, WS_EX_LAYERED);
  XGetWindowAttributes(Observer, blended, &attributes);
  // Depth 32 gives the window an alpha channel for the compositor to blend.
  EXPECT_EQ(attributes.depth, 32);
}

// Bar shadows and layered windows ask many times while a form is made;
// the server is asked once until the program reads events again.
TEST_F(X11Test, TheCompositorIsAskedForOnceUntilEventsAreRead) {
  // Baseline for the backend's count of server round trips; the checks below compare against it.
  unsigned long trips = Backend().RoundTrips();
  for (int i = 0; i < 3; ++i) Backend().SupportsLayeredWindows();
  // Three queries cost one trip, so the answer is kept after the first query.
  EXPECT_EQ(Backend().RoundTrips() - trips, 1u);
  Backend().PollInput();
  // PollInput drops the kept answer, so this query goes to the server again.
  Backend().SupportsLayeredWindows();
  EXPECT_EQ(Backend().RoundTrips() - trips, 2u);
}

TEST_F(X11Test, InputTransparentWindowsHaveNoInputShape) {
  TXId shadow = MakeWindow(FakeHandle(1), Bounds(0, 0, 20, 20), WS_POPUP, WS_EX_TRANSPARENT);
  // count starts at -1, so a call that never sets it cannot pass the check.
  int count = -1, ordering;
  XRectangle* rectangles = XShapeGetRectangles(Observer, shadow, ShapeInput, &count, &ordering);
  // An input shape with no rectangles makes the window take no pointer input, which falls through
  // to the windows below.
  EXPECT_EQ(count, 0);
  if (rectangles) XFree(rectangles);
}
