// Docks placed on a form: read with the form and written back, bars moved
// into them and away, and a dock freed while it holds a bar.
#include "bars/qvbar_bar_dock_control.h"

#include <functional>

#include "platform/core/filer.h"
#include "tests/bars/docks_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

class BarDockControlTest : public DocksTest {
protected:
  TqvBarDockControl* PlacedDock(TqvBarDockAlign Align, TqvBarManager* Owner) {
    auto* dock = new TqvBarDockControl(Owner->OwnerForm());
    dock->SetParent(Owner->OwnerForm());
    dock->SetDockAlign(Align);
    dock->SetBarManager(Owner);
    return dock;
  }
};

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
  EXPECT_EQ(manager.find("DockingStyle ="), std::string::npos) << "the dock gives the style: " << manager;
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
    EXPECT_EQ(bar->DockingStyle(), dsRight);
    ASSERT_NE(WindowOf(bar), nullptr);
    EXPECT_EQ(WindowOf(bar)->DockControl(), side);
    EXPECT_EQ(WindowOf(bar)->Parent(), side);
    EXPECT_EQ(side->RowOf(bar), 0);
    EXPECT_GT(side->Width(), 0);
    EXPECT_EQ(manager->Bars()->ManagerDock(dsRight)->RowCount(), 0);
  }
}

TEST_F(BarDockControlTest, ABarMovesIntoAPlacedDockAndAway) {
  TqvBarDockControl* placed = PlacedDock(dalBottom, Manager);
  TqvBar* tools = ToolBar("Tools", 3, dsTop);

  tools->SetDockControl(placed);
  EXPECT_EQ(WindowOf(tools)->DockControl(), placed);
  EXPECT_EQ(tools->DockingStyle(), dsBottom);
  EXPECT_EQ(Dock(dsTop)->Height(), 0);
  EXPECT_GT(placed->Height(), 0);

  placed->SetDockAlign(dalLeft);
  EXPECT_EQ(tools->DockingStyle(), dsLeft);
  EXPECT_GT(WindowOf(tools)->Height(), WindowOf(tools)->Width()) << "the bar turns with its dock";
  EXPECT_GT(placed->Width(), 0);

  tools->SetVisible(false);
  EXPECT_EQ(tools->DockedDockControl(), placed) << "a double click docks it there again";
  EXPECT_EQ(tools->DockedDockingStyle(), dsLeft);
  tools->SetVisible(true);
  EXPECT_EQ(WindowOf(tools)->DockControl(), placed);

  tools->SetDockingStyle(dsRight);
  EXPECT_EQ(tools->DockControl(), nullptr);
  EXPECT_EQ(WindowOf(tools)->DockControl(), Dock(dsRight));
  EXPECT_EQ(placed->RowCount(), 0);

  tools->SetDockControl(placed);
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
    EXPECT_EQ(other->RowCount(), 0);
  }
}

TEST_F(BarDockControlTest, ADockThatCannotTakeTheBarIsIgnored) {
  TqvBar* tools = ToolBar("Tools", 3, dsTop);
  TOwned<TForm> otherForm(TForm::CreateNew(nullptr));
  auto* otherManager = new TqvBarManager(otherForm.get());
  TqvBarDockControl* foreign = PlacedDock(dalTop, otherManager);
  tools->SetDockControl(foreign);
  tools->SetDockedDockControl(foreign);
  EXPECT_EQ(tools->DockControl(), nullptr);
  EXPECT_EQ(tools->DockedDockControl(), nullptr);
  EXPECT_EQ(WindowOf(tools)->DockControl(), Dock(dsTop));

  auto* inside = new TqvBarDockControl(Form.get());
  inside->SetParent(WindowOf(tools));
  inside->SetBarManager(Manager);
  EXPECT_FALSE(Manager->CanDock(tools, dsTop, inside)) << "a bar cannot dock inside itself";
  inside->SetParent(Form.get());
  EXPECT_TRUE(Manager->CanDock(tools, dsTop, inside));
  inside->SetAllowDocking(false);
  EXPECT_FALSE(Manager->CanDock(tools, dsTop, inside));
}

TEST_F(BarDockControlTest, FreeingAPlacedDockHidesItsBarAndForgetsIt) {
  TqvBarDockControl* placed = PlacedDock(dalBottom, Manager);
  TqvBar* tools = ToolBar("Tools", 3, dsTop);
  TqvBar* other = ToolBar("Other", 2, dsTop);
  tools->SetDockControl(placed);
  other->SetDockedDockControl(placed);

  placed->Free();
  EXPECT_FALSE(tools->Visible());
  EXPECT_EQ(tools->Control(), nullptr);
  EXPECT_EQ(tools->DockControl(), nullptr);
  EXPECT_EQ(tools->DockedDockControl(), nullptr);
  EXPECT_EQ(other->DockedDockControl(), nullptr);
  EXPECT_TRUE(Manager->Bars()->PlacedDocks().empty());

  tools->SetVisible(true);
  EXPECT_EQ(WindowOf(tools)->DockControl(), Dock(dsBottom)) << "it keeps the side it docked on";
}

TEST_F(BarDockControlTest, AManagerFreedFirstLeavesItsPlacedDocksWithout) {
  TqvBarDockControl* placed = PlacedDock(dalTop, Manager);
  ToolBar("Tools", 3, dsTop)->SetDockControl(placed);
  Manager->Free();
  Manager = nullptr;
  EXPECT_EQ(placed->BarManager(), nullptr);
  EXPECT_EQ(placed->RowCount(), 0);
  placed->Free();
}

}  // namespace
