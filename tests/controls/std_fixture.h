#pragma once
// The controls fixture with one shown form per test, and input helpers that
// speak in control coordinates. Messages go through the application's loop,
// so dialog keys and accelerators take their real path.

#include "controls_fixture.h"
#include "platform/gfx/surface.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"

class StdControlsTest : public ControlsTest {
protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Form = ShownForm();
  }

  template <class T>
  T* Make(TWinControl* Parent = nullptr, TRect Bounds = {10, 10, 110, 40}) {
    auto* control = new T(Form);
    control->SetParent(Parent ? Parent : Form);
    control->SetBoundsRect(Bounds);
    return control;
  }

  void Run() { Process(); }
  void Click(TControl* Control, TPoint Point) {
    Headless->Click(Control->ClientToScreen(Point));
    Run();
  }
  void MouseDown(TControl* Control, TPoint Point) {
    Headless->MoveMouse(Control->ClientToScreen(Point));
    Headless->ButtonDown();
    Run();
  }
  void MouseMove(TControl* Control, TPoint Point) {
    Headless->MoveMouse(Control->ClientToScreen(Point));
    Run();
  }
  void MouseUp() {
    Headless->ButtonUp();
    Run();
  }
  // Holds the modifier while the key goes down and up.
  void PressWith(UINT Modifier, UINT Key) {
    Headless->KeyDown(Modifier);
    Headless->PressKey(Key);
    Headless->KeyUp(Modifier);
    Run();
  }
  void Type(std::string_view Text) {
    Headless->TypeText(Text);
    Run();
  }
  // The colour at a client point of a window control, as shown.
  uint32_t PixelAt(TWinControl* Control, TPoint Point) {
    Run();
    TRect window;
    GetWindowRect(Control->Handle(), &window);
    TPoint screen = Control->ClientToScreen(Point);
    return Headless->Snapshot(Control->Handle()).Pixel(screen.X - window.Left, screen.Y - window.Top) & 0xFFFFFF;
  }
  static uint32_t PixelOf(TColor Color) { return PixelFromColorRef(ColorToRGB(Color)) & 0xFFFFFF; }

  TForm* Form = nullptr;
};
