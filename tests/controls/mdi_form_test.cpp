/*
 * Tests a multiple-document frame form: its client window below the aligned controls, and
 * activation and focus when documents are brought forward, clicked or reached through the frame.
 * It also covers maximising and restoring, closing, recreation of the frame's window, the need for
 * an MDI main form, and icon answers. The fixture builds the frame and two documents, then records
 * activation messages through a call-window hook so tests can compare their order.
 */
#include <tuple>

#include "controls_fixture.h"
#include "platform/core/streams.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/icon.h"
#include "platform/win/coordinates.h"
#include "platform/win/focus.h"
#include "platform/win/hooks.h"
#include "platform/win/mdi_client.h"
#include "platform/win/message_send.h"
#include "platform/win/system_menu.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

using TSent = std::tuple<HWND, UINT, WPARAM, LPARAM>;

// A frame with a panel along its top and two documents, each holding an edit.
class MdiFormTest : public ControlsTest {
protected:
  // Frame is created first so it is the MDI main form documents need. Second is made last and so
  // starts active. The hook is set only after Process, so Sent holds just the messages each test
  // causes.
  void SetUp() override {
    ControlsTest::SetUp();
    Frame = Application->CreateForm<TForm>();
    Frame->SetFormStyle(fsMDIForm);
    Frame->SetBounds(50, 50, 600, 450);
    Add<TTestPanel>(Frame, 0, 0, 100, 30)->SetAlign(alTop);
    Frame->Show();
    First = MakeDocument("First", Bounds(0, 0, 250, 200));
    Second = MakeDocument("Second", Bounds(40, 40, 250, 200));
    Process();
    // Records the three activation messages with their parameters in delivery order; returning 0
    // leaves them unchanged.
    SetThreadHook(WH_CALLWNDPROC, [this](int, WPARAM, LPARAM LParam) -> LRESULT {
      auto* call = LParamToPtr<CWPSTRUCT>(LParam);
      if (call->message == WM_NCACTIVATE || call->message == WM_MDIACTIVATE || call->message == WM_CHILDACTIVATE)
        Sent.emplace_back(call->hwnd, call->message, call->wParam, call->lParam);
      return 0;
    });
  }

  // Each document holds one edit as Controls(0), which the focus tests expect to receive focus.
  TForm* MakeDocument(const std::string& Caption, TRect Bounds) {
    auto* form = Application->CreateForm<TForm>();
    form->SetFormStyle(fsMDIChild);
    form->SetCaption(Caption);
    form->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
    Add<TTestEdit>(form, 10, 10, 100, 20);
    form->Show();
    return form;
  }

  bool ActiveIsMaximized() {
    bool maximized = false;
    // WM_MDIGETACTIVE writes whether the active document is maximized through the packed lParam.
    SendMessage(Frame->ClientHandle(), WM_MDIGETACTIVE, 0, PackRecord<WM_MDIGETACTIVE>(&maximized));
    return maximized;
  }

  // Pack a form's window handle the way it appears in message parameters, so expected tuples
  // compare with what the hook saw.
  static LPARAM L(TForm* Form) { return HandleToLParam(Form->Handle()); }
  static WPARAM W(TForm* Form) { return HandleToWParam(Form->Handle()); }

  TForm* Frame = nullptr;
  TForm* First = nullptr;
  TForm* Second = nullptr;
  std::vector<TSent> Sent;  // as the call-window hook saw them
};

TSurface Filled(int Width, int Height, uint32_t Pixel) {
  TSurface s(Width, Height);
  s.FillAll(Pixel);
  return s;
}

void LoadIcon(TIcon* Icon, const TSurface& Pixels) {
  std::vector<uint8_t> bytes = EncodeIco({{Pixels, 32}});
  TStringStream stream(std::string(bytes.begin(), bytes.end()));
  Icon->LoadFromStream(&stream);
}

}  // namespace

TEST_F(MdiFormTest, TheFrameHostsItsDocumentsInAClientBelowItsAlignedControls) {
  HWND client = Frame->ClientHandle();
  ASSERT_TRUE(IsWindow(client));
  EXPECT_EQ(GetClassName(client), "MDICLIENT");
  EXPECT_EQ(GetParent(client), Frame->Handle());
  TRect place;
  GetWindowRect(client, &place);
  MapWindowPoints(nullptr, Frame->Handle(), &place);
  // The client fills the frame's client area below the 30-pixel top panel.
  EXPECT_EQ(place, Rect(0, 30, Frame->ClientWidth(), Frame->ClientHeight()));
  EXPECT_EQ(GetParent(First->Handle()), client);
  EXPECT_EQ(Frame->MDIChildCount(), 2);
  EXPECT_EQ(Frame->MDIChildren(0), First);
  EXPECT_EQ(Frame->MDIChildren(1), Second);
  EXPECT_EQ(Frame->ActiveMDIChild(), Second);
  EXPECT_TRUE(Second->Active());
  EXPECT_FALSE(First->Active());
  // A document has no client window and no active document of its own.
  EXPECT_EQ(First->ClientHandle(), nullptr);
  EXPECT_EQ(First->ActiveMDIChild(), nullptr);
  Frame->SetBounds(50, 50, 500, 400);
  GetWindowRect(client, &place);
  MapWindowPoints(nullptr, Frame->Handle(), &place);
  EXPECT_EQ(place, Rect(0, 30, Frame->ClientWidth(), Frame->ClientHeight())) << "it follows the frame";
}

TEST_F(MdiFormTest, BringingADocumentForwardActivatesItAndFocusesItsControl) {
  First->BringToFront();
  // Second loses its caption highlight before First gains it. Both get WM_MDIACTIVATE with the
  // deactivated window in wParam and the activated one in lParam, and First finally gets
  // WM_CHILDACTIVATE.
  std::vector<TSent> expected{
      {Second->Handle(), WM_NCACTIVATE, 0, 0}, {Second->Handle(), WM_MDIACTIVATE, W(Second), L(First)},
      {First->Handle(), WM_NCACTIVATE, 1, 0},  {First->Handle(), WM_MDIACTIVATE, W(Second), L(First)},
      {First->Handle(), WM_CHILDACTIVATE, 0, 0},
  };
  EXPECT_EQ(Sent, expected);
  EXPECT_EQ(Frame->ActiveMDIChild(), First);
  EXPECT_TRUE(First->Active());
  EXPECT_FALSE(Second->Active());
  // Activation hands focus to the document's edit.
  EXPECT_EQ(First->ActiveControl(), First->Controls(0));
  EXPECT_EQ(GetFocus(), static_cast<TWinControl*>(First->Controls(0))->Handle());
}

TEST_F(MdiFormTest, AClickInAnInactiveDocumentActivatesIt) {
  auto* edit = static_cast<TWinControl*>(First->Controls(0));
  // The click lands 2 pixels inside the edit of First, which is inactive.
  Headless->Click(At(edit, 2, 2));
  Process();
  EXPECT_EQ(Frame->ActiveMDIChild(), First);
  EXPECT_EQ(GetFocus(), edit->Handle());
}

TEST_F(MdiFormTest, ActivatingTheFrameFocusesItsActiveDocument) {
  TForm* other = TForm::CreateNew(Application);
  other->SetBounds(700, 50, 100, 100);
  other->Show();
  // Another form is active first, so activating the frame is a real change.
  ASSERT_EQ(GetActiveWindow(), other->Handle());
  SetActiveWindow(Frame->Handle());
  // Focus goes to the edit of Second, the document that was active.
  EXPECT_EQ(GetFocus(), static_cast<TWinControl*>(Second->Controls(0))->Handle());
  EXPECT_TRUE(Second->Active());
}

TEST_F(MdiFormTest, AMaximizedDocumentFillsTheClientAndRestoringGivesItsBoundsBack) {
  HWND client = Frame->ClientHandle();
  TRect area;
  GetClientRect(client, &area);
  Second->SetWindowState(wsMaximized);
  EXPECT_TRUE(ActiveIsMaximized());
  EXPECT_TRUE(IsZoomed(Second->Handle()));
  // Maximized, the document's window and client rectangles both equal the MDI client area.
  EXPECT_EQ(Second->BoundsRect(), area);
  EXPECT_EQ(Second->ClientRect(), area) << "no caption nor frame";
  HMENU menu = GetSystemMenu(Second->Handle(), false);
  // Move, size and maximize are greyed in the document's system menu, while restore stays
  // available.
  for (UINT command : {SC_MOVE, SC_SIZE, SC_MAXIMIZE})
    EXPECT_TRUE(GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) << command;
  EXPECT_FALSE(GetMenuState(menu, SC_RESTORE, MF_BYCOMMAND) & MF_GRAYED);
  // Activating the other document carries the maximized state over.
  First->BringToFront();
  EXPECT_EQ(First->WindowState(), wsMaximized);
  EXPECT_EQ(Second->WindowState(), wsNormal);
  // Second drops back to its stored bounds.
  EXPECT_EQ(Second->BoundsRect(), Bounds(40, 40, 250, 200));
  SendMessage(First->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(First->WindowState(), wsNormal);
  // Restore returns First to the bounds it had before it took over the maximized state.
  EXPECT_EQ(First->BoundsRect(), Bounds(0, 0, 250, 200));
  EXPECT_FALSE(ActiveIsMaximized());
}

TEST_F(MdiFormTest, ClosingTheActiveDocumentFreesItAndActivatesTheNext) {
  // The weak reference shows whether closing frees the form object, not just its window.
  TWeakRef watch(Second);
  HWND closed = Second->Handle();
  SendMessage(closed, WM_SYSCOMMAND, SC_CLOSE, 0);
  Process();
  EXPECT_FALSE(watch.Alive());
  EXPECT_FALSE(IsWindow(closed));
  EXPECT_EQ(Frame->ActiveMDIChild(), First);
  EXPECT_EQ(Frame->MDIChildCount(), 1);
  // First is told of its activation with the closed window given as the one deactivated.
  EXPECT_NE(std::find(Sent.begin(), Sent.end(), TSent(First->Handle(), WM_MDIACTIVATE, WPARAM(closed), L(First))),
            Sent.end());
}

TEST_F(MdiFormTest, DocumentsShowAgainWhenTheFramesWindowIsMadeAnew) {
  // Changing the border style remakes the frame's window. The documents must sit in the new client
  // window and stay visible.
  Frame->SetBorderStyle(bsSingle);
  Process();
  ASSERT_TRUE(IsWindow(Frame->ClientHandle()));
  for (TForm* document : {First, Second}) {
    EXPECT_TRUE(document->HandleAllocated());
    EXPECT_EQ(GetParent(document->Handle()), Frame->ClientHandle());
    EXPECT_TRUE(IsWindowVisible(document->Handle()));
  }
  EXPECT_EQ(Frame->MDIChildCount(), 2);
  EXPECT_NE(Frame->ActiveMDIChild(), nullptr);
}

using MdiWithoutFrameTest = ControlsTest;

TEST_F(MdiWithoutFrameTest, ADocumentNeedsAnMdiMainForm) {
  Application->CreateForm<TForm>()->Show();
  auto* orphan = Application->CreateForm<TForm>();
  orphan->SetFormStyle(fsMDIChild);
  // With an ordinary form as main form, showing a document raises EInvalidOperation.
  EXPECT_THROW(orphan->Show(), EInvalidOperation);
}

TEST_F(MdiFormTest, ADocumentAnswersItsIconOrTheApplications) {
  auto iconOf = [](TForm* Form, WPARAM Which) {
    return HandleFromParam<HICON>(uintptr_t(SendMessage(Form->Handle(), WM_GETICON, Which, 0)));
  };
  // Before any icon is loaded, a document answers no icon.
  EXPECT_EQ(iconOf(First, ICON_SMALL), nullptr);
  LoadIcon(Application->Icon(), Filled(32, 32, 0xFF0000FF));
  // A document without its own icon answers the application's icon, both small and big.
  for (WPARAM which : {ICON_SMALL, ICON_BIG}) {
    HICON icon = iconOf(First, which);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon, Application->Icon()->Handle());
    EXPECT_EQ(GetIconSize(icon), (TSize{32, 32}));
  }
  LoadIcon(Second->Icon(), Filled(16, 16, 0xFFFF0000));
  HICON own = iconOf(Second, ICON_SMALL);
  EXPECT_EQ(own, Second->Icon()->Handle());
  EXPECT_EQ(GetIconSize(own), (TSize{16, 16}));
  // Second's own icon leaves First still answering the application's icon.
  EXPECT_EQ(iconOf(First, ICON_SMALL), Application->Icon()->Handle());
}
