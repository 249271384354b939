#pragma once
// What the harnesses share: the input as bytes, a folder of the process's
// own for parsers that read files, and the way a harness reports a broken
// promise (an abort, which the fuzzer and the replay program both catch).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "tests/support/temp_folder.h"

inline std::string_view FuzzBytes(const uint8_t* Data, size_t Size) {
  return Size ? std::string_view(reinterpret_cast<const char*>(Data), Size) : std::string_view();
}

// A folder made on first use under the temporary folder, removed at exit.
inline const std::string& FuzzFolder() {
  static const TTempFolder folder;
  return folder.Path();
}

// Replaces the file FuzzFolder()/Name with Bytes and answers its path.
inline std::string WriteFuzzFile(const std::string& Name, std::string_view Bytes) {
  std::string path = FuzzFolder() + "/" + Name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), std::streamsize(Bytes.size()));
  if (!out.flush()) std::abort();
  return path;
}

// The file FuzzFolder()/Name, or empty when it does not exist.
inline std::string ReadFuzzFile(const std::string& Name) {
  std::ifstream in(FuzzFolder() + "/" + Name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void RemoveFuzzFile(const std::string& Name) {
  std::error_code ignored;
  std::filesystem::remove(FuzzFolder() + "/" + Name, ignored);
}

// Removes every file of FuzzFolder() whose name starts with Prefix.
inline void RemoveFuzzFilesStartingWith(const std::string& Prefix) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(FuzzFolder(), ignored))
    if (entry.path().filename().string().starts_with(Prefix)) std::filesystem::remove(entry.path(), ignored);
}

// A promise the parser makes was broken by this input.
[[noreturn]] inline void FuzzFault(const char* What) {
  std::fprintf(stderr, "fuzz fault: %s\n", What);
  std::abort();
}
