// Resetting a bar to the owner form's stored description: its links and
// the links of the submenus reached from it, with or without the rest of
// its settings, never whether it shows.
#include "tests/bars/bars_fixture.h"

#include "tests/support/stored_form.h"

namespace {

using TBarResetForm = TStoredTestForm<"TBarResetForm">;

// The stored description that Reset goes back to: the Main bar links Open then Recent and has
// OneOnRow set, and Recent's submenu links only Save.
const char* const StoredText = R"(object BarResetForm: TBarResetForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object BarManager1: TqvBarManager
    Bars = <
      item
        Caption = 'Main'
        ItemLinks = <
          item
            Item = Open
          end
          item
            Item = Recent
          end>
        OneOnRow = True
      end>
    object Open: TqvBarButton
      Caption = 'Open'
      Category = 0
    end
    object Save: TqvBarButton
      Caption = 'Save'
      Category = 0
    end
    object Recent: TqvBarSubItem
      Caption = 'Recent'
      Category = 0
      ItemLinks = <
        item
          Item = Save
        end>
    end
  end
end
)";

class BarResetTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    // SetUp then builds a live state that differs from this text: Main links only Save, and Recent
    // links Open then Save. Each expectation after a reset can hold only if the stored links came
    // back.
    TBarResetForm::StoreDescription(StoredText);
    Form.reset(new TBarResetForm(nullptr, TForm::TCreation::New));
    Manager = new TqvBarManager(Form.get());
    // The name matches the manager object in StoredText.
    Manager->SetName("BarManager1");
    Main = Bar("Main");
    Open = Button("Open");
    Save = Button("Save");
    Recent = SubItem("Recent");
    Link(Main->ItemLinks(), Save);
    Link(Recent->ItemLinks(), Open);
    Link(Recent->ItemLinks(), Save);
  }

  // Collects the item of each link in link order, so comparing two vectors checks both which items
  // are linked and their order.
  std::vector<TqvBarItem*> Items(TqvBarItemLinks* Links) const {
    std::vector<TqvBarItem*> items;
    for (int i = 0; i < Links->Count(); ++i) items.push_back(Links->Items(i)->Item());
    return items;
  }

  TqvBar* Main = nullptr;
  TqvBarButton* Open = nullptr;
  TqvBarButton* Save = nullptr;
  TqvBarSubItem* Recent = nullptr;
};

TEST_F(BarResetTest, TheLinksAndSubmenusComeBackAndTheRestOnlyWithAFullReset) {
  // The false round runs first, and the true round starts from the links it restored. Only
  // OneOnRow is set away from the stored True each time, so it tells the two kinds of reset apart.
  // Visible is forced true so that a reset which hid the bar would show up.
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full reset" : "links only");
    Manager->SetUseFullReset(full);
    Main->SetOneOnRow(false);
    Main->SetVisible(true);
    Main->Reset();
    EXPECT_EQ(Items(Main->ItemLinks()), (std::vector<TqvBarItem*>{Open, Recent}));
    EXPECT_EQ(Items(Recent->ItemLinks()), (std::vector<TqvBarItem*>{Save}));
    EXPECT_EQ(Main->OneOnRow(), full);
    EXPECT_TRUE(Main->Visible()) << "a reset never hides the bar";
  }
}

TEST_F(BarResetTest, TheResetIsAskedForAndNeedsTheBarInTheStoredForm) {
  // IDCANCEL refuses the box, so Main keeps the single Save link that SetUp gave it. The second
  // call, answered IDOK, restores Open and Recent.
  BoxAnswer = IDCANCEL;
  Main->ResetWithConfirmation();
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes.back(), "Are you sure you want to reset the changes made to the 'Main' toolbar?");
  EXPECT_EQ(Items(Main->ItemLinks()), (std::vector<TqvBarItem*>{Save}));
  BoxAnswer = IDOK;
  Main->ResetWithConfirmation();
  EXPECT_EQ(Items(Main->ItemLinks()), (std::vector<TqvBarItem*>{Open, Recent}));

  // StoredText lists a single bar, so Extra has nothing stored to go back to and keeps its Save
  // link through Reset.
  TqvBar* extra = Bar("Extra");
  Link(extra->ItemLinks(), Save);
  extra->Reset();
  EXPECT_EQ(Items(extra->ItemLinks()), (std::vector<TqvBarItem*>{Save})) << "the stored form has no second bar";
}

}  // namespace
