// The manager: one per form, its property rules, and the values staged
// while a form description is read and applied by its Loaded.
#include <gtest/gtest.h>

#include "bars/manager/categories.h"
#include "bars/docking/dock_control.h"
#include "platform/core/exceptions.h"
#include "platform/core/filer.h"
#include "tests/bars/bars_fixture.h"

namespace {

using ManagerTest = BarsTest;

// The manager list counts live managers across all forms. This form's fixture manager is the only
// one.
TEST_F(ManagerTest, AFormHasOneManagerAndOnlyAFormHasOne) {
  EXPECT_EQ(TqvBarManagerList::Count(), 1);
  try {
    new TqvBarManager(Form.get());
    FAIL() << "a second manager was made";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "A Form should contain only a single TqvBarManager");
  }
  TqvBarButton* notAForm = Button("NotAForm");
  try {
    // The owner is an item, not a form.
    new TqvBarManager(notAForm);
    FAIL() << "a manager was made on an item";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "TqvBarManager should have as its Owner - TForm (TCustomForm)");
  }
  // A refused construction leaves no new manager and adds no component to its intended owner. The
  // existing manager still takes new bars and links.
  EXPECT_EQ(TqvBarManagerList::Count(), 1);
  EXPECT_EQ(BarManagerByForm(Form.get()), Manager);
  EXPECT_EQ(notAForm->ComponentCount(), 0);
  Link(Bar("Still working")->ItemLinks(), notAForm);
  EXPECT_EQ(Manager->Bars()->Items(0)->ItemLinks()->ShownItemCount(), 1);
  // Destroying the form removes its manager from the list.
  Form.reset();
  EXPECT_EQ(TqvBarManagerList::Count(), 0);
}

// Made by code on a form already showing, the manager's docks get their
// windows at once and ask the manager while it is being made.
TEST_F(ManagerTest, AManagerMadeOnAShownFormDocksItsBars) {
  TOwned<TForm> shown(TForm::CreateNew(nullptr));
  shown->SetBounds(0, 0, 400, 300);
  shown->Show();
  auto* manager = new TqvBarManager(shown.get());
  for (TqvBarDockingStyle style : {dsLeft, dsTop, dsRight, dsBottom}) {
    ASSERT_NE(manager->Bars()->ManagerDock(style), nullptr);
    // Each of the four edges gets a dock, and each dock already has a window handle.
    EXPECT_TRUE(manager->Bars()->ManagerDock(style)->HandleAllocated());
  }
  TqvBar* bar = manager->Bars()->Add();
  bar->SetDockingStyle(dsBottom);
  bar->SetVisible(true);
  EXPECT_EQ(bar->DockControlOrManagerDock(), manager->Bars()->ManagerDock(dsBottom));
}

TEST_F(ManagerTest, PropertiesClampOrIgnoreOutOfRangeValues) {
  struct Case {
    int Percent;
    int StoredPercent;
    int NewLinkUseCount;
  };
  // Values above 100 clamp to 100. The starting use count of a new link follows the percentage:
  // 100 gives 0, 95 gives 20, 90 gives 10 and 0 gives 1.
  for (Case c : {Case{200, 100, 0}, Case{100, 100, 0}, Case{95, 95, 20}, Case{90, 90, 10}, Case{0, 0, 1}}) {
    Manager->SetMostRecentItemsPercents(c.Percent);
    EXPECT_EQ(Manager->MostRecentItemsPercents(), c.StoredPercent);
    EXPECT_EQ(Manager->NewLinkUseCount(), c.NewLinkUseCount) << c.Percent;
  }
  // Values below the allowed ranges leave the arrow widths at 11 and 13 and the docking wait at
  // 21.
  Manager->SetButtonArrowWidth(1);
  Manager->SetLargeButtonArrowWidth(0);
  Manager->SetWaitForDockingTime(-5);
  EXPECT_EQ(Manager->ButtonArrowWidth(), 11);
  EXPECT_EQ(Manager->LargeButtonArrowWidth(), 13);
  EXPECT_EQ(Manager->WaitForDockingTime(), 21);
}

TEST_F(ManagerTest, ANewLinkStartsWithTheNewLinkUseCount) {
  Manager->SetMostRecentItemsPercents(90);
  // At 90 percent, a new link starts at the use count of 10 shown in the table above.
  TqvBarItemLink* link = Link(Bar("Toolbar")->ItemLinks(), Button("A"));
  EXPECT_EQ(link->UseCount(), 10);
}

TEST_F(ManagerTest, DockColorFollowsTheFormUntilSet) {
  // While AutoDockColor is on, DockColor reads the form's colour and is not written to the
  // description. Setting it turns the automatic mode off and makes it written.
  Form->SetColor(clRed);
  EXPECT_TRUE(Manager->AutoDockColor());
  EXPECT_EQ(Manager->DockColor(), clRed);
  EXPECT_EQ(WriteComponentText(Manager).find("DockColor"), std::string::npos);
  Manager->SetDockColor(clBlue);
  EXPECT_FALSE(Manager->AutoDockColor());
  EXPECT_EQ(Manager->DockColor(), clBlue);
  EXPECT_NE(WriteComponentText(Manager).find("DockColor"), std::string::npos);
}

TEST_F(ManagerTest, DockingIsRefusedForStylesTheBarOrTheManagerExcludes) {
  TqvBar* bar = Bar("Toolbar");
  // The bar excludes the left edge and the manager excludes the right. Each exclusion alone is
  // enough to refuse docking.
  bar->SetNotDocking({dsLeft});
  Manager->SetNotDocking({dsRight});
  EXPECT_FALSE(Manager->CanDock(bar, dsLeft, nullptr));
  EXPECT_FALSE(Manager->CanDock(bar, dsRight, nullptr));
  EXPECT_TRUE(Manager->CanDock(bar, dsTop, nullptr));
  // When the handler is set, its answer decides: it allows the right edge that the manager
  // excludes and refuses the top edge that neither excludes.
  Manager->OnDocking = [](TqvBar*, TqvBarDockingStyle Style, TqvDockControl*, bool& CanDocking) {
    CanDocking = Style == dsRight;
  };
  EXPECT_TRUE(Manager->CanDock(bar, dsRight, nullptr));
  EXPECT_FALSE(Manager->CanDock(bar, dsTop, nullptr));
}

TEST_F(ManagerTest, ValuesReadWithTheFormWaitForTheManagersLoaded) {
  Form.reset(TForm::CreateNew(nullptr));
  // The description names items before they are declared, and Open is linked both from the bar and
  // from the submenu. The test checks that these links resolve once Loaded applies the values
  // staged during reading.
  ReadComponentText(Form.get(), R"(object Form1: TForm
  object BarManager1: TqvBarManager
    Bars = <
      item
        Caption = 'Main'
        DockingStyle = dsLeft
        ItemLinks = <
          item
            Item = Open
            Visible = True
          end
          item
            BeginGroup = True
            Item = Hidden
            Visible = False
          end
          item
            Item = Menu
            Visible = True
          end>
        OneOnRow = True
        Visible = True
      end>
    Categories.Strings = ('Default')
    Categories.ItemsVisibles = (2)
    Categories.Visibles = (True)
    object Open: TqvBarButton
      Caption = '&Open'
      Category = 0
      Visible = ivAlways
    end
    object Hidden: TqvBarButton
      Caption = 'Hidden'
      Category = 0
      Visible = ivAlways
    end
    object Menu: TqvBarSubItem
      Caption = '&Menu'
      Category = 0
      Visible = ivInCustomizing
      ItemLinks = <
        item
          Item = Open
          Visible = True
        end>
    end
  end
end
)",
                    "staged");
  TqvBarManager* manager = BarManagerByForm(Form.get());
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->Bars()->Count(), 1);
  TqvBar* bar = manager->Bars()->Items(0);
  EXPECT_TRUE(bar->Visible());
  EXPECT_EQ(bar->DockingStyle(), dsLeft);
  EXPECT_TRUE(bar->OneOnRow());
  EXPECT_EQ(manager->ItemByName("Menu")->Visible(), ivInCustomizing);
  TqvBarItemLinks* links = bar->ItemLinks();
  ASSERT_EQ(links->Count(), 3);
  EXPECT_FALSE(links->Items(1)->Visible());
  // Open is the only link shown: Hidden's link is turned off, and Menu is ivInCustomizing.
  EXPECT_EQ(links->VisibleItemCount(), 1) << "the sub item shows only while customizing";
  auto* menu = static_cast<TqvBarSubItem*>(manager->ItemByName("Menu"));
  EXPECT_EQ(menu->ItemLinks()->Items(0)->Item(), manager->ItemByName("Open"));
  // A manager read from a form description can be reset.
  EXPECT_TRUE(manager->CanReset());
}

TEST_F(ManagerTest, AStoredFormSetsTheColoursAndTheHelpContext) {
  Form.reset(TForm::CreateNew(nullptr));
  ReadComponentText(Form.get(), R"(object Form1: TForm
  object BarManager1: TqvBarManager
    DockColor = clRed
    HelpContext = 42
    ImageListBkColor = clWhite
  end
end
)",
                    "colours");
  TqvBarManager* manager = BarManagerByForm(Form.get());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->DockColor(), clRed);
  EXPECT_EQ(manager->HelpContext(), 42);
  EXPECT_EQ(manager->ImageListBkColor(), clWhite);
  const std::string written = WriteComponentText(manager);
  // The values read in must also be written back out, not only applied.
  EXPECT_NE(written.find("ImageListBkColor = clWhite"), std::string::npos) << written;
  EXPECT_NE(written.find("HelpContext = 42"), std::string::npos) << written;
}

TEST_F(ManagerTest, ABarStartsFloatingAndAFormThatStoresNoDockingStyleReadsItSo) {
  TqvBar* floating = Bar("Floating");
  EXPECT_EQ(floating->DockingStyle(), dsNone);
  // A floating bar still remembers the top edge as the place to dock.
  EXPECT_EQ(floating->DockedDockingStyle(), dsTop) << "a double click docks a new bar at the top";
  Bar("Docked")->SetDockingStyle(dsTop);
  const std::string written = WriteComponentText(Manager);
  // dsNone is the default and is never written, while a docked style is written.
  EXPECT_EQ(written.find("dsNone"), std::string::npos) << written;
  EXPECT_NE(written.find("DockingStyle = dsTop"), std::string::npos) << written;

  Form.reset(TForm::CreateNew(nullptr));
  ReadComponentText(Form.get(), R"(object Form1: TForm
  object BarManager1: TqvBarManager
    Bars = <
      item
        Caption = 'Floating'
      end
      item
        Caption = 'Docked'
        DockingStyle = dsTop
      end>
  end
end
)",
                    "floating");
  TqvBarManager* manager = BarManagerByForm(Form.get());
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->Bars()->Count(), 2);
  // Because dsNone is never written, a bar with no DockingStyle in the description must read back
  // as floating.
  EXPECT_EQ(manager->Bars()->Items(0)->DockingStyle(), dsNone);
  EXPECT_EQ(manager->Bars()->Items(1)->DockingStyle(), dsTop);
}

}  // namespace
