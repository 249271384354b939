#include "tests/gfx/library_calls.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cwchar>

// This test program's pthread_mutex_lock and wmemset: the C library's,
// counted on the measuring thread. The libraries under test reach them
// through their dynamic links, so these stand in for them.

namespace {
thread_local bool measuring = false;
thread_local std::size_t locks = 0;
thread_local std::size_t wideFills = 0;
thread_local std::size_t bitCounts = 0;

template <class TFunction>
TFunction* Next(const char* Name) {
  return reinterpret_cast<TFunction*>(dlsym(RTLD_NEXT, Name));
}
}  // namespace

extern "C" int pthread_mutex_lock(pthread_mutex_t* Mutex) {
  static auto* next = Next<int(pthread_mutex_t*)>("pthread_mutex_lock");
  if (measuring) ++locks;
  return next(Mutex);
}

extern "C" wchar_t* wmemset(wchar_t* To, wchar_t Value, std::size_t Count) {
  static auto* next = Next<wchar_t*(wchar_t*, wchar_t, std::size_t)>("wmemset");
  if (measuring) ++wideFills;
  return next(To, Value, Count);
}

// The compiler's bit count where the processor is not known to have one:
// counted here, and answered the same way.
extern "C" int __popcountdi2(long Value) {
  if (measuring) ++bitCounts;
  int n = 0;
  for (unsigned long bits = static_cast<unsigned long>(Value); bits; bits &= bits - 1) ++n;
  return n;
}

TLibraryCalls::TLibraryCalls() {
  locks = 0;
  wideFills = 0;
  bitCounts = 0;
  measuring = true;
}

TLibraryCalls::~TLibraryCalls() { measuring = false; }

std::size_t TLibraryCalls::Locks() const { return locks; }
std::size_t TLibraryCalls::WideFills() const { return wideFills; }
std::size_t TLibraryCalls::BitCounts() const { return bitCounts; }
