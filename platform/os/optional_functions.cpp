/*
 * Keeps a process-wide table of optional function names and whether each is on. The table is
 * created from Defaults on first use. It holds one mutex that every reader and writer takes.
 */
#include "platform/os/optional_functions.h"

#include <map>
#include <mutex>

namespace {

struct TTable {
  std::mutex Lock;
  std::map<std::string, bool> Available;
};

// The starting table, used both to create the table and to reset it. Names not listed here read as
// off.
std::map<std::string, bool> Defaults() {
  return {{"TrackMouseEvent", true},  {"UpdateLayeredWindow", false}, {"MonitorFromPoint", true},
          {"MonitorFromRect", true},  {"MonitorFromWindow", true},    {"GetMonitorInfo", true}};
}

TTable& Table() {
  // A function-local static, so the table is created once, on first use, even when several threads
  // ask at the same time.
  static TTable table{{}, Defaults()};
  return table;
}

}  // namespace

bool HasOptionalFunction(const std::string& Name) {
  std::lock_guard guard(Table().Lock);
  auto it = Table().Available.find(Name);
  // A name that was never set reads as off. SetOptionalFunction adds new names rather than
  // rejecting them.
  return it != Table().Available.end() && it->second;
}

void SetOptionalFunction(const std::string& Name, bool Available) {
  std::lock_guard guard(Table().Lock);
  Table().Available[Name] = Available;
}

void ResetOptionalFunctions() {
  std::lock_guard guard(Table().Lock);
  Table().Available = Defaults();
}
