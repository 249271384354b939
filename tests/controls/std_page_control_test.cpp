/*
 * Tests a page control holding three tab sheets, each with one focusable edit, built by the
 * fixture with OnChanging and OnChange wired to a recorder that can refuse a change. The tests
 * cover Ctrl+Tab cycling and focus moving onto the new page, a hidden tab being skipped and the
 * tabs after it renumbered, a refused change, tab clicks, hiding the active tab, and a control
 * read from a text description with its active page.
 */
#include "platform/controls/edit.h"
#include "platform/controls/stdctrls/page_control.h"
#include "platform/core/filer.h"
#include "std_fixture.h"

namespace {
class PageEvents : public TObject {
public:
  // Counts each request and answers with AllowChange, so a test refuses the next change by
  // clearing it.
  void Changing(TObject*, bool& Allow) {
    ++Changings;
    Allow = AllowChange;
  }
  void Changed(TObject*) { ++Changes; }
  bool AllowChange = true;
  int Changings = 0;
  int Changes = 0;
};

class PageControlTest : public StdControlsTest {
protected:
  void SetUp() override {
    StdControlsTest::SetUp();
    Pages = Make<TPageControl>(Form, {10, 10, 300, 200});
    for (const char* caption : {"Toolbars", "Commands", "Options"}) {
      // Sheets are owned by the form but joined to the control with SetPageControl, in the order
      // 0, 1, 2.
      auto* sheet = new TTabSheet(Form);
      sheet->SetPageControl(Pages);
      sheet->SetCaption(caption);
      auto* edit = new TEdit(Form);
      edit->SetParent(sheet);
      edit->SetBounds(10, 10, 100, 20);
      edit->SetTabStop(true);
      Edits.push_back(edit);
    }
    // The handlers are attached after the sheets are added, so building the pages adds nothing to
    // the counts.
    Pages->OnChanging = TTabChangingEvent(&Events, &PageEvents::Changing);
    Pages->OnChange = TNotifyEvent(&Events, &PageEvents::Changed);
    Run();
  }
  TPageControl* Pages = nullptr;
  std::vector<TEdit*> Edits;
  PageEvents Events;
};

TEST_F(PageControlTest, CtrlTabCyclesPagesFromInsideAndMovesFocus) {
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  Edits[0]->SetFocus();
  PressWith(VK_CONTROL, VK_TAB);
  EXPECT_EQ(Pages->ActivePageIndex(), 1);
  // Focus moves to the edit on the new page, and the page left behind is hidden.
  EXPECT_TRUE(Edits[1]->Focused());
  EXPECT_FALSE(Pages->Pages(0)->Visible());
  Headless->KeyDown(VK_CONTROL);
  Headless->KeyDown(VK_SHIFT);
  Headless->PressKey(VK_TAB);
  Headless->PressKey(VK_TAB);
  Headless->KeyUp(VK_SHIFT);
  Headless->KeyUp(VK_CONTROL);
  Run();
  EXPECT_EQ(Pages->ActivePageIndex(), 2);  // wrapped backwards past the first
  // One move forward and two back make three changes: 0 to 1, 1 to 0, then 0 to 2.
  EXPECT_EQ(Events.Changes, 3);
}

TEST_F(PageControlTest, HiddenTabIsSkippedAndRefusedChangeStays) {
  Pages->Pages(1)->SetTabVisible(false);
  Pages->SetFocus();
  Press(VK_RIGHT);
  // With tab 1 hidden, right from page 0 goes straight to page 2.
  EXPECT_EQ(Pages->ActivePageIndex(), 2);
  Events.AllowChange = false;
  Press(VK_RIGHT);
  // The refused change keeps page 2, so OnChange has still fired only once.
  EXPECT_EQ(Pages->ActivePageIndex(), 2);
  EXPECT_EQ(Events.Changes, 1);
  // With sheet 1's tab hidden, sheet 2 shows as tab 1.
  EXPECT_EQ(Pages->Pages(2)->TabIndex(), 1);
  EXPECT_EQ(Pages->TabRect(1), TRect());
}

TEST_F(PageControlTest, ClickOnTabChangesPageAndHidingActiveTabMovesOn) {
  TRect tab = Pages->TabRect(2);
  Click(Pages, {tab.Left + 5, tab.Top + 5});
  EXPECT_EQ(Pages->ActivePageIndex(), 2);
  // A click on a tab asks OnChanging once before the page changes.
  EXPECT_EQ(Events.Changings, 1);
  Pages->Pages(2)->SetTabVisible(false);
  // Hiding the active tab moves the control on to page 0.
  EXPECT_EQ(Pages->ActivePageIndex(), 0);
  // The page fills the control below the tabs.
  TRect page = Pages->Pages(0)->BoundsRect();
  EXPECT_GT(page.Top, tab.Bottom - 1);
  EXPECT_LT(page.Right, Pages->Width());
}

TEST_F(PageControlTest, ReadFromDescriptionWithActivePage) {
  TForm* dialog = TForm::CreateNew(Application);
  // ActivePage names a sheet that comes later in the text, yet the control ends up on that sheet
  // with the other one hidden.
  ReadComponentText(dialog, R"(object Customize: TForm
  object PageControl1: TPageControl
    Width = 300
    Height = 200
    ActivePage = TabSheet2
    object TabSheet1: TTabSheet
      PageControl = PageControl1
      Caption = 'Toolbars'
    end
    object TabSheet2: TTabSheet
      PageControl = PageControl1
      Caption = 'Commands'
    end
  end
end
)",
                    "Customize");
  auto* pages = As<TPageControl>(dialog->FindComponent("PageControl1"));
  EXPECT_EQ(pages->PageCount(), 2);
  EXPECT_EQ(pages->ActivePage()->Name(), "TabSheet2");
  EXPECT_TRUE(pages->ActivePage()->Visible());
  EXPECT_FALSE(pages->Pages(0)->Visible());
  dialog->Free();
}
}  // namespace
