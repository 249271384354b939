/*
 * Writes, checks and applies a rollback journal. Begin packs each range's original bytes and the
 * table's original size into one image, framed by head and tail magic and a hash, then flushes the
 * file and its folder; Commit removes it. Recover applies a journal that parses, truncates the
 * table to the saved size, and removes the journal in every case. The free helpers retry on EINTR
 * and raise errors that name the path.
 */
#include "platform/data/journal.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/exceptions.h"

namespace {

constexpr char HeadMagic[] = "PXJRNL01";
constexpr char TailMagic[] = "PXJRNLOK";
constexpr size_t MagicSize = 8;

// 64-bit FNV-1a over the bytes; Parse compares it with the stored value, so a journal that was cut
// short or changed is not applied.
uint64_t Hash(const char* data, size_t size) {
  uint64_t hash = 1469598103934665603ull;
  for (size_t i = 0; i < size; ++i) hash = (hash ^ (unsigned char)data[i]) * 1099511628211ull;
  return hash;
}

template <class T>
void Append(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool Take(const std::string& in, size_t& pos, T& value) {
  // Fails instead of reading past the end; pos never exceeds in.size() here, so the subtraction
  // cannot wrap.
  if (in.size() - pos < sizeof value) return false;
  std::memcpy(&value, in.data() + pos, sizeof value);
  pos += sizeof value;
  return true;
}

std::string ReadJournal(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) RaiseFileError(path, "cannot be read");
  try {
    std::string image = ReadWhole(fd, path);
    close(fd);
    return image;
  } catch (...) {
    close(fd);
    throw;
  }
}

}  // namespace

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ReadWhole(int fd, const std::string& path) {
  struct stat info;
  if (fstat(fd, &info) != 0) RaiseFileError(path, "cannot be read");
  // Sized by fstat; if the file shrinks in the meantime, the loop stops at end of file and the
  // string is cut to what was read.
  std::string image(size_t(info.st_size), '\0');
  size_t done = 0;
  while (done < image.size()) {
    ssize_t n = pread(fd, image.data() + done, image.size() - done, off_t(done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseFileError(path, "cannot be read");
    if (n == 0) break;
    done += size_t(n);
  }
  image.resize(done);
  return image;
}

void RaiseFileError(const std::string& path, const std::string& what) {
  throw EDatabaseError("'" + path + "' " + what + ": " + std::strerror(errno));
}

void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) RaiseFileError(folder, "cannot be opened");
  int result = fsync(fd);
  // errno is kept across close so that the error reported is the one fsync set.
  int error = errno;
  close(fd);
  errno = error;
  if (result != 0) RaiseFileError(folder, "cannot be flushed");
}

void WriteAt(int fd, const std::string& path, uint64_t offset, const void* bytes, size_t size) {
  const char* data = static_cast<const char*>(bytes);
  while (size > 0) {
    ssize_t n = pwrite(fd, data, size, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RaiseFileError(path, "cannot be written");
    data += n;
    offset += uint64_t(n);
    size -= size_t(n);
  }
}

TRollbackJournal::TRollbackJournal(const std::string& tablePath)
    : FPath(tablePath + "-journal"), FFolder(FolderOf(tablePath)) {}

bool TRollbackJournal::Exists() const {
  struct stat info;
  return lstat(FPath.c_str(), &info) == 0;
}

void TRollbackJournal::Recover(int tableFd) {
  std::vector<TByteRange> ranges;
  uint64_t size = 0;
  if (Parse(ReadJournal(FPath), ranges, size)) {
    // Later ranges may hold bytes an earlier range already changed.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
      WriteAt(tableFd, FPath, it->Offset, it->Bytes.data(), it->Bytes.size());
    // Truncating to the saved size also drops any bytes the change appended past the original end.
    if (ftruncate(tableFd, off_t(size)) != 0 || fsync(tableFd) != 0)
      RaiseFileError(FPath, "cannot be rolled back");
  }
  Remove();
}

void TRollbackJournal::Begin(const std::vector<TByteRange>& originals, uint64_t originalSize) {
  // Layout: head magic, original size (8 bytes), range count (4), then for each range its offset
  // (8), length (4) and bytes; then the hash of all of that (8) and the tail magic.
  std::string image(HeadMagic, MagicSize);
  Append(image, originalSize);
  Append(image, uint32_t(originals.size()));
  for (const TByteRange& range : originals) {
    Append(image, range.Offset);
    Append(image, uint32_t(range.Bytes.size()));
    image += range.Bytes;
  }
  Append(image, Hash(image.data(), image.size()));
  image.append(TailMagic, MagicSize);

  int fd = open(FPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) RaiseFileError(FPath, "cannot be created");
  try {
    WriteAt(fd, FPath, 0, image.data(), image.size());
    if (fdatasync(fd) != 0) RaiseFileError(FPath, "cannot be flushed");
  } catch (...) {
    close(fd);
    // A journal that failed to write or flush is unlinked before the error leaves.
    unlink(FPath.c_str());
    throw;
  }
  close(fd);
  // The folder is flushed so that the journal's entry is durable before the table is changed.
  SyncFolder(FFolder);
}

void TRollbackJournal::Commit() { Remove(); }

void TRollbackJournal::Remove() {
  // A journal that is already gone counts as removed; the folder is flushed either way.
  if (unlink(FPath.c_str()) != 0 && errno != ENOENT) RaiseFileError(FPath, "cannot be removed");
  SyncFolder(FFolder);
}

bool TRollbackJournal::Parse(const std::string& image, std::vector<TByteRange>& ranges, uint64_t& size) const {
  size_t trailer = sizeof(uint64_t) + MagicSize;
  // The framing alone is 24 bytes (magic, hash, tail); the size and count that follow are checked
  // by Take.
  if (image.size() < MagicSize + trailer || image.compare(0, MagicSize, HeadMagic) != 0 ||
      image.compare(image.size() - MagicSize, MagicSize, TailMagic) != 0)
    return false;
  size_t body = image.size() - trailer;
  uint64_t hash;
  std::memcpy(&hash, image.data() + body, sizeof hash);
  // The hash covers everything from the head magic up to the hash itself.
  if (hash != Hash(image.data(), body)) return false;
  size_t pos = MagicSize;
  uint32_t count;
  if (!Take(image, pos, size) || !Take(image, pos, count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    TByteRange range;
    uint32_t length;
    if (!Take(image, pos, range.Offset) || !Take(image, pos, length) || body - pos < length) return false;
    range.Bytes = image.substr(pos, length);
    pos += length;
    ranges.push_back(std::move(range));
  }
  // Bytes left over between the last range and the hash mean the count is wrong, so the image is
  // rejected.
  return pos == body;
}
