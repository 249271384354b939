/*
 * Writes files so that a crash leaves either the old contents or the new ones: the data goes to a
 * temporary sibling, is flushed, then renamed or hard-linked over the target, and finally the
 * folder is flushed. TTemporaryFile owns the temporary descriptor and name and unlinks the name on
 * every early return unless told a rename consumed it. The pread/pwrite loops and the
 * stale-temporary sweep sit beside it. Failures come back as errno values, 0 meaning success.
 */
#include "platform/core/durable_file.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char TemporarySuffix[] = ".tmp-XXXXXX";

// Owns the temporary file until it has been moved into place.
class TTemporaryFile {
public:
  explicit TTemporaryFile(const std::string& target) : FPath(target + TemporarySuffix) {
    // mkostemp replaces the six X characters inside FPath in place, so Path() afterwards names the
    // real file; clearing the path on failure keeps the destructor from unlinking a name that was
    // never created.
    FFd = ::mkostemp(FPath.data(), O_CLOEXEC);
    if (FFd < 0) FPath.clear();
  }
  ~TTemporaryFile() {
    if (FFd >= 0) ::close(FFd);
    if (!FPath.empty()) ::unlink(FPath.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int Fd() const { return FFd; }
  const std::string& Path() const { return FPath; }
  // After a rename the temporary name is the target's: nothing to remove.
  void Renamed() { FPath.clear(); }
  int Close() {
    int result = ::close(FFd);
    FFd = -1;
    return result == 0 ? 0 : errno;
  }

private:
  int FFd;
  std::string FPath;
};

int Place(const std::string& from, const std::string& target, TPlacement placement) {
  int result = placement == TPlacement::Replace ? ::rename(from.c_str(), target.c_str())
                                                : ::link(from.c_str(), target.c_str());
  return result == 0 ? 0 : errno;
}

std::string BaseNameOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name mkostemp made of `target` + TemporarySuffix.
bool IsTemporaryOf(const std::string& name, const std::string& target) {
  std::string stem = target + TemporarySuffix;
  // Drops the six X characters, leaving target plus ".tmp-"; a match must then have exactly six
  // more characters, e.g. target "a.db" gives stem "a.db.tmp-" and matches "a.db.tmp-Ab12Cd" (15
  // characters).
  stem.resize(stem.size() - 6);
  return name.size() == stem.size() + 6 && name.compare(0, stem.size(), stem) == 0;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "a/b/c" gives "a/b", "/x" gives "/" rather than an empty string.
  return slash == 0 ? "/" : path.substr(0, slash);
}

int SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

int WriteAllAt(int fd, uint64_t offset, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A zero-byte write for a non-empty buffer would loop forever, so it is reported as EIO.
    if (n == 0) return EIO;
    bytes.remove_prefix(size_t(n));
    offset += uint64_t(n);
  }
  return 0;
}

int ReadAllAt(int fd, uint64_t offset, std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done, off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // End of file: the loop stops and the resize below trims the unread tail.
    if (n == 0) break;
    done += size_t(n);
  }
  bytes.resize(done);
  return 0;
}

int ReadAllFrom(int fd, std::string& contents) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return errno;
  // The buffer is sized from st_size at this moment; if the file is shorter by the time it is
  // read, ReadAllAt shrinks it.
  contents.assign(size_t(info.st_size), '\0');
  return ReadAllAt(fd, 0, contents);
}

int WriteFileDurably(const std::string& target, std::string_view contents, TPlacement placement, mode_t newFileMode,
                     const std::function<void(const std::string&)>& beforePlacing) {
  TTemporaryFile temporary(target);
  if (temporary.Fd() < 0) return errno;
  struct stat info;
  ::fchmod(temporary.Fd(), ::stat(target.c_str(), &info) == 0 ? info.st_mode & 07777 : newFileMode);
  if (int error = WriteAllAt(temporary.Fd(), 0, contents)) return error;
  // Flushing before placing ensures the name never points at data that is not yet on disk.
  if (::fsync(temporary.Fd()) != 0) return errno;
  if (int error = temporary.Close()) return error;
  if (beforePlacing) beforePlacing(temporary.Path());
  if (int error = Place(temporary.Path(), target, placement)) return error;
  // With CreateOnly the link leaves the temporary name too; the destructor unlinks it while the
  // target keeps the data through its own link.
  if (placement == TPlacement::Replace) temporary.Renamed();
  return SyncFolder(FolderOf(target));
}

int RemoveStaleTemporaries(const std::string& target) {
  std::string folder = FolderOf(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return errno;
  std::string base = BaseNameOf(target);
  bool removed = false;
  int error = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    if (::unlinkat(::dirfd(dir), entry->d_name, 0) == 0) removed = true;
    else error = errno;
  }
  ::closedir(dir);
  // The folder is flushed only when some entry went away and no unlink failed; error holds the
  // last failing errno.
  if (removed && !error) error = SyncFolder(folder);
  return error;
}
