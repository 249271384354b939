// The inspector in form descriptions: what is written, in which order, and
// that reading it back gives the same inspector, colours included.

#include <optional>

#include "platform/core/filer.h"
#include "tests/inspector/inspector_fixture.h"

namespace {

// Keeps the last written description in Text, and At looks up where a property appears in it.
class PropertiesTest : public InspectorTest {
protected:
  void SetUp() override {
    InspectorTest::SetUp();
    // The inspector is named so that the written object carries a name to read back.
    Insp->SetName("Insp");
  }
  // Writes the inspector and reads the text into a new one.
  TOwned<TTestInspector> RoundTrip() {
    // Text keeps the written form for the At lookups and for failure messages.
    Text = WriteComponentText(Insp);
    TOwned<TTestInspector> copy(new TTestInspector(nullptr));
    ReadComponentText(copy.get(), Text, "test");
    return copy;
  }
  // Matches the name at the start of a line indented by two spaces, so only the inspector's own
  // properties count, not those of deeper nested objects. npos means the property was not written.
  size_t At(const char* Name) const { return Text.find(std::string("\n  ") + Name + " = "); }

  std::string Text;
};

TEST_F(PropertiesTest, PaintStyleIsWrittenBeforeTheColours) {
  Insp->SetPaintStyle(ipsNET);
  Insp->SetColor(clBtnFace);
  Insp->SetGridColor(clBtnShadow);
  RoundTrip();
  for (const char* name : {"PaintStyle", "Color", "GridColor"}) ASSERT_NE(At(name), std::string::npos) << Text;
  // Reading applies PaintStyle first, so a colour that comes after it is not replaced by the
  // style.
  EXPECT_LT(At("PaintStyle"), At("Color")) << Text;
  EXPECT_LT(At("PaintStyle"), At("GridColor")) << Text;
}

// Colours given after the style must survive the style's swap on reading;
// colours left to the style come back swapped by it.
struct ColourCase {
  const char* Name;
  TqvInspectorPaintStyle Style;
  // An empty optional leaves that colour as the style gives it.
  std::optional<TColor> Color, Grid;
  TColor ExpectedColor, ExpectedGrid;
};

class ColourRoundTrip : public PropertiesTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourRoundTrip, KeepsStyleAndColours) {
  const ColourCase& c = GetParam();
  Insp->SetPaintStyle(c.Style);
  if (c.Color) Insp->SetColor(*c.Color);
  if (c.Grid) Insp->SetGridColor(*c.Grid);
  TOwned<TTestInspector> copy = RoundTrip();
  EXPECT_EQ(copy->PaintStyle(), c.Style) << Text;
  EXPECT_EQ(copy->Color(), c.ExpectedColor) << Text;
  EXPECT_EQ(copy->GridColor(), c.ExpectedGrid) << Text;
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ColourRoundTrip,
    ::testing::Values(
        ColourCase{"StandardDefaults", ipsStandard, {}, {}, clBtnFace, clBtnShadow},
        ColourCase{"NetDefaults", ipsNET, {}, {}, clWindow, clBtnFace},
        ColourCase{"NetWithStandardColours", ipsNET, clBtnFace, clBtnShadow, clBtnFace, clBtnShadow},
        ColourCase{"NetWithOwnColours", ipsNET, clRed, clGreen, clRed, clGreen},
        ColourCase{"StandardWithNetColours", ipsStandard, clWindow, clBtnFace, clWindow, clBtnFace}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(PropertiesTest, LayoutMakesTheRoundTrip) {
  // Options is a set: ioAutoBandCount and ioTabThrough are added, and ioAutoWidth is taken out.
  Insp->SetOptions(Insp->Options() + ioAutoBandCount + ioTabThrough - ioAutoWidth);
  Insp->SetMinBandWidth(60);
  Insp->SetBandWidth(150);
  Insp->SetDividerPos(70);
  Insp->SetMaxRowTextLineCount(5);
  Insp->SetRowHeight(40);
  TOwned<TTestInspector> copy = RoundTrip();
  EXPECT_EQ(copy->Options(), Insp->Options());
  EXPECT_EQ(copy->MinBandWidth(), 60);
  EXPECT_EQ(copy->BandWidth(), 150);
  EXPECT_EQ(copy->DividerPos(), 70);
  EXPECT_EQ(copy->MaxRowTextLineCount(), 5);
  // An assigned row height is written and read back, unlike the unassigned one in the next test.
  EXPECT_TRUE(copy->RowHeightAssigned());
  EXPECT_EQ(copy->RowHeight(), 40);
}

TEST_F(PropertiesTest, DefaultsAndAnUnassignedRowHeightAreNotWritten) {
  // An untouched inspector, so none of the listed properties may appear in its text.
  RoundTrip();
  for (const char* name : {"Options", "MinBandWidth", "MinColumnWidth", "BandWidth", "MaxRowTextLineCount",
                           "RowHeight", "PaintStyle", "Color", "GridColor", "Flat", "Images"})
    EXPECT_EQ(At(name), std::string::npos) << name << "\n" << Text;
}

}  // namespace
