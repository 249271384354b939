#include "platform/os/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/core/exceptions.h"

namespace {

TBeforeRenameHook& BeforeRenameHook() {
  static TBeforeRenameHook hook;
  return hook;
}

[[noreturn]] void RaiseCreateError(const std::string& path, int error) {
  throw EFCreateError("Cannot create file \"" + path + "\". " + std::strerror(error));
}

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The rename is durable only once the folder's entry is on the disk too.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A link is followed, so that the file it names is replaced, not the link.
std::string FinalTarget(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? resolved : path;
}

// Owns the temporary file until it has been renamed into place.
class TTemporaryFile {
public:
  explicit TTemporaryFile(const std::string& target) {
    std::string pattern = target + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FFd = ::mkostemp(name.data(), O_CLOEXEC);
    if (FFd < 0) RaiseCreateError(target, errno);
    FPath = name.data();
    KeepModeOf(target);
  }
  ~TTemporaryFile() {
    if (FFd >= 0) ::close(FFd);
    if (!FPath.empty()) ::unlink(FPath.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  const std::string& Path() const { return FPath; }
  // Answers 0 or the error number.
  int WriteAndSync(std::string_view contents) {
    int error = WriteAll(FFd, contents) && ::fsync(FFd) == 0 ? 0 : errno;
    if (::close(FFd) != 0 && error == 0) error = errno;
    FFd = -1;
    return error;
  }
  void Renamed() { FPath.clear(); }

private:
  // A replaced file keeps its permissions; a new one is the user's alone.
  void KeepModeOf(const std::string& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) ::fchmod(FFd, info.st_mode & 07777);
  }

  int FFd = -1;
  std::string FPath;
};

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view contents) {
  std::string target = FinalTarget(path);
  TTemporaryFile temporary(target);
  if (int error = temporary.WriteAndSync(contents)) RaiseCreateError(path, error);
  if (BeforeRenameHook()) BeforeRenameHook()(temporary.Path());
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0) RaiseCreateError(path, errno);
  temporary.Renamed();
  SyncFolder(FolderOf(target));
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  }
  std::string contents;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      int error = errno;
      ::close(fd);
      if (got < 0) throw EFOpenError("Cannot read file \"" + path + "\". " + std::strerror(error));
      return contents;
    }
    contents.append(buffer, static_cast<size_t>(got));
  }
}

void SetBeforeRenameHook(TBeforeRenameHook hook) { BeforeRenameHook() = std::move(hook); }
