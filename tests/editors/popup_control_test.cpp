// The popup base: its frame in the non-client area, its shadow shape, its
// closing and the message it posts; and the container hint window.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/framework/container_hint.h"
#include "editors/framework/popup_control.h"
#include "platform/gfx/font.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_region.h"

namespace {

// Checks the in-place popup base and the container hint window on the headless window system.
// PopupTest shows a TMessageLogEdit loaded with "1" in the container and ties it to a TTestPopup
// owned by the form. Open moves the popup to the editor's bottom-left, shows it and gives it the
// focus. TMessageLogEdit logs each message from QVM_POPUPCLOSED to QVM_SHOWPOPUPEDITOR as it is
// dispatched, which shows whether a notice was posted or sent, and in what order. TTestPopup only
// turns popup mode on when it is built.
class TTestPopup : public TqvInplacePopupControl {
public:
  explicit TTestPopup(TComponent* AOwner) : TqvInplacePopupControl(AOwner) { SetPopupMode(true); }
};

// Records the private messages an editor receives, in order.
class TMessageLogEdit : public TRecordingEdit {
public:
  using TRecordingEdit::TRecordingEdit;
  // Tests compare the whole vector, so its order is the order in which the messages were
  // dispatched.
  std::vector<UINT> Private;
  void Dispatch(TMessage& Message) override {
    if (Message.Msg >= QVM_POPUPCLOSED && Message.Msg <= QVM_SHOWPOPUPEDITOR) Private.push_back(Message.Msg);
    TRecordingEdit::Dispatch(Message);
  }
};

}  // namespace

class PopupTest : public ContainerTest {
protected:
  void SetUp() override {
    ContainerTest::SetUp();
    Edit = new TMessageLogEdit(Container);
    Edit->SetParent(Container);
    Container->LoadEditor(Edit, TVariant(std::string("1")));
    Edit->ShowEditorAt(Rect(10, 10, 110, 30));
    Popup = new TTestPopup(Form);
    Popup->SetEditor(Edit);
    // The 120 x 90 size set here and again in Open is the window size the frame and region cases
    // below measure against.
    Popup->SetBounds(0, 0, 120, 90);
    Process();
  }
  void Open() {
    // The client point (0, Height) on screen is the editor's bottom-left, so the popup hangs
    // directly below it.
    TPoint p = Edit->ClientToScreen({0, Edit->Height()});
    Popup->SetBounds(p.X, p.Y, 120, 90);
    Popup->ShowPopup();
    ::SetFocus(Popup->Handle());
    Process();
  }

  TMessageLogEdit* Edit = nullptr;
  TTestPopup* Popup = nullptr;
};

TEST_F(PopupTest, APopupIsAWindowOfItsOwnOwnedByTheEditorsForm) {
  Open();
  // The popup has the popup style and is owned by the form, and it answers a mouse activation with
  // MA_NOACTIVATE.
  EXPECT_TRUE(GetWindowLongPtr(Popup->Handle(), GWL_STYLE) & WS_POPUP);
  EXPECT_EQ(GetWindow(Popup->Handle(), GW_OWNER), Form->Handle());
  EXPECT_EQ(Popup->Perform(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
}

// Moving the focus to the container hides the popup at once. Private stays empty until Process
// runs, which shows QVM_POPUPCLOSED is posted rather than sent.
TEST_F(PopupTest, LosingTheFocusClosesThePopupAndTellsTheEditorAfterwards) {
  Open();
  ASSERT_TRUE(IsWindowVisible(Popup->Handle()));
  ::SetFocus(Container->Handle());
  EXPECT_FALSE(IsWindowVisible(Popup->Handle()));
  EXPECT_TRUE(Edit->Private.empty()) << "the message is posted, not sent";
  Process();
  ASSERT_FALSE(Edit->Private.empty());
  EXPECT_EQ(Edit->Private.front(), QVM_POPUPCLOSED);
  EXPECT_TRUE(Container->Saw("EditorFocusChanged")) << "the editor hears of the lost focus";
}

// The first message is posted before ClosePopup(false) and the third after it, so the recorded
// order proves ClosePopup queues its notice behind earlier posts. HandleNeeded creates the window
// without showing it.
TEST_F(PopupTest, PrivateMessagesArriveInPostingOrderAfterTheCurrentHandler) {
  Popup->HandleNeeded();
  PostMessage(Edit->Handle(), QVM_SHOWPOPUPEDITOR, 0, 0);
  Popup->ClosePopup(false);
  PostMessage(Edit->Handle(), QVM_DROPDOWN, 0, 0);
  EXPECT_TRUE(Edit->Private.empty());
  Process();
  EXPECT_EQ(Edit->Private, (std::vector<UINT>{QVM_SHOWPOPUPEDITOR, QVM_POPUPCLOSED, QVM_DROPDOWN}));
}

// Even a popup that was never shown posts exactly one QVM_POPUPCLOSED when closed.
TEST_F(PopupTest, ClosingAnInvisiblePopupStillTellsTheEditor) {
  Popup->HandleNeeded();
  Popup->ClosePopup(true);
  Process();
  EXPECT_EQ(Edit->Private, std::vector<UINT>{QVM_POPUPCLOSED});
}

// With the application active, accepting returns the focus to the editor before any Process runs.
TEST_F(PopupTest, AcceptingGivesTheFocusBackToTheEditorWhileTheApplicationIsActive) {
  Open();
  ASSERT_TRUE(Application->Active());
  Popup->ClosePopup(true);
  EXPECT_EQ(GetFocus(), Edit->Handle());
}

// The client area lies inside the frame of the border and the shadow.
struct FrameCase {
  const char* Name;
  TqvPopupBorder Border;
  bool Shadow;
  TRect Client;  // in window coordinates
};

class PopupFrameTest : public PopupTest, public ::testing::WithParamInterface<FrameCase> {};

// The client origin, measured from the window's top-left, gives the frame's left and top widths.
// With a 120 x 90 window, single leaves 1 pixel on every side, 3D leaves 4 and flat leaves 2. A
// shadow takes a further 2 from the right and bottom only, giving (2,2)-(116,86).
TEST_P(PopupFrameTest, ClientAreaIsInsideTheFrame) {
  const FrameCase& c = GetParam();
  Popup->SetPopupBorder(c.Border);
  Popup->SetShadow(c.Shadow);
  Open();
  TRect window;
  GetWindowRect(Popup->Handle(), &window);
  TPoint origin = Popup->ClientToScreen({0, 0});
  TRect client = Bounds(origin.X - window.Left, origin.Y - window.Top, Popup->ClientWidth(), Popup->ClientHeight());
  EXPECT_EQ(client, c.Client) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(Borders, PopupFrameTest,
                         ::testing::Values(FrameCase{"single", pbSingle, false, Rect(1, 1, 119, 89)},
                                           FrameCase{"3D", pbFrame3D, false, Rect(4, 4, 116, 86)},
                                           FrameCase{"flat", pbFlat, false, Rect(2, 2, 118, 88)},
                                           FrameCase{"flat with shadow", pbFlat, true, Rect(2, 2, 116, 86)}));

// With a shadow, the window region leaves out the top-right and bottom-left pixels and keeps the
// other two corners. Without a shadow, GetWindowRgn reports ERROR, so no region is set.
TEST_F(PopupTest, AShadowedPopupCutsAwayItsTwoShadowCorners) {
  Popup->SetPopupBorder(pbSingle);
  Popup->SetShadow(true);
  Open();
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(Popup->Handle(), shape), ERROR);
  EXPECT_FALSE(PtInRegion(shape, 119, 0)) << "top-right corner";
  EXPECT_FALSE(PtInRegion(shape, 0, 89)) << "bottom-left corner";
  EXPECT_TRUE(PtInRegion(shape, 119, 89));
  EXPECT_TRUE(PtInRegion(shape, 0, 0));
  DeleteObject(shape);
  Popup->SetShadow(false);
  Open();
  EXPECT_EQ(GetWindowRgn(Popup->Handle(), shape = CreateRectRgn(0, 0, 0, 0)), ERROR);
  DeleteObject(shape);
}

class HintTest : public ContainerTest {
protected:
  void SetUp() override {
    ContainerTest::SetUp();
    Hint = new TqvContainerHintWindow(Form);
  }
  TRect Shown() {
    TRect r;
    GetWindowRect(Hint->Handle(), &r);
    return r;
  }
  TqvContainerHintWindow* Hint = nullptr;
};

// The hint's top-left is the point it is given. With the fourth argument false it uses the form
// font's name at size 8; with it true it takes the form font's size as well.
TEST_F(HintTest, AHintIsItsTextsSizeAndSixPixels) {
  Hint->ShowHintText({100, 100}, 0, false, Form->Font(), "Ann");
  Process();
  EXPECT_TRUE(IsWindowVisible(Hint->Handle()));
  EXPECT_EQ(Shown().TopLeft(), (TPoint{100, 100}));
  EXPECT_LT(Shown().Width(), 100) << "a short text makes a narrow hint";
  EXPECT_EQ(Hint->Font()->Size(), 8);
  EXPECT_EQ(Hint->Font()->Name(), Form->Font()->Name());
  TRect single = Shown();
  Hint->ShowHintText({100, 100}, 0, true, Form->Font(), "Ann");
  EXPECT_EQ(Hint->Font()->Size(), Form->Font()->Size());
  Hint->HideHint();
  EXPECT_FALSE(IsWindowVisible(Hint->Handle()));
  EXPECT_GT(single.Height(), 6);
}

// Two hundred words are far wider than the 1024 x 768 headless screen. The hint is held to the
// screen width plus six, moved left to 0, and moved up so its bottom sits at 768. A short hint
// near the bottom-right corner is likewise moved so it ends at 1024, 768.
TEST_F(HintTest, ALongTextWrapsAtTheScreenWidthAndStaysOnTheScreen) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "word ";
  Hint->ShowHintText({500, 700}, 0, false, Form->Font(), text);
  TRect r = Shown();
  EXPECT_LE(r.Width(), 1024 + 6);
  EXPECT_EQ(r.Left, 0) << "moved left, clamped at the screen's edge";
  EXPECT_EQ(r.Bottom, 768) << "moved up onto the screen";
  Hint->ShowHintText({1000, 766}, 0, false, Form->Font(), "Ann");
  r = Shown();
  EXPECT_EQ(r.Right, 1024);
  EXPECT_EQ(r.Bottom, 768);
}

TEST_F(HintTest, ClicksFallThroughTheHint) {
  TPoint over = Container->ClientToScreen({50, 50});
  Hint->ShowHintText(over, 0, false, Form->Font(), "Ann");
  Process();
  // The hint answers HTTRANSPARENT, so the window found under the point is the container beneath
  // it.
  EXPECT_EQ(Hint->Perform(WM_NCHITTEST, 0, PointToLParam(over)), HTTRANSPARENT);
  EXPECT_EQ(WindowFromPoint(over), Container->Handle());
}
