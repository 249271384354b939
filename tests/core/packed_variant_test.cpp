#include "platform/core/packed_variant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/datetime.h"

namespace {

// Every kind of value comes back as it went in, with its own type: integers
// in place, the others boxed.
TEST(PackedVariant, KeepsEveryKindOfValue) {
  const std::vector<TVariant> values = {
      TVariant(),
      Null(),
      TVariant(0),
      TVariant(std::numeric_limits<int64_t>::min()),
      TVariant(std::numeric_limits<int64_t>::max()),
      TVariant(true),
      TVariant(2.5),
      TVariant(Currency::FromFloat(1.25)),
      TVariant::FromDate(EncodeDate(2001, 2, 3)),
      TVariant(std::string("a key longer than the small-string buffer")),
      TVariant(std::string()),
  };
  for (const TVariant& value : values) {
    TPackedVariant packed(value);
    EXPECT_EQ(packed.VarType(), value.VarType()) << VarToStr(value);
    EXPECT_EQ(packed.Value().VarType(), value.VarType()) << VarToStr(value);
    if (!value.IsEmpty() && !value.IsNull()) {
      EXPECT_TRUE(VarEqual(packed, value)) << VarToStr(value);
    }
    EXPECT_EQ(packed.IsNull(), value.IsNull());
    EXPECT_EQ(packed.HoldsInteger(), value.VarType() == varInteger);
  }
}

// Copies own their boxed values; assigning over a boxed value, or a value
// its own, leaves no dangling box (the sanitizers watch).
TEST(PackedVariant, CopiesAndReassignments) {
  TPackedVariant text(TVariant(std::string("first boxed value of some length")));
  TPackedVariant copy(text);
  text = TVariant(7);
  EXPECT_EQ(VarToStr(copy), "first boxed value of some length");
  EXPECT_EQ(text.Integer(), 7);

  copy = copy;
  EXPECT_EQ(VarToStr(copy), "first boxed value of some length");
  copy = copy.Value();
  EXPECT_EQ(VarToStr(copy), "first boxed value of some length");

  text = copy;
  copy = Null();
  EXPECT_TRUE(copy.IsNull());
  EXPECT_EQ(VarToStr(text), "first boxed value of some length");
}

}  // namespace
