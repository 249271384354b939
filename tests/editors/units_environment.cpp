// The editors' tests run with the units started, as the program runs them.

#include <gtest/gtest.h>

#include "platform/core/units.h"

namespace {

class TUnitsEnvironment : public ::testing::Environment {
public:
  void SetUp() override { InitializeUnits(); }
  void TearDown() override { FinalizeUnits(); }
};

const auto* const UnitsEnvironment = ::testing::AddGlobalTestEnvironment(new TUnitsEnvironment);

}  // namespace
