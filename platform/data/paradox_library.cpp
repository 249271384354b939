/*
 * Loads pxlib with dlopen on the first call to ParadoxLibrary and binds six of its functions by
 * name into a TParadoxLibrary kept in a function-local static. A missing library or symbol raises
 * EDatabaseError naming the library and, for a symbol, its name.
 */
#include "platform/data/paradox_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/core/exceptions.h"

namespace {

constexpr const char* LibraryFile = "libpx.so.0";

template <class TFunction>
void Bind(void* Library, const char* Name, TFunction& Function) {
  Function = reinterpret_cast<TFunction>(dlsym(Library, Name));
  if (!Function) throw EDatabaseError(std::string(LibraryFile) + " lacks " + Name);
}

TParadoxLibrary Load() {
  // RTLD_NOW resolves every symbol at load, so a library that cannot be used fails here rather
  // than at a later call.
  void* library = dlopen(LibraryFile, RTLD_NOW | RTLD_LOCAL);
  if (!library) throw EDatabaseError(std::string("Cannot load ") + LibraryFile + ": " + dlerror());
  TParadoxLibrary px;
  Bind(library, "PX_new3", px.New);
  Bind(library, "PX_delete", px.Delete);
  Bind(library, "PX_strdup", px.StrDup);
  Bind(library, "PX_create_fp", px.CreateFile);
  Bind(library, "PX_set_tablename", px.SetTableName);
  Bind(library, "PX_close", px.Close);
  return px;
}

}  // namespace

const TParadoxLibrary& ParadoxLibrary() {
  // A load that throws is tried again by the next caller.
  static const TParadoxLibrary library = Load();
  return library;
}
