#pragma once
// The descriptors this process holds on files in a folder, so that a test
// can check none of them would reach a child process.

#include <fcntl.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

struct TOpenDescriptor {
  std::string Target;  // the file's path
  bool CloseOnExec = false;
};

inline std::vector<TOpenDescriptor> DescriptorsUnder(const std::string& folder) {
  std::vector<TOpenDescriptor> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code gone;
    std::string target = std::filesystem::read_symlink(entry.path(), gone).string();
    if (gone || target.rfind(folder, 0) != 0) continue;
    int fd = std::stoi(entry.path().filename().string());
    found.push_back({target, (fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0});
  }
  return found;
}
