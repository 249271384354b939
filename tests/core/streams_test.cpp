/*
 * Checks the stream classes: memory, string, file, and a read-only memory stream over bytes it
 * does not own. ReadBuffer and WriteBuffer raise when fewer bytes move than asked, while Read and
 * Write report the count moved. Each stream keeps its own rules for positions past the end and for
 * resizing.
 */
#include "platform/core/streams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

// A read-only stream over bytes it does not own, as the picture code lays
// one over a string.
class TReadOnlyStream : public TCustomMemoryStream {
public:
  TReadOnlyStream(const void* Data, int64_t Size) { SetPointer(Data, Size); }
};

std::string ReadAll(TStream& s) {
  // Sizes the buffer from Size and rewinds first, so the whole content is read whatever the
  // position; a short read raises.
  std::string out(size_t(s.Size()), '\0');
  s.SetPosition(0);
  s.ReadBuffer(out.data(), int64_t(out.size()));
  return out;
}

std::filesystem::path TempPath(const std::string& name) {
  // The process id in the name keeps test processes running at the same time from sharing a file.
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

}  // namespace

TEST(Stream, ShortTransfersRaise) {
  TStringStream s("abc");
  char buffer[4];
  try {
    s.ReadBuffer(buffer, 4);
    ADD_FAILURE() << "short read did not raise";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Stream read error");
  }
  s.SetPosition(0);
  s.ReadBuffer(buffer, 3);
  EXPECT_EQ(std::string(buffer, 3), "abc");

  const char bytes[] = "xyz";
  TReadOnlyStream readOnly(bytes, 3);
  EXPECT_THROW(readOnly.WriteBuffer("q", 1), EWriteError);
}

TEST(Stream, ReadOnlyMemoryStreamReadsForeignBytesAndStoresNothing) {
  std::string data = "header+body";
  TReadOnlyStream s(data.data(), int64_t(data.size()));
  char head[6];
  s.ReadBuffer(head, 6);
  EXPECT_EQ(std::string(head, 6), "header");
  EXPECT_EQ(s.Write("XXXX", 4), 0);
  EXPECT_EQ(s.Position(), 6);
  EXPECT_EQ(data, "header+body");
  EXPECT_EQ(s.Size(), 11);
}

TEST(MemoryStream, GrowsOnWriteAndKeepsPositionRules) {
  TMemoryStream s;
  s.WriteBuffer("hello", 5);
  EXPECT_EQ(s.Position(), 5);
  // Seeking 2 past the end of 5 bytes puts the position at 7, so the write makes the stream 9
  // bytes long.
  s.Seek(2, soFromEnd);
  s.WriteBuffer("!!", 2);  // past the end: the gap reads as zeros
  EXPECT_EQ(ReadAll(s), std::string("hello\0\0!!", 9));
  s.Seek(-4, soFromCurrent);
  EXPECT_EQ(s.Position(), 5);
  s.SetSize(3);
  EXPECT_EQ(s.Position(), 3) << "a position past the new end moves to the end";
  EXPECT_EQ(ReadAll(s), "hel");
  s.SetPosition(1);
  s.SetSize(10);
  EXPECT_EQ(s.Position(), 1);
  s.Clear();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.Position(), 0);
  char c;
  EXPECT_EQ(s.Read(&c, 1), 0);
}

TEST(MemoryStream, CopyFromAndLoadFromStream) {
  TStringStream source("0123456789");
  source.SetPosition(7);
  TMemoryStream whole;
  // From position 7, count 0 still copies from the start, and the call returns the 10 bytes
  // copied.
  EXPECT_EQ(whole.CopyFrom(&source, 0), 10) << "count 0 copies everything from the start";
  EXPECT_EQ(ReadAll(whole), "0123456789");

  source.SetPosition(2);
  TMemoryStream part;
  part.CopyFrom(&source, 3);
  EXPECT_EQ(ReadAll(part), "234");
  // After copying "234" the source stands at 5, so only 5 bytes remain and a copy of 20 raises.
  EXPECT_THROW(part.CopyFrom(&source, 20), EReadError);

  TMemoryStream loaded;
  loaded.LoadFromStream(&whole);
  EXPECT_EQ(ReadAll(loaded), "0123456789");
  TStringStream saved;
  loaded.SaveToStream(&saved);
  EXPECT_EQ(saved.DataString(), "0123456789");
}

TEST(FileStream, OpenAndCreateErrorsNameTheFileAndTheReason) {
  std::string missing = TempPath("no_such_dir").string() + "/file.bin";
  try {
    TFileStream s(missing, fmOpenRead);
    ADD_FAILURE() << "opened a missing file";
  } catch (const EFOpenError& e) {
    // The message gives the path in double quotes, then the system's reason for the failure.
    EXPECT_EQ(e.Message(), "Cannot open file \"" + missing + "\". No such file or directory");
  }
  try {
    TFileStream s(missing, fmCreate | fmShareExclusive);
    ADD_FAILURE() << "created a file in a missing folder";
  } catch (const EFCreateError& e) {
    EXPECT_NE(e.Message().find(missing), std::string::npos);
  }
  TMemoryStream m;
  EXPECT_THROW(m.LoadFromFile(missing), EFOpenError);
}

TEST(FileStream, WritesReadsAndResizes) {
  std::string path = TempPath("file_stream_test").string();
  {
    TFileStream s(path, fmCreate);
    s.WriteBuffer("abcdef", 6);
    // Shrinking below the position pulls the position back to the new end, 4.
    s.SetSize(4);
    EXPECT_EQ(s.Position(), 4);
    EXPECT_EQ(s.Size(), 4);
  }
  {
    TFileStream s(path, fmOpenReadWrite | fmShareDenyNone);
    // One byte back from the end of "abcd" is the "d", which becomes "D".
    s.Seek(-1, soFromEnd);
    s.WriteBuffer("D", 1);
  }
  TMemoryStream m;
  m.LoadFromFile(path);
  EXPECT_EQ(ReadAll(m), "abcD");
  {
    TFileStream s(path, fmOpenRead);
    EXPECT_EQ(s.Write("x", 1), 0) << "a file opened for reading takes no bytes";
  }
  // Saving rewrites the file with the same four bytes, which a new read-only stream then reads
  // back.
  m.SaveToFile(path);
  TFileStream again(path, fmOpenRead);
  EXPECT_EQ(ReadAll(again), "abcD");
  std::filesystem::remove(path);
}

TEST(StringStream, WritesOverwriteAndExtendAndSeeksStayInside) {
  TStringStream s("abcdef");
  s.SetPosition(1);
  s.WriteBuffer("XY", 2);
  EXPECT_EQ(s.DataString(), "aXYdef") << "a write in the middle keeps the rest";
  s.Seek(0, soFromEnd);
  s.WriteBuffer("gh", 2);
  EXPECT_EQ(s.DataString(), "aXYdefgh");
  // A string stream keeps seeks inside its content: 5 past the end of 8 bytes stays at 8, and 20
  // back from there stops at 0. The memory stream above, by contrast, moved past its end.
  EXPECT_EQ(s.Seek(5, soFromEnd), 8);
  EXPECT_EQ(s.Seek(-20, soFromCurrent), 0);
  s.SetSize(2);
  EXPECT_EQ(s.DataString(), "aX");
}
