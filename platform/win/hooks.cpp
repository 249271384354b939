/*
 * Keeps every thread hook in one list owned by the window system, with each new hook inserted at
 * the front, so the newest of a kind is reached first. RunHookChain starts at index 0 and calls
 * the first live hook of the kind. That hook passes the call on with CallNextHook, which finds its
 * own entry and runs from the position after it. TChainWalk counts nested walks in HookWalks.
 * While any walk runs, RemoveThreadHook only marks an entry removed, and the last walk to end
 * erases the marked entries, so positions stay valid during a walk.
 */
#include "platform/win/hooks.h"

#include <algorithm>

#include "platform/win/window_system.h"

namespace {
// Removed entries stay in the list while any chain runs, so that a walk in
// progress can still find its place; they go when the last walk ends.
class TChainWalk {
public:
  TChainWalk() : FSys(WindowSystem()) { ++FSys.HookWalks; }
  ~TChainWalk() {
    if (--FSys.HookWalks == 0)
      std::erase_if(FSys.Hooks, [](const THookEntry& e) { return e.Removed; });
  }

private:
  TWindowSystem& FSys;
};

// Runs the first live hook of Kind at or after position From.
LRESULT RunFrom(size_t From, int Kind, int Code, WPARAM WParam, LPARAM LParam) {
  TChainWalk walk;
  auto& hooks = WindowSystem().Hooks;
  // At most one hook runs per call. Passing the call further is up to that hook, through
  // CallNextHook.
  for (size_t i = From; i < hooks.size(); ++i) {
    if (hooks[i].Kind != Kind || hooks[i].Removed) continue;
    // Copies the shared pointer before the call, because a hook set during the call inserts at the
    // front and can move or reallocate the entry that hooks[i] refers to.
    std::shared_ptr<const HOOKPROC> proc = hooks[i].Proc;
    return (*proc)(Code, WParam, LParam);
  }
  return 0;
}
}  // namespace

HHOOK SetThreadHook(int Kind, HOOKPROC Proc) {
  // A null procedure or any kind other than these three is refused with a null handle.
  if (!Proc || (Kind != WH_KEYBOARD && Kind != WH_MOUSE && Kind != WH_CALLWNDPROC)) return nullptr;
  TWindowSystem& sys = WindowSystem();
  // Handles come from a counter that only grows, so a new hook does not take the handle of a
  // removed one.
  HHOOK handle = HandleFromParam<HHOOK>(++sys.LastHook);
  sys.Hooks.insert(sys.Hooks.begin(), {handle, Kind, std::make_shared<const HOOKPROC>(std::move(Proc)), false});
  return handle;
}

bool RemoveThreadHook(HHOOK Hook) {
  TWindowSystem* sys = WindowSystemOrNull();
  if (!sys) return false;
  auto it = std::find_if(sys->Hooks.begin(), sys->Hooks.end(),
                         [&](const THookEntry& e) { return e.Handle == Hook && !e.Removed; });
  if (it == sys->Hooks.end()) return false;
  // An erase during a walk would shift the positions that RunFrom and CallNextHook rely on, so the
  // entry is only marked.
  if (sys->HookWalks > 0)
    it->Removed = true;
  else
    sys->Hooks.erase(it);
  return true;
}

LRESULT CallNextHook(HHOOK Hook, int Code, WPARAM WParam, LPARAM LParam) {
  auto& hooks = WindowSystem().Hooks;
  // Removed entries are still found here, so a hook that removed itself during its own call can
  // still pass the call on. An unknown handle gives 0.
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const THookEntry& e) { return e.Handle == Hook; });
  if (it == hooks.end()) return 0;
  return RunFrom(size_t(it - hooks.begin()) + 1, it->Kind, Code, WParam, LParam);
}

LRESULT RunHookChain(int Kind, int Code, WPARAM WParam, LPARAM LParam) {
  return RunFrom(0, Kind, Code, WParam, LParam);
}

bool HasHooks(int Kind) {
  auto& hooks = WindowSystem().Hooks;
  return std::any_of(hooks.begin(), hooks.end(), [&](const THookEntry& e) { return e.Kind == Kind && !e.Removed; });
}
