// A scoped value holds for its scope and the former value comes back
// however the scope is left, nested scopes each restoring their own.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/scoped_value.h"

namespace {

TEST(ScopedValueTest, TheFormerValueComesBackOnLeavingAndOnAnException) {
  std::string value = "former";
  {
    TScopedValue<std::string> outer(value, "outer");
    EXPECT_EQ(value, "outer");
    {
      TScopedValue<std::string> inner(value, "inner");
      EXPECT_EQ(value, "inner");
    }
    EXPECT_EQ(value, "outer");
  }
  EXPECT_EQ(value, "former");
  try {
    TScopedValue<std::string> scoped(value, "thrown");
    throw std::runtime_error("leaves");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(value, "former");
}

}  // namespace
