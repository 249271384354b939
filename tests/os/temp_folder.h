/*
 * mkdtemp replaces the six X characters with a unique suffix and creates the folder; File joins
 * names with a slash, and Read and Write move whole files in binary mode.
 */
#pragma once
// A fresh folder under $TMPDIR for one test, removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TTempFolder {
public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orgchart-os-XXXXXX").string();
    // mkdtemp writes the suffix into the pattern buffer, which is why the buffer is passed as
    // writable data.
    FPath = ::mkdtemp(pattern.data());
  }
  ~TTempFolder() { std::filesystem::remove_all(FPath); }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  std::string File(const std::string& name) const { return FPath + "/" + name; }
  const std::string& Path() const { return FPath; }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

private:
  std::string FPath;
};
