#pragma once
// Starts the units for a whole test program and finalises them at its end,
// as the program does: once the window system runs. A test program
// includes this from one file.

#include <gtest/gtest.h>

#include "platform/core/units.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/window_system.h"

class TUnitsEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    THeadlessBackend::Install();
    InitializeUnits();
    DoneWindowSystem();
  }
  void TearDown() override { FinalizeUnits(); }
};

inline const auto* const UnitsEnvironment = ::testing::AddGlobalTestEnvironment(new TUnitsEnvironment);
