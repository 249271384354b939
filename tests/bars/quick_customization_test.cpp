// The quick customization window a bar's more-buttons mark opens: the links
// that did not fit, the check list that shows and hides the bar's links,
// the reset from the stored form, and the ways it closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/customization/quick_window.h"
#include "bars/customization/quick_items.h"
#include "bars/menus/submenu_window.h"
#include "platform/gfx/surface.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/docks_fixture.h"
#include "tests/support/stored_form.h"

namespace {

using TQuickResetForm = TStoredTestForm<"TQuickResetForm">;

// Stored description of a form whose manager has one top-docked Tools bar linking Cut, Copy and
// Paste. The reset test builds its form from this text, which makes the bar FromForm and gives
// Reset Toolbar the links to restore.
const char* const StoredText = R"(object QuickResetForm: TQuickResetForm
  Left = 0
  Top = 0
  Width = 600
  Height = 400
  object BarManager1: TqvBarManager
    Style = bmsFlat
    Bars = <
      item
        Caption = 'Tools'
        DockingStyle = dsTop
        ItemLinks = <
          item
            Item = Cut
          end
          item
            Item = Copy
          end
          item
            Item = Paste
          end>
        Visible = True
      end>
    object Cut: TqvBarButton
      Caption = 'Cut'
      Category = 0
    end
    object Copy: TqvBarButton
      Caption = 'Copy'
      Category = 0
    end
    object Paste: TqvBarButton
      Caption = 'Paste'
      Category = 0
    end
  end
end
)";

// Fixture for the quick customization window. It uses the flat style with menu animations off, and
// its helpers click through the bar's mark, the window and its check list.
class QuickCustomizationTest : public DocksTest {
protected:
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
    Manager->SetStyle(bmsFlat);
    Manager->SetMenuAnimations(maNone);
  }

  // The dynamic_cast gives null when the bar's control is not a TqvBarControl.
  static TqvBarControl* WindowOf(const TqvBar* Bar) { return dynamic_cast<TqvBarControl*>(Bar->Control()); }

  // Runs the headless queue until idle and then the application's own message processing, so
  // effects of both have landed before a check.
  void Settle() {
    Headless->RunUntilIdle();
    Application->ProcessMessages();
  }

  // A click a second after the last, so no two make a double click.
  void ClickAt(TPoint ScreenPoint, TInputEvent::TButton Button = TInputEvent::TButton::Left) {
    Headless->AdvanceClock(1000);
    Headless->Click(ScreenPoint, Button);
    Settle();
  }

  static TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

  // The item rect is relative to the link's bar control, so it is converted through that control
  // to screen coordinates.
  static TPoint LinkCentre(TqvBarItemLink* Link) {
    return Link->BarControl()->ClientToScreen(Centre(Link->ItemRect()));
  }

  // A visible link counts as cut off when it has no control or an empty item rect.
  static std::vector<std::string> CutOffCaptions(const TqvBar* Bar) {
    std::vector<std::string> captions;
    TqvBarItemLinks* links = Bar->ItemLinks();
    for (int i = 0; i < links->VisibleItemCount(); ++i) {
      TqvBarItemLink* link = links->VisibleItems(i);
      if (!link->Control() || IsRectEmpty(link->ItemRect())) captions.push_back(link->Caption());
    }
    return captions;
  }

  // Narrows the form until exactly Count links of Bar no longer fit.
  void CutOff(const TqvBar* Bar, size_t Count) {
    // Narrows the form one pixel at a time, down to 101, settling at each width. It stops at the
    // first width where exactly Count links are cut off; if the count skips past Count, the test
    // fails.
    for (int width = Form->Width(); width > 100; --width) {
      Form->SetBounds(0, 0, width, Form->Height());
      Settle();
      if (CutOffCaptions(Bar).size() == Count) return;
    }
    FAIL() << "no width cuts off " << Count << " links";
  }

  TqvBarQuickControl* OpenQuickWindow(TqvBar* Bar) {
    // A click on the centre of the mark's screen rect; CurrentQuickControl returns the open
    // window, or null.
    ClickAt(Centre(WindowOf(Bar)->MarkScreenRect()));
    return CurrentQuickControl();
  }

  // Presses "Add or Remove Buttons" and answers the check list's window.
  TqvBarSubMenuControl* OpenCheckList(TqvBarQuickControl* Quick) {
    // Add or Remove Buttons is the quick bar's last link. Once it is clicked, its sub item's links
    // hold the list window, and the cast gives null if no such window opened.
    TqvBarItemLinks* links = Quick->Bar()->ItemLinks();
    ClickAt(LinkCentre(links->Items(links->Count() - 1)));
    return dynamic_cast<TqvBarSubMenuControl*>(Quick->AddRemoveItem()->ItemLinks()->BarControl());
  }

  // A line's caption is read from its control when it has one, else from the link.
  static std::vector<std::string> Captions(TqvBarItemLinks* Links) {
    std::vector<std::string> captions;
    for (int i = 0; i < Links->Count(); ++i)
      captions.push_back(Links->Items(i)->Control() ? Links->Items(i)->Control()->GetCaption()
                                                    : Links->Items(i)->Caption());
    return captions;
  }
};

// Eight links, narrowed until three are cut off. The window lists copies of Tools5 to Tools7, then
// Add or Remove Buttons beginning a group. The mark state reads 2 while the window is open. The
// window hangs from the mark's bottom edge with its right edge on the mark's right edge.
TEST_F(QuickCustomizationTest, TheLinksCutOffShowAboveAddOrRemoveButtons) {
  TqvBar* bar = ToolBar("Tools", 8, dsTop);
  CutOff(bar, 3);
  const std::vector<std::string> cut = CutOffCaptions(bar);
  ASSERT_EQ(cut, (std::vector<std::string>{"Tools5", "Tools6", "Tools7"}));

  TqvBarQuickControl* quick = OpenQuickWindow(bar);
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(WindowOf(bar)->MarkState(), 2);
  EXPECT_TRUE(IsWindowVisible(quick->Handle()));
  TqvBarItemLinks* links = quick->Bar()->ItemLinks();
  EXPECT_EQ(Captions(links), (std::vector<std::string>{"Tools5", "Tools6", "Tools7", "&Add or Remove Buttons"}));
  EXPECT_TRUE(links->Items(3)->BeginGroup());
  // The copy points back to the bar's original sixth link.
  EXPECT_EQ(links->Items(0)->ContainerLink(), bar->ItemLinks()->Items(5)) << "a copy counts its uses for the bar";
  EXPECT_TRUE(quick->Bar()->Hidden());
  EXPECT_FALSE(quick->Bar()->CanUserHide()) << "its window has no caption";

  const TRect mark = WindowOf(bar)->MarkScreenRect();
  EXPECT_EQ(quick->Top(), mark.Bottom);
  EXPECT_EQ(quick->Left() + quick->Width(), mark.Right);
  // The joint is a one-pixel strip along the mark's bottom edge, inset by one at each end: a mark
  // from 300 to 311 with bottom 32 gives 301..310 by 31..32.
  EXPECT_EQ(quick->JointRect(true), Rect(mark.Left + 1, mark.Bottom - 1, mark.Right - 1, mark.Bottom));
  // The form goes with the window open.
}

// A floating bar's three links all fit, so only Add or Remove Buttons is listed. The window's
// top-left sits at the mark's bottom-left. A second click on the mark closes it.
TEST_F(QuickCustomizationTest, AFloatingBarsCaptionMarkOpensTheWindowBelowIt) {
  TqvBar* bar = ToolBar("Floating", 3, dsNone);
  TqvBarQuickControl* quick = OpenQuickWindow(bar);
  ASSERT_NE(quick, nullptr);
  const TRect mark = WindowOf(bar)->MarkScreenRect();
  EXPECT_EQ(Point(quick->Left(), quick->Top()), Point(mark.Left, mark.Bottom));
  EXPECT_EQ(Captions(quick->Bar()->ItemLinks()), (std::vector<std::string>{"&Add or Remove Buttons"}));
  ClickAt(Centre(mark));
  EXPECT_EQ(CurrentQuickControl(), nullptr);
}

// With no stored form, the list holds Tools0 to Tools3 and then Customize. Clicking a line hides
// that link on the bar and frees its control, while the window and the same list stay open and the
// dock keeps its height. A second click shows the link again.
TEST_F(QuickCustomizationTest, UncheckingALinkHidesItOnTheBarAndKeepsTheListOpen) {
  TqvBar* bar = ToolBar("Tools", 4, dsTop);
  TqvBarQuickControl* quick = OpenQuickWindow(bar);
  ASSERT_NE(quick, nullptr);
  TqvBarSubMenuControl* list = OpenCheckList(quick);
  ASSERT_NE(list, nullptr);
  // The weak reference tells whether this same list window survives the clicks.
  TWeakRef watchList(list);
  TqvBarItemLinks* lines = quick->AddRemoveItem()->ItemLinks();
  EXPECT_EQ(Captions(lines), (std::vector<std::string>{"Tools0", "Tools1", "Tools2", "Tools3", "&Customize..."}))
      << "no reset without a stored form";
  EXPECT_TRUE(lines->Items(4)->BeginGroup());
  // Taken before hiding a link, to show the dock does not change height.
  const int height = Dock(dsTop)->Height();

  ClickAt(LinkCentre(lines->Items(1)));
  EXPECT_FALSE(bar->ItemLinks()->Items(1)->Visible());
  EXPECT_EQ(CurrentQuickControl(), quick);
  ASSERT_TRUE(watchList);
  EXPECT_EQ(lines->BarControl(), list);
  EXPECT_EQ(bar->ItemLinks()->Items(1)->Control(), nullptr) << "the bar shows the link no more";
  EXPECT_EQ(Dock(dsTop)->Height(), height);

  ClickAt(LinkCentre(lines->Items(1)));
  EXPECT_TRUE(bar->ItemLinks()->Items(1)->Visible());
  EXPECT_NE(bar->ItemLinks()->Items(1)->Control(), nullptr);
  EXPECT_TRUE(watchList);
}

// Paste is freed and Cut hidden, so the list shows Cut and Copy, then Reset Toolbar beginning a
// group, then Customize. Reset closes the window and restores the stored three links, with Paste
// third and Cut visible again.
TEST_F(QuickCustomizationTest, ResetToolbarBringsBackTheStoredLinks) {
  // The description is stored before the form is built from it.
  TQuickResetForm::StoreDescription(StoredText);
  auto* form = new TQuickResetForm(nullptr);
  form->AfterConstruction();
  Form.reset(form);
  Form->Show();
  Settle();
  // Manager is pointed at the new form's manager so later fixture calls act on it.
  Manager = BarManagerByForm(Form.get());
  ASSERT_NE(Manager, nullptr);
  // SetUp turned animations off only for the first manager, so this one needs it too.
  Manager->SetMenuAnimations(maNone);
  TqvBar* bar = Manager->Bars()->Items(0);
  ASSERT_TRUE(bar->FromForm());
  bar->ItemLinks()->Items(2)->Free();
  bar->ItemLinks()->Items(0)->SetVisible(false);
  Settle();

  TqvBarQuickControl* quick = OpenQuickWindow(bar);
  ASSERT_NE(quick, nullptr);
  ASSERT_NE(OpenCheckList(quick), nullptr);
  TqvBarItemLinks* lines = quick->AddRemoveItem()->ItemLinks();
  ASSERT_EQ(Captions(lines), (std::vector<std::string>{"Cut", "Copy", "&Reset Toolbar", "&Customize..."}));
  EXPECT_TRUE(lines->Items(2)->BeginGroup());
  // Here Reset Toolbar opens the group, so Customize no longer begins one as it does without a
  // stored form.
  EXPECT_FALSE(lines->Items(3)->BeginGroup());

  ClickAt(LinkCentre(lines->Items(2)));
  EXPECT_EQ(CurrentQuickControl(), nullptr);
  ASSERT_EQ(bar->ItemLinks()->Count(), 3);
  EXPECT_EQ(bar->ItemLinks()->Items(2)->Item()->Name(), "Paste");
  EXPECT_TRUE(bar->ItemLinks()->Items(0)->Visible());
}

// Clicking the last line, Customize, closes the window, clears the mark state and starts
// customizing. Customizing is switched off and settled again before the test ends.
TEST_F(QuickCustomizationTest, CustomizeClosesTheWindowAndStartsCustomizing) {
  TqvBar* bar = ToolBar("Tools", 2, dsTop);
  TqvBarQuickControl* quick = OpenQuickWindow(bar);
  ASSERT_NE(OpenCheckList(quick), nullptr);
  TqvBarItemLinks* lines = quick->AddRemoveItem()->ItemLinks();
  ClickAt(LinkCentre(lines->Items(lines->Count() - 1)));
  EXPECT_EQ(CurrentQuickControl(), nullptr);
  EXPECT_EQ(WindowOf(bar)->MarkState(), 0);
  EXPECT_TRUE(Manager->IsCustomizing());
  Manager->SetCustomizing(false);
  Settle();
}

// A left click on the form and a right click on the mark both close the window and leave the mark
// state at 0. A left click on the mark also closes it but leaves the state at 1.
TEST_F(QuickCustomizationTest, TheWindowClosesOnClicksOutsideItButNotOnItsMark) {
  TqvBar* bar = ToolBar("Tools", 4, dsTop);
  TqvBarControl* owner = WindowOf(bar);
  const TPoint mark = Centre(owner->MarkScreenRect());
  const struct {
    std::string Name;
    TPoint At;
    TInputEvent::TButton Button;
    int MarkAfter;
  } cases[] = {
      {"a click on the form", {300, 300}, TInputEvent::TButton::Left, 0},
      {"a right click on the mark", mark, TInputEvent::TButton::Right, 0},
      {"a click on the mark", mark, TInputEvent::TButton::Left, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_NE(OpenQuickWindow(bar), nullptr);
    ClickAt(c.At, c.Button);
    EXPECT_EQ(CurrentQuickControl(), nullptr);
    EXPECT_EQ(owner->MarkState(), c.MarkAfter);
    // The right click goes on to the bar, which offers its toolbars popup.
    if (TCustomqvBarControl* popup = ActiveBarControl()) popup->HideAll();
    // After each case, the mouse is moved off the mark and the state reset so the next case opens
    // from the same start.
    Headless->MoveMouse({300, 300});
    owner->SetMarkState(0);
  }
}

// With the list open, a click on the mark closes both the window and the list, and the mark no
// longer reads the open state 2.
TEST_F(QuickCustomizationTest, AClickOnTheMarkWhileTheListIsOpenClosesEverything) {
  TqvBar* bar = ToolBar("Tools", 4, dsTop);
  TqvBarQuickControl* quick = OpenQuickWindow(bar);
  ASSERT_NE(OpenCheckList(quick), nullptr);
  ClickAt(Centre(WindowOf(bar)->MarkScreenRect()));
  EXPECT_EQ(CurrentQuickControl(), nullptr);
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_NE(WindowOf(bar)->MarkState(), 2);
}

// After a second passes with the list open, no close timer runs. A selection on another bar then
// leaves the window open at 150 ms and closed at 210 ms, so the delay lies between the two.
TEST_F(QuickCustomizationTest, TheCloseTimerClosesTheWindowWhenTheSelectionMovesToAnotherBar) {
  TqvBar* bar = ToolBar("Tools", 4, dsTop);
  TqvBar* other = ToolBar("Other", 2, dsBottom);
  TqvBarQuickControl* quick = OpenQuickWindow(bar);
  ASSERT_NE(OpenCheckList(quick), nullptr);
  Headless->AdvanceClock(1000);
  Settle();
  // The timer must be idle here, or the delay measured below would start early.
  ASSERT_FALSE(quick->CloseTimerRunning());

  WindowOf(other)->SetSelectedItem(other->ItemLinks()->Items(0)->Control());
  EXPECT_EQ(CurrentQuickControl(), quick) << "an active window waits for the timer";
  Headless->AdvanceClock(150);
  Settle();
  EXPECT_EQ(CurrentQuickControl(), quick);
  Headless->AdvanceClock(60);
  Settle();
  EXPECT_EQ(CurrentQuickControl(), nullptr);
  EXPECT_EQ(WindowOf(bar)->MarkState(), 0);
}

// With no list open, a selection on another bar closes the window at once, without the timer.
TEST_F(QuickCustomizationTest, AnIdleWindowClosesAsSoonAsAnotherBarSelects) {
  TqvBar* bar = ToolBar("Tools", 4, dsTop);
  TqvBar* other = ToolBar("Other", 2, dsBottom);
  ASSERT_NE(OpenQuickWindow(bar), nullptr);
  WindowOf(other)->SetSelectedItem(other->ItemLinks()->Items(0)->Control());
  EXPECT_EQ(CurrentQuickControl(), nullptr);
}

// QuickControlPosition with an 800 by 600 work area and a 100 by 80 window. Docked, the right edge
// meets the mark: 311-100 gives 211. At the left edge, 51-100 is clamped to 0. At the bottom,
// 582+80 overflows, so the top becomes 560-80, which is 480. Vertical bars go to the mark's right
// (32) and flip left at the edge (760-100 gives 660). A bottom overflow is clamped to 600-80,
// which is 520, and -20 is clamped to 0. Floating flat aligns left and clamps to 800-100, which is
// 700. Floating non-flat aligns right: 313-100 gives 213.
TEST_F(QuickCustomizationTest, ThePositionKeepsTheWindowOnTheWorkArea) {
  const TRect work{0, 0, 800, 600};
  const TSize size{100, 80};
  const struct {
    std::string Name;
    TRect Mark;
    TqvQuickOwnerPlace Owner;
    TPoint Expected;
  } cases[] = {
      {"docked, below the mark's right end", {300, 10, 311, 32}, {}, {211, 32}},
      {"docked at the left edge", {40, 10, 51, 32}, {}, {0, 32}},
      {"docked at the bottom: above the mark", {300, 560, 311, 582}, {}, {211, 480}},
      {"vertical, beside the mark", {10, 300, 32, 311}, {.Vertical = true}, {32, 300}},
      {"vertical at the right edge: on the left", {760, 300, 782, 311}, {.Vertical = true}, {660, 300}},
      {"vertical at the bottom", {10, 580, 32, 591}, {.Vertical = true}, {32, 520}},
      {"vertical above the top", {10, -20, 32, -9}, {.Vertical = true}, {32, 0}},
      {"floating flat, below the mark's left end", {300, 10, 313, 27}, {.Docked = false, .Flat = true}, {300, 27}},
      {"floating flat at the right edge", {750, 10, 763, 27}, {.Docked = false, .Flat = true}, {700, 27}},
      {"floating, below the mark's right end", {300, 10, 313, 27}, {.Docked = false}, {213, 27}},
  };
  for (const auto& c : cases) EXPECT_EQ(QuickControlPosition(c.Mark, size, c.Owner, work), c.Expected) << c.Name;
}

// For review by eye: written only when ORGCHART_SCREENSHOTS names a folder.
TEST_F(QuickCustomizationTest, PictureOfTheOpenWindowWithItsCheckList) {
  TqvBar* bar = ToolBar("Tools", 8, dsTop);
  CutOff(bar, 3);
  bar->ItemLinks()->Items(2)->SetVisible(false);
  Settle();
  TqvBarQuickControl* quick = OpenQuickWindow(bar);
  ASSERT_NE(quick, nullptr);
  TqvBarSubMenuControl* list = OpenCheckList(quick);
  ASSERT_NE(list, nullptr);
  Headless->MoveMouse(LinkCentre(quick->AddRemoveItem()->ItemLinks()->Items(1)));
  Settle();
  EXPECT_EQ(CurrentQuickControl(), quick);
  const char* folder = std::getenv("ORGCHART_SCREENSHOTS");
  if (!folder) return;
  // The rect is grown to cover the form, the window and the list.
  TRect shown;
  for (HWND window : {Form->Handle(), quick->Handle(), list->Handle()}) {
    TRect r;
    GetWindowRect(window, &r);
    UnionRect(shown, shown, r);
  }
  TSurface screen = Headless->ScreenSnapshot();
  TSurface cut(shown.Width(), shown.Height());
  // Copies the covered part of the screen pixel by pixel, offset by its top-left corner.
  for (int y = 0; y < shown.Height(); ++y)
    for (int x = 0; x < shown.Width(); ++x) cut.SetPixel(x, y, screen.Pixel(shown.Left + x, shown.Top + y));
  Headless->SavePng(cut, std::string(folder) + "/quick-customization.png");
}

}  // namespace
