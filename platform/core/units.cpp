/*
 * Keeps one table of registered units and of the names started so far, and runs start-up and
 * shutdown from it. InitializeUnits gets a uses-first list of names from StartOrder, which checks
 * the whole table before any start-up runs. It then starts each name not yet in Started and
 * appends it there. FinalizeUnits works through Started from the back, and units are looked up by
 * name each time they are needed.
 */
#include "platform/core/units.h"

#include <algorithm>
#include <exception>

#include "platform/core/ident.h"

namespace {

struct TUnitTable {
  std::vector<TUnit> Registered;
  std::vector<std::string> Started;  // in start-up order
};

// The function-local static is built on the first call, so a RegisterUnit run from another file's
// static initializer finds the table ready, whatever order the static initializers run in.
TUnitTable& Units() {
  static TUnitTable table;
  return table;
}

bool Contains(const std::vector<std::string>& Names, const std::string& Name) {
  return std::any_of(Names.begin(), Names.end(), [&](const std::string& n) { return SameIdent(n, Name); });
}

const TUnit* FindUnit(const std::string& Name) {
  for (const TUnit& unit : Units().Registered)
    if (SameIdent(unit.Name, Name)) return &unit;
  return nullptr;
}

// Depth first over the used units; Path holds the units being visited, so a
// unit met again on it closes a cycle.
void Visit(const TUnit& Unit, std::vector<std::string>& Path, std::vector<std::string>& Order) {
  if (Contains(Order, Unit.Name)) return;
  // A placed unit is skipped above, so a unit used by several others appears once. Example: A uses
  // B and B uses A; Visit(A) puts A on Path, Visit(B) puts B there, and meeting A again raises.
  if (Contains(Path, Unit.Name)) throw EUnitError("Units use each other: " + Unit.Name);
  Path.push_back(Unit.Name);
  for (const std::string& used : Unit.Uses) {
    const TUnit* dependency = FindUnit(used);
    if (!dependency) throw EUnitError("Unit " + Unit.Name + " uses unit " + used + ", which is not registered");
    Visit(*dependency, Path, Order);
  }
  Path.pop_back();
  Order.push_back(Unit.Name);
}

// Names, not units: a unit may register others while it starts.
std::vector<std::string> StartOrder() {
  std::vector<std::string> names;
  for (const TUnit& unit : Units().Registered) {
    if (Contains(names, unit.Name)) throw EUnitError("Unit " + unit.Name + " is registered twice");
    names.push_back(unit.Name);
  }
  std::vector<std::string> order;
  std::vector<std::string> path;
  for (const TUnit& unit : Units().Registered) Visit(unit, path, order);
  return order;
}

}  // namespace

bool RegisterUnit(TUnit Unit) {
  Units().Registered.push_back(std::move(Unit));
  return true;
}

void UnregisterUnit(const std::string& Name) {
  if (UnitInitialized(Name)) return;
  auto& registered = Units().Registered;
  registered.erase(std::remove_if(registered.begin(), registered.end(),
                                  [&](const TUnit& unit) { return SameIdent(unit.Name, Name); }),
                   registered.end());
}

void InitializeUnits() {
  for (const std::string& name : StartOrder()) {
    if (UnitInitialized(name)) continue;
    // Copied out of Registered before the call, because a registration during it may move the
    // vector; units registered then are not in this order and start on a later call.
    std::function<void()> initialization = FindUnit(name)->Initialization;
    if (initialization) initialization();
    // Recorded only after the start-up returns, so a unit whose start-up raises is never
    // finalized.
    Units().Started.push_back(name);
  }
}

void FinalizeUnits(const std::function<void()>& OnError) {
  std::exception_ptr first;
  auto& started = Units().Started;
  while (!started.empty()) {
    const TUnit* unit = FindUnit(started.back());
    std::function<void()> finalization = unit ? unit->Finalization : nullptr;
    // Popped before the call, so a finalization that raises is not run again and the loop still
    // ends.
    started.pop_back();
    try {
      if (finalization) finalization();
    } catch (...) {
      if (OnError) OnError();
      else if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

bool UnitInitialized(const std::string& Name) { return Contains(Units().Started, Name); }
