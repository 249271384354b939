/*
 * Checks base control behaviour under the headless ControlsTest fixture: windowless painting on
 * the parent, mouse enter and leave, action links and idle-time action updates, parent colour,
 * focus-change notices, docking events and published properties. Most tests build a shown form,
 * place controls with Add, drive the pointer through the headless backend and call Process so
 * queued messages are handled before checking. Two local classes record messages they dispatch
 * before passing them to the base Dispatch, and a third exposes protected docking methods for
 * direct calls.
 */
#include "controls_fixture.h"

#include "platform/controls/control_action_link.h"
#include "platform/controls/drag_object.h"
#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {
// Fills itself red and records the mouse entering and leaving.
class TRedGraphic : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  void Dispatch(TMessage& Message) override {
    // Only crossings whose LParam is 0 are recorded; every message still reaches the base
    // Dispatch.
    if (Message.Msg == CM_MOUSEENTER && Message.LParam == 0) Crossings.push_back("enter");
    if (Message.Msg == CM_MOUSELEAVE && Message.LParam == 0) Crossings.push_back("leave");
    TGraphicControl::Dispatch(Message);
  }
  std::vector<std::string> Crossings;

protected:
  void Paint() override {
    Canvas()->Brush()->SetColor(clRed);
    // Drawing far past the bounds checks that the canvas clips to the 10 x 5 control.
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
  // The snapshot covers the whole window with its frame, so a client point is shifted by the
  // client origin minus the window's top-left, and the top byte is masked off before comparing
  // colours.
  auto pixel = [&](int X, int Y) {
    return shot.Pixel(origin.X - window.Left + X, origin.Y - window.Top + Y) & 0xFFFFFF;
  };
  // The control covers x 30 to 39 and y 20 to 24, so (39, 24) is its last pixel and the three
  // points just outside must differ.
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
  // The second move stays inside, so it must not send another enter.
  Headless->MoveMouse(At(graphic, 10, 10));
  Process();
  // Form point (200, 200) lies outside the control's 30 to 70 span, which sends the leave.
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
  // The action's caption and hint are copied to the button, and its Enabled state is followed.
  EXPECT_EQ(button->Caption(), "&Rename");
  EXPECT_EQ(button->Hint(), "Rename|Renames the node");
  action->SetEnabled(false);
  EXPECT_FALSE(button->Enabled());
  action->SetEnabled(true);
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_EQ(executed, 1);
  action->Free();
  // Freeing the action clears the button's link to it.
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
  // The queued wait callback lets HandleMessage find nothing waiting, so it takes the idle path
  // once: OnIdle runs and the action's update disables the button.
  Headless->OnWait([] {});
  Application->HandleMessage();  // nothing waits: idle
  EXPECT_EQ(idles, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(button->Enabled());
  form->Hide();
  Process();
  Headless->OnWait([] {});
  Application->HandleMessage();
  // Still 1 after hiding: the hidden form's actions are not updated.
  EXPECT_EQ(updates, 1);
  // These handlers capture locals by reference, so they are cleared before those locals end.
  action->OnUpdate = nullptr;
  Application->OnIdle = nullptr;
}

// A colour given to a control is its own even when it equals the parent's:
// the control no longer follows the parent's later changes.
TEST_F(ControlsTest, ColourSetLikeTheParentsStillStopsFollowingTheParent) {
  TForm* form = ShownForm();
  form->SetColor(clRed);
  auto* panel = Add<TTestPanel>(form, 10, 10, 50, 50);
  ASSERT_TRUE(panel->ParentColor());
  ASSERT_EQ(panel->Color(), clRed);
  // Assigning the colour the panel already has still clears ParentColor.
  panel->SetColor(clRed);
  EXPECT_FALSE(panel->ParentColor());
  form->SetColor(clBlue);
  EXPECT_EQ(panel->Color(), clRed);
}

namespace {
// Records which control every CM_FOCUSCHANGED names.
class TFocusWatcher : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CM_FOCUSCHANGED) Seen.push_back(RecordOf<CM_FOCUSCHANGED>(Message.LParam));
    TGraphicControl::Dispatch(Message);
  }
  std::vector<TControl*> Seen;
};
}  // namespace

TEST_F(ControlsTest, EveryControlOnTheFormHearsWhereTheFocusWent) {
  TForm* form = ShownForm();
  auto* onForm = Add<TFocusWatcher>(form, 0, 0, 10, 10);
  auto* panel = Add<TTestPanel>(form, 20, 20, 100, 100);
  auto* inPanel = Add<TFocusWatcher>(panel, 0, 0, 10, 10);
  auto* first = Add<TTestEdit>(panel, 10, 10, 50, 20);
  auto* second = Add<TTestEdit>(form, 200, 10, 50, 20);
  first->SetFocus();
  second->SetFocus();
  Process();
  // The watcher on the form and the one inside the panel see the same two controls in focus order,
  // so the notice reaches nested controls too.
  std::vector<TControl*> expected{first, second};
  EXPECT_EQ(onForm->Seen, expected);
  EXPECT_EQ(inPanel->Seen, expected);
}

namespace {
// Exposes the docking virtuals that a docking control calls.
class TDockingPanel : public TTestPanel {
public:
  using TTestPanel::TTestPanel;
  using TTestPanel::DoEndDock;
  using TTestPanel::DoStartDock;
};
}  // namespace

// The docking events are published by name and fired by their virtuals; a
// handler may supply the dock object.
TEST_F(ControlsTest, DockEventsArePublishedAndFiredByTheirVirtuals) {
  TForm* form = ShownForm();
  auto* panel = Add<TDockingPanel>(form, 0, 0, 10, 10);
  // The metaclass derives from the panel's class and publishes both events, so they can be found
  // and set by name below.
  TMetaClass cls("TDockingTestClass", TTestPanel::StaticClass(), nullptr, nullptr);
  cls.Publish({"OnStartDock", "OnEndDock"});
  TDragDockObject supplied(panel);
  std::vector<std::string> log;
  TStartDockEvent start = [&](TObject*, TDragDockObject*& Object) {
    log.push_back("start");
    Object = &supplied;
  };
  TEndDockEvent end = [&](TObject*, TObject* Target, int X, int Y) {
    log.push_back("end " + std::to_string(X) + "," + std::to_string(Y));
  };
  dynamic_cast<const TEventProperty&>(*cls.FindProperty("OnStartDock")).Set(panel, start.ToMethod());
  dynamic_cast<const TEventProperty&>(*cls.FindProperty("OnEndDock")).Set(panel, end.ToMethod());
  TDragObject* object = nullptr;
  // DoStartDock passes the pointer by reference; the handler stores the supplied object in it.
  panel->DoStartDock(object);
  panel->DoEndDock(nullptr, 3, 4);
  EXPECT_EQ(object, &supplied);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "end 3,4"}));
}

// Inherited properties are found among the ancestors' own, so a control
// without a window cannot publish what only windowed controls have.
TEST(ControlProperties, AClassPublishesOnlyWhatItsAncestorsDeclare) {
  TMetaClass windowless("TWindowlessTestClass", TTestGraphic::StaticClass(), nullptr, nullptr);
  // No ancestor of the graphic control declares TabStop, so publishing it throws, while Color is
  // found among the ancestors.
  EXPECT_THROW(windowless.Publish({"TabStop"}), EPropertyError);
  windowless.Publish({"Color"});
  EXPECT_NE(windowless.FindProperty("Color"), nullptr);
  // Publishing on the derived class leaves TTestGraphic's own class without Color.
  EXPECT_EQ(TTestGraphic::StaticClass()->FindProperty("Color"), nullptr);

  TMetaClass windowed("TWindowedTestClass", TTestEdit::StaticClass(), nullptr, nullptr);
  windowed.Publish({"TabStop"});
  EXPECT_NE(windowed.FindProperty("TabStop"), nullptr);
}
