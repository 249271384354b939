#pragma once
// Units: the start-up and finalisation work of a part of the program (the
// editors' global brushes and default style controller, the bars' cursors
// and class registrations). A unit registers itself, usually from a static
// initializer in its own .cpp, naming the units whose start-up it needs.
//
// InitializeUnits starts every registered unit not started yet: the units it
// uses first, otherwise in registration order. FinalizeUnits finalises the
// started units in the reverse of the order they started. The application
// runs the first in Initialize and the second when it goes, after its forms;
// tests may run both as often as they like.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/exceptions.h"

DECLARE_EXCEPTION(EUnitError, Exception);

struct TUnit {
  std::string Name;
  std::vector<std::string> Uses;       // units that must start before this one
  std::function<void()> Initialization;
  std::function<void()> Finalization;
};

// Answers true, so that a unit can register from a static initializer:
//   const bool Registered = RegisterUnit({"Editors", {"EditUtils"}, Start, Finish});
bool RegisterUnit(TUnit Unit);
// Removes a unit that is not started (tests).
void UnregisterUnit(const std::string& Name);

// Raises EUnitError, before starting anything, for a duplicate name, a used
// unit that is not registered and units that use each other. A start-up that
// raises stops there: the units started before it stay started and the
// exception passes on.
void InitializeUnits();
// Every finalisation runs even when one raises. OnError, when given, runs
// inside the catch block of each failure; without it the first exception is
// raised again once all are done.
void FinalizeUnits(const std::function<void()>& OnError = {});
bool UnitInitialized(const std::string& Name);
