/*
 * The constructor creates a unique directory, File builds paths inside it, and the static Read and
 * Write handle whole files as raw bytes.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with its files.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TTempFolder {
public:
  TTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orgchart-data-XXXXXX").string();
    // mkdtemp fills the six X characters in place with a unique suffix.
    FPath = mkdtemp(pattern.data());
  }
  ~TTempFolder() {
    std::error_code ignored;
    // The error code keeps removal failures from throwing out of the destructor.
    std::filesystem::remove_all(FPath, ignored);
  }
  const std::string& Path() const { return FPath; }
  std::string File(const std::string& name) const { return FPath + "/" + name; }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

private:
  std::string FPath;
};
