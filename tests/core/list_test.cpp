/*
 * Checks TList, a list of untyped pointers. A bad index raises EListError naming that index and
 * leaves the list as it was. Edits keep the other items in order, and Sort keeps items that
 * compare equal in their original order.
 */
#include "platform/core/list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

int a = 1, b = 2, c = 3;

void Fill(TList& list, std::initializer_list<void*> items) {
  for (void* item : items) list.Add(item);
}

// Copies the items out in index order, so a whole list can be compared in one expectation.
std::vector<void*> Items(const TList& list) {
  std::vector<void*> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Items(i));
  return out;
}

}  // namespace

TEST(List, BadIndexRaisesListErrorNamingTheIndex) {
  struct Case {
    const char* what;
    std::function<void(TList&)> op;
    const char* message;
  };
  const Case cases[] = {
      {"Items past the end", [](TList& l) { l.Items(2); }, "List index out of bounds (2)"},
      {"negative SetItems", [](TList& l) { l.SetItems(-1, nullptr); }, "List index out of bounds (-1)"},
      {"Insert past Count", [](TList& l) { l.Insert(3, nullptr); }, "List index out of bounds (3)"},
      {"Delete past the end", [](TList& l) { l.Delete(2); }, "List index out of bounds (2)"},
      {"Move to a bad place", [](TList& l) { l.Move(0, 5); }, "List index out of bounds (5)"},
      {"Exchange with a bad index", [](TList& l) { l.Exchange(7, 0); }, "List index out of bounds (7)"},
  };
  // Each case starts from a fresh list of two items, so the check after it sees only what that one
  // call did.
  for (const Case& k : cases) {
    TList list;
    Fill(list, {&a, &b});
    try {
      k.op(list);
      ADD_FAILURE() << k.what << " did not raise";
    } catch (const EListError& e) {
      EXPECT_EQ(e.Message(), k.message) << k.what;
    }
    EXPECT_EQ(Items(list), (std::vector<void*>{&a, &b})) << k.what << " changed the list";
  }
  TList empty;
  EXPECT_THROW(empty.First(), EListError);
  EXPECT_THROW(empty.Last(), EListError);
}

TEST(List, EditingOperationsKeepOrder) {
  TList list;
  Fill(list, {&a, &b, &c});
  // Tracing the edits: Move gives b,c,a and Exchange gives a,c,b. Insert and Add give
  // a,nil,c,b,nil. Remove finds c at index 2, leaving a,nil,b,nil, and gives -1 once c is gone.
  // Pack drops the nils, leaving a,b.
  list.Move(0, 2);
  EXPECT_EQ(Items(list), (std::vector<void*>{&b, &c, &a}));
  list.Exchange(0, 2);
  EXPECT_EQ(Items(list), (std::vector<void*>{&a, &c, &b}));
  list.Insert(1, nullptr);
  list.Add(nullptr);
  EXPECT_EQ(list.Remove(&c), 2);
  EXPECT_EQ(list.Remove(&c), -1);
  list.Pack();
  EXPECT_EQ(Items(list), (std::vector<void*>{&a, &b}));
  EXPECT_EQ(list.First(), &a);
  EXPECT_EQ(list.Last(), &b);
}

TEST(List, SortIsStableUnderTheCompareFunction) {
  int keys[] = {2, 1, 2, 1};
  TList list;
  Fill(list, {&keys[0], &keys[1], &keys[2], &keys[3]});
  // The compare function returns the difference of the keys, so both 1s come before both 2s, and
  // each pair stays in the order it had in the list.
  list.Sort([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
  EXPECT_EQ(Items(list), (std::vector<void*>{&keys[1], &keys[3], &keys[0], &keys[2]}));
}
