// Where a bar window's links go: one line cut at the first link that does
// not fit, rows centred and stacked, columns from the right edge, and the
// last link aligned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bars/windows/bar_layout.h"

namespace {

// One link's input. Brace lists fill the fields in order, so {23, 22, true} means length 23,
// thickness 22 and a group start, while {23} keeps every other default.
struct TLinkCase {
  int Length;
  int Thickness = 22;
  bool BeginGroup = false;
  bool BreakBefore = false;
  TqvBarItemAlign Align = iaLeft;
  int MinLength = 1;
};

// Rects holds the expected rectangle of each link in link order, and RowEnds holds the indices of
// the links flagged LastInRow.
struct TLayoutCase {
  std::string Name;
  TqvBarLine Line;
  std::vector<TLinkCase> Links;
  std::vector<TRect> Rects;
  std::vector<int> RowEnds;
};

// A docked bar that does not wrap. Mark turns on the mark, which in the cases below leaves 89 of
// 100 pixels for links: 66 + 23 ends the right-aligned link, and a fourth 23-pixel link at 69
// would end at 92, so it is cut.
TqvBarLine OneLineTop(int Width, int Height, bool Mark = false) {
  TqvBarLine line;
  line.Client = TSize{Width, Height};
  line.Docked = true;
  line.MarkExists = Mark;
  return line;
}

// Docked only when vertical, so the horizontal wrapping cases lay out an undocked line.
TqvBarLine Wrapping(int Width, int Height, bool Vertical = false) {
  TqvBarLine line;
  line.Client = TSize{Width, Height};
  line.CanWrap = true;
  line.Vertical = Vertical;
  line.Docked = Vertical;
  return line;
}

TqvBarLine OneLineLeft(int Width, int Height) {
  TqvBarLine line = OneLineTop(Width, Height);
  line.Vertical = true;
  return line;
}

// The expected rectangle of a link that lies past the line's end.
const TRect Cut{};

}  // namespace

TEST(BarLayout, PlacesLinksAsTheWindowShowsThem) {
  // Worked numbers: the group gap is 6, so the third link starts at 46 + 6 = 52. A 15-thick link
  // on a 26 line sits at (26 - 15) / 2 = 5. A centred last link gets (100 - 23 - 23) / 2 = 27 past
  // the first link's end at 23, so 50. The wrapped second row starts at 30 + 6 = 36, under the
  // 30-thick first row. Vertical columns start at 60 - 22 = 38, then 38 - 22 = 16.
  const std::vector<TLayoutCase> cases = {
      {"one line stops at the mark; the rest are cut off",
       OneLineTop(100, 22, true),
       {{23}, {23}, {23}, {23}, {23}},
       {Bounds(0, 0, 23, 22), Bounds(23, 0, 23, 22), Bounds(46, 0, 23, 22), Cut, Cut},
       {2}},
      {"a group gap stands before a group start, not at the line's start",
       OneLineTop(200, 22),
       {{23, 22, true}, {23}, {23, 22, true}},
       {Bounds(0, 0, 23, 22), Bounds(23, 0, 23, 22), Bounds(52, 0, 23, 22)},
       {2}},
      {"a thin link is centred across a one-line bar",
       OneLineTop(200, 26),
       {{23, 22}, {40, 15}},
       {Bounds(0, 2, 23, 22), Bounds(23, 5, 40, 15)},
       {1}},
      {"right-aligned last link ends the line before the mark",
       OneLineTop(100, 22, true),
       {{23}, {23, 22, false, false, iaRight}},
       {Bounds(0, 0, 23, 22), Bounds(66, 0, 23, 22)},
       {1}},
      {"centred last link takes half the room left",
       OneLineTop(100, 22),
       {{23}, {23, 22, false, false, iaCenter}},
       {Bounds(0, 0, 23, 22), Bounds(50, 0, 23, 22)},
       {1}},
      {"client-aligned last link stretches to the line's end",
       OneLineTop(100, 22),
       {{23}, {10, 22, false, false, iaClient, 10}},
       {Bounds(0, 0, 23, 22), TRect{23, 0, 100, 22}},
       {1}},
      {"client-aligned last link keeps its least length on a full line",
       OneLineTop(40, 22),
       {{23}, {10, 22, false, false, iaClient, 30}},
       {Bounds(0, 0, 23, 22), TRect{23, 0, 53, 22}},
       {1}},
      {"a right-aligned link longer than the line is never moved back",
       OneLineTop(15, 22),
       {{20, 22, false, false, iaRight}},
       {Bounds(0, 0, 20, 22)},
       {0}},
      {"one line on a left dock runs down, centred across",
       OneLineLeft(30, 100),
       {{23, 22}, {23, 22}},
       {Bounds(4, 0, 22, 23), Bounds(4, 23, 22, 23)},
       {1}},
      {"rows break where planned, with the group gap between them, centred",
       Wrapping(120, 80),
       {{23, 30}, {23}, {23}, {23, 22, true, true}, {23}},
       {Bounds(0, 0, 23, 30), Bounds(23, 4, 23, 22), Bounds(46, 4, 23, 22), Bounds(0, 36, 23, 22),
        Bounds(23, 36, 23, 22)},
       {2, 4}},
      {"a link that does not fit starts a new row",
       Wrapping(50, 80),
       {{23}, {23}, {23}},
       {Bounds(0, 0, 23, 22), Bounds(23, 0, 23, 22), Bounds(0, 22, 23, 22)},
       {1, 2}},
      {"columns of a multi-line vertical bar grow leftwards from the right edge",
       Wrapping(60, 50, true),
       {{23, 22}, {23, 22}, {23, 22}},
       {Bounds(38, 0, 22, 23), Bounds(38, 23, 22, 23), Bounds(16, 0, 22, 23)},
       {1, 2}},
  };
  for (const TLayoutCase& c : cases) {
    std::vector<TqvBarLayoutLink> links;
    for (const TLinkCase& given : c.Links) {
      TqvBarLayoutLink link;
      link.Length = given.Length;
      link.Thickness = given.Thickness;
      link.BeginGroup = given.BeginGroup;
      link.BreakBefore = given.BreakBefore;
      link.Align = given.Align;
      link.MinLength = given.MinLength;
      links.push_back(link);
    }
    // PlaceBarLinks writes Rect and LastInRow into each link in place, so the results are read
    // back from the same vector.
    PlaceBarLinks(links, c.Line);
    std::vector<TRect> rects;
    std::vector<int> rowEnds;
    // Indices are collected in ascending order, so a case's RowEnds must be listed ascending to
    // compare equal.
    for (size_t i = 0; i < links.size(); ++i) {
      rects.push_back(links[i].Rect);
      if (links[i].LastInRow) rowEnds.push_back(int(i));
    }
    // The case name is streamed into each failure so a mismatch shows which row of the table
    // broke.
    EXPECT_EQ(rects, c.Rects) << c.Name;
    EXPECT_EQ(rowEnds, c.RowEnds) << c.Name;
  }
}

// RowSize is the thickest link of its row: 30 for the first two links, 16 for the third. The
// second row starts at 30 with no added gap because its first link does not begin a group.
TEST(BarLayout, ARowsLinksShareItsThickness) {
  std::vector<TqvBarLayoutLink> links(3);
  for (auto& link : links) link.Length = 23;
  links[0].Thickness = 22;
  links[1].Thickness = 30;
  links[2].Thickness = 16;
  links[2].BreakBefore = true;
  TqvBarLine line;
  line.Client = TSize{100, 100};
  line.CanWrap = true;
  PlaceBarLinks(links, line);
  EXPECT_EQ(links[0].RowSize, 30);
  EXPECT_EQ(links[1].RowSize, 30);
  EXPECT_EQ(links[2].RowSize, 16);
  EXPECT_EQ(links[2].Rect.Top, 30);
}
