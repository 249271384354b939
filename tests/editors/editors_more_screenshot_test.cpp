// The value editors that came after the first picture, one row each (idle
// cell and live editor), with the calculator open in the popup column.
// With ORGCHART_SCREENSHOTS naming a folder the picture is written there as
// editors-more.png (docs/screenshots holds the committed one).

#include <gtest/gtest.h>

#include "editors/qvExEdtr_calc.h"
#include "gallery_fixture.h"

namespace {

class EditorsMoreScreenshotTest : public GalleryTest {
protected:
  // Adds a row under the last one.
  template <class E>
  E* AddNextRow(const std::string& Name, const std::string& Idle, const std::string& Editing, int Height = 22) {
    E* editor = AddRow<E>(Name, FNextTop, Height, Idle, Editing);
    FNextTop += Height + 12;
    return editor;
  }

private:
  int FNextTop = 12;
};

TEST_F(EditorsMoreScreenshotTest, EachEditorIdleAndInEditingWithTheCalculatorOpen) {
  auto* calc = AddNextRow<TqvInplaceCalcEdit>("Calculator", "1250.75", "42");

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
