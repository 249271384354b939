// Where the cells of a line lie in each paint style, and what a point hits.

#include "platform/gfx/image_list.h"
#include "tests/inspector/inspector_fixture.h"

namespace {

// Tests where CalcRowRects puts the indent, expand button, image, caption and value of a line, and
// what GetHitInfo reports for a point. The fixture builds a top-level Leaf and an expanded
// category Cat that holds Child, with image 0, and Child holds Deep. It also sets 16x16 images, a
// width of 200 and the divider at 80, so every expected rect follows from the style's IndentWidth
// and those numbers. Parts measures each node against the same 0,0,200,20 rect whatever line the
// node is on. The hit tests then place points on the lines in order: Leaf, Cat, Child, Deep, and
// the empty space below them.
class RectsTest : public InspectorTest {
protected:
  // Leaf; Cat (a category) > Child (image 0, expanded) > Deep.
  void SetUp() override {
    InspectorTest::SetUp();
    auto* images = new TImageList(Form);
    images->SetWidth(16);
    images->SetHeight(16);
    Insp->SetImages(images);
    Leaf = Add("Leaf");
    Cat = Add("Cat");
    Cat->Category = true;
    Child = Add("Child", Cat);
    Child->ImageIndex = 0;
    Deep = Add("Deep", Child);
    Cat->Expand(true);
    Insp->SetWidth(200);
    Insp->SetDividerPos(80);
  }
  TqvInspectorCellParts Parts(TqvInspectorNode* Node) { return Insp->CalcRowRects(Node, Rect(0, 0, 200, 20)); }

public:
  TTestNode *Leaf, *Cat, *Child, *Deep;
};

struct TExpectedParts {
  TRect Indent, Button, Image, Caption, Value;
  TqvExpandState State;
};

void ExpectParts(const TqvInspectorCellParts& Actual, const TExpectedParts& Expected) {
  EXPECT_EQ(Actual.Indent, Expected.Indent);
  EXPECT_EQ(Actual.Button, Expected.Button);
  EXPECT_EQ(Actual.Image, Expected.Image);
  EXPECT_EQ(Actual.Caption, Expected.Caption);
  EXPECT_EQ(Actual.Value, Expected.Value);
  EXPECT_EQ(Actual.ExpandState, Expected.State);
}

TEST_F(RectsTest, ColumnStylesSplitALineByIndentLevelImageAndDivider) {
  struct Style {
    TqvInspectorPaintStyle Style;
    int Extra;       // added to every indent
    int ValueLeft;   // divider + 1 or + 2
  };
  // Worked for ipsSimple, where i is 15 and e is 0. Child's button is 15..30, its image 30..46,
  // its indent 0..46, its caption 46..80 and its value 81..200. A line without children, such as
  // Leaf or Deep, gets empty button and image rects. Cat's caption runs to 200 because a category
  // has no divider, yet its value rect is still reported.
  const Style styles[] = {{ipsStandard, 2, 82}, {ipsSimple, 0, 81}, {ipsExtended, 0, 82}, {ipsNET, 0, 81}};
  for (const Style& s : styles) {
    Insp->SetPaintStyle(s.Style);
    SCOPED_TRACE(int(s.Style));
    const int i = Insp->Metrics().IndentWidth;
    const int e = s.Extra;
    const TRect value = Rect(s.ValueLeft, 0, 200, 20);
    ExpectParts(Parts(Leaf), {Rect(0, 0, i + e, 20), {}, {}, Rect(i + e, 0, 80, 20), value, esNone});
    ExpectParts(Parts(Cat), {Rect(0, 0, i + e, 20), Rect(e, 0, i + e, 20), {}, Rect(i + e, 0, 200, 20), value,
                             esExpanded});
    ExpectParts(Parts(Child), {Rect(0, 0, 2 * i + e + 16, 20), Rect(i + e, 0, 2 * i + e, 20),
                               Rect(2 * i + e, 0, 2 * i + e + 16, 20), Rect(2 * i + e + 16, 0, 80, 20), value,
                               esExpanded});
    ExpectParts(Parts(Deep), {Rect(0, 0, 3 * i + e, 20), {}, {}, Rect(3 * i + e, 0, 80, 20), value, esNone});
  }
  // The indent step differs between styles, as these two checks show.
  Insp->SetPaintStyle(ipsSimple);
  EXPECT_EQ(Insp->Metrics().IndentWidth, 15);
  Insp->SetPaintStyle(ipsExtended);
  EXPECT_EQ(Insp->Metrics().IndentWidth, 14);
}

TEST_F(RectsTest, CategorizedStyleFramesCellsAndPutsTheCategoryButtonRight) {
  Insp->SetPaintStyle(ipsCategorized);
  // In this style a plain line's cells are inset by 2 pixels on each side, so the value ends at
  // 198 and the rows run from 2 to 18. The category line has an empty indent and its button at the
  // right edge, from 189 to 199.
  ExpectParts(Parts(Leaf), {Rect(2, 2, 16, 18), {}, {}, Rect(16, 2, 80, 18), Rect(82, 2, 198, 18), esNone});
  ExpectParts(Parts(Cat), {Rect(0, 0, 0, 20), Rect(189, 1, 199, 19), {}, Rect(0, 1, 189, 19), Rect(82, 1, 199, 19),
                           esExpanded});
  // Under a category the first indent step is the category's.
  ExpectParts(Parts(Child), {Rect(2, 2, 32, 18), Rect(2, 2, 16, 18), Rect(16, 2, 32, 18), Rect(32, 2, 80, 18),
                             Rect(82, 2, 198, 18), esExpanded});
  // Deep's indent is 2 + 14 + 14 = 30: the category's step and Child's step, with no image.
  ExpectParts(Parts(Deep), {Rect(2, 2, 30, 18), {}, {}, Rect(30, 2, 80, 18), Rect(82, 2, 198, 18), esNone});
}

TEST_F(RectsTest, PointsHitThePartsOfALine) {
  Insp->SetPaintStyle(ipsSimple);
  Insp->SetOptions(Insp->Options() + ioRowSizing);
  const int h = Insp->RowHeight();
  // The lines lie in tree order: Leaf from 0, Cat from h, Child from 2h, Deep from 3h. Everything
  // from 4h down is below the lines.
  const int child = 2 * h + 5;  // inside the third line, Child
  struct Case {
    TPoint Point;
    TqvInspectorHitKind Kind;
    TTestNode* RectsTest::*Node;
  };
  // With the divider at 80, the divider hit runs from 78 to 81. Child's cells follow the Simple
  // layout: button 15..30, image 30..46, caption up to 78.
  const Case cases[] = {
      {{3, 5}, ihIndent, &RectsTest::Leaf},
      {{20, 5}, ihCaption, &RectsTest::Leaf},
      {{77, 5}, ihCaption, &RectsTest::Leaf},
      {{78, 5}, ihDivider, &RectsTest::Leaf},     // the divider's left edge counts
      {{81, 5}, ihDivider, &RectsTest::Leaf},
      {{82, 5}, ihValue, &RectsTest::Leaf},       // its right edge does not
      {{100, h - 1}, ihRowBottom, &RectsTest::Leaf},
      {{5, h + 5}, ihButton, &RectsTest::Cat},
      {{80, h + 5}, ihCaption, &RectsTest::Cat},  // no divider on a category
      {{20, child}, ihButton, &RectsTest::Child},
      {{35, child}, ihImage, &RectsTest::Child},
      {{50, child}, ihCaption, &RectsTest::Child},
      {{150, child}, ihValue, &RectsTest::Child},
      {{150, 4 * h + 5}, ihEmpty, nullptr},
      {{80, 4 * h + 5}, ihDivider, nullptr},      // below the lines too
      {{-1, 5}, ihOutside, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Point.X) + "," + std::to_string(c.Point.Y));
    const TqvInspectorHitInfo hit = Insp->GetHitInfo(c.Point);
    EXPECT_EQ(hit.Kind, c.Kind);
    EXPECT_EQ(hit.Node, c.Node ? this->*c.Node : nullptr);
  }
}

TEST_F(RectsTest, ALineInALaterBandMeasuresFromItsBand) {
  Insp->SetPaintStyle(ipsSimple);
  // A band is 150 wide and the client is 300 by two lines, so the four lines fill two bands and
  // Child, the third, is at the top of band 1. Its hits match band 0's offsets plus 150, and the
  // point at 148, just left of band 1, reports ihBandEdge.
  Insp->SetOptions(Insp->Options() + ioAutoBandCount);
  Insp->SetBandWidth(150);
  Insp->SetDividerPos(60);
  Insp->SetClientWidth(300);
  Insp->SetClientHeight(Insp->RowHeight() * 2);
  Process();
  ASSERT_EQ(Insp->BandOfNode(Child), 1);
  const int y = 5;
  EXPECT_EQ(Insp->GetHitInfo({150 + 35, y}).Kind, ihImage);
  EXPECT_EQ(Insp->GetHitInfo({150 + 50, y}).Kind, ihCaption) << "right of the divider's offset, left of the band's divider";
  EXPECT_EQ(Insp->GetHitInfo({150 + 60, y}).Kind, ihDivider);
  EXPECT_EQ(Insp->GetHitInfo({150 + 100, y}).Kind, ihValue);
  EXPECT_EQ(Insp->GetHitInfo({148, y}).Kind, ihBandEdge);
  EXPECT_EQ(Insp->GetHitInfo({150 + 100, y}).BandIndex, 1);
}

}  // namespace
