// The bars' menus on the X server: a small form whose main menu bar is
// opened by Alt+letter sent as X key events, a nested submenu opened by the
// keyboard, a command run by Enter, and a click outside closing an open
// menu. With ORGCHART_SCREENSHOTS naming a folder, the open menus are saved
// there as menus.png (docs/screenshots holds the committed one). A tooltip
// leaves with the pointer, and a toolbar moves while customizing.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bars/windows/bar.h"
#include "bars/windows/bar_window.h"
#include "bars/customization/open_dialog.h"
#include "bars/docking/dock_control.h"
#include "bars/hint.h"
#include "bars/items/item.h"
#include "bars/items/item_control.h"
#include "bars/manager/manager.h"
#include "bars/menus/submenu_window.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/core/units.h"
#include "platform/gfx/png_codec.h"
#include "platform/os/registry_store.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"
#include "platform/win/x11/x11_backend.h"
#include "tests/bars/menu_builder.h"
#include "x11_fixture.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

class X11MenusTest : public X11Test {
protected:
  void SetUp() override {
    X11Test::SetUp();
    InitWindowSystem(CreateX11Backend());
    FFormerStore = TRegistryStore::SetDefault(TRegistryStore::CreateInMemory());
    FFormerApplication = Application;
    Application = new TApplication(nullptr);
    InitializeUnits();
    Form = Application->CreateForm<TForm>();
    Form->SetBounds(40, 40, 420, 300);
    Form->SetCaption("Menus");
    Manager = new TqvBarManager(Form);
    MakeMenu();
    Form->Show();
    FormWindow = Installed().NativeWindowOf(Form->Handle());
    ASSERT_NE(FormWindow, 0u);
    ASSERT_TRUE(RunUntil([&] { return Mapped(FormWindow); }));
    SendFocus(FormWindow, true);
    ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == Form->Handle(); }));
  }

  void TearDown() override {
    Form->Free();
    Application->Free();
    Application = FFormerApplication;
    FinalizeUnits();
    TRegistryStore::SetDefault(FFormerStore);
    DoneWindowSystem();
    X11Test::TearDown();
  }

  // File (Open, Recent (One, Two), Exit) and Edit (Copy).
  void MakeMenu() {
    MainMenu = Manager->Bars()->Add();
    MainMenu->SetCaption("Menu");
    MainMenu->SetIsMainMenu(true);
    TMenuBuilder items(Form, Clicked);
    Recent = items.SubItem("&Recent", {items.Button("&One"), items.Button("&Two")});
    File = items.SubItem("&File", {items.Button("&Open"), Recent, items.Button("E&xit")});
    Edit = items.SubItem("&Edit", {items.Button("&Copy")});
    for (TqvBarItem* item : {File, Edit}) MainMenu->ItemLinks()->Add()->SetItem(item);
    MainMenu->SetDockingStyle(dsTop);
    MainMenu->SetVisible(true);
  }

  TX11Backend& Installed() { return static_cast<TX11Backend&>(WindowSystem().Backend()); }

  // Runs the program's loop until Done answers true or the patience is up.
  bool RunUntil(const std::function<bool()>& Done) {
    return PumpUntil([&] {
      Application->ProcessMessages();
      return Done();
    });
  }

  bool Mapped(TXId Window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(Observer, Window, &attributes) && attributes.map_state == IsViewable;
  }

  void PressKey(unsigned long KeySym, unsigned State = 0) {
    SendKey(FormWindow, KeySym, State, true);
    SendKey(FormWindow, KeySym, State, false);
  }

  // Alt held while the letter goes down and up, as the keyboard sends it.
  void AltChord(unsigned long Letter) {
    SendKey(FormWindow, XK_Alt_L, 0, true);
    PressKey(Letter, Mod1Mask);
    SendKey(FormWindow, XK_Alt_L, Mod1Mask, false);
  }

  // The submenu the item shows on the screen, or null.
  TqvBarSubMenuControl* ShownSubMenu(TqvBarSubItem* Item) {
    auto* window = dynamic_cast<TqvBarSubMenuControl*>(Item->ItemLinks()->BarControl());
    if (!window || !window->HandleAllocated()) return nullptr;
    TXId native = Installed().NativeWindowOf(window->Handle());
    return native && Mapped(native) ? window : nullptr;
  }

  // Moves the server's pointer, as the mouse would.
  void MovePointer(TPoint Root) {
    XWarpPointer(Observer, 0, DefaultRootWindow(Observer), 0, 0, 0, 0, Root.X, Root.Y);
    XSync(Observer, False);
  }

  static std::string Selected(TCustomqvBarControl* Window) {
    TqvBarItemControl* control = Window ? Window->SelectedControl() : nullptr;
    return control ? control->Item()->Name() : "";
  }

  // What the screen shows of the form and the menus over it.
  void SaveScreenshot(const char* Name) {
    const char* folder = std::getenv("ORGCHART_SCREENSHOTS");
    if (!folder) return;
    // The last paints reach the server.
    auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    RunUntil([&] { return std::chrono::steady_clock::now() > settled; });
    TRect r;
    GetWindowRect(Form->Handle(), &r);
    SaveSurfaceToPng(CaptureScreen(r), std::string(folder) + "/" + Name);
  }

  TForm* Form = nullptr;
  TXId FormWindow = 0;
  TqvBarManager* Manager = nullptr;
  TqvBar* MainMenu = nullptr;
  TqvBarSubItem* File = nullptr;
  TqvBarSubItem* Recent = nullptr;
  TqvBarSubItem* Edit = nullptr;
  std::vector<std::string> Clicked;

private:
  std::shared_ptr<TRegistryStore> FFormerStore;
  TApplication* FFormerApplication = nullptr;
};

TEST_F(X11MenusTest, AltLetterOpensTheMenuTheKeyboardWalksItEnterRunsACommandAndAClickOutsideClosesIt) {
  AltChord(XK_f);
  TqvBarSubMenuControl* fileMenu = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (fileMenu = ShownSubMenu(File)) != nullptr; })) << "Alt+F opened nothing";
  EXPECT_EQ(Selected(fileMenu), "Open");

  PressKey(XK_Down);
  ASSERT_TRUE(RunUntil([&] { return Selected(fileMenu) == "Recent"; }));
  PressKey(XK_Right);
  TqvBarSubMenuControl* recentMenu = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (recentMenu = ShownSubMenu(Recent)) != nullptr; })) << "Right opened nothing";
  PressKey(XK_Down);
  ASSERT_TRUE(RunUntil([&] { return Selected(recentMenu) == "Two"; }));
  SaveScreenshot("menus.png");

  PressKey(XK_Return);
  ASSERT_TRUE(RunUntil([&] { return !Clicked.empty(); })) << "Enter ran nothing";
  EXPECT_EQ(Clicked, std::vector<std::string>{"Two"});
  EXPECT_TRUE(RunUntil([&] { return !ShownSubMenu(File) && !ActiveBarControl(); })) << "the menus stayed open";

  AltChord(XK_e);
  ASSERT_TRUE(RunUntil([&] { return ShownSubMenu(Edit) != nullptr; })) << "Alt+E opened nothing";
  TRect form;
  GetWindowRect(Form->Handle(), &form);
  TPoint outside{form.Right - 30, form.Bottom - 30};
  SendButton(FormWindow, Button1, outside, true);
  SendButton(FormWindow, Button1, outside, false);
  EXPECT_TRUE(RunUntil([&] { return !ShownSubMenu(Edit) && !ActiveBarControl(); })) << "the click closed nothing";
  EXPECT_EQ(Clicked, std::vector<std::string>{"Two"}) << "the click ran no command";
}

TEST_F(X11MenusTest, AButtonsTooltipGoesWhenThePointerLeavesTheButton) {
  TMenuBuilder items(Form, Clicked);
  TqvBarButton* bold = items.Button("&Bold");
  bold->SetHint("Bold|Makes the selection bold");
  TqvBar* tools = Manager->Bars()->Add();
  tools->SetCaption("Tools");
  tools->ItemLinks()->Add()->SetItem(bold);
  tools->SetDockingStyle(dsTop);
  tools->SetVisible(true);
  auto* window = dynamic_cast<TqvBarControl*>(tools->Control());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->HandleAllocated() && IsWindowVisible(window->Handle()); }));
  auto hintShown = [] {
    TqvBarHintWindow* hint = TqvBarHints::Window();
    return hint && hint->HandleAllocated() && IsWindowVisible(hint->Handle());
  };

  const TRect r = tools->ItemLinks()->Items(0)->ItemRect();
  MovePointer(window->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
  ASSERT_TRUE(RunUntil([&] { return Selected(window) == "Bold"; })) << "the pointer lit nothing";
  ASSERT_TRUE(RunUntil(hintShown)) << "no tooltip";

  TRect form;
  GetWindowRect(Form->Handle(), &form);
  MovePointer(TPoint{(form.Left + form.Right) / 2, form.Bottom - 40});
  EXPECT_TRUE(RunUntil([&] { return !hintShown() && Selected(window).empty(); }))
      << "the tooltip stayed for its ten seconds";
}

// The dialog disables the form; a press on the grip sent to the form's
// window and the server's pointer moves drag the bar out and back.
TEST_F(X11MenusTest, WhileTheCustomizationDialogIsOpenABarIsDraggedOutToFloatAndDocksAgain) {
  TMenuBuilder items(Form, Clicked);
  TqvBar* tools = Manager->Bars()->Add();
  tools->SetCaption("Tools");
  tools->ItemLinks()->Add()->SetItem(items.Button("&Bold"));
  tools->SetDockingStyle(dsTop);
  tools->SetVisible(true);
  auto* window = dynamic_cast<TqvBarControl*>(tools->Control());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->HandleAllocated() && IsWindowVisible(window->Handle()); }));
  Manager->SetCustomizing(true);
  TCustomForm* dialog = CustomizingForm();
  ASSERT_NE(dialog, nullptr);
  dialog->SetBounds(520, 40, dialog->Width(), dialog->Height());
  ASSERT_TRUE(RunUntil([&] { return Mapped(Installed().NativeWindowOf(dialog->Handle())); }));
  ASSERT_FALSE(IsWindowEnabled(Form->Handle()));

  TRect form;
  GetWindowRect(Form->Handle(), &form);
  TRect docked;
  GetWindowRect(window->Handle(), &docked);
  const TPoint grip{docked.Left + 3, docked.Top + 10};
  const TPoint apart{form.Left + 200, form.Top + 180};
  // The drag's loop holds the thread from the press to the release: the
  // moves and the release come from another connection meanwhile.
  auto drag = [&](TPoint From, TPoint To, const std::function<bool()>& Arrived) {
    MovePointer(From);
    SendButton(FormWindow, Button1, From, true);
    std::thread user([&] {
      Display* display = XOpenDisplay(nullptr);
      for (int step = 1; step <= 4; ++step) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, From.X + (To.X - From.X) * step / 4,
                     From.Y + (To.Y - From.Y) * step / 4);
        XSync(display, False);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      SendButtonOn(display, FormWindow, Button1, To, false);
      XCloseDisplay(display);
    });
    EXPECT_TRUE(RunUntil([&] { return Arrived() && GetCapture() == nullptr; }));
    user.join();
  };
  drag(grip, apart, [&] { return tools->DockingStyle() == dsNone; });
  ASSERT_EQ(tools->DockingStyle(), dsNone) << "the bar never moved";

  TRect floating;
  GetWindowRect(window->Handle(), &floating);
  const TPoint caption{(floating.Left + floating.Right) / 2, floating.Top + 6};
  const TPoint overDock = Manager->Bars()->ManagerDock(dsTop)->ClientToScreen(TPoint{200, 5});
  drag(caption, overDock, [&] { return tools->DockingStyle() == dsTop; });
  EXPECT_EQ(tools->DockingStyle(), dsTop);
  Manager->SetCustomizing(false);
}

}  // namespace
