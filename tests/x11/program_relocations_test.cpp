// The built program's file as the loader sees it: the relocations the
// loader applies before main are counted from the program's dynamic
// section. The pointers in the program's own tables (classes, vtables,
// properties) must come packed, a bitmap word for many, so a start reads
// records only for the references into the system's libraries.

#include <elf.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

std::ifstream OpenProgramFile() {
  return std::ifstream(fs::read_symlink("/proc/self/exe").parent_path() / "orgchart-demo", std::ios::binary);
}

// The record at Offset; zeros past the end of the file.
template <typename T>
T At(std::ifstream& File, size_t Offset) {
  T value{};
  File.clear();
  File.seekg(std::streamoff(Offset));
  File.read(reinterpret_cast<char*>(&value), sizeof(T));
  return value;
}

// The relocation records of the dynamic section's tables (RELA, REL and
// the PLT's), -1 when the file has no dynamic section. Packed relative
// relocations are words of a bitmap, not records, and are not counted.
long DynamicRelocationRecords(std::ifstream& File) {
  const auto header = At<Elf64_Ehdr>(File, 0);
  for (int i = 0; i < header.e_phnum; ++i) {
    const auto segment = At<Elf64_Phdr>(File, header.e_phoff + size_t(i) * header.e_phentsize);
    if (segment.p_type != PT_DYNAMIC) continue;
    long records = 0;
    for (size_t at = segment.p_offset; at + sizeof(Elf64_Dyn) <= segment.p_offset + segment.p_filesz;
         at += sizeof(Elf64_Dyn)) {
      const auto entry = At<Elf64_Dyn>(File, at);
      if (entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_RELASZ || entry.d_tag == DT_PLTRELSZ) records += long(entry.d_un.d_val / sizeof(Elf64_Rela));
      if (entry.d_tag == DT_RELSZ) records += long(entry.d_un.d_val / sizeof(Elf64_Rel));
    }
    return records;
  }
  return -1;
}

TEST(ProgramFileTest, TheLoaderReadsTheProgramsOwnRelocationsPacked) {
  std::ifstream file = OpenProgramFile();
  ASSERT_TRUE(file.is_open());
  ASSERT_EQ(std::memcmp(At<Elf64_Ehdr>(file, 0).e_ident, ELFMAG, SELFMAG), 0);
  const long records = DynamicRelocationRecords(file);
  ASSERT_GE(records, 0) << "the program links the system's libraries dynamically";
  // A few hundred calls and data references into libX11, fontconfig and
  // the C library; unpacked, the program's own pointers add a record
  // each, tens of thousands.
  EXPECT_LT(records, 2000);
}

}  // namespace
