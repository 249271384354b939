/*
 * Checks that optional functions are looked up by exact, case-sensitive name, that
 * SetOptionalFunction overrides an entry either way, and that ResetOptionalFunctions restores the
 * starting answers.
 */
#include "platform/os/optional_functions.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionalFunctionsTest, TestsSwitchFunctionsOffAndResetPutsThemBack) {
  EXPECT_TRUE(HasOptionalFunction("TrackMouseEvent"));
  EXPECT_FALSE(HasOptionalFunction("UpdateLayeredWindow"));
  EXPECT_FALSE(HasOptionalFunction("trackmouseevent"));  // exact names, as a symbol lookup
  // An unknown name reports absent, the same as a known one switched off.
  EXPECT_FALSE(HasOptionalFunction("NoSuchFunction"));
  SetOptionalFunction("TrackMouseEvent", false);
  SetOptionalFunction("UpdateLayeredWindow", true);
  EXPECT_FALSE(HasOptionalFunction("TrackMouseEvent"));
  EXPECT_TRUE(HasOptionalFunction("UpdateLayeredWindow"));
  ResetOptionalFunctions();
  EXPECT_TRUE(HasOptionalFunction("TrackMouseEvent"));
  EXPECT_FALSE(HasOptionalFunction("UpdateLayeredWindow"));
}

}  // namespace
