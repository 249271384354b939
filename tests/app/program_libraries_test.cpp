// The libraries the program loads as it starts.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include "tests/support/node_table.h"
#include "tests/support/temp_folder.h"

namespace {

bool Loaded(const char* Library) {
  void* handle = dlopen(Library, RTLD_LAZY | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

// pxlib and the twenty libraries it brings come when a table is first made,
// which the program's start does not do; each test runs in a process of its
// own, so nothing has made one before.
TEST(ProgramLibraries, TheTableHeaderLibraryLoadsWhenATableIsFirstMade) {
  EXPECT_FALSE(Loaded("libpx.so.0"));
  TTempFolder folder;
  WriteNodeTable(folder.File("NODES.DB"), 2, [](int, TNodeRecord&) {});
  EXPECT_TRUE(Loaded("libpx.so.0"));
}

}  // namespace
