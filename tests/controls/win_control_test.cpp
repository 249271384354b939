/*
 * Tests how window controls route and answer messages on a shown form. They cover mouse input to
 * windowless children, double clicks under csDoubleClicks, reflection of WM_COMMAND and WM_NOTIFY
 * to the sending child's control, text-change notices, handle-to-control lookup, hints, a control
 * subclassing a registered window class, and cursor choice. Input is driven through Headless, and
 * Process is called to pump the queued messages before anything is checked. TReflectingControl
 * records what reaches its Dispatch without changing how the base handles it.
 */
#include "controls_fixture.h"

#include "platform/controls/screen.h"
#include "platform/controls/win_control.h"
#include "platform/win/cursor.h"
#include "platform/win/message_codes.h"
#include "platform/win/window_class.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {
// Records the CN_ notifications reflected to it and its text changes.
class TReflectingControl : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  // Recorded before the base call, so the record holds every reflected message even if the base
  // consumes it.
  void Dispatch(TMessage& Message) override {
    if (Message.Msg == CN_COMMAND || Message.Msg == CN_NOTIFY) Reflected.push_back(Message.Msg);
    if (Message.Msg == CM_TEXTCHANGED) ++TextChanges;
    TCustomControl::Dispatch(Message);
  }
  std::vector<UINT> Reflected;
  int TextChanges = 0;
};
}  // namespace

TEST_F(ControlsTest, MouseOverAWindowlessChildReachesItInItsCoordinates) {
  TForm* form = ShownForm();
  auto* graphic = Add<TTestGraphic>(form, 100, 50, 40, 30);
  std::vector<std::string> log;
  graphic->OnMouseDown = [&](TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    log.push_back("down " + std::to_string(X) + "," + std::to_string(Y));
  };
  graphic->OnClick = [&](TObject*) { log.push_back("click"); };
  form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int X, int Y) { log.push_back("form"); };
  // The press lands on the form's window; the form passes it to the windowless graphic with the
  // point translated into the graphic's own coordinates, 7,8.
  Headless->Click(At(graphic, 7, 8));
  Process();
  Headless->Click(At(form, 10, 10));
  Process();
  // "form" appears only for the second click: a press handled by the graphic does not also fire
  // the form's OnMouseDown.
  EXPECT_EQ(log, (std::vector<std::string>{"down 7,8", "click", "form"}));
}

TEST_F(ControlsTest, DoubleClickIsASecondPressWithoutTheDoubleClickStyle) {
  TForm* form = ShownForm();
  auto* panel = Add<TTestPanel>(form, 10, 10, 50, 50);
  int doubles = 0, presses = 0;
  panel->OnDblClick = [&](TObject*) { ++doubles; };
  panel->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
  Headless->Click(At(panel, 5, 5));
  // Two presses at one point with no clock advance: the second raises OnDblClick and still counts
  // as a press.
  Headless->Click(At(panel, 5, 5));
  Process();
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(presses, 2);
  // With csDoubleClicks removed, a second press is treated as a plain press.
  panel->SetControlStyle(panel->ControlStyle() - csDoubleClicks);
  // The clock moves on so the new pair cannot pair with the earlier clicks.
  Headless->AdvanceClock(2000);
  Headless->Click(At(panel, 5, 5));
  Headless->Click(At(panel, 5, 5));
  Process();
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(presses, 4);
}

TEST_F(ControlsTest, CommandAndNotifyFromAChildWindowAreReflectedToItsControl) {
  TForm* form = ShownForm();
  auto* child = new TReflectingControl(form);
  child->SetParent(form);
  // The form finds the control from the child handle in LParam and sends it CN_COMMAND.
  SendMessage(form->Handle(), WM_COMMAND, 0x0300, HandleToLParam(child->Handle()));
  NMHDR header{child->Handle(), 0, 0x0702};
  // For WM_NOTIFY the sender is found from hwndFrom in the header, not from a parameter.
  SendMessage(form->Handle(), WM_NOTIFY, 0, PackRecord<WM_NOTIFY>(&header));
  EXPECT_EQ(child->Reflected, (std::vector<UINT>{CN_COMMAND, CN_NOTIFY}));
}

TEST_F(ControlsTest, TextChangedFollowsEveryWindowText) {
  TForm* form = ShownForm();
  auto* control = new TReflectingControl(form);
  control->SetParent(form);
  control->SetText("one");
  // Text set straight on the window, bypassing SetText, still yields CM_TEXTCHANGED; with "one"
  // before it, this makes the two changes counted.
  SetWindowText(control->Handle(), "two");
  control->SetText("two");  // unchanged: no message
  EXPECT_EQ(control->Text(), "two");
  EXPECT_EQ(control->TextChanges, 2);
}

TEST_F(ControlsTest, HandleMapsBackToItsControl) {
  TForm* form = ShownForm();
  auto* panel = Add<TTestPanel>(form, 0, 0, 10, 10);
  EXPECT_EQ(FindControl(panel->Handle()), panel);
  EXPECT_EQ(FindControl(form->Handle()), form);
  HWND stale = panel->Handle();
  panel->Free();
  // Freeing the control unregisters its handle, so a stale handle finds nothing.
  EXPECT_EQ(FindControl(stale), nullptr);
}

// Delivery finds the control in the window's own slot: however many
// messages pass, none looks up a named property.
TEST_F(ControlsTest, DeliveredMessagesLookUpNoNamedProperty) {
  TForm* form = ShownForm();
  auto* control = Add<TReflectingControl>(form, 0, 0, 10, 10);
  HWND window = control->Handle();
  // The property lookup count is read before and after, so only lookups made during delivery are
  // counted.
  uint64_t before = WindowPropertyLookupCount();
  for (int i = 0; i < 10; ++i) SendMessage(window, CM_TEXTCHANGED, 0, 0);
  EXPECT_EQ(control->TextChanges, 10);
  EXPECT_EQ(WindowPropertyLookupCount() - before, 0u);
}

TEST_F(ControlsTest, HintShowsAfterThePauseAndHidesOnAPress) {
  TForm* form = ShownForm();
  auto* panel = Add<TTestPanel>(form, 10, 10, 80, 40);
  // The hint is split at '|': the part before goes to the hint window, the part after to
  // Application->Hint.
  panel->SetHint("Add node|Adds a node before the selected one");
  panel->SetShowHint(true);
  std::string longHint;
  Application->OnHint = [&](TObject*) { longHint = Application->Hint(); };
  Headless->MoveMouse(At(panel, 5, 5));
  Process();
  Application->HandleMessage();  // idle: the long hint goes to Application->Hint
  EXPECT_EQ(longHint, "Adds a node before the selected one");
  // The clock is moved past HintPause so the pending hint shows on the next pump.
  Headless->AdvanceClock(Application->HintPause() + 10);
  Process();
  ASSERT_NE(Application->HintWindow(), nullptr);
  EXPECT_TRUE(IsWindowVisible(Application->HintWindow()->Handle()));
  EXPECT_EQ(Application->HintWindow()->Caption(), "Add node");
  Headless->Click(At(panel, 5, 5));
  Process();
  // The press hides the hint by destroying the hint window's handle, not just hiding it.
  EXPECT_FALSE(Application->HintWindow()->HandleAllocated());
}

namespace {
// A control built on a window class registered elsewhere: the class's
// procedure does the default handling.
class TSubclassed : public TWinControl {
public:
  using TWinControl::TWinControl;

protected:
  void CreateParams(TCreateParams& Params) override {
    TWinControl::CreateParams(Params);
    // The control's window is created from the registered class, so that class's procedure answers
    // what the control does not handle.
    CreateSubClass(Params, "TestBaseClass");
  }
};
}  // namespace

// The class's procedure is not called for the library's own notices, which
// it could only answer with nothing.
TEST_F(ControlsTest, SubclassedWindowKeepsTheBaseClassBehaviour) {
  // Static because the window procedure is a captureless lambda converted to a function pointer,
  // so it cannot capture a local.
  static int notices = 0;
  WNDCLASS base;
  base.lpszClassName = "TestBaseClass";
  base.lpfnWndProc = [](HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam) -> LRESULT {
    // Counts any library notice from CM_BASE up to CN_BASE plus WM_USER that reaches the base
    // procedure.
    if (Msg >= CM_BASE && Msg < UINT(CN_BASE) + UINT(WM_USER)) ++notices;
    if (Msg == WM_GETDLGCODE) return DLGC_WANTCHARS;
    return DefWindowProc(Window, Msg, WParam, LParam);
  };
  RegisterClass(base);
  TForm* form = ShownForm();
  auto* control = Add<TSubclassed>(form, 0, 0, 20, 20);
  // Perform and a real SendMessage both end in the base procedure for a message the control does
  // not handle itself.
  EXPECT_EQ(control->Perform(WM_GETDLGCODE), DLGC_WANTCHARS);
  EXPECT_EQ(SendMessage(control->Handle(), WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS);
  // Reset after creation, so only notices from the text change, CM_CHANGED and CN_KEYDOWN below
  // are counted.
  notices = 0;
  control->SetText("changed");
  EXPECT_EQ(control->Perform(CM_CHANGED, 0, PackRecord<CM_CHANGED>(control)), 0);
  EXPECT_EQ(SendMessage(control->Handle(), CN_KEYDOWN, VK_RETURN, 0), 0);
  EXPECT_EQ(notices, 0);
  EXPECT_EQ(control->Text(), "changed");
}

TEST_F(ControlsTest, CursorComesFromTheScreenThenTheControlUnderThePointer) {
  TForm* form = ShownForm();
  auto* panel = Add<TTestPanel>(form, 10, 10, 50, 50);
  auto* graphic = Add<TTestGraphic>(form, 100, 10, 50, 50);
  panel->SetCursor(crHandPoint);
  graphic->SetCursor(crIBeam);
  Headless->MoveMouse(At(panel, 5, 5));
  Process();
  // LastCursor holds the cursor most recently set, here the control's under the pointer.
  EXPECT_EQ(Headless->LastCursor(), Screen->Cursors(crHandPoint));
  Headless->MoveMouse(At(graphic, 5, 5));
  Process();
  EXPECT_EQ(Headless->LastCursor(), Screen->Cursors(crIBeam));
  // A non-default screen cursor overrides every control's cursor until it is set back to
  // crDefault.
  Screen->SetCursor(crHourGlass);
  Headless->MoveMouse(At(panel, 6, 6));
  Process();
  EXPECT_EQ(Headless->LastCursor(), Screen->Cursors(crHourGlass));
  Screen->SetCursor(crDefault);
  HCURSOR custom = LoadCursor(IDC_CROSS);
  Screen->SetCursors(5, custom);
  EXPECT_EQ(Screen->Cursors(5), custom);
  // An index with no cursor stored answers the arrow cursor.
  EXPECT_EQ(Screen->Cursors(6), LoadCursor(IDC_ARROW));
}
