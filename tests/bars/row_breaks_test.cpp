// Breaking a wrapping bar's links into rows with groups kept together.
#include <gtest/gtest.h>

#include <string>

#include "bars/windows/row_breaks.h"

namespace {

// Used as the gap in every case. Along a row, a gap comes before a link that starts a group,
// unless that link starts the row. Across, a gap comes before a row that starts with a group
// start. A row split inside a group adds no gap.
constexpr int Gap = 6;

// Links written as lengths, "|" starting a group: "23 |23 23".
std::vector<TqvLineItem> Links(const std::vector<std::string>& Texts, int Thickness = 22) {
  std::vector<TqvLineItem> items;
  for (const std::string& text : Texts) {
    TqvLineItem item;
    // A leading '|' sets BeginGroup and is dropped before the number is parsed, so "|23" gives a
    // group start of length 23. The text must not be empty, because its first character is read.
    item.BeginGroup = text[0] == '|';
    item.Length = std::stoi(text.substr(item.BeginGroup ? 1 : 0));
    item.Thickness = Thickness;
    items.push_back(item);
  }
  return items;
}

// Gives the indices of the links that PlanRowBreaks marked with BreakBefore, that is, the links
// that open a new row.
std::vector<int> Breaks(const std::vector<TqvLineItem>& Items) {
  std::vector<int> breaks;
  for (size_t i = 0; i < Items.size(); ++i)
    if (Items[i].BreakBefore) breaks.push_back(int(i));
  return breaks;
}

struct BreakCase {
  const char* Name;
  std::vector<std::string> Links;
  int LineLength;
  std::vector<int> Breaks;
  int Along, Across;
};

TEST(RowBreaksTest, GroupsStayTogetherUnlessLongerThanARow) {
  // A traced case, "a split group…": row 100. Link 0 takes the first row. The group at 1 holds
  // seven links, 161 in all, so it breaks at 1. It then splits after four links (92), since a
  // fifth would make 115. The group at 8 would need 69+6+46=121, so it breaks at 8. Across is
  // 22+6+22, then 22+6+22.
  const BreakCase cases[] = {
      {"no groups", {"23", "23", "23", "23", "23"}, 50, {2, 4}, 46, 66},
      {"a group that would not fit whole moves on",
       {"23", "23", "23", "|23", "23", "23"},
       120,
       {3},
       69,
       22 + Gap + 22},
      {"a group fits whole", {"23", "23", "|23", "23"}, 120, {}, 98, 22},
      {"a split group ends its next row at the next group start",
       {"23", "|23", "23", "23", "23", "23", "23", "23", "|23", "23"},
       100,
       {1, 5, 8},
       92,
       22 + Gap + 22 + 22 + Gap + 22},
      {"a link longer than the row stands alone", {"150"}, 100, {}, 150, 22},
      {"a group start at a row's start breaks no row", {"|23", "23"}, 100, {}, 46, 22},
  };
  for (const BreakCase& c : cases) {
    std::vector<TqvLineItem> items = Links(c.Links);
    TqvRowBreaksSize size = PlanRowBreaks(items, c.LineLength, Gap);
    EXPECT_EQ(Breaks(items), c.Breaks) << c.Name;
    EXPECT_EQ(size.Along, c.Along) << c.Name;
    EXPECT_EQ(size.Across, c.Across) << c.Name;
  }
}

TEST(RowBreaksTest, ARowIsAsThickAsItsThickestLink) {
  std::vector<TqvLineItem> items = Links({"23", "23", "23"});
  items[1].Thickness = 30;
  // Rows of 50 take two links each (46). The first row is 30 thick because of the middle link, and
  // the second row is 22 thick.
  EXPECT_EQ(PlanRowBreaks(items, 50, Gap).Across, 30 + 22);
}

TEST(RowBreaksTest, BreaksPlannedForAnotherLengthAreCleared) {
  std::vector<TqvLineItem> items = Links({"23", "23", "23"});
  PlanRowBreaks(items, 30, Gap);
  EXPECT_EQ(Breaks(items), (std::vector<int>{1, 2}));
  // At 200 all three links fit on one row, so both flags set by the run at 30 must be reset.
  PlanRowBreaks(items, 200, Gap);
  EXPECT_TRUE(Breaks(items).empty());
}

TEST(RowBreaksTest, NoLinksHaveNoSize) {
  std::vector<TqvLineItem> none;
  TqvRowBreaksSize size = PlanRowBreaks(none, 100, Gap);
  EXPECT_EQ(size.Along, 0);
  EXPECT_EQ(size.Across, 0);
}

}  // namespace
