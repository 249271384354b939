// The editors' tests run with the units started, as the program runs them:
// once the window system runs, since units make cursors.

#include <gtest/gtest.h>

#include "platform/core/units.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_system.h"

namespace {

class TUnitsEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    THeadlessBackend::Install();
    InitializeUnits();
    DoneWindowSystem();
  }
  void TearDown() override { FinalizeUnits(); }
};

const auto* const UnitsEnvironment = ::testing::AddGlobalTestEnvironment(new TUnitsEnvironment);

}  // namespace
