// The main form's side bar, inspector and bars as the program sets them up
// from its stored description, and the handlers that serve them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/node_images.h"
#include "bars/windows/bar.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/menus/thread_hooks.h"
#include "inspector/data_rows/twins.h"
#include "inspector/data/db_inspector.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_list.h"
#include "platform/services/scoped_services.h"
#include "program_fixture.h"
#include "sidebar/side_bar.h"
#include "sidebar/painter.h"

namespace {

// Every test copies the sample table in SetUp. Each then decides for itself when StartProgram
// runs, so a test can record state from before start-up.
class MainFormPartsTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    CopySampleTable();
  }

  // The inspector's rows by field, in the order the inspector shows them.
  std::vector<std::string> InspectorFields() const {
    // Walks the inspector's items by index and reads the field name of each item's row.
    std::vector<std::string> fields;
    TqvDBInspector* inspector = Form->DBInspector;
    for (int i = 0; i < inspector->Count(); ++i) {
      std::string field;
      inspector->GetNodeRow(inspector->Items(i))->GetFieldName(field);
      fields.push_back(field);
    }
    return fields;
  }

  // The captions of a bar's or sub item's links, "|" before a group.
  static std::string Captions(TqvBarItemLinks* Links) {
    // The separator is chosen for every link after the first: " | " when the link begins a group,
    // ", " otherwise. A first link's BeginGroup adds nothing, so links A, B, C with C beginning a
    // group read "A, B | C".
    std::string text;
    for (int i = 0; i < Links->Count(); ++i) {
      TqvBarItemLink* link = Links->Items(i);
      if (!text.empty()) text += link->BeginGroup() ? " | " : ", ";
      text += link->Item()->Caption();
    }
    return text;
  }

  // Looks items up by component name through the form's bar manager.
  TqvBarItem* Item(const char* Name) const { return Form->qvBarManager1->ItemByName(Name); }
};

// The expected widths come from integer division: 124*96/120 = 99 and 229*96/120 = 183. The
// left-to-right order is checked on screen x positions, with the chart's right edge found by
// converting its width.
TEST_F(MainFormPartsTest, TheChartStandsBetweenTheSideBarAndTheInspector) {
  StartProgram();
  TRect side = Form->SideBar->BoundsRect();
  TRect chart = Form->Tree->BoundsRect();
  TRect inspector = Form->DBInspector->BoundsRect();
  EXPECT_EQ(side.Width(), 124 * 96 / 120);
  EXPECT_EQ(inspector.Width(), 229 * 96 / 120);
  EXPECT_LT(Form->SideBar->ClientToScreen({0, 0}).X, Form->Tree->ClientToScreen({0, 0}).X);
  EXPECT_LT(Form->Tree->ClientToScreen({chart.Width(), 0}).X, Form->DBInspector->ClientToScreen({0, 0}).X);
  EXPECT_GT(chart.Width(), 0);
  // The bars are docked above all of it.
  EXPECT_GT(Form->SideBar->ClientToScreen({0, 0}).Y, Form->ClientToScreen({0, 0}).Y);
  EXPECT_EQ(side.Height(), Form->Tree->Height()) << "side bar and chart share the height below the bars";
  EXPECT_EQ(Form->Tree->Height(), inspector.Height());
}

// The field order must match exactly. The COLOR row's descriptions and values are parallel lists
// compared at the same index.
TEST_F(MainFormPartsTest, TheInspectorShowsTheNodesFieldsInItsStoredOrder) {
  StartProgram();
  EXPECT_EQ(InspectorFields(), (std::vector<std::string>{"NAME", "CDATE", "WIDTH", "HEIGHT", "TYPE", "COLOR", "IMAGE",
                                                          "IMAGEALIGN", "ALIGN"}));
  auto* color = static_cast<TqvInspectorDBImageRow*>(Form->FindComponent("DBInspectorCOLOR"));
  EXPECT_TRUE(color->ShowDescription());
  ASSERT_EQ(color->Descriptions()->Count(), 18);
  EXPECT_EQ(color->Descriptions()->Strings(4), "clNavy");
  EXPECT_EQ(color->Values()->Strings(4), "8388608");
  EXPECT_EQ(color->Values()->Strings(17), "16777215");
  auto* image = static_cast<TqvInspectorDBImageRow*>(Form->FindComponent("DBInspectorIMAGE"));
  EXPECT_EQ(image->Images(), Form->InspectorImage);
  EXPECT_EQ(Form->InspectorImage->Count(), 10);
  EXPECT_EQ(Form->InspectorShape->Count(), 4);
  EXPECT_EQ(Form->DBInspector->GetNodeRow(Form->DBInspector->Items(0))->Caption(), "Topic Name");
}

// The drawing counter is read before start-up, so exactly one drawing must happen during it. The
// side bar's image 1 and the tree list's image 4 are checked for equal width and then compared at
// two pixels.
TEST_F(MainFormPartsTest, TheNodePicturesAreDrawnOnceForTheChartTheSideBarAndTheInspector) {
  const int before = NodeImageDrawings();
  StartProgram();
  EXPECT_EQ(NodeImageDrawings() - before, 1);
  EXPECT_EQ(Form->TreeLarge->Count(), NodeImageCount);
  EXPECT_EQ(Form->InspectorImage->Count(), NodeImageCount - 1);
  // The side bar's web is the chart's earth.
  TBitmap web, earth;
  Form->SaidBar->GetBitmap(1, &web);
  Form->TreeLarge->GetBitmap(4, &earth);
  ASSERT_EQ(web.Width(), earth.Width());
  EXPECT_EQ(web.Canvas()->Pixels(16, 16), earth.Canvas()->Pixels(16, 16));
  EXPECT_EQ(web.Canvas()->Pixels(8, 20), earth.Canvas()->Pixels(8, 20));
}

// Only the first group's items are checked, and there must be exactly two.
TEST_F(MainFormPartsTest, TheSideBarTakesTheLightColourAndItsTwoItems) {
  StartProgram();
  EXPECT_EQ(Form->SideBar->Color(), GetLightColor());
  EXPECT_EQ(Form->SideBar->ItemFont()->Color(), clWindowText);
  EXPECT_EQ(Form->SaidBar->Count(), 2);
  TqvSideBarItems* items = Form->SideBar->Groups()->Items(0)->Items();
  ASSERT_EQ(items->Count(), 2);
  EXPECT_EQ(items->Items(0)->Caption(), "Zavired OrgChart");
  EXPECT_EQ(items->Items(1)->Caption(), "Brisquel on the Web");
}

// TScopedServices swaps in a DocumentOpener that records each target and reports sorStarted, so
// nothing is really opened. Clicking the first item must record nothing.
TEST_F(MainFormPartsTest, OnlyTheSecondSideBarItemOpensTheWebSite) {
  std::vector<std::string> opened;
  TScopedServices services([&](TServices& Record) {
    Record.DocumentOpener = [&](const std::string& Target) {
      opened.push_back(Target);
      return sorStarted;
    };
  });
  StartProgram();
  TqvSideBarItems* items = Form->SideBar->Groups()->Items(0)->Items();
  Form->SideBarItemClick(Form->SideBar, items->Items(0));
  EXPECT_TRUE(opened.empty());
  Form->SideBarItemClick(Form->SideBar, items->Items(1));
  EXPECT_EQ(opened, std::vector<std::string>{TMainForm::WebSiteAddress});
}

// The caption strings must match character for character, including the trailing space after "Add
// &Child Node". The glyph loop covers the six command items; bbZoom stands in for the toggles.
TEST_F(MainFormPartsTest, TheBarsCarryTheFormsCommands) {
  StartProgram();
  TqvBars* bars = Form->qvBarManager1->Bars();
  ASSERT_EQ(bars->Count(), 2);
  TqvBar* menu = bars->Items(0);
  TqvBar* toolbar = bars->Items(1);
  EXPECT_TRUE(menu->IsMainMenu());
  EXPECT_EQ(menu->DockingStyle(), dsTop);
  EXPECT_EQ(menu->Row(), 0);
  EXPECT_EQ(toolbar->Row(), 1);
  EXPECT_TRUE(menu->Visible());
  EXPECT_TRUE(toolbar->Visible());
  EXPECT_EQ(Captions(menu->ItemLinks()), "&File, &Edit, &View, &Options");
  EXPECT_EQ(Captions(toolbar->ItemLinks()),
            "&Add Node, Add &Child Node , &Rename Node, &Delete Node | Full Expand, Full Collapse");
  auto* view = static_cast<TCustomqvBarSubItem*>(Item("sbView"));
  EXPECT_EQ(Captions(view->ItemLinks()), "&Zoom, &Rotated, &Animated, &3D | Full Expand, Full Collapse");
  EXPECT_EQ(Form->qvBarManager1->ItemCount(), 15);
  EXPECT_EQ(Item("bbExit")->ShortCut(), TShortCut(0x8000 | 'X'));
  // Every command item has its glyph; the menus and toggles have none.
  for (const char* name : {"bsAddNode", "bbAddChild", "bbRenameNode", "bbDeleteNode", "bbFullExpand", "bbFullCollaps"})
    EXPECT_FALSE(Item(name)->Glyph()->Empty()) << name;
  EXPECT_TRUE(Item("bbZoom")->Glyph()->Empty());
}

// Animate and 3D start down, so the first click on each turns its option off. Zoom is clicked
// twice and must end off again.
TEST_F(MainFormPartsTest, TheToggleButtonsSetTheChartFromTheirDownState) {
  StartProgram();
  EXPECT_TRUE(Form->bbAnimate->Down());
  EXPECT_TRUE(Form->bb3D->Down());
  Form->bbZoom->Click();
  EXPECT_TRUE(Form->Tree->Zoom());
  Form->bbRotate->Click();
  EXPECT_TRUE(Form->Tree->Rotated());
  Form->bbAnimate->Click();
  EXPECT_FALSE(Form->Tree->Options().Contains(ocAnimate));
  Form->bb3D->Click();
  EXPECT_FALSE(Form->Tree->Options().Contains(ocRect3D));
  Form->bbZoom->Click();
  EXPECT_FALSE(Form->Tree->Zoom());
}

// ProcessMessages lets pending messages run before each check. The editing option follows whether
// the table has records after a delete and after an add.
TEST_F(MainFormPartsTest, EditingInTheInspectorFollowsWhetherTheTableHasRecords) {
  StartProgram();
  EXPECT_TRUE(Form->DBInspector->Options().Contains(dioEditing));
  Form->bbDeleteNodeClick(Form);
  Application->ProcessMessages();
  ASSERT_EQ(Form->Table->RecordCount(), 0);
  EXPECT_FALSE(Form->DBInspector->Options().Contains(dioEditing));
  Form->bsAddNodeClick(Form);
  Application->ProcessMessages();
  EXPECT_TRUE(Form->DBInspector->Options().Contains(dioEditing));
}

// The form's bar manager is the program's only one: its hooks come with
// the main form and go with it.
TEST_F(MainFormPartsTest, TheBarsHooksLiveAsLongAsTheMainForm) {
  // Checked before StartProgram, so no keyboard hook may exist yet. All three hook kinds must
  // appear with the main form and be gone after CloseProgram.
  ASSERT_EQ(BarHook(WH_KEYBOARD), nullptr);
  StartProgram();
  EXPECT_NE(BarHook(WH_KEYBOARD), nullptr);
  EXPECT_NE(BarHook(WH_MOUSE), nullptr);
  EXPECT_NE(BarHook(WH_CALLWNDPROC), nullptr);
  CloseProgram();
  EXPECT_EQ(BarHook(WH_KEYBOARD), nullptr);
  EXPECT_EQ(BarHook(WH_MOUSE), nullptr);
  EXPECT_EQ(BarHook(WH_CALLWNDPROC), nullptr);
}

}  // namespace
