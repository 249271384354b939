#include "orgchart/integer_key_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

TqvDbOcNode* NodeNumber(int64_t Number) { return reinterpret_cast<TqvDbOcNode*>(uintptr_t(Number) * 16 + 16); }

// Adds and removes at random, keys crowded into a small range so that
// probes collide and wrap around the table's end, and checks every key
// against a plain map after each step: a removal must leave every other
// key findable.
TEST(IntegerKeyIndex, AgreesWithAMapThroughAddsAndRemoves) {
  for (int64_t spread : {int64_t(40), int64_t(1) << 40}) {
    TqvOcIntegerKeyIndex index;
    std::map<int64_t, TqvDbOcNode*> expected;
    std::mt19937_64 random(7);
    for (int step = 0; step < 4000; ++step) {
      int64_t key = int64_t(random() % 60) * (spread / 40) - 5;
      if (random() % 3 == 0) {
        index.Remove(key);
        expected.erase(key);
      } else {
        index.Add(key, NodeNumber(step));
        expected.emplace(key, NodeNumber(step));
      }
      ASSERT_EQ(index.Size(), expected.size());
      for (int64_t probe = 0; probe < 60; ++probe) {
        int64_t other = probe * (spread / 40) - 5;
        auto found = expected.find(other);
        ASSERT_EQ(index.Find(other), found == expected.end() ? nullptr : found->second) << "step " << step;
      }
    }
    index.Clear();
    EXPECT_EQ(index.Find(-5), nullptr);
    EXPECT_EQ(index.Size(), 0u);
  }
}

// The first node a key gets stays; a reserved index takes that many keys.
TEST(IntegerKeyIndex, KeepsTheFirstNodeOfAKey) {
  TqvOcIntegerKeyIndex index;
  EXPECT_EQ(index.Find(1), nullptr);
  index.Remove(1);
  index.Reserve(1000);
  for (int64_t key = 1; key <= 1000; ++key) index.Add(key, NodeNumber(key));
  index.Add(500, NodeNumber(9999));
  EXPECT_EQ(index.Find(500), NodeNumber(500));
  EXPECT_EQ(index.Size(), 1000u);
  EXPECT_EQ(index.Find(1001), nullptr);
}

}  // namespace
