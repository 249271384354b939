#include "platform/data/px_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/exceptions.h"

namespace {

// The name the library is installed under for programs, as the dynamic
// linker would look it up.
constexpr const char* PxLibraryName = "libpx.so.0";

struct TLoaded {
  TPxLibrary Functions{};
  std::string Error;
};

template <class TFunction>
void Bind(void* Library, const char* Name, TFunction& Function, std::string& Error) {
  Function = reinterpret_cast<TFunction>(dlsym(Library, Name));
  if (!Function && Error.empty()) Error = std::string(PxLibraryName) + " has no " + Name;
}

// Kept loaded for the rest of the process, as a linked library would be.
TLoaded Load() {
  TLoaded loaded;
  void* library = dlopen(PxLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    loaded.Error = why ? why : PxLibraryName;
    return loaded;
  }
  TPxLibrary& f = loaded.Functions;
  Bind(library, "PX_new3", f.New3, loaded.Error);
  Bind(library, "PX_delete", f.Delete, loaded.Error);
  Bind(library, "PX_strdup", f.StrDup, loaded.Error);
  Bind(library, "PX_create_fp", f.CreateFp, loaded.Error);
  Bind(library, "PX_set_tablename", f.SetTableName, loaded.Error);
  Bind(library, "PX_close", f.Close, loaded.Error);
  return loaded;
}

}  // namespace

const TPxLibrary& PxLibrary() {
  static const TLoaded loaded = Load();
  if (!loaded.Error.empty()) throw EDatabaseError("Tables cannot be created: " + loaded.Error);
  return loaded.Functions;
}
