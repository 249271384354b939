// The string combo's index and text following each other, the prefix match
// that finds the item a typed text starts, and where a drop-down opens.
#include <gtest/gtest.h>

#include "bars/items/combo_item.h"
#include "platform/core/strings.h"
#include "tests/bars/bars_fixture.h"

namespace {

// Each test starts from one combo holding Box, Ellipse, Round box, Diamond and Ellipsis in that
// order. Ellipse (1) and Ellipsis (4) share the start "Ellips", so the prefix cases can tell the
// first of two matches from the longer one.
class ComboItemTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    Combo = new TqvBarCombo(Form.get());
    for (const char* s : {"Box", "Ellipse", "Round box", "Diamond", "Ellipsis"}) Combo->Items()->Add(s);
  }
  TqvBarCombo* Combo = nullptr;
};

TEST_F(ComboItemTest, IndexAndTextFollowEachOther) {
  std::vector<std::string> changes;
  Combo->OnChange = [&](TObject*) { changes.push_back(Combo->Text()); };
  Combo->SetItemIndex(2);
  EXPECT_EQ(Combo->Text(), "Round box");
  Combo->SetItemIndex(99);
  EXPECT_EQ(Combo->ItemIndex(), -1);
  EXPECT_EQ(Combo->Text(), "");
  Combo->SetText("Diamond");
  EXPECT_EQ(Combo->ItemIndex(), 3);
  Combo->SetText("Triangle");
  EXPECT_EQ(Combo->ItemIndex(), -1);
  Combo->SetItemIndex(-1);
  // Each of the five setter calls above fires OnChange once with the text it leaves. The
  // out-of-range index clears the text, and the unknown text is kept with index -1.
  EXPECT_EQ(changes, (std::vector<std::string>{"Round box", "", "Diamond", "Triangle", ""}));

  Combo->SetItemIndex(4);
  // Deleting the chosen string resets the index instead of leaving it on whatever string now has
  // that place.
  Combo->Items()->Delete(4);
  EXPECT_EQ(Combo->ItemIndex(), -1) << "the list lost the chosen string";
  Combo->SetText("Diamond");
  // With Ellipsis gone and "Diamond" set, sorting gives Box, Diamond, Ellipse, Round box, and the
  // index is found again from the text: 1.
  Combo->SetSorted(true);
  EXPECT_EQ(Combo->ItemIndex(), 1) << "the text's place in the sorted list";
}

TEST_F(ComboItemTest, ThePrefixMatchFindsTheItemTheTextStarts) {
  struct Case {
    const char* Text;
    int Expected;
  };
  // "ellipz" and "Boxes" start no item, yet they give the first item sharing the longest start
  // with the text: Ellipse and Box. "x" shares nothing and gives -1, and the empty text matches
  // the first item.
  const Case cases[] = {
      {"ell", 1}, {"ELLIPSI", 4}, {"ellipz", 1}, {"r", 2}, {"Boxes", 0}, {"x", -1}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ComboPrefixMatch(Combo->Items(), c.Text), c.Expected) << c.Text;
  TStringList empty;
  EXPECT_EQ(ComboPrefixMatch(&empty, "a"), -1);
}

TEST(DropDownPlacement, FlipsAndClampsInsideTheWorkArea) {
  const TRect area{0, 0, 800, 600};
  const TSize window{200, 150}, link{100, 22};
  struct Case {
    const char* Name;
    TPoint Start;
    bool Beside;
    TPoint Expected;
  };
  // Window 200x150, link 22 high, area 800x600. At x 700 the window would end at 900, so x becomes
  // 800-200=600. At y 500 it would end at 650, so y becomes 500-22-150=328, above the link. Beside
  // the link, x 750 becomes 750-100-200=450, left of it. Beside and low, y 550 becomes
  // 600-150=450.
  const Case cases[] = {
      {"room below", {100, 100}, false, {100, 100}},
      {"short on the right: moved left", {700, 100}, false, {600, 100}},
      {"short below: above the link", {100, 500}, false, {100, 328}},
      {"beside, short on the right: to the left of the link", {750, 100}, true, {450, 100}},
      {"beside, short below: raised", {300, 550}, true, {300, 450}},
      {"never before the work area", {-50, -20}, false, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceDropDown(c.Start, window, link, area, c.Beside), c.Expected) << c.Name;
}

}  // namespace
