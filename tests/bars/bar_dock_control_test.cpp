// Docks placed on a form: read with the form and written back, bars moved
// into them and away, and a dock freed while it holds a bar.
#include "bars/docking/bar_dock_control.h"

#include <functional>
#include <set>

#include "platform/core/filer.h"
#include "platform/gfx/color.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/gfx/surface.h"
#include "platform/win/window.h"
#include "tests/bars/docks_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

class BarDockControlTest : public DocksTest {
protected:
  // Creates the dock with the manager's form as both owner and parent, so a manager on another
  // form yields a dock on that other form. The test of a foreign dock relies on this.
  TqvBarDockControl* PlacedDock(TqvBarDockAlign Align, TqvBarManager* Owner) {
    auto* dock = new TqvBarDockControl(Owner->OwnerForm());
    dock->SetParent(Owner->OwnerForm());
    dock->SetDockAlign(Align);
    dock->SetBarManager(Owner);
    return dock;
  }

  // Runs the headless backend until idle first, so pending paints are in the snapshot. It then
  // turns the pixel into a COLORREF that compares directly with GetSysColor values.
  uint32_t PixelOf(TWinControl* Control, int X, int Y) {
    Headless->RunUntilIdle();
    return ColorRefFromPixel(Headless->Snapshot(Control->Handle()).Pixel(X, Y));
  }
};

// The dock is written before the manager it names, and the bar names the dock both as its current
// and as its remembered dock. Reading must therefore resolve names of components that appear later
// or elsewhere in the text.
const char* const StoredForm = R"(object Stored: TForm
  object Side: TqvBarDockControl
    Align = dalRight
    BarManager = BarManager1
  end
  object BarManager1: TqvBarManager
    Bars = <
      item
        Caption = 'Tools'
        DockControl = Side
        DockedDockControl = Side
        ItemLinks = <
          item
            Item = Open
            Visible = True
          end>
        Visible = True
      end>
    object Open: TqvBarButton
      Caption = '&Open'
    end
  end
end
)";

TEST_F(BarDockControlTest, AStoredFormDocksItsBarInAPlacedDockAndWritesItBack) {
  // Each call builds a new parentless form, so the stored and the rewritten texts are read
  // independently of each other.
  auto readForm = [](const std::string& Text) {
    TOwned<TForm> form(TForm::CreateNew(nullptr));
    ReadComponentText(form.get(), Text, "test");
    return form;
  };
  TOwned<TForm> stored = readForm(StoredForm);
  const std::string side = WriteComponentText(stored->FindComponent("Side"));
  const std::string manager = WriteComponentText(stored->FindComponent("BarManager1"));
  EXPECT_NE(side.find("Align = dalRight"), std::string::npos) << side;
  EXPECT_NE(side.find("BarManager = BarManager1"), std::string::npos) << side;
  EXPECT_NE(manager.find("DockControl = Side"), std::string::npos) << manager;
  // No DockingStyle is written for the bar. On reading, the dock's alignment has to supply it, as
  // the dsRight check below shows for both texts.
  EXPECT_EQ(manager.find("DockingStyle ="), std::string::npos) << "the dock gives the style: " << manager;
  // The rewritten text puts the manager before the dock, the reverse of StoredForm, and writes the
  // button on its own after them. The loop thus checks that the result does not depend on that
  // order.
  const std::string written = "object Stored: TForm\n" + manager + side +
                              WriteComponentText(stored->FindComponent("Open")) + "end\n";

  for (const std::string& text : {std::string(StoredForm), written}) {
    TOwned<TForm> form = readForm(text);
    auto* side = dynamic_cast<TqvBarDockControl*>(form->FindComponent("Side"));
    auto* manager = dynamic_cast<TqvBarManager*>(form->FindComponent("BarManager1"));
    ASSERT_NE(side, nullptr);
    ASSERT_NE(manager, nullptr);
    TqvBar* bar = manager->Bars()->Items(0);
    EXPECT_EQ(side->BarManager(), manager);
    EXPECT_EQ(bar->DockControl(), side);
    EXPECT_EQ(bar->DockedDockControl(), side);
    // dalRight on the dock becomes dsRight on the bar.
    EXPECT_EQ(bar->DockingStyle(), dsRight);
    ASSERT_NE(WindowOf(bar), nullptr);
    EXPECT_EQ(WindowOf(bar)->DockControl(), side);
    EXPECT_EQ(WindowOf(bar)->Parent(), side);
    EXPECT_EQ(side->RowOf(bar), 0);
    EXPECT_GT(side->Width(), 0);
    // The manager's own right dock stays empty: the bar sits only in the placed dock.
    EXPECT_EQ(manager->Bars()->ManagerDock(dsRight)->RowCount(), 0);
  }
}

TEST_F(BarDockControlTest, ThePlacedDockFollowsTheManagersBorderUntilItHasItsOwn) {
  TqvBarDockControl* placed = PlacedDock(dalTop, Manager);
  TqvBar* tools = ToolBar("Tools", 3, dsTop);
  tools->SetDockControl(placed);
  // Height of the dock holding one row of the three-button bar, with no border yet; later heights
  // are measured against it.
  const int content = placed->Height();
  ASSERT_GT(content, 0);

  Manager->SetSunkenBorder(true);
  EXPECT_TRUE(placed->SunkenBorder());
  // The sunken border adds one pixel on each side. With a content height of 20, the dock becomes
  // 22 high while its client height stays 20.
  EXPECT_EQ(placed->Height(), content + 2);
  EXPECT_EQ(placed->ClientHeight(), content);
  EXPECT_EQ(WindowOf(tools)->Top(), 0) << "the bars stand inside the border";
  // Shadow at the top-left and highlight at the bottom-right give the sunken look.
  EXPECT_EQ(PixelOf(placed, 0, 0), GetSysColor(COLOR_BTNSHADOW)) << "a sunken edge";
  EXPECT_EQ(PixelOf(placed, placed->Width() - 1, placed->Height() - 1), GetSysColor(COLOR_BTNHIGHLIGHT));

  // Switching to its own border keeps the value the dock had from the manager at that moment, so
  // it stays true after the manager's turns false.
  placed->SetUseOwnSunkenBorder(true);
  EXPECT_TRUE(placed->SunkenBorder()) << "the manager's value is copied";
  Manager->SetSunkenBorder(false);
  EXPECT_EQ(placed->Height(), content + 2) << "its own value stands";
  // The manager's top dock holds no bar since tools moved out, so it has height 0 whatever the
  // border setting.
  EXPECT_EQ(Dock(dsTop)->Height(), 0) << "an empty dock shows no border";

  // Giving up its own value makes the dock follow the manager again, which is now false.
  placed->SetUseOwnSunkenBorder(false);
  EXPECT_FALSE(placed->SunkenBorder());
  EXPECT_EQ(placed->Height(), content);

  // Setting the value directly turns UseOwnSunkenBorder on, so later manager changes no longer
  // reach the dock.
  placed->SetSunkenBorder(true);
  EXPECT_TRUE(placed->UseOwnSunkenBorder());
  EXPECT_EQ(placed->Height(), content + 2);
}

TEST_F(BarDockControlTest, ThePlacedDockFollowsTheManagersColourUntilItHasItsOwn) {
  TqvBarDockControl* placed = PlacedDock(dalTop, Manager);
  // With no dock colour set on the manager, the placed dock takes the form's colour through
  // ParentColor.
  Form->SetColor(clTeal);
  EXPECT_TRUE(placed->ParentColor());
  EXPECT_EQ(placed->Color(), clTeal);

  // A manager dock colour overrides the parent colour for the placed dock and for the manager's
  // own docks alike. It does not mark the placed dock as having its own colour.
  Manager->SetDockColor(clMaroon);
  EXPECT_EQ(placed->Color(), clMaroon);
  EXPECT_EQ(Dock(dsLeft)->Color(), clMaroon) << "the manager's docks too";
  EXPECT_FALSE(placed->UseOwnColor());

  // Setting a colour on the dock marks it as the dock's own, so the manager's later colour changes
  // pass it by.
  placed->SetColor(clNavy);
  EXPECT_TRUE(placed->UseOwnColor());
  Manager->SetDockColor(clOlive);
  // AutoDockColor sends the manager's docks back to the form's colour even though a dock colour is
  // set.
  Manager->SetAutoDockColor(true);
  EXPECT_EQ(placed->Color(), clNavy) << "its own colour stands";
  EXPECT_EQ(Dock(dsLeft)->Color(), clTeal) << "the form's again";

  // Dropping its own colour returns the dock to ParentColor, and with AutoDockColor on it shows
  // the form's teal.
  placed->SetUseOwnColor(false);
  EXPECT_TRUE(placed->ParentColor());
  EXPECT_EQ(placed->Color(), clTeal);
  // Turning ParentColor off counts as choosing its own colour.
  placed->SetParentColor(false);
  EXPECT_TRUE(placed->UseOwnColor());
}

TEST_F(BarDockControlTest, AnEmptyPlacedDockKeepsTheEmptySize) {
  TqvBarDockControl* placed = PlacedDock(dalTop, Manager);
  // At run time the requested height is overridden while the dock holds no bar.
  placed->SetHeight(40);
  EXPECT_EQ(placed->Height(), 0) << "at run time an empty dock takes no room";

  TqvBarDockControl* designed = PlacedDock(dalLeft, Manager);
  designed->SetComponentStateFlag(csDesigning, true);
  designed->SetWidth(40);
  EXPECT_EQ(designed->Width(), 3) << "at design time it keeps a sliver";
  designed->SetSunkenBorder(true);
  // The sunken border adds one pixel per side to the sliver: 3 + 2 = 5.
  EXPECT_EQ(designed->Width(), 5);
  // AllowZeroSizeInDesignTime wins over both the sliver and the border.
  designed->SetAllowZeroSizeInDesignTime(true);
  EXPECT_EQ(designed->Width(), 0) << "no border around nothing";

  // Both are switched back, so the sliver is drawn without a sunken edge and the design frame is
  // the only thing on its edge.
  designed->SetAllowZeroSizeInDesignTime(false);
  designed->SetSunkenBorder(false);
  std::set<uint32_t> edge;
  // The first ten pixels of the left column must contain shadow and face and nothing else. The set
  // comparison needs both colours present, as in a dotted line.
  for (int y = 0; y < 10; ++y) edge.insert(PixelOf(designed, 0, y));
  EXPECT_EQ(edge, (std::set<uint32_t>{GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE)}))
      << "a dotted frame shows it";
  EXPECT_EQ(PixelOf(designed, 1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(BarDockControlTest, ThePlacedDocksOwnLookIsStoredAndReadBack) {
  Manager->SetName("BarManager1");
  TqvBarDockControl* plain = PlacedDock(dalTop, Manager);
  plain->SetName("Plain");
  TqvBarDockControl* own = PlacedDock(dalBottom, Manager);
  own->SetName("Own");
  own->SetColor(clNavy);
  own->SetSunkenBorder(false);
  own->SetAllowZeroSizeInDesignTime(true);
  // This is set after the docks are made. The plain dock now shows the manager's true border, yet
  // it must still not write it, since the value is not its own.
  Manager->SetSunkenBorder(true);

  const std::string plainText = WriteComponentText(plain);
  // None of the look properties may be written for a dock that follows the manager. Matching
  // "UseOwn" covers both UseOwn flags.
  for (const char* absent : {"Color", "SunkenBorder", "UseOwn", "AllowZero"})
    EXPECT_EQ(plainText.find(absent), std::string::npos) << absent << " in " << plainText;
  const std::string ownText = WriteComponentText(own);
  TOwned<TForm> form(TForm::CreateNew(nullptr));
  // A manager with the stored name is made on the new form first, so the dock's BarManager
  // reference resolves. Its sunken border is true, so reading can show the stored false winning.
  auto* manager = new TqvBarManager(form.get());
  manager->SetName("BarManager1");
  manager->SetSunkenBorder(true);
  ReadComponentText(form.get(), "object Stored: TForm\n" + ownText + "end\n", "test");
  auto* read = dynamic_cast<TqvBarDockControl*>(form->FindComponent("Own"));
  ASSERT_NE(read, nullptr) << ownText;
  EXPECT_EQ(read->Color(), clNavy);
  EXPECT_FALSE(read->ParentColor());
  EXPECT_TRUE(read->UseOwnColor());
  EXPECT_TRUE(read->UseOwnSunkenBorder());
  EXPECT_FALSE(read->SunkenBorder()) << "its own value, not the manager's";
  EXPECT_TRUE(read->AllowZeroSizeInDesignTime());
}

TEST_F(BarDockControlTest, BarsStayInTheirRowsWhenThePlacedDocksWindowIsMadeAgain) {
  UseProgramWindows();
  TqvBarDockControl* placed = PlacedDock(dalTop, Manager);
  // A client-aligned panel that takes the dock as its new parent in the second remaking.
  auto* panel = new TPanel(Form.get());
  panel->SetParent(Form.get());
  panel->SetAlign(alClient);
  // Each bar gets one button, its own row and OneOnRow. This fixes the rows and bounds that every
  // remaking must preserve.
  auto placedBar = [&](const std::string& Caption, int Row) {
    TqvBar* bar = Bar(Caption);
    Link(bar->ItemLinks(), Button(Caption + "0"));
    bar->SetDockControl(placed);
    bar->SetOneOnRow(true);
    bar->SetRow(Row);
    bar->SetVisible(true);
    return bar;
  };
  TqvBar* first = placedBar("First", 0);
  TqvBar* second = placedBar("Second", 1);
  ASSERT_EQ(placed->RowOf(second), 1);
  const TRect firstBounds = first->Control()->Window()->BoundsRect();
  const TRect secondBounds = second->Control()->Window()->BoundsRect();
  const int height = placed->Height();

  struct Remaking {
    const char* Name;
    std::function<void()> Remake;
  };
  // All three are applied in turn to the same dock, so each starts from the state the previous one
  // left. The form's window is remade while the dock sits in the panel.
  const Remaking remakings[] = {
      {"recreated", [&] { placed->RecreateWnd(); }},
      {"re-parented", [&] { placed->SetParent(panel); }},
      {"made again with its form", [&] { Form->RecreateWnd(); }},
  };
  for (const Remaking& remaking : remakings) {
    SCOPED_TRACE(remaking.Name);
    remaking.Remake();
    // Idle work, then queued messages, then idle work again, so anything a message posts is also
    // handled before the checks.
    Headless->RunUntilIdle();
    Application->ProcessMessages();
    Headless->RunUntilIdle();
    for (TqvBar* bar : {first, second}) {
      ASSERT_NE(bar->Control(), nullptr) << bar->Caption();
      TWinControl* window = bar->Control()->Window();
      ASSERT_TRUE(window->HandleAllocated()) << bar->Caption();
      EXPECT_TRUE(IsWindowVisible(window->Handle())) << bar->Caption();
      // The bar windows must be children of whatever handle the dock has after the remaking.
      EXPECT_EQ(GetParent(window->Handle()), placed->Handle()) << bar->Caption();
      EXPECT_EQ(bar->Control()->DockControl(), placed) << bar->Caption();
    }
    EXPECT_EQ(placed->RowOf(first), 0);
    EXPECT_EQ(placed->RowOf(second), 1);
    EXPECT_EQ(first->Control()->Window()->BoundsRect(), firstBounds);
    EXPECT_EQ(second->Control()->Window()->BoundsRect(), secondBounds);
    EXPECT_EQ(placed->Height(), height);
  }
}

TEST_F(BarDockControlTest, ABarMovesIntoAPlacedDockAndAway) {
  TqvBarDockControl* placed = PlacedDock(dalBottom, Manager);
  TqvBar* tools = ToolBar("Tools", 3, dsTop);

  // A bar's docking style follows the dock it is put in: dalBottom gives dsBottom. The manager's
  // top dock that the bar left shrinks to nothing.
  tools->SetDockControl(placed);
  EXPECT_EQ(WindowOf(tools)->DockControl(), placed);
  EXPECT_EQ(tools->DockingStyle(), dsBottom);
  EXPECT_EQ(Dock(dsTop)->Height(), 0);
  EXPECT_GT(placed->Height(), 0);

  // Realigning the dock redocks its bar in the new orientation.
  placed->SetDockAlign(dalLeft);
  EXPECT_EQ(tools->DockingStyle(), dsLeft);
  EXPECT_GT(WindowOf(tools)->Height(), WindowOf(tools)->Width()) << "the bar turns with its dock";
  EXPECT_GT(placed->Width(), 0);

  // Hiding keeps the remembered dock and style, so showing the bar again puts it back in the
  // placed dock.
  tools->SetVisible(false);
  EXPECT_EQ(tools->DockedDockControl(), placed) << "a double click docks it there again";
  EXPECT_EQ(tools->DockedDockingStyle(), dsLeft);
  tools->SetVisible(true);
  EXPECT_EQ(WindowOf(tools)->DockControl(), placed);

  // Choosing a docking style directly moves the bar from the placed dock to the manager's dock on
  // that side and clears DockControl.
  tools->SetDockingStyle(dsRight);
  EXPECT_EQ(tools->DockControl(), nullptr);
  EXPECT_EQ(WindowOf(tools)->DockControl(), Dock(dsRight));
  EXPECT_EQ(placed->RowCount(), 0);

  tools->SetDockControl(placed);
  // Floating wins even right after the bar was put back in the placed dock.
  tools->SetDockingStyle(dsNone);
  EXPECT_EQ(WindowOf(tools)->DockControl(), nullptr) << "floating";
  EXPECT_EQ(tools->DockControl(), nullptr);
}

TEST_F(BarDockControlTest, AStoredLayoutPutsTheBarBackInItsPlacedDock) {
  Form->SetName("MainForm");
  Manager->SetName("Bars");
  TqvBarDockControl* placed = PlacedDock(dalBottom, Manager);
  placed->SetName("Placed");
  TqvBarDockControl* other = PlacedDock(dalLeft, Manager);
  other->SetName("Other");
  TTempFolder folder;
  const std::string ini = folder.Path() + "/bars.ini";
  struct Store {
    const char* Name;
    std::function<void(TqvBarManager*)> Save, Load;
  };
  const Store stores[] = {
      {"registry", [](TqvBarManager* M) { M->SaveToRegistry("\\Software\\Placed"); },
       [](TqvBarManager* M) { M->LoadFromRegistry("\\Software\\Placed"); }},
      {"ini", [&](TqvBarManager* M) { M->SaveToIniFile(ini); }, [&](TqvBarManager* M) { M->LoadFromIniFile(ini); }},
  };
  TqvBar* tools = ToolBar("Tools", 3, dsTop);
  for (const Store& store : stores) {
    SCOPED_TRACE(store.Name);
    // The current and remembered docks are both set before saving, and both are moved to the other
    // dock before loading, so only the load can bring them back.
    tools->SetDockControl(placed);
    tools->SetDockedDockControl(placed);
    store.Save(Manager);
    tools->SetDockControl(other);
    tools->SetDockedDockControl(other);
    store.Load(Manager);
    EXPECT_EQ(tools->DockControl(), placed);
    EXPECT_EQ(tools->DockedDockControl(), placed);
    ASSERT_NE(WindowOf(tools), nullptr);
    EXPECT_EQ(WindowOf(tools)->DockControl(), placed);
    // The dock the bar was moved to must be left empty after loading.
    EXPECT_EQ(other->RowCount(), 0);
  }
}

TEST_F(BarDockControlTest, ADockThatCannotTakeTheBarIsIgnored) {
  TqvBar* tools = ToolBar("Tools", 3, dsTop);
  TOwned<TForm> otherForm(TForm::CreateNew(nullptr));
  auto* otherManager = new TqvBarManager(otherForm.get());
  TqvBarDockControl* foreign = PlacedDock(dalTop, otherManager);
  // A dock that belongs to a manager on another form is refused. Both setters leave the reference
  // empty, and the bar stays in this manager's top dock.
  tools->SetDockControl(foreign);
  tools->SetDockedDockControl(foreign);
  EXPECT_EQ(tools->DockControl(), nullptr);
  EXPECT_EQ(tools->DockedDockControl(), nullptr);
  EXPECT_EQ(WindowOf(tools)->DockControl(), Dock(dsTop));

  auto* inside = new TqvBarDockControl(Form.get());
  // Parented inside the bar's own window, making a dock that the bar itself would contain.
  inside->SetParent(WindowOf(tools));
  inside->SetBarManager(Manager);
  EXPECT_FALSE(Manager->CanDock(tools, dsTop, inside)) << "a bar cannot dock inside itself";
  inside->SetParent(Form.get());
  EXPECT_TRUE(Manager->CanDock(tools, dsTop, inside));
  // Even with a valid parent, a dock with docking turned off is refused.
  inside->SetAllowDocking(false);
  EXPECT_FALSE(Manager->CanDock(tools, dsTop, inside));
}

TEST_F(BarDockControlTest, FreeingAPlacedDockHidesItsBarAndForgetsIt) {
  TqvBarDockControl* placed = PlacedDock(dalBottom, Manager);
  TqvBar* tools = ToolBar("Tools", 3, dsTop);
  TqvBar* other = ToolBar("Other", 2, dsTop);
  // tools sits in the dock while other only remembers it, so the test covers both kinds of
  // reference being cleared.
  tools->SetDockControl(placed);
  other->SetDockedDockControl(placed);

  // Freeing the dock hides the bar it holds and drops that bar's window, and the manager's list of
  // placed docks loses it.
  placed->Free();
  EXPECT_FALSE(tools->Visible());
  EXPECT_EQ(tools->Control(), nullptr);
  EXPECT_EQ(tools->DockControl(), nullptr);
  EXPECT_EQ(tools->DockedDockControl(), nullptr);
  EXPECT_EQ(other->DockedDockControl(), nullptr);
  EXPECT_TRUE(Manager->Bars()->PlacedDocks().empty());

  // With no placed dock left, showing the bar uses the manager's bottom dock, which matches the
  // dsBottom style it had from dalBottom.
  tools->SetVisible(true);
  EXPECT_EQ(WindowOf(tools)->DockControl(), Dock(dsBottom)) << "it keeps the side it docked on";
}

TEST_F(BarDockControlTest, AManagerFreedFirstLeavesItsPlacedDocksWithout) {
  TqvBarDockControl* placed = PlacedDock(dalTop, Manager);
  ToolBar("Tools", 3, dsTop)->SetDockControl(placed);
  // The manager goes first; the dock must then drop its manager reference and its rows.
  Manager->Free();
  Manager = nullptr;
  EXPECT_EQ(placed->BarManager(), nullptr);
  EXPECT_EQ(placed->RowCount(), 0);
  // The dock is freed afterwards with no manager attached.
  placed->Free();
}

}  // namespace
