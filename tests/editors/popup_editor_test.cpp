// The popup edit form editor on the headless system: the popup's own loop,
// what closes it and with what text, nested popups, the clicks and keys it
// takes out of the queue, where the form goes and how it may be sized.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/dropdown/popup_editor.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/win/focus.h"
#include "platform/win/menu_model.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_record.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/system_menu.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Records the popup's events and answers them as a test sets.
struct TPopupEvents : TObject {
  // Runs the popup edit form editor, whose DropDown stays in the popup's own loop until the form
  // closes. Checks made while the popup is open are therefore queued beforehand: Open registers
  // each step with Headless->OnWait, calls DropDown, then pumps whatever is left. TPopupEvents,
  // attached by Load, logs OnPopup, OnCloseQuery and OnCloseUp as "name
  // popup/query/accept/cancel", hands back NewText as the closing text and answers the query with
  // CanClose. PopupEditTest puts a 60 x 40 panel on the form as the default popup control;
  // SysPanelTest switches to the system panel border at a fixed 300 x 200.
  std::vector<std::string> Calls;
  std::string NewText;
  bool CanClose = true;

  void Attach(TqvInplacePopupEdit* Editor) {
    Editor->OnCloseUp = {this, &TPopupEvents::CloseUp};
    Editor->OnCloseQuery = {this, &TPopupEvents::CloseQuery};
    Editor->OnPopup = {this, &TPopupEvents::Popup};
  }
  // Logs accept or cancel from Accept as it arrives, then always overwrites Text. The tests show
  // the editor keeps that text only on accept: a cancel leaves "Ann".
  void CloseUp(TObject* Sender, std::string& Text, bool& Accept) {
    Calls.push_back(Name(Sender) + std::string(Accept ? " accept" : " cancel"));
    Text = NewText;
  }
  void CloseQuery(TObject* Sender, bool& Allow) {
    Calls.push_back(Name(Sender) + " query");
    Allow = CanClose;
  }
  void Popup(TObject* Sender, const std::string& Text) { Calls.push_back(Name(Sender) + " popup " + Text); }
  // Sender is cast to TComponent without a check; in these tests every sender is an editor named
  // by Load.
  static std::string Name(TObject* Sender) { return static_cast<TComponent*>(Sender)->Name(); }
};

}  // namespace

class PopupEditTest : public ContainerTest {
protected:
  void SetUp() override {
    ContainerTest::SetUp();
    Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(320, 10, 60, 40);
    Panel->SetAlign(alNone);
  }

  // Host may be the fixture's container or a nested one. Naming the editor lets inner and outer
  // events be told apart in the one shared log, and the events are attached before loading.
  TqvInplacePopupEdit* Load(TCustomqvContainer* Host, const std::string& Text, TControl* Popup,
                            const std::string& Name = "Outer") {
    auto* editor = static_cast<TqvInplacePopupEdit*>(Host->GetEditor(TqvInplacePopupEdit::StaticEditorClass()));
    editor->SetName(Name);
    editor->SetPopupControl(Popup);
    Events.Attach(editor);
    Host->LoadEditor(editor, TVariant(Text));
    editor->ShowEditorAt(Rect(20, 20, 140, 40));
    Process();
    return editor;
  }
  TqvInplacePopupEdit* Load(const std::string& Text) { return Load(Container, Text, Panel); }

public:
  // Opens the popup; each step runs in turn while its loop waits.
  void Open(TqvInplacePopupEdit* Editor, std::vector<std::function<void()>> Steps) {
    // Steps must be queued before DropDown because DropDown does not return until the popup
    // closes. Each step runs the next time the popup's loop waits.
    for (auto& step : Steps) Headless->OnWait(std::move(step));
    Editor->DropDown();
    Process();
  }
  // An Activate event with no window set stands for the program losing activation; ActivateWindow
  // names the window that gains it instead.
  void DeactivateProgram() {
    TNativeWindowEvent event;
    event.Kind = TNativeWindowEvent::TKind::Activate;
    Headless->SimulateWindowManager(event);
  }
  void ActivateWindow(HWND Window) {
    TNativeWindowEvent event;
    event.Kind = TNativeWindowEvent::TKind::Activate;
    event.Window = Window;
    Headless->SimulateWindowManager(event);
  }


protected:
  TPanel* Panel = nullptr;
  TPopupEvents Events;
};

// While the popup is open, the panel is moved onto the popup form with alClient, and the form's
// client width equals the panel's 60. The form is the active window, yet the editor still counts
// as focused. After OK, query and accept run in that order, and the text becomes NewText and is
// marked modified. The panel then returns to the form with its bounds, alignment and visibility
// restored, while the form object stays and is hidden.
TEST_F(PopupEditTest, ThePopupHostsTheControlUntilItClosesAndGivesItsPlaceBack) {
  TqvInplacePopupEdit* editor = Load("Ann");
  Events.NewText = "Bob";
  Open(editor, {[&] {
    EXPECT_TRUE(editor->PopupShown());
    EXPECT_FALSE(editor->DroppedDown()) << "the drop-down flag stays down while the popup runs";
    ASSERT_EQ(TqvPopupEditForm::OpenForms().size(), 1u);
    TqvPopupEditForm* form = editor->PopupForm();
    EXPECT_EQ(Panel->Parent(), form);
    EXPECT_EQ(Panel->Align(), alClient);
    EXPECT_EQ(form->ClientWidth(), 60) << "the form takes the control's size";
    EXPECT_EQ(GetActiveWindow(), form->Handle());
    EXPECT_TRUE(editor->IsFocused()) << "the editor counts as focused while its popup is active";
    form->SetModalResult(mrOk);
  }});
  EXPECT_FALSE(editor->PopupShown());
  EXPECT_TRUE(TqvPopupEditForm::OpenForms().empty());
  EXPECT_FALSE(editor->PopupForm()->Visible());
  EXPECT_EQ(Events.Calls, (std::vector<std::string>{"Outer popup Ann", "Outer query", "Outer accept"}));
  EXPECT_EQ(editor->Text(), "Bob");
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(Panel->Parent(), Form);
  EXPECT_EQ(Panel->BoundsRect(), Bounds(320, 10, 60, 40));
  EXPECT_EQ(Panel->Align(), alNone);
  EXPECT_TRUE(Panel->Visible());
}

// Accepting asks the close query; closing without accepting does not, and
// leaves the text.
TEST_F(PopupEditTest, WhatClosesThePopupAndWhetherItAccepts) {
  // Only OK and the close message ask the close query. Losing the activation closes the popup as a
  // cancel even with CanClose false, because the query is never consulted. WM_CLOSE is queried
  // and, when allowed, closes the popup as a cancel.
  struct {
    const char* Name;
    bool CanClose;
    std::function<void(PopupEditTest&, TqvPopupEditForm*)> Close;
    std::vector<std::string> WantCalls;
    const char* WantText;
  } cases[] = {
      {"OK", true, [](auto&, TqvPopupEditForm* F) { F->SetModalResult(mrOk); },
       {"Outer query", "Outer accept"}, "Bob"},
      {"Cancel", true, [](auto&, TqvPopupEditForm* F) { F->SetModalResult(mrCancel); }, {"Outer cancel"}, "Ann"},
      {"the program loses the activation", false, [](PopupEditTest& T, auto*) { T.DeactivateProgram(); },
       {"Outer cancel"}, "Ann"},
      {"the close message", true, [](auto&, TqvPopupEditForm* F) { PostMessage(F->Handle(), WM_CLOSE, 0, 0); },
       {"Outer query", "Outer cancel"}, "Ann"},
  };
  for (const auto& c : cases) {
    TqvInplacePopupEdit* editor = Load("Ann");
    Events.Calls.clear();
    Events.NewText = "Bob";
    Events.CanClose = c.CanClose;
    Open(editor, {[&] { c.Close(*this, editor->PopupForm()); }});
    EXPECT_FALSE(editor->PopupShown()) << c.Name;
    // The popup event is removed so each case compares only its closing calls.
    std::erase(Events.Calls, "Outer popup Ann");
    EXPECT_EQ(Events.Calls, c.WantCalls) << c.Name;
    EXPECT_EQ(editor->Text(), c.WantText) << c.Name;
    // Gives the activation back to the main form, which the deactivation case took away, before
    // the next case opens its popup.
    ActivateWindow(Form->Handle());
    Process();
  }
}

// With CanClose false, neither the OK result nor WM_CLOSE closes the popup: the modal result goes
// back to mrNone and the form stays visible. The third step allows closing, which makes three
// queries in all.
TEST_F(PopupEditTest, ARefusedCloseQueryKeepsThePopupOpen) {
  TqvInplacePopupEdit* editor = Load("Ann");
  Events.CanClose = false;
  Open(editor, {[&] { editor->PopupForm()->SetModalResult(mrOk); },
                [&] { PostMessage(editor->PopupForm()->Handle(), WM_CLOSE, 0, 0); },
                [&] {
                  EXPECT_TRUE(editor->PopupForm()->Visible());
                  EXPECT_EQ(editor->PopupForm()->ModalResult(), mrNone);
                  Events.CanClose = true;
                  editor->PopupForm()->SetModalResult(mrOk);
                }});
  EXPECT_FALSE(editor->PopupShown());
  EXPECT_EQ(std::count(Events.Calls.begin(), Events.Calls.end(), "Outer query"), 3);
}

// An editor inside a popup opens a second form; a click elsewhere closes
// both, the inner one first.
TEST_F(PopupEditTest, NestedPopupsCloseTheInnerOneFirstWhenAnotherWindowIsActivated) {
  // The outer popup hosts a second container. The first step loads an inner editor there, whose
  // parent form is the outer popup form, and its DropDown starts a second loop inside the first.
  // The second step therefore runs with both forms open, the outer one listed first. Activating
  // the main form cancels the inner popup, then the outer. The container returns to the form, and
  // the inner panel, which never had a parent, has none again.
  auto* inner = new TRecordingContainer(Form);
  inner->SetBounds(0, 0, 200, 100);
  inner->SetParent(Form);
  TqvInplacePopupEdit* outer = Load(Container, "Ann", inner, "Outer");
  auto* innerPanel = new TPanel(Form);
  innerPanel->SetBounds(0, 0, 80, 50);
  std::vector<HWND> openWindows;
  Open(outer, {[&] {
                 TqvInplacePopupEdit* nested = Load(inner, "Cy", innerPanel, "Inner");
                 EXPECT_EQ(GetParentForm(nested), outer->PopupForm());
                 nested->DropDown();
               },
               [&] {
                 for (TqvPopupEditForm* form : TqvPopupEditForm::OpenForms()) openWindows.push_back(form->Handle());
                 EXPECT_TRUE(outer->IsFocused()) << "a popup opened from the outer popup keeps its editor focused";
                 ActivateWindow(Form->Handle());
               }});
  ASSERT_EQ(openWindows.size(), 2u);
  EXPECT_EQ(openWindows[0], outer->PopupForm()->Handle());
  EXPECT_TRUE(TqvPopupEditForm::OpenForms().empty());
  EXPECT_EQ(Events.Calls, (std::vector<std::string>{"Outer popup Ann", "Inner popup Cy", "Inner cancel",
                                                    "Outer cancel"}));
  EXPECT_EQ(inner->Parent(), Form);
  EXPECT_EQ(innerPanel->Parent(), nullptr);
}

// A click on the editor's button while its popup is open closes the popup
// by taking the activation, and is dropped instead of opening it again.
TEST_F(PopupEditTest, AClickOnTheEditorsOwnButtonIsEatenAndDoesNotReopenThePopup) {
  TqvInplacePopupEdit* editor = Load("Ann");
  TRect window;
  GetWindowRect(editor->Handle(), &window);
  // Four pixels in from the editor's right edge at mid height lies on its button. The click closes
  // the popup by taking the activation and goes no further, so OnPopup fires once and no button is
  // left pressed (-1).
  TPoint button{window.Right - 4, (window.Top + window.Bottom) / 2};
  Open(editor, {[&] {
    Headless->MoveMouse(button);
    Headless->Click(button);
  }});
  Process();
  EXPECT_FALSE(editor->PopupShown());
  EXPECT_EQ(std::count(Events.Calls.begin(), Events.Calls.end(), "Outer popup Ann"), 1);
  EXPECT_EQ(editor->PressedButton(), -1);
}

TEST_F(PopupEditTest, AltEnterIsTakenOutOfTheQueueWhileThePopupRuns) {
  TqvInplacePopupEdit* editor = Load("Ann");
  std::vector<TLoggedMessage> log;
  // The log covers only the keys sent in the first step; the second step reads it and cancels.
  // Alt's WM_SYSKEYDOWN must be in the log and Enter's must not.
  Open(editor, {[&] {
                  Headless->StartMessageLog();
                  Headless->KeyDown(VK_MENU);
                  Headless->PressKey(VK_RETURN);
                  Headless->KeyUp(VK_MENU);
                },
                [&] {
                  log = Headless->MessageLog();
                  Headless->StopMessageLog();
                  EXPECT_TRUE(editor->PopupShown());
                  editor->PopupForm()->SetModalResult(mrCancel);
                }});
  EXPECT_FALSE(std::ranges::any_of(log, [](const TLoggedMessage& M) {
    return M.Message == WM_SYSKEYDOWN && M.WParam == VK_RETURN;
  }));
  EXPECT_TRUE(std::ranges::any_of(log, [](const TLoggedMessage& M) {
    return M.Message == WM_SYSKEYDOWN && M.WParam == VK_MENU;
  })) << "only Alt+Enter is dropped";
}

TEST_F(PopupEditTest, APopupControlThatHoldsTheEditorIsRefusedBeforeAnythingShows) {
  // Using the editor's own container, or the form that holds it, as popup control would put the
  // editor inside its own popup. DropDown adds one box starting "Circular referencing is not
  // allowed" to Boxes and opens nothing, and the container stays on the form.
  for (TControl* circular : std::vector<TControl*>{Container, Form}) {
    TqvInplacePopupEdit* editor = Load(Container, "Ann", circular);
    Boxes.clear();
    editor->DropDown();
    Process();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(Boxes[0].starts_with("Circular referencing is not allowed"));
    EXPECT_FALSE(editor->PopupShown());
    EXPECT_TRUE(TqvPopupEditForm::OpenForms().empty());
    EXPECT_EQ(Container->Parent(), Form);
  }
}

TEST_F(PopupEditTest, TheSizesKeepTheirMinimumsAndFollowTheFormWhenItCloses) {
  TqvInplacePopupEdit* editor = Load("Ann");
  // A width below the minimum is raised to it, so 250 becomes 300, and a negative minimum height
  // or height is raised to 0. With a minimum height of 100 and a height of 150, the form opens at
  // 300 x 150 and reports a minimum track size of 300 x 100. Resizing it to 340 x 180 and
  // cancelling writes that size back to PopupWidth and PopupHeight.
  editor->SetPopupAutoSize(false);
  editor->SetPopupMinWidth(300);
  editor->SetPopupWidth(250);
  EXPECT_EQ(editor->PopupWidth(), 300);
  editor->SetPopupMinHeight(-5);
  editor->SetPopupHeight(-1);
  EXPECT_EQ(editor->PopupMinHeight(), 0);
  EXPECT_EQ(editor->PopupHeight(), 0);
  editor->SetPopupMinHeight(100);
  editor->SetPopupHeight(150);

  Open(editor, {[&] {
    TqvPopupEditForm* form = editor->PopupForm();
    EXPECT_EQ(form->Width(), 300);
    EXPECT_EQ(form->Height(), 150);
    MINMAXINFO info{};
    SendMessage(form->Handle(), WM_GETMINMAXINFO, 0, PackRecord<WM_GETMINMAXINFO>(&info));
    EXPECT_EQ(info.ptMinTrackSize, (TPoint{300, 100}));
    form->SetBounds(form->Left(), form->Top(), 340, 180);
    form->SetModalResult(mrCancel);
  }});
  EXPECT_EQ(editor->PopupWidth(), 340);
  EXPECT_EQ(editor->PopupHeight(), 180);
  Open(editor, {[&] {
    EXPECT_EQ(editor->PopupForm()->Width(), 340) << "the next popup opens at the new size";
    editor->PopupForm()->SetModalResult(mrCancel);
  }});
}

// The form goes under the editor, shifted left or put above it near the
// work area's edges (1024 x 738 here); the grip goes to the far corner.
TEST_F(PopupEditTest, TheFormSitsBesideTheEditorWithTheGripInTheFarCorner) {
  struct {
    TPoint FormAt;
    TqvGripCorner Corner;
    bool Above;
    bool ShiftedLeft;
  } cases[] = {
      {{100, 100}, gcBottomRight, false, false},
      {{100, 600}, gcTopRight, true, false},
      {{850, 100}, gcBottomLeft, false, true},
      {{850, 600}, gcTopLeft, true, true},
  };
  // The form is 500 x 400 with the editor near its top-left. At y 600 a 200-high popup has too
  // little room below in the 738-high work area, so it opens above. At x 850 a 300-wide popup
  // would pass 1024, so it is shifted left. The grip is at the bottom when the popup is below and
  // at the top when above, on the right unless the popup is shifted.
  for (const auto& c : cases) {
    Form->SetBounds(c.FormAt.X, c.FormAt.Y, 500, 400);
    Process();
    TqvInplacePopupEdit* editor = Load("Ann");
    editor->SetPopupAutoSize(false);
    editor->SetPopupWidth(300);
    editor->SetPopupHeight(200);
    TRect e;
    GetWindowRect(editor->Handle(), &e);
    Open(editor, {[&] {
      TqvPopupEditForm* form = editor->PopupForm();
      EXPECT_EQ(form->GripCorner(), c.Corner) << c.FormAt.X << "," << c.FormAt.Y;
      EXPECT_EQ(form->Top() < e.Top, c.Above) << c.FormAt.X << "," << c.FormAt.Y;
      EXPECT_EQ(form->Left() < e.Left, c.ShiftedLeft) << c.FormAt.X << "," << c.FormAt.Y;
      form->SetModalResult(mrCancel);
    }});
  }
}

TEST_F(PopupEditTest, SizingIsAllowedOnlyAtTheEdgesThatMeetTheGrip) {
  struct {
    TqvGripCorner Corner;
    std::vector<int> Allowed;
  } cases[] = {
      {gcTopLeft, {HTLEFT, HTTOP, HTTOPLEFT}},
      {gcTopRight, {HTRIGHT, HTTOP, HTTOPRIGHT}},
      {gcBottomLeft, {HTLEFT, HTBOTTOM, HTBOTTOMLEFT}},
      {gcBottomRight, {HTRIGHT, HTBOTTOM, HTBOTTOMRIGHT}},
  };
  // For each corner, exactly the two edges and the corner meeting the grip allow sizing, checked
  // over every code from HTLEFT to HTBOTTOMRIGHT; HTCLIENT never does.
  for (const auto& c : cases)
    for (int hit = HTLEFT; hit <= HTBOTTOMRIGHT; ++hit)
      EXPECT_EQ(TqvPopupEditForm::GripAllowsSizing(c.Corner, hit), std::ranges::count(c.Allowed, hit) == 1)
          << c.Corner << " " << hit;
  EXPECT_FALSE(TqvPopupEditForm::GripAllowsSizing(gcBottomRight, HTCLIENT));
}

// The form answers the hit test with the sizing zones its grip allows, and
// keeps its bounds when a forbidden edge is dragged.
TEST_F(PopupEditTest, TheFormsHitTestAndSizingFollowTheGrip) {
  TqvInplacePopupEdit* editor = Load("Ann");
  editor->SetPopupAutoSize(false);
  Open(editor, {[&] {
    TqvPopupEditForm* form = editor->PopupForm();
    ASSERT_EQ(form->GripCorner(), gcBottomRight);
    TRect w;
    GetWindowRect(form->Handle(), &w);
    // With a bottom-right grip, the bottom-right pixel hits HTBOTTOMRIGHT, while the left edge,
    // even at its bottom, hits HTNOWHERE. A WM_SIZING drag of the left edge is rewritten to the
    // form's current bounds, and a drag of the right edge by 20 is left as asked.
    auto hit = [&](int X, int Y) { return int(SendMessage(form->Handle(), WM_NCHITTEST, 0, PointToLParam({X, Y}))); };
    EXPECT_EQ(hit(w.Right - 1, w.Bottom - 1), HTBOTTOMRIGHT);
    EXPECT_EQ(hit(w.Left, w.Bottom - 1), HTNOWHERE);
    EXPECT_EQ(hit(w.Left, (w.Top + w.Bottom) / 2), HTNOWHERE);
    TRect dragged = Rect(w.Left - 20, w.Top, w.Right, w.Bottom);
    SendMessage(form->Handle(), WM_SIZING, WMSZ_LEFT, PackRecord<WM_SIZING>(&dragged));
    EXPECT_EQ(dragged, form->BoundsRect());
    dragged = Rect(w.Left, w.Top, w.Right + 20, w.Bottom);
    SendMessage(form->Handle(), WM_SIZING, WMSZ_RIGHT, PackRecord<WM_SIZING>(&dragged));
    EXPECT_EQ(dragged.Right, w.Right + 20);
    form->SetModalResult(mrCancel);
  }});
}

// The form cannot be moved from its system menu, and is sized from it only
// when sizeable, Size coming first.
TEST_F(PopupEditTest, TheSystemMenuLosesMoveAndKeepsSizeOnlyWhenSizeable) {
  TqvInplacePopupEdit* editor = Load("Ann");
  for (bool sizeable : {true, false}) {
    editor->SetPopupFormSizeable(sizeable);
    Open(editor, {[&] {
      HMENU menu = GetSystemMenu(editor->PopupForm()->Handle(), false);
      // GetMenuState returns -1 for an item that is not in the menu. SC_MOVE is absent either way,
      // and SC_SIZE is present, as the first item, only when the form is sizeable.
      EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), UINT(-1));
      MENUITEMINFO first{};
      first.fMask = MIIM_ID;
      ASSERT_TRUE(GetMenuItemInfo(menu, 0, true, &first));
      EXPECT_EQ(first.wID == SC_SIZE, sizeable);
      EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND) != UINT(-1), sizeable);
      editor->PopupForm()->SetModalResult(mrCancel);
    }});
  }
}

TEST_F(PopupEditTest, HidingTheEditorClosesItsPopupWithoutAccepting) {
  TqvInplacePopupEdit* editor = Load("Ann");
  Events.NewText = "Bob";
  // Hiding the editor while the popup runs closes it as a cancel, so NewText is not taken and the
  // panel goes back to the form.
  Open(editor, {[&] { editor->HideEditor(); }});
  EXPECT_FALSE(editor->PopupShown());
  EXPECT_EQ(Events.Calls.back(), "Outer cancel");
  EXPECT_EQ(Panel->Parent(), Form);
}

// --- the system panel's bar ------------------------------------------------------------

namespace {
TPoint WindowOrigin(HWND Window) {
  TRect w;
  GetWindowRect(Window, &w);
  return w.TopLeft();
}

// The client area in window coordinates.
TRect ClientInWindow(TqvPopupEditForm* Form) {
  TPoint origin = WindowOrigin(Form->Handle()), client = Form->ClientToScreen({0, 0});
  return Bounds(client.X - origin.X, client.Y - origin.Y, Form->ClientWidth(), Form->ClientHeight());
}

TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

// System colours are converted the same way snapshot pixels are read and masked to RGB, so the two
// compare directly.
uint32_t SysPixel(int Index) { return PixelFromColorRef(GetSysColor(Index)) & 0xFFFFFF; }
}  // namespace

class SysPanelTest : public PopupEditTest {
protected:
  // The form is moved first, so its position decides where the popup opens and which corner the
  // grip takes.
  TqvInplacePopupEdit* LoadPanel(TPoint FormAt = {100, 100}) {
    Form->SetBounds(FormAt.X, FormAt.Y, 500, 400);
    Process();
    TqvInplacePopupEdit* editor = Load("Ann");
    editor->SetPopupFormBorderStyle(pbsSysPanel);
    editor->SetPopupAutoSize(false);
    editor->SetPopupWidth(300);
    editor->SetPopupHeight(200);
    return editor;
  }
  TPoint ToScreen(TqvPopupEditForm* F, TPoint WindowPoint) {
    TPoint origin = WindowOrigin(F->Handle());
    return {origin.X + WindowPoint.X, origin.Y + WindowPoint.Y};
  }
  int HitTest(TqvPopupEditForm* F, TPoint WindowPoint) {
    return int(SendMessage(F->Handle(), WM_NCHITTEST, 0, PointToLParam(ToScreen(F, WindowPoint))));
  }
  uint32_t Pixel(TqvPopupEditForm* F, TPoint WindowPoint) {
    return Headless->Snapshot(F->Handle()).Pixel(WindowPoint.X, WindowPoint.Y) & 0xFFFFFF;
  }
  // The bar is the taller of the horizontal scroll bar height plus 2 and the drop-down header
  // height minus 1. The cases below add a one-pixel line when the border is flat and there is no
  // client edge.
  static int BarHeight() { return std::max(GetSystemMetrics(SM_CYHSCROLL) + 2, DropDownHeaderHeight() - 1); }
};

// Opened below the editor the bar is at the bottom, opened above at the
// top; the grip takes the corner away from the editor and the close button
// the bar's other end.
TEST_F(SysPanelTest, TheBarStandsOnTheGripsSideWithTheCloseButtonAtItsOtherEnd) {
  struct {
    TPoint FormAt;
    TqvGripCorner Corner;
  } cases[] = {{{100, 100}, gcBottomRight}, {{100, 600}, gcTopRight}, {{850, 100}, gcBottomLeft}, {{850, 600}, gcTopLeft}};
  // The bar's outer edge sits one pixel inside the border: at 1 on top, or at Height - 1 at the
  // bottom. The client stops one pixel short of the bar for the line, and the client height is the
  // form height less 2 for the border and less the bar. The grip shares the bar's outer corner,
  // and the close button starts one pixel in from the bar's other end. Hit tests give the grip's
  // corner code, HTBOTTOM or HTTOP on the bar, and HTCLIENT inside. The line is drawn in the
  // window frame colour and the bar in button face.
  for (const auto& c : cases) {
    TqvInplacePopupEdit* editor = LoadPanel(c.FormAt);
    Open(editor, {[&] {
      TqvPopupEditForm* form = editor->PopupForm();
      ASSERT_EQ(form->GripCorner(), c.Corner);
      bool bottom = IsBottomCorner(c.Corner), right = IsRightCorner(c.Corner);
      TRect bar = form->BarRect(), client = ClientInWindow(form), grip = form->GripRect();
      TRect close = form->CloseButtonRect();
      EXPECT_EQ(bar.Height(), BarHeight() + 1) << c.Corner << ": with the line under a flat border";
      EXPECT_EQ(bottom ? bar.Bottom : bar.Top, bottom ? form->Height() - 1 : 1) << c.Corner << ": against the border";
      EXPECT_EQ(bottom ? client.Bottom + 1 : client.Top - 1, bottom ? bar.Top + 1 : bar.Bottom - 1)
          << c.Corner << ": the client area ends at the line";
      EXPECT_EQ(client.Height(), form->Height() - 2 - bar.Height()) << c.Corner;
      EXPECT_EQ(right ? grip.Right : grip.Left, right ? bar.Right : bar.Left) << c.Corner;
      EXPECT_EQ(bottom ? grip.Bottom : grip.Top, bottom ? bar.Bottom : bar.Top) << c.Corner;
      EXPECT_EQ(right ? close.Left : close.Right, right ? bar.Left + 1 : bar.Right - 1) << c.Corner;
      EXPECT_EQ(HitTest(form, Centre(grip)), CornerHitTest(c.Corner)) << c.Corner;
      EXPECT_EQ(HitTest(form, Centre(bar)), bottom ? HTBOTTOM : HTTOP) << c.Corner << ": the bar sizes at its edge";
      EXPECT_EQ(HitTest(form, Centre(client)), HTCLIENT) << c.Corner;
      TPoint line{Centre(bar).X, bottom ? bar.Top : bar.Bottom - 1};
      EXPECT_EQ(Pixel(form, line), SysPixel(COLOR_WINDOWFRAME)) << c.Corner;
      EXPECT_EQ(Pixel(form, {Centre(bar).X, Centre(grip).Y}), SysPixel(COLOR_BTNFACE)) << c.Corner;
      form->SetModalResult(mrCancel);
    }});
  }
}

// An edge round the client area goes inside the bar; only a flat border
// without it gets the line.
TEST_F(SysPanelTest, TheClientAreaShrinksByTheBarAndTheEdge) {
  struct {
    bool ClientEdge, FlatBorder;
    int Edge, Line;
  } cases[] = {{false, true, 0, 1}, {true, true, 3, 0}, {true, false, 2, 0}, {false, false, 0, 0}};
  // No client edge with a flat border gives the line and no inset. With a client edge there is no
  // line, and the client is inset 3 pixels from the bar with a flat border or 2 without. With
  // neither, the bar and the client meet directly.
  for (const auto& c : cases) {
    TqvInplacePopupEdit* editor = LoadPanel();
    editor->SetPopupFormClientEdge(c.ClientEdge);
    editor->SetPopupFormFlatBorder(c.FlatBorder);
    Open(editor, {[&] {
      TqvPopupEditForm* form = editor->PopupForm();
      TRect bar = form->BarRect(), client = ClientInWindow(form);
      EXPECT_EQ(bar.Height(), BarHeight() + c.Line) << c.ClientEdge << c.FlatBorder;
      EXPECT_EQ(client.Bottom + c.Edge, bar.Top) << c.ClientEdge << c.FlatBorder;
      EXPECT_EQ(client.Left - c.Edge, bar.Left) << c.ClientEdge << c.FlatBorder;
      EXPECT_EQ(client.Right + c.Edge, bar.Right) << c.ClientEdge << c.FlatBorder;
      form->SetModalResult(mrCancel);
    }});
  }
}

// The button is hot under the pointer while it stays on the form, pressed
// while held over it, and closes the popup (through the close query, without accepting) only when
// released over it.
TEST_F(SysPanelTest, TheCloseButtonIsHotPressedAndClosesOnAReleaseOverIt) {
  TqvInplacePopupEdit* editor = LoadPanel();
  Events.NewText = "Bob";
  TqvPopupEditForm* form = nullptr;
  TRect close;
  auto at = [&](TPoint P) { return ToScreen(form, P); };
  auto state = [&] { return std::pair(form->CloseButtonHot(), form->CloseButtonPressed()); };
  // The steps run in turn. Over the button it turns hot; (2,2), off the form at 100,100, clears
  // that. Back over, it is hot and drawn raised, and a press captures the mouse and draws it
  // sunken. Moving into the client keeps it pressed but not hot, and releasing there frees the
  // capture and leaves the popup open. A final press and release over the button closes it as a
  // cancel, so the text stays "Ann".
  Open(editor, {[&] {
                  form = editor->PopupForm();
                  close = form->CloseButtonRect();
                  EXPECT_EQ(Pixel(form, close.TopLeft()), SysPixel(COLOR_BTNFACE)) << "flat at rest";
                  Headless->MoveMouse(at(Centre(close)));
                },
                [&] {
                  EXPECT_EQ(state(), std::pair(true, false));
                  Headless->MoveMouse({2, 2});
                },
                [&] {
                  EXPECT_EQ(state(), std::pair(false, false)) << "the pointer left the form";
                  Headless->MoveMouse(at(Centre(close)));
                },
                [&] {
                  EXPECT_EQ(state(), std::pair(true, false));
                  EXPECT_EQ(Pixel(form, close.TopLeft()), SysPixel(COLOR_BTNHIGHLIGHT)) << "raised when hot";
                  Headless->ButtonDown();
                },
                [&] {
                  EXPECT_EQ(state(), std::pair(true, true));
                  EXPECT_EQ(GetCapture(), form->Handle());
                  EXPECT_EQ(Pixel(form, close.TopLeft()), SysPixel(COLOR_BTNSHADOW)) << "sunken when pressed";
                  Headless->MoveMouse(at(Centre(ClientInWindow(form))));
                },
                [&] {
                  EXPECT_EQ(state(), std::pair(false, true)) << "off the button while held";
                  Headless->ButtonUp();
                },
                [&] {
                  EXPECT_EQ(state(), std::pair(false, false));
                  EXPECT_EQ(GetCapture(), nullptr);
                  EXPECT_TRUE(editor->PopupShown()) << "released off the button";
                  Headless->MoveMouse(at(Centre(close)));
                  Headless->ButtonDown();
                  Headless->ButtonUp();
                }});
  EXPECT_FALSE(editor->PopupShown());
  std::erase(Events.Calls, "Outer popup Ann");
  EXPECT_EQ(Events.Calls, (std::vector<std::string>{"Outer query", "Outer cancel"}));
  EXPECT_EQ(editor->Text(), "Ann");
}

TEST_F(SysPanelTest, TheGripSizesTheFormFromItsCorner) {
  TqvInplacePopupEdit* editor = LoadPanel();
  // Dragging from the grip's centre 30 right and 20 down grows the 300 x 200 form to 330 x 220.
  // The bar's bottom follows to 219, one above the new height, and PopupWidth keeps the new width
  // after the popup closes.
  Open(editor, {[&] {
                  TqvPopupEditForm* form = editor->PopupForm();
                  TPoint grip = ToScreen(form, Centre(form->GripRect()));
                  Headless->MoveMouse(grip);
                  Headless->ButtonDown();
                  Headless->MoveMouse({grip.X + 30, grip.Y + 20});
                  Headless->ButtonUp();
                },
                [&] {
                  TqvPopupEditForm* form = editor->PopupForm();
                  EXPECT_EQ(form->Width(), 330);
                  EXPECT_EQ(form->Height(), 220);
                  EXPECT_EQ(form->BarRect().Bottom, 219) << "the bar follows the new bottom";
                  form->SetModalResult(mrCancel);
                }});
  EXPECT_EQ(editor->PopupWidth(), 330);
}
