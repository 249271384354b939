// The shared libraries the loader maps for the built program before main,
// as its trace lists them: each one costs a mapping, its relocations and
// symbol lookups across all the others at every start. The program maps
// what a bare Xlib program maps; the font, image and extension libraries
// are linked in.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

bool StartsWith(const std::string& Text, const std::string& Prefix) { return Text.rfind(Prefix, 0) == 0; }

// The sanitizers' runtimes, and the C++ runtime they bring along, are the
// sanitized build's own.
bool SanitizerRuntime(const std::string& Name) {
#ifdef ORGCHART_SANITIZED
  for (const char* runtime : {"libasan", "libubsan", "libgcc_s", "libstdc++"})
    if (StartsWith(Name, runtime)) return true;
#endif
  return false;
}

// The file names the loader lists for the program (its trace of loaded
// objects, as ldd reads it), less the sanitizers' runtimes.
std::vector<std::string> LoadedObjects() {
  const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "orgchart-demo";
  const std::string command = "LD_TRACE_LOADED_OBJECTS=1 '" + program.string() + "' 2>/dev/null";
  std::vector<std::string> objects;
  FILE* trace = popen(command.c_str(), "r");
  if (!trace) return objects;
  char line[4096];
  while (std::fgets(line, sizeof line, trace)) {
    std::string text(line);
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    std::string name = text.substr(start, text.find_first_of(" \t\n", start) - start);
    if (!SanitizerRuntime(name)) objects.push_back(name);
  }
  pclose(trace);
  return objects;
}

TEST(ProgramFileTest, TheLoaderMapsForTheProgramNoLibraryBeyondXlibsAndTheCLibrarys) {
  const std::vector<std::string> objects = LoadedObjects();
  ASSERT_FALSE(objects.empty()) << "the loader listed nothing for the program";
  for (const char* linkedIn : {"libfreetype", "libfontconfig", "libpng", "libXext", "libxcb-shm", "libX11-xcb",
                               "libexpat", "libz", "libbrotli"})
    for (const std::string& object : objects) EXPECT_FALSE(StartsWith(object, linkedIn)) << object;
  // The loader and the kernel's page, the C and maths libraries, Xlib and
  // the five below it (XCB, its authority and display manager protocols,
  // and the latter's two helpers); the shared libraries made it twenty.
  EXPECT_LE(objects.size(), 10u);
}

}  // namespace
