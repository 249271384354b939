// The value editors that came after the first picture, one row each (idle
// cell and live editor), with the calculator open in the popup column.
// With ORGCHART_SCREENSHOTS naming a folder the picture is written there as
// editors-more.png (docs/screenshots holds the committed one).

#include <gtest/gtest.h>

#include "editors/dropdown/button_editor.h"
#include "editors/calculator/calc_editor.h"
#include "editors/check/check_editor.h"
#include "editors/numbers/currency_editor.h"
#include "editors/text/hyperlink_editor.h"
#include "editors/lists/mru_editor.h"
#include "editors/dates/time_editor.h"
#include "platform/core/datetime.h"
#include "gallery_fixture.h"

namespace {

TVariant S(const char* Text) { return TVariant(std::string(Text)); }

class EditorsMoreScreenshotTest : public GalleryTest {
protected:
  // Adds a row under the last one.
  template <class E>
  E* AddNextRow(const std::string& Name, const TVariant& Idle, const TVariant& Editing, int Height = 22) {
    E* editor = AddValueRow<E>(Name, FNextTop, Height, Idle, Editing);
    FNextTop += Height + 12;
    return editor;
  }

private:
  int FNextTop = 12;
};

TEST_F(EditorsMoreScreenshotTest, EachEditorIdleAndInEditingWithTheCalculatorOpen) {
  AddNextRow<TqvInplaceButtonEdit>("Button", S("report.txt"), S("budget.txt"));
  AddNextRow<TqvInplaceCheckEdit>("Check", TVariant(1), TVariant(2));
  AddNextRow<TqvInplaceTimeEdit>("Time", TVariant(double(EncodeTime(14, 30, 0, 0))),
                                 TVariant(double(EncodeTime(9, 15, 45, 0))));
  AddNextRow<TqvInplacePickEdit>("Pick", S("Apple"), S("Banana"));
  AddNextRow<TqvInplaceMRUEdit>("MRU", S("Kiwi"), S("Mango"));
  AddNextRow<TqvInplaceHyperLinkEdit>("Hyperlink", S("https://example.org"), S("mailto:team@example.org"));
  AddNextRow<TqvInplaceCurrencyEdit>("Currency", TVariant(1234.5), TVariant(99.95));
  auto* calc = AddNextRow<TqvInplaceCalcEdit>("Calculator", S("1250.75"), S("42"));

  calc->DropDown();
  Process();
  TqvPopupCalculator* calculator = calc->Calculator();
  ASSERT_NE(calculator, nullptr);
  TPoint at = PopupColumn();
  calculator->SetBounds(at.X, at.Y, calculator->Width(), calculator->Height());
  Headless->TypeText("*");
  Headless->KeyDown('3');
  Gallery->Invalidate();
  Process();

  EXPECT_EQ(calc->Text(), "3");
  EXPECT_TRUE(calculator->Button(cbDigit0 + 3).Down) << "the held key shows its button pushed";
  ASSERT_TRUE(IsWindowVisible(calculator->Handle()));
  Save("editors-more.png");
}

}  // namespace
