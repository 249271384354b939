#include "platform/data/file_blocks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// A change the log makes to a file's image: a new size, or bytes at an offset.
struct TStep {
  uint64_t Offset;
  std::string Bytes;  // empty: resize to Offset
};

template <class TImage>
void Apply(const std::vector<TStep>& steps, TImage& image) {
  for (const TStep& step : steps) {
    if (step.Bytes.empty()) image.resize(step.Offset, '\0');
    else image.replace(step.Offset, step.Bytes.size(), step.Bytes);
  }
}

// Whatever the log does to them, the blocks read as the whole file would
// with the same changes: blocks never written come from the file, and bytes
// a shrink cut off read as zeros once the size grows again, whether their
// block was read before or not.
TEST(FileBlocks, ReadAsTheWholeFileWithTheSameChanges) {
  TTempFolder folder;
  std::string contents(3 * 4096 + 100, '\0');
  for (size_t i = 0; i < contents.size(); ++i) contents[i] = char('a' + i % 23);
  std::string path = folder.WriteFile("F.MB", contents);
  const uint64_t size = contents.size();
  struct Case {
    const char* Name;
    std::vector<TStep> Steps;
  };
  for (const Case& c : std::vector<Case>{
           {"across a block boundary", {{4090, "0123456789ABCDEFGHIJ"}}},
           {"shrunk and grown", {{4100, "xy"}, {5000, ""}, {size, ""}}},
           {"shrunk inside a block read before", {{8200, "z"}, {8192 + 50, ""}, {9000, ""}, {8300, "q"}}},
           {"grown past the file", {{size + 5000, ""}, {size + 10, "tail"}, {4096 * 4 + 7, "next"}}},
           {"shrunk to nothing", {{0, ""}, {100, ""}, {50, "w"}}}}) {
    SCOPED_TRACE(c.Name);
    std::string expected = contents;
    Apply(c.Steps, expected);
    TFileBlocks blocks(open(path.c_str(), O_RDONLY | O_CLOEXEC), path);
    Apply(c.Steps, blocks);
    EXPECT_EQ(blocks.FileSize(), size);
    EXPECT_EQ(blocks.size(), expected.size());
    EXPECT_EQ(blocks.Read(0, expected.size() + 4096), expected);
    EXPECT_EQ(blocks.Read(4000, 300), expected.size() > 4000 ? expected.substr(4000, 300) : "");
  }
  EXPECT_EQ(folder.Read(path), contents);
}

}  // namespace
