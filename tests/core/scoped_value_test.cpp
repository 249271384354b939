// A scoped value holds for its scope and the former value comes back
// however the scope is left, nested scopes each restoring their own.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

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

// A flag behind a getter and a setter: set for the scope through the setter,
// which hears the former value again as the scope ends, nested or thrown.
struct TFlagOwner {
  bool Flag = false;
  std::vector<bool> Set;
  bool Get() const { return Flag; }
  void SetFlag(bool Value) {
    Set.push_back(Value);
    Flag = Value;
  }
};
using TOwnerFlag = TScopedFlag<TFlagOwner, &TFlagOwner::Get, &TFlagOwner::SetFlag>;

TEST(ScopedFlag, SetsThroughTheSetterAndPutsTheFormerValueBack) {
  TFlagOwner owner;
  {
    TOwnerFlag outer(&owner);
    TOwnerFlag inner(&owner);
    EXPECT_TRUE(owner.Flag);
  }
  EXPECT_EQ(owner.Set, (std::vector<bool>{true, true, true, false}));
  try {
    TOwnerFlag scoped(&owner);
    throw std::runtime_error("leaves");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(owner.Flag);
}


// A setter that throws as the flag goes back (a lock whose release lays
// out): its exception goes on when the scope ends normally, and gives way
// to the one already leaving the scope instead of ending the program.
struct TThrowingOwner {
  bool Flag = false;
  bool Get() const { return Flag; }
  void SetFlag(bool Value) {
    Flag = Value;
    if (!Value) throw std::logic_error("release");
  }
};
using TThrowingFlag = TScopedFlag<TThrowingOwner, &TThrowingOwner::Get, &TThrowingOwner::SetFlag>;

TEST(ScopedFlag, ASetterThrowingOnReleaseNeverEndsTheProgram) {
  TThrowingOwner owner;
  EXPECT_THROW({ TThrowingFlag scoped(&owner); }, std::logic_error);
  EXPECT_FALSE(owner.Flag);
  try {
    TThrowingFlag scoped(&owner);
    throw std::runtime_error("leaves");
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "leaves");
  }
  EXPECT_FALSE(owner.Flag);
}

}  // namespace
