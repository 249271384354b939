// The program itself under the X server, started as scripts/run starts it
// (its own executable, the node table beside it; here a copy of both in a
// fresh folder), once on the bare server and once under a window manager,
// as users have it: the main window comes up maximized with the chart
// painted, the options dialog opens and closes by keyboard and holds the
// main window's input meanwhile, and a message box gets the size it asks
// for; a session by keys and clicks through the toolbar, the menus and
// the inspector lands in the table. With ORGCHART_SCREENSHOTS naming a
// folder, the windows are saved there as PNG files (docs/screenshots holds
// the committed ones).

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "platform/data/field.h"
#include "platform/data/table.h"
#include "platform/gfx/png_codec.h"
#include "platform/gfx/surface.h"
#include "platform/win/x11/x11_properties.h"
#include "tests/support/env_guard.h"
#include "tests/support/pxlib_reader.h"
#include "tests/support/temp_folder.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* MainTitle = "ZaviredOrgChart Demo";
constexpr const char* OptionsTitle = "ZaviredOrgChart Options";
// A colour value of the table (0x00BBGGRR) as the screen's 0xRRGGBB.
constexpr uint32_t OnScreen(uint32_t Color) {
  return (Color & 0xFF) << 16 | (Color & 0xFF00) | (Color >> 16 & 0xFF);
}
// The lit windows of the top node's picture.
constexpr uint32_t LitWindow = OnScreen(0x64DCFA);
// The fill of the sales regions, opened last.
constexpr uint32_t RegionFill = OnScreen(13428223);

// A copy of the program and its sample table in a folder of its own, so
// the session cannot touch the build's table.
class TProgramCopy {
public:
  TProgramCopy() {
    std::string pattern = (fs::temp_directory_path() / "orgchart-x11-app-XXXXXX").string();
    FFolder = mkdtemp(pattern.data());
    fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
    for (const char* file : {"orgchart-demo", "ZENDRIK.DB"}) fs::copy_file(bin / file, FFolder / file);
  }
  ~TProgramCopy() {
    Stop();
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
  }

  // Its settings and caches are kept in its folder, not in the user's.
  bool Start() {
    TEnvGuard config("XDG_CONFIG_HOME", (FFolder / "config").string());
    TEnvGuard cache("XDG_CACHE_HOME", (FFolder / "cache").string());
    return FProcess.Start({(FFolder / "orgchart-demo").string()});
  }
  void SendErrorsTo(int Fd) { FProcess.SendErrorsTo(Fd); }
  std::string TablePath() const { return (FFolder / "ZENDRIK.DB").string(); }
  // The exit status once the program has ended by itself within
  // Patience(Limit), else -1.
  int WaitForExit(std::chrono::seconds Limit) { return FProcess.WaitForExit(Patience(Limit)); }
  void Stop() { FProcess.Stop(SIGKILL); }
  // What the running program has mapped: its code, its libraries, its files.
  std::string Mappings() const {
    std::ifstream maps("/proc/" + std::to_string(FProcess.Pid()) + "/maps");
    return {std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>()};
  }

private:
  fs::path FFolder;
  TTestProcess FProcess;
};

// A small window manager (openbox) on the display while it lives; none
// when it is not installed.
class TWindowManager {
public:
  explicit TWindowManager(_XDisplay* Observer) {
    const char* program = "/usr/bin/openbox";
    if (access(program, X_OK) != 0 || !FProcess.Start({program, "--sm-disable"})) return;
    Atom selection = XInternAtom(Observer, "WM_S0", False);
    for (int i = 0; i < 500 && !FRunning; ++i) {
      FRunning = XGetSelectionOwner(Observer, selection) != 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  bool Running() const { return FRunning; }

private:
  TTestProcess FProcess;
  bool FRunning = false;
};

// DISPLAY and the observer on another server while it lives: what is
// started meanwhile runs there. The connection is closed before the server
// may go, since a lost connection would end the test program.
class TScopedDisplay {
public:
  TScopedDisplay(const std::string& Display, _XDisplay*& Observer)
      : FObserver(Observer), FFormerObserver(Observer), FFormerDisplay(std::getenv("DISPLAY")) {
    setenv("DISPLAY", Display.c_str(), 1);
    FObserver = OpenDisplayPatiently();
  }
  ~TScopedDisplay() {
    if (FObserver) XCloseDisplay(FObserver);
    FObserver = FFormerObserver;
    setenv("DISPLAY", FFormerDisplay.c_str(), 1);
  }

private:
  _XDisplay*& FObserver;
  _XDisplay* FFormerObserver;
  std::string FFormerDisplay;
};

// Without a display to show on, the program says which one it could not
// open and ends with status 1: no abort, no core dump.
TEST(X11ProgramWithoutDisplay, SaysItCannotOpenTheDisplayAndEnds) {
  struct TCase {
    const char* Display;  // null: DISPLAY unset
    const char* Says;
  };
  for (const TCase& c : {TCase{nullptr, "orgchart-demo: Cannot open the X display: DISPLAY is not set\n"},
                         TCase{":987", "orgchart-demo: Cannot open the X display \":987\"\n"}}) {
    std::optional<TEnvGuard> display;
    if (c.Display) display.emplace("DISPLAY", c.Display);
    else display.emplace("DISPLAY");
    int errors[2];
    ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
    TProgramCopy program;
    program.SendErrorsTo(errors[1]);
    ASSERT_TRUE(program.Start());
    close(errors[1]);
    EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), EXIT_FAILURE) << "ended by a signal or still running";
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    close(errors[0]);
    EXPECT_EQ(said, c.Says);
  }
}

// The parameter: whether a window manager runs.
class X11AppTest : public X11Test, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    X11Test::SetUp();
    if (!GetParam()) return;
    FWindowManager = std::make_unique<TWindowManager>(Observer);
    if (!FWindowManager->Running()) GTEST_SKIP() << "no window manager (scripts/setup installs openbox)";
  }
  void TearDown() override {
    FWindowManager.reset();
    X11Test::TearDown();
  }

  // Polls until Found answers true or Patience(Limit) is up.
  static bool WaitFor(const std::function<bool()>& Found, std::chrono::seconds Limit = std::chrono::seconds(30)) {
    auto deadline = std::chrono::steady_clock::now() + Patience(Limit);
    while (!Found()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // The viewable window with the title, or 0: a top-level window, or one
  // inside the window manager's frame.
  TXId ShownWindow(const char* Title) {
    XSync(Observer, False);
    return ShownWindowBelow(DefaultRootWindow(Observer), Title, 2);
  }
  TXId ShownWindowBelow(TXId Parent, const char* Title, int Depth) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    TXId found = 0;
    if (!XQueryTree(Observer, Parent, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes;
      char* name = nullptr;
      if (!XGetWindowAttributes(Observer, children[i], &attributes) || attributes.map_state != IsViewable) continue;
      if (XFetchName(Observer, children[i], &name) && name && std::string(name) == Title) found = children[i];
      else if (Depth > 1) found = ShownWindowBelow(children[i], Title, Depth - 1);
      if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
  }

  bool HasState(TXId Target, const char* State) {
    std::vector<unsigned long> states = ReadLongProperty(Observer, Target, ObserverAtom("_NET_WM_STATE"));
    return std::find(states.begin(), states.end(), ObserverAtom(State)) != states.end();
  }

  TXId TransientFor(TXId Target) {
    Window owner = 0;
    return XGetTransientForHint(Observer, Target, &owner) ? owner : 0;
  }

  TRect WindowBounds(TXId Target) {
    XWindowAttributes attributes;
    XGetWindowAttributes(Observer, Target, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(Observer, Target, DefaultRootWindow(Observer), 0, 0, &x, &y, &child);
    return Bounds(x, y, attributes.width, attributes.height);
  }

  // What the screen shows of the window.
  TSurface Capture(TXId Target) { return CaptureScreen(WindowBounds(Target)); }

  // Until two looks a little apart see the same picture.
  void WaitForStillPicture(TXId Target) {
    TSurface last = Capture(Target);
    WaitFor([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      TSurface now = Capture(Target);
      bool still = std::equal(now.Bits(), now.Bits() + now.Width() * now.Height(), last.Bits());
      last = std::move(now);
      return still;
    }, std::chrono::seconds(10));
  }

  static int CountPixels(const TSurface& Surface, uint32_t Rgb) {
    int count = 0;
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x) count += (Surface.Pixel(x, y) & 0xFFFFFF) == Rgb;
    return count;
  }

  void SaveScreenshot(TXId Target, const char* Name) {
    if (const char* folder = std::getenv("ORGCHART_SCREENSHOTS"))
      SaveSurfaceToPng(Capture(Target), std::string(folder) + "/" + Name);
  }

  void PressKey(TXId Target, unsigned long KeySym, unsigned State = 0) {
    SendKey(Target, KeySym, State, true);
    SendKey(Target, KeySym, State, false);
  }

  // Types Text (letters, digits and blanks) into the window.
  void TypeText(TXId Target, const std::string& Text) {
    for (char c : Text) {
      if (c == ' ') PressKey(Target, XK_space);
      else PressKey(Target, XStringToKeysym(std::string(1, c).c_str()), std::isupper(c) ? ShiftMask : 0);
    }
  }
  // Key with a modifier held down: Alt_L with Mod1Mask, Control_L with ControlMask.
  void PressWith(TXId Target, unsigned long Modifier, unsigned Mask, unsigned long Key) {
    SendKey(Target, Modifier, 0, true);
    PressKey(Target, Key, Mask);
    SendKey(Target, Modifier, Mask, false);
  }
  // Alt with Letter, then Command's letter in the menu that opens.
  void RunFromMenu(TXId Target, unsigned long Letter, unsigned long Command) {
    PressWith(Target, XK_Alt_L, Mod1Mask, Letter);
    PressKey(Target, Command);
  }
  void Click(TXId Target, TPoint Root) {
    SendButton(Target, Button1, Root, true);
    SendButton(Target, Button1, Root, false);
  }

  // The main window once the program has shown it with the chart painted
  // and given it the focus; 0 (a test failure) when it does not come.
  TXId ShownMainWindow() {
    TXId main = 0;
    if (!WaitFor([&] { return (main = ShownWindow(MainTitle)) != 0; })) {
      ADD_FAILURE() << "no main window";
      return 0;
    }
    // The window manager gives the new window the focus; without one, the test does.
    SendFocus(main, true);
    if (!WaitFor([&] { return CountPixels(Capture(main), LitWindow) > 10; })) {
      ADD_FAILURE() << "chart not painted";
      return 0;
    }
    WaitForStillPicture(main);
    return main;
  }

  void AskToClose(TXId Target) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = Target;
    event.xclient.message_type = XInternAtom(Observer, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(Observer, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(Observer, Target, False, NoEventMask, &event);
    XSync(Observer, False);
  }

  std::unique_ptr<TWindowManager> FWindowManager;
};

INSTANTIATE_TEST_SUITE_P(Screens, X11AppTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "UnderWindowManager" : "Bare";
                         });

TEST_P(X11AppTest, TheProgramStartsMaximizedAndTheOptionsDialogAnswersTheKeyboard) {
  TProgramCopy program;
  ASSERT_TRUE(program.Start());

  TXId main = 0;
  ASSERT_TRUE(WaitFor([&] { return (main = ShownWindow(MainTitle)) != 0; })) << "no main window";
  // The window manager gives the new window the focus; without one, the test does.
  SendFocus(main, true);
  int screenWidth = DisplayWidth(Observer, DefaultScreen(Observer));
  int screenHeight = DisplayHeight(Observer, DefaultScreen(Observer));
  if (GetParam())
    EXPECT_TRUE(WaitFor([&] {
      return HasState(main, "_NET_WM_STATE_MAXIMIZED_VERT") && WindowBounds(main).Width() == screenWidth;
    })) << "not maximized";
  else
    EXPECT_TRUE(WaitFor([&] { return WindowBounds(main) == Bounds(0, 0, screenWidth, screenHeight); }))
        << "not maximized";
  ASSERT_TRUE(WaitFor([&] { return CountPixels(Capture(main), LitWindow) > 10; })) << "chart not painted";
  // The library that writes a new table's header, and the twenty it brings,
  // are loaded only when a table is created.
  EXPECT_EQ(program.Mappings().find("libpx"), std::string::npos);

  // A click on the chart's empty middle gives it the keyboard; the top node,
  // engineering and sales open with "+", moving by arrows.
  TPoint middle{screenWidth / 2, screenHeight / 2};
  SendButton(main, Button1, middle, true);
  SendButton(main, Button1, middle, false);
  for (unsigned long key : {XK_KP_Add, XK_Down, XK_Right, XK_KP_Add, XK_Right, XK_KP_Add}) PressKey(main, key);
  EXPECT_TRUE(WaitFor([&] { return CountPixels(Capture(main), RegionFill) > 5000; })) << "departments not open";
  WaitForStillPicture(main);
  if (!GetParam()) SaveScreenshot(main, "app-main.png");

  // Alt+O, as the menu bar's "&Options" accelerator.
  SendKey(main, XK_Alt_L, 0, true);
  PressKey(main, XK_o, Mod1Mask);
  SendKey(main, XK_Alt_L, Mod1Mask, false);
  TXId options = 0;
  ASSERT_TRUE(WaitFor([&] { return (options = ShownWindow(OptionsTitle)) != 0; })) << "no options dialog";
  WaitForStillPicture(options);
  if (!GetParam()) SaveScreenshot(options, "app-options.png");
  PressKey(options, XK_Escape);
  EXPECT_TRUE(WaitFor([&] { return ShownWindow(OptionsTitle) == 0; })) << "options dialog still shown";

  AskToClose(main);
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0);
}

// The options dialog belongs to the main window as its modal dialog. While
// it runs, the main window given the focus (as a click on it would) hands
// it back to the dialog, and its keys never reach the chart: the table is
// what it was.
TEST_P(X11AppTest, TheOptionsDialogIsModalForTheMainWindow) {
  TProgramCopy program;
  std::string table = TTempFolder::Read(program.TablePath());
  ASSERT_TRUE(program.Start());
  TXId main = 0;
  ASSERT_TRUE(WaitFor([&] { return (main = ShownWindow(MainTitle)) != 0; })) << "no main window";
  SendFocus(main, true);
  ASSERT_TRUE(WaitFor([&] { return CountPixels(Capture(main), LitWindow) > 10; })) << "chart not painted";

  SendKey(main, XK_Alt_L, 0, true);
  PressKey(main, XK_o, Mod1Mask);
  SendKey(main, XK_Alt_L, Mod1Mask, false);
  TXId options = 0;
  ASSERT_TRUE(WaitFor([&] { return (options = ShownWindow(OptionsTitle)) != 0; })) << "no options dialog";
  EXPECT_EQ(TransientFor(options), main);
  EXPECT_TRUE(HasState(options, "_NET_WM_STATE_MODAL"));

  SendFocus(options, false);
  SendFocus(main, true);
  for (int i = 0; i < 3; ++i) PressKey(main, XK_Delete);
  Window focus = 0;
  int revert = 0;
  EXPECT_TRUE(WaitFor([&] {
    XGetInputFocus(Observer, &focus, &revert);
    return focus == options;
  }, std::chrono::seconds(5))) << "the dialog did not take the focus back";
  PressKey(options, XK_Escape);
  EXPECT_TRUE(WaitFor([&] { return ShownWindow(OptionsTitle) == 0; })) << "options dialog still shown";

  AskToClose(main);
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0);
  EXPECT_EQ(TTempFolder::Read(program.TablePath()), table);
}

// A table another program is reading opens read-only, which a message box
// says at start, naming the file. The box gets the size its text needs,
// and the size the window manager is told keeps step with it.
TEST_P(X11AppTest, AMessageBoxGetsTheSizeItsTextNeeds) {
  TProgramCopy program;
  int reader = open(program.TablePath().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(flock(reader, LOCK_SH), 0);
  ASSERT_TRUE(program.Start());
  TXId box = 0;
  ASSERT_TRUE(WaitFor([&] { return (box = ShownWindow(MainTitle)) != 0; })) << "no message box";
  SendFocus(box, true);
  XSizeHints hints{};
  long supplied = 0;
  WaitForStillPicture(box);
  ASSERT_TRUE(XGetWMNormalHints(Observer, box, &hints, &supplied));
  TRect bounds = WindowBounds(box);
  EXPECT_NE(bounds.Width() * 1000 + bounds.Height(), 320 * 1000 + 240);
  EXPECT_EQ(hints.min_width, bounds.Width());
  EXPECT_EQ(hints.max_height, bounds.Height());
  PressKey(box, XK_Return);
  close(reader);
  program.Stop();
}

// The main window's own ways in, by real keys and clicks: a click on the
// toolbar adds a child, the Edit menu renames it, the inspector's rows
// change its width, shape, colour and picture, the View menu zooms and
// rotates, the File menu ends the program. The table then holds the node.
TEST_P(X11AppTest, ASessionThroughTheBarsAndTheInspectorLandsInTheTable) {
  TProgramCopy program;
  ASSERT_TRUE(program.Start());
  TXId main = 0;
  ASSERT_TRUE(WaitFor([&] { return (main = ShownWindow(MainTitle)) != 0; })) << "no main window";
  SendFocus(main, true);
  ASSERT_TRUE(WaitFor([&] { return CountPixels(Capture(main), LitWindow) > 10; })) << "chart not painted";
  WaitForStillPicture(main);
  // Where the controls stand in the window, as docs/screenshots/app-main.png shows them.
  TRect window = WindowBounds(main);
  auto at = [&](int X, int Y) { return TPoint{X < 0 ? window.Right + X : window.Left + X, window.Top + Y}; };
  const TPoint chartMiddle = at(window.Width() / 2, window.Height() / 2);
  const TPoint addChildButton = at(42, 39);
  auto inspectorValue = [&](int Row) { return at(-40, 66 + 21 * Row); };  // rows from "Topic Name" down

  // Engineering, the top node's second child, gets a child from the toolbar.
  Click(main, chartMiddle);
  for (unsigned long key : {XK_KP_Add, XK_Down, XK_Right}) PressKey(main, key);
  Click(main, addChildButton);
  // Edit > Rename Node, typed over and kept with F2.
  RunFromMenu(main, XK_e, XK_r);
  PressWith(main, XK_Control_L, ControlMask, XK_a);
  TypeText(main, "Works Council");
  PressKey(main, XK_F2);

  Click(main, inspectorValue(2));
  PressWith(main, XK_Control_L, ControlMask, XK_a);
  TypeText(main, "150");
  PressKey(main, XK_Return);
  for (auto [row, text] : {std::pair{4, "Diamond"}, {5, "clNavy"}, {6, "Earth"}}) {
    Click(main, inspectorValue(row));
    TypeText(main, text);
    PressKey(main, XK_Return);
    PressKey(main, XK_Return);
  }
  RunFromMenu(main, XK_v, XK_z);
  RunFromMenu(main, XK_v, XK_r);
  WaitForStillPicture(main);
  RunFromMenu(main, XK_f, XK_e);
  ASSERT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0);

  TTable table(nullptr);
  table.SetDatabaseName(fs::path(program.TablePath()).parent_path().string() + "/");
  table.SetTableName("ZENDRIK.DB");
  table.Open();
  ASSERT_TRUE(table.Locate("NAME", TVariant("Works Council"), {})) << "the new node is not in the table";
  EXPECT_EQ(table.FieldByName("PARENT")->AsInteger(), 3);
  EXPECT_EQ(table.FieldByName("WIDTH")->AsInteger(), 150);
  EXPECT_EQ(table.FieldByName("TYPE")->AsInteger(), 3);
  EXPECT_EQ(table.FieldByName("COLOR")->AsInteger(), 0x800000);
  EXPECT_EQ(table.FieldByName("IMAGE")->AsInteger(), 4);
}

// What a new user meets, by real keys: a name longer than the field holds
// is kept to the field's size, after Full Collapse the command of the Edit
// menu reaches the node the user sees selected, not a hidden one, and
// Ctrl+Tab leads out of the inspector.
TEST_P(X11AppTest, NamesKeepToTheFieldACollapseLeavesTheSelectionInSightAndCtrlTabLeavesTheInspector) {
  TProgramCopy program;
  ASSERT_TRUE(program.Start());
  TXId main = ShownMainWindow();
  ASSERT_NE(main, 0u);
  TRect window = WindowBounds(main);
  Click(main, {window.Left + window.Width() / 2, window.Top + window.Height() / 2});
  PressKey(main, XK_KP_Add);
  PressKey(main, XK_Down);
  Click(main, {window.Right - 40, window.Top + 66});  // the "Topic Name" row's value
  PressWith(main, XK_Control_L, ControlMask, XK_a);
  TypeText(main, std::string(131, 'n'));
  PressKey(main, XK_Return);
  PressWith(main, XK_Alt_L, Mod1Mask, XK_v);  // View > Full Collapse, the menu's last line
  PressKey(main, XK_Up);
  PressKey(main, XK_Return);
  RunFromMenu(main, XK_e, XK_r);
  PressWith(main, XK_Control_L, ControlMask, XK_a);
  TypeText(main, "Seen");
  PressKey(main, XK_F2);
  // Ctrl+Tab and Ctrl+Shift+Tab take the keys from the name row's editor
  // back to the chart, where + and - expand and collapse.
  for (unsigned mask : {ControlMask | ShiftMask, ControlMask}) {
    Click(main, {window.Right - 40, window.Top + 66});
    WaitForStillPicture(main);  // the editor the click shows has the focus
    SendKey(main, XK_Control_L, 0, true);
    if (mask & ShiftMask) SendKey(main, XK_Shift_L, ControlMask, true);
    PressKey(main, XK_Tab, mask);
    if (mask & ShiftMask) SendKey(main, XK_Shift_L, mask, false);
    SendKey(main, XK_Control_L, ControlMask, false);
    PressKey(main, mask & ShiftMask ? XK_KP_Subtract : XK_KP_Add);
  }
  WaitForStillPicture(main);
  RunFromMenu(main, XK_f, XK_e);
  ASSERT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0);
  std::map<long, std::string> names;
  ReadWithPxlib(program.TablePath(), [&](pxval_t** Values) {
    if (!Values[2]->isnull) names[Values[0]->value.lval] = Values[2]->value.str.val;
  });
  EXPECT_EQ(names[1], "Seen");
  EXPECT_EQ(names[2], std::string(100, 'n'));
}

// A name typed into the inspector is shown at once but stays unposted. When
// the X server ends (the session logs out), the program posts it and closes
// the table before it exits, and another reader of the format finds it.
TEST_P(X11AppTest, AnEditPendingWhenTheServerEndsReachesTheFile) {
  TXServer server;
  std::string display = server.Start();
  ASSERT_FALSE(display.empty()) << "Xvfb did not start";
  TProgramCopy program;
  {
    TScopedDisplay scoped(display, Observer);
    std::unique_ptr<TWindowManager> manager;
    if (GetParam()) manager = std::make_unique<TWindowManager>(Observer);
    ASSERT_TRUE(program.Start());
    TXId main = ShownMainWindow();
    ASSERT_NE(main, 0u);
    TRect window = WindowBounds(main);
    Click(main, {window.Left + window.Width() / 2, window.Top + window.Height() / 2});
    Click(main, {window.Right - 40, window.Top + 66});  // the "Topic Name" row's value
    PressWith(main, XK_Control_L, ControlMask, XK_a);
    TypeText(main, "Helena Varga Chair");
    PressKey(main, XK_Return);
    WaitForStillPicture(main);
  }
  server.Stop();
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), EXIT_FAILURE);
  std::string name;
  ReadWithPxlib(program.TablePath(), [&](pxval_t** Values) {
    if (Values[0]->value.lval == 1) name = Values[2]->value.str.val;
  });
  EXPECT_EQ(name, "Helena Varga Chair");
}

// Dialogs ask the window manager for the frame their border style and
// border icons give them: no minimise or maximise box, and the options
// dialog no sizing frame; the main window has all of them.
TEST_P(X11AppTest, DialogsAskForTheFrameTheirStyleGives) {
  TProgramCopy program;
  ASSERT_TRUE(program.Start());
  TXId main = ShownMainWindow();
  ASSERT_NE(main, 0u);
  PressWith(main, XK_Alt_L, Mod1Mask, XK_o);
  TXId options = 0;
  ASSERT_TRUE(WaitFor([&] { return (options = ShownWindow(OptionsTitle)) != 0; })) << "no options dialog";

  constexpr unsigned long Resize = 2, Minimize = 8, Maximize = 16, Close = 32;
  std::vector<unsigned long> mainHints = ReadLongProperty(Observer, main, ObserverAtom("_MOTIF_WM_HINTS"));
  std::vector<unsigned long> optionHints = ReadLongProperty(Observer, options, ObserverAtom("_MOTIF_WM_HINTS"));
  ASSERT_EQ(mainHints.size(), 5u);
  ASSERT_EQ(optionHints.size(), 5u);
  EXPECT_EQ(mainHints[1] & (Resize | Minimize | Maximize | Close), Resize | Minimize | Maximize | Close);
  EXPECT_EQ(optionHints[1] & (Resize | Minimize | Maximize | Close), Close);
  if (GetParam()) {
    std::vector<unsigned long> allowed =
        ReadLongProperty(Observer, options, ObserverAtom("_NET_WM_ALLOWED_ACTIONS"));
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_RESIZE"})
      EXPECT_EQ(std::count(allowed.begin(), allowed.end(), ObserverAtom(action)), 0) << action;
  }
  PressKey(options, XK_Escape);
  EXPECT_TRUE(WaitFor([&] { return ShownWindow(OptionsTitle) == 0; })) << "options dialog still shown";
  AskToClose(main);
  EXPECT_EQ(program.WaitForExit(std::chrono::seconds(30)), 0);
}

}  // namespace
