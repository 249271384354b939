/*
 * Checks the unit registry. A unit starts after the units it uses and otherwise in registration
 * order, finalisation runs in reverse, later registrations start on the next call, and bad tables
 * are refused before anything starts. A raising start-up or finalisation leaves the other units in
 * a known state. The fixture registers units whose start-up and finalisation append to Log, and at
 * tear-down it finalises and unregisters them so that none is left in the shared registry.
 */
#include "platform/core/units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Registers units that log their start-up and finalisation, and removes them
// again.
class UnitsTest : public ::testing::Test {
protected:
  // Some tests make a finalisation raise on purpose, so the exception is swallowed here to let the
  // unregistering still run.
  void TearDown() override {
    try {
      FinalizeUnits();
    } catch (const Exception&) {
    }
    for (const std::string& name : FNames) UnregisterUnit(name);
  }

  // The lambdas capture this, so the units must be unregistered before the fixture is destroyed,
  // which TearDown does.
  void Add(const std::string& Name, std::vector<std::string> Uses = {}) {
    FNames.push_back(Name);
    RegisterUnit({Name, std::move(Uses), [this, Name] { Log.push_back("+" + Name); },
                  [this, Name] { Log.push_back("-" + Name); }});
  }
  // With InStartUp true, start-up raises and finalisation logs. With it false, there is no
  // start-up and finalisation raises.
  void AddRaising(const std::string& Name, bool InStartUp) {
    FNames.push_back(Name);
    auto raise = [Name] { throw EConvertError(Name + " failed"); };
    auto log = [this, Name] { Log.push_back("-" + Name); };
    RegisterUnit({Name, {}, InStartUp ? std::function<void()>(raise) : nullptr,
                  InStartUp ? std::function<void()>(log) : raise});
  }

  std::vector<std::string> Log;

private:
  std::vector<std::string> FNames;
};

using Names = std::vector<std::string>;

TEST_F(UnitsTest, UsedUnitsStartFirstOtherwiseRegistrationOrderAndFinalisationReverses) {
  Add("Bars", {"Utils", "Editors"});
  Add("Utils");
  // Editors names utils in lower case and still finds Utils.
  Add("Editors", {"utils"});  // names compare without case
  Add("SideBar");
  InitializeUnits();
  EXPECT_EQ(Log, (Names{"+Utils", "+Editors", "+Bars", "+SideBar"}));
  EXPECT_TRUE(UnitInitialized("Bars"));
  Log.clear();
  FinalizeUnits();
  EXPECT_EQ(Log, (Names{"-SideBar", "-Bars", "-Editors", "-Utils"}));
  EXPECT_FALSE(UnitInitialized("Bars"));
}

TEST_F(UnitsTest, StartedUnitsStayStartedAndLaterRegistrationsStartNext) {
  Add("Utils");
  InitializeUnits();
  Add("Editors", {"Utils"});
  InitializeUnits();
  EXPECT_EQ(Log, (Names{"+Utils", "+Editors"}));
}

// Bad input: the unit table is refused whole before any unit starts.
TEST_F(UnitsTest, BadTablesAreRefusedBeforeAnythingStarts) {
  struct Case {
    std::vector<std::pair<std::string, std::vector<std::string>>> Units;
    std::string Error;
  };
  const Case cases[] = {
      {{{"A", {}}, {"B", {"Missing"}}}, "Unit B uses unit Missing, which is not registered"},
      {{{"A", {}}, {"a", {}}}, "Unit a is registered twice"},
      {{{"A", {"C"}}, {"B", {"A"}}, {"C", {"B"}}}, "Units use each other: A"},
      {{{"A", {"A"}}}, "Units use each other: A"},
  };
  for (const Case& c : cases) {
    for (const auto& [name, uses] : c.Units) Add(name, uses);
    try {
      InitializeUnits();
      ADD_FAILURE() << c.Error;
    } catch (const EUnitError& e) {
      EXPECT_EQ(e.Message(), c.Error);
    }
    EXPECT_TRUE(Log.empty()) << c.Error;
    // Called by hand so each case starts with an empty table.
    TearDown();
  }
}

TEST_F(UnitsTest, AStartUpThatRaisesLeavesTheEarlierUnitsStartedForFinalisation) {
  Add("First");
  AddRaising("Broken", true);
  Add("Later");
  // Broken raises, so Later, registered after it, never starts.
  EXPECT_THROW(InitializeUnits(), EConvertError);
  EXPECT_TRUE(UnitInitialized("First"));
  EXPECT_FALSE(UnitInitialized("Broken"));
  EXPECT_FALSE(UnitInitialized("Later"));
  FinalizeUnits();
  EXPECT_EQ(Log, (Names{"+First", "-First"}));
}

TEST_F(UnitsTest, EveryFinalisationRunsWhenOneRaises) {
  Add("First");
  AddRaising("Broken", false);
  Add("Last");
  InitializeUnits();
  Log.clear();
  try {
    // FinalizeUnits goes on past Broken and raises its exception afterwards, so First and Last
    // both log.
    FinalizeUnits();
    ADD_FAILURE();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "Broken failed");
  }
  EXPECT_EQ(Log, (Names{"-Last", "-First"}));

  InitializeUnits();
  Log.clear();
  int reported = 0;
  // With a handler, the failure is passed to it from inside the catch, which lets throw; rethrow
  // it, and FinalizeUnits itself does not raise.
  FinalizeUnits([&] {
    try {
      throw;
    } catch (const EConvertError&) {
      ++reported;
    }
  });
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(Log, (Names{"-Last", "-First"}));
}
