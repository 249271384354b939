#include "controls_fixture.h"

#include "platform/controls/control_action_link.h"
#include "platform/gfx/canvas.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
// Fills itself red and records the mouse entering and leaving.
class TRedGraphic : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_MOUSEENTER && Message.LParam == 0) Crossings.push_back("enter");
    if (Message.Msg == CM_MOUSELEAVE && Message.LParam == 0) Crossings.push_back("leave");
    TGraphicControl::Dispatch(Message);
  }
  std::vector<std::string> Crossings;

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clRed);
    Canvas()->FillRect(Rect(0, 0, 1000, 1000));  // clipped to the control
  }
};
}  // namespace

TEST_F(ControlsTest, WindowlessControlPaintsInItsPlaceOnTheParent) {
  TForm* form = ShownForm();
  form->SetColor(clWhite);
  auto* graphic = Add<TRedGraphic>(form, 30, 20, 10, 5);
  form->Repaint();
  TSurface shot = Headless->Snapshot(form->Handle());
  TPoint origin = form->ClientOrigin();
  TRect window;
  GetWindowRect(form->Handle(), &window);
  auto pixel = [&](int X, int Y) {
    return shot.Pixel(origin.X - window.Left + X, origin.Y - window.Top + Y) & 0xFFFFFF;
  };
  EXPECT_EQ(pixel(30, 20), pixel(39, 24));
  EXPECT_NE(pixel(30, 20), pixel(40, 24));
  EXPECT_NE(pixel(30, 20), pixel(29, 20));
  EXPECT_NE(pixel(30, 20), pixel(30, 25));
  (void)graphic;
}

TEST_F(ControlsTest, PointerCrossingAControlSendsEnterAndLeave) {
  TForm* form = ShownForm();
  auto* graphic = Add<TRedGraphic>(form, 30, 20, 40, 40);
  Headless->MoveMouse(At(graphic, 5, 5));
  Process();
  Headless->MoveMouse(At(graphic, 10, 10));
  Process();
  Headless->MoveMouse(At(form, 200, 200));
  Process();
  EXPECT_EQ(graphic->Crossings, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(ControlsTest, ActionDrivesItsControlAndLetsGoWhenFreed) {
  TForm* form = ShownForm();
  auto* button = Add<TTestButton>(form, 10, 10, 80, 25);
  auto* action = new TAction(form);
  action->SetCaption("&Rename");
  action->SetHint("Rename|Renames the node");
  int executed = 0;
  action->SetOnExecute([&](TObject*) { ++executed; });
  button->SetAction(action);
  EXPECT_EQ(button->Caption(), "&Rename");
  EXPECT_EQ(button->Hint(), "Rename|Renames the node");
  action->SetEnabled(false);
  EXPECT_FALSE(button->Enabled());
  action->SetEnabled(true);
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_EQ(executed, 1);
  action->Free();
  EXPECT_EQ(button->Action(), nullptr);
  button->OnClick = nullptr;
}

TEST_F(ControlsTest, IdleTimeRunsOnIdleAndUpdatesTheActionsOfVisibleForms) {
  TForm* form = ShownForm();
  auto* button = Add<TTestButton>(form, 10, 10, 80, 25);
  auto* action = new TAction(form);
  action->SetOnExecute([](TObject*) {});
  button->SetAction(action);
  int updates = 0, idles = 0;
  action->OnUpdate = [&updates](TObject* Sender) {
    ++updates;
    static_cast<TAction*>(Sender)->SetEnabled(false);
  };
  Application->OnIdle = [&idles](TObject*, bool&) { ++idles; };
  Process();
  Headless->OnWait([] {});
  Application->HandleMessage();  // nothing waits: idle
  EXPECT_EQ(idles, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(button->Enabled());
  form->Hide();
  Process();
  Headless->OnWait([] {});
  Application->HandleMessage();
  EXPECT_EQ(updates, 1);
  action->OnUpdate = nullptr;
  Application->OnIdle = nullptr;
}
