#pragma once
// Starts the units for a whole test program and finalises them at its end,
// as the program does; a test program includes this from one file.

#include <gtest/gtest.h>

#include "platform/core/units.h"

class TUnitsEnvironment : public ::testing::Environment {
public:
  void SetUp() override { InitializeUnits(); }
  void TearDown() override { FinalizeUnits(); }
};

inline const auto* const UnitsEnvironment = ::testing::AddGlobalTestEnvironment(new TUnitsEnvironment);
