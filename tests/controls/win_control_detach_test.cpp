/*
 * Tests that detaching a window control's handle hands back a live window the control no longer
 * uses. The control hears one WM_DESTROY, loses its own handle and its children's windows, and
 * drops out of handle lookup; the detached window is hidden and answered by its own procedure.
 * TDetachablePanel counts the destroy, mouse-move and set-text messages that reach its Dispatch,
 * so each test can tell which messages still come to the control. The tests cover a fresh window
 * made afterwards, mouse capture staying with the detached window, and detaching when no window
 * exists.
 */
#include "controls_fixture.h"

#include "platform/controls/win_control.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
// A panel whose window can be handed away; it records the messages it hears.
class TDetachablePanel : public TTestPanel {
public:
  using TTestPanel::TTestPanel;
  using TWinControl::DetachWindowHandle;
  // Counting happens before the base call, so a message is counted even when the base handler
  // consumes it.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == WM_DESTROY) ++Destroys;
    if (Message.Msg == WM_MOUSEMOVE) ++Moves;
    if (Message.Msg == WM_SETTEXT) ++TextSets;
    TTestPanel::Dispatch(Message);
  }
  int Destroys = 0;
  int Moves = 0;
  int TextSets = 0;
};
}  // namespace

TEST_F(ControlsTest, DetachedWindowLeavesItsControlAndStaysHiddenUntilDestroyed) {
  TForm* form = ShownForm();
  auto* panel = Add<TDetachablePanel>(form, 10, 10, 100, 80);
  auto* child = Add<TTestPanel>(panel, 5, 5, 20, 20);
  HWND childWindow = child->Handle();
  HWND parked = panel->DetachWindowHandle();

  ASSERT_TRUE(IsWindow(parked));
  // The control is told of a destroy exactly once, although its old window still lives.
  EXPECT_EQ(panel->Destroys, 1);
  EXPECT_FALSE(panel->HandleAllocated());
  // Child windows are really destroyed, not carried off with the parked window.
  EXPECT_FALSE(child->HandleAllocated());
  EXPECT_FALSE(IsWindow(childWindow));
  EXPECT_FALSE(IsWindowVisible(parked));
  EXPECT_EQ(FindControl(parked), nullptr);

  // Its own procedure answers it now: the control hears nothing.
  SetWindowText(parked, "parked");
  EXPECT_EQ(GetWindowText(parked), "parked");
  EXPECT_EQ(panel->TextSets, 0);

  // A new window is made for the panel, and the child gets a new window under it.
  panel->HandleNeeded();
  EXPECT_NE(panel->Handle(), parked);
  EXPECT_EQ(GetParent(child->Handle()), panel->Handle());

  // Destroying the parked window later sends the panel no second WM_DESTROY and leaves the panel's
  // new window alone.
  EXPECT_TRUE(DestroyWindow(parked));
  EXPECT_EQ(panel->Destroys, 1);
  EXPECT_TRUE(IsWindow(panel->Handle()));
}

TEST_F(ControlsTest, CapturedDetachedWindowKeepsTheCaptureWhileItsControlMakesANewWindow) {
  TForm* form = ShownForm();
  auto* panel = Add<TDetachablePanel>(form, 10, 10, 100, 80);
  Process();
  // Capture is taken before the detach, so it belongs to the window that gets parked.
  SetCapture(panel->Handle());
  HWND parked = panel->DetachWindowHandle();
  panel->HandleNeeded();
  Process();

  EXPECT_EQ(GetCapture(), parked);
  int movesBefore = panel->Moves;
  // The move lands outside the panel, so only the capture owner gets it; that is the parked
  // window, whose procedure no longer forwards to the panel, and Moves stays the same.
  Headless->MoveMouse(At(form, 300, 200));
  Process();
  EXPECT_EQ(panel->Moves, movesBefore);
  EXPECT_EQ(GetCapture(), parked);

  DestroyWindow(parked);
  // Destroying the capture owner releases the capture.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ControlsTest, DetachingAControlWithoutWindowAnswersNone) {
  TForm* form = ShownForm();
  // Created with an owner but no parent, so no window is ever made.
  auto* panel = new TDetachablePanel(form);
  EXPECT_EQ(panel->DetachWindowHandle(), nullptr);
  EXPECT_EQ(panel->Destroys, 0);
}
