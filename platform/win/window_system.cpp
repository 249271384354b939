/*
 * Holds the program's one window system, makes and tears it down, and finds window records by
 * handle. InitWindowSystem first tears down any earlier instance. It then builds the new one
 * around the backend and connects native events, the desktop font, the MDI client class, and
 * cross-thread posts that wake the backend. DoneWindowSystem closes the posts, drops the hooks and
 * destroys the top-level windows before freeing the state. FindWindowRecord checks a small table
 * of recent records before the full map.
 */
#include "platform/win/window_system.h"

#include "platform/core/exceptions.h"
#include "platform/win/cross_thread_posts.h"
#include "platform/win/mdi_activation.h"
#include "platform/win/ui_thread.h"
#include "platform/win/window.h"

namespace {
std::unique_ptr<TWindowSystem> GSystem;

void DestroyAllWindows() {
  while (!GSystem->TopLevels.empty()) {
    HWND top = GSystem->TopLevels.front();
    DestroyWindow(top);
    if (IsWindow(top)) break;  // refused by a handler: nothing more can be done
  }
}
}  // namespace

namespace {
uint64_t NextSerial() {
  static uint64_t last = 0;
  return ++last;
}
}  // namespace

TWindowSystem::TWindowSystem(std::unique_ptr<TBackend> Backend) : Serial(NextSerial()), FBackend(std::move(Backend)) {}

TWindowSystem::~TWindowSystem() {
  for (THandedOutDC& dc : DCs) DeleteDC(dc.DC);
}

TWindowSystem& WindowSystem() {
  CheckUiThread();
  if (!GSystem) throw EWin32Error("The window system is not initialised");
  return *GSystem;
}

TWindowSystem* WindowSystemOrNull() {
  CheckUiThread();
  return GSystem.get();
}

namespace {
uint64_t RecordLookups = 0;
}

TWindowRecord* FindWindowRecord(HWND Window) {
  CheckUiThread();
  ++RecordLookups;
  if (!GSystem || !Window) return nullptr;
  // The slot is the handle modulo 16: handle 0x1003 uses slot 3. A handle whose slot holds another
  // window's record falls through to the map and takes the slot over.
  TWindowRecord*& recent = GSystem->RecentRecords[reinterpret_cast<uintptr_t>(Window) % GSystem->RecentRecords.size()];
  if (recent && recent->Handle == Window) return recent;
  auto it = GSystem->Windows.find(Window);
  if (it == GSystem->Windows.end()) return nullptr;
  recent = it->second.get();
  return recent;
}

uint64_t WindowRecordLookupCount() { return RecordLookups; }

void ListenToNativeEvents(TBackend& Backend);

void InitWindowSystem(std::unique_ptr<TBackend> Backend) {
  RecordUiThread();
  DoneWindowSystem();
  GSystem = std::make_unique<TWindowSystem>(std::move(Backend));
  ListenToNativeEvents(GSystem->Backend());
  TakeDesktopFont();
  RegisterMdiClientClass();
  OpenCrossThreadPosts([&backend = GSystem->Backend()] { backend.Wake(); });
}

void DoneWindowSystem() {
  CheckUiThread();
  if (!GSystem) return;
  CloseCrossThreadPosts();
  // Hooks belong to code that is going away too; teardown runs without them.
  GSystem->Hooks.clear();
  DestroyAllWindows();
  GSystem.reset();
}
