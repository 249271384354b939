#pragma once
// Where this process keeps a file's bytes: the heap it has in use, how a
// file is mapped into it, and how many bytes it has read.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator serves the heap; its runtime answers this.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
inline std::size_t HeapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
#include <malloc.h>
inline std::size_t HeapInUse() {
  struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}
#endif

// The permissions of the first mapping of `path` ("r--s": read-only and
// shared), or empty when the file is not mapped.
inline std::string MappingOf(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, permissions, offset, device, inode, name;
    fields >> range >> permissions >> offset >> device >> inode >> name;
    if (name == path) return permissions;
  }
  return "";
}

// The read calls and bytes of this process so far (syscr and rchar of
// /proc/self/io): read(), pread() and their kind; bytes seen through a
// mapping are not among them.
struct TProcessReads {
  std::size_t Calls = 0;
  std::size_t Bytes = 0;
};

inline TProcessReads ProcessReads() {
  std::ifstream io("/proc/self/io");
  TProcessReads reads;
  bool counted = false;
  std::string name;
  std::size_t value = 0;
  while (io >> name >> value) {
    if (name == "syscr:") reads.Calls = value;
    if (name == "rchar:") reads.Bytes = value, counted = true;
  }
  if (!counted) ADD_FAILURE() << "no rchar in /proc/self/io";
  return reads;
}

inline std::size_t BytesRead() { return ProcessReads().Bytes; }
