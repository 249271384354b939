// Runs a fuzz harness over each file named and over every file of each
// folder named, in name order, the way the fuzzer would run it: the seed
// corpus as a test, or one crash file by hand. A harness finding a fault
// aborts, so reaching the end means every input passed.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& Path) {
  if (!std::filesystem::is_directory(Path)) return {Path};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(Path))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Read into a buffer of exactly the input's size, so a read past its end is caught.
std::vector<uint8_t> ReadInput(const std::filesystem::path& Path) {
  std::ifstream in(Path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", Path.c_str());
    std::exit(1);
  }
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t count = 0;
  for (int i = 1; i < argc; ++i)
    for (const auto& path : InputsOf(argv[i])) {
      std::printf("%s\n", path.c_str());
      std::fflush(stdout);
      std::vector<uint8_t> bytes = ReadInput(path);
      LLVMFuzzerTestOneInput(bytes.empty() ? nullptr : bytes.data(), bytes.size());
      ++count;
    }
  std::printf("%zu inputs passed\n", count);
  return count > 0 ? 0 : 1;
}
