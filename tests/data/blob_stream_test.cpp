/*
 * Tests the streams a memory data set creates for blob, memo and graphic fields. The fixture posts
 * one record, with binary DATA, a two-line NOTE and an empty PIC. Stream asks the data set for a
 * stream in a given mode and hands it to a TOwned. ReadAll rewinds a stream and reads its whole
 * size. The tests cover read-only streams, writes that need edit mode and reach the field on every
 * Write, overwriting, truncating and seeking past the end. They also cover the placeholder texts
 * of memo and blob fields, and how graphic fields keep bitmaps behind a picture header.
 */
#include "platform/data/blob_stream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/data/fields/blob_fields.h"
#include "platform/data/memory_dataset.h"

namespace {

// Built with an explicit length of 6 so the embedded zero byte and the bytes after it are kept;
// the C-string constructor would stop at the zero.
const std::string Binary("a\0b\xff\x01z", 6);

// One record: DATA blob, NOTE memo, PIC graphic.
class BlobStreamTest : public ::testing::Test {
protected:
  BlobStreamTest() {
    Data.FieldDefs().Add("DATA", ftBlob);
    Data.FieldDefs().Add("NOTE", ftMemo);
    Data.FieldDefs().Add("PIC", ftGraphic);
    Data.Open();
    Data.Append();
    Data.FieldByName("DATA")->SetAsString(Binary);
    Data.FieldByName("NOTE")->SetAsString("line one\r\nline two");
    Data.Post();
  }

  // EXPECT_NE only records a failure when the stream is not a TBlobStream; the static_cast then
  // passes the pointer to TOwned in either case.
  TOwned<TBlobStream> Stream(const char* field, TBlobStreamMode mode) {
    TStream* stream = Data.CreateBlobStream(Data.FieldByName(field), mode);
    EXPECT_NE(dynamic_cast<TBlobStream*>(stream), nullptr);
    return TOwned<TBlobStream>(static_cast<TBlobStream*>(stream));
  }
  std::string ReadAll(TStream& stream) {
    // The buffer is sized from Size() before seeking to 0, so the read covers the whole value
    // whatever the current position; a short read fails the expectation and leaves zero bytes at
    // the end of the result.
    std::string bytes(size_t(stream.Size()), '\0');
    stream.Seek(0, soFromBeginning);
    EXPECT_EQ(stream.Read(bytes.data(), int64_t(bytes.size())), int64_t(bytes.size()));
    return bytes;
  }

  TMemoryDataSet Data{nullptr};
};

TEST_F(BlobStreamTest, ReadingIsEightBitCleanAndRefusesWrites) {
  auto stream = Stream("DATA", bmRead);
  EXPECT_EQ(ReadAll(*stream), Binary);
  char byte = 0;
  // ReadAll left the position at the end, so a further one-byte read returns 0.
  EXPECT_EQ(stream->Read(&byte, 1), 0);
  EXPECT_THROW(stream->Write("x", 1), EDatabaseError);
  // PIC was never set, so its stream has size 0.
  EXPECT_EQ(Stream("PIC", bmRead)->Size(), 0);
}

TEST_F(BlobStreamTest, WritingNeedsEditModeAndStoresEachWrite) {
  // The record is still in browse mode, so asking for a write stream throws.
  EXPECT_THROW(Stream("DATA", bmWrite), EDatabaseError);
  Data.Edit();
  int changes = 0;
  Data.FieldByName("DATA")->OnChange = [&](TField*) { ++changes; };
  auto stream = Stream("DATA", bmWrite);
  EXPECT_TRUE(Data.FieldByName("DATA")->IsNull()) << "bmWrite starts empty";
  stream->Write("abc", 3);
  stream->Write(Binary.data(), int64_t(Binary.size()));
  EXPECT_EQ(Data.FieldByName("DATA")->AsString(), "abc" + Binary);
  // Three OnChange calls for two Writes: the third comes with the bmWrite stream, which empties
  // the field when it opens.
  EXPECT_EQ(changes, 3);
  Data.Post();
  EXPECT_EQ(Data.FieldByName("DATA")->AsString(), "abc" + Binary);
}

TEST_F(BlobStreamTest, ReadWriteOverwritesAndTruncates) {
  Data.Edit();
  auto stream = Stream("NOTE", bmReadWrite);
  // "line one\r\nline two" is 18 bytes, counting the CR LF pair.
  EXPECT_EQ(stream->Size(), 18);
  stream->Seek(5, soFromBeginning);
  stream->Write("ONE", 3);
  // After writing 3 bytes at 5 the position is 8, so Truncate cuts the value to "line ONE".
  stream->Truncate();
  EXPECT_EQ(Data.FieldByName("NOTE")->AsString(), "line ONE");
  // The size is now 8, so -2 from the end puts the position at 6; the three bytes overwrite "NE"
  // and add one byte, giving "line ONCE".
  stream->Seek(-2, soFromEnd);
  stream->Write("NCE", 3);
  EXPECT_EQ(Data.FieldByName("NOTE")->AsString(), "line ONCE");
  stream->SetSize(0);
  // A size of 0 makes the field null, not an empty string.
  EXPECT_TRUE(Data.FieldByName("NOTE")->IsNull());
}

TEST_F(BlobStreamTest, SeekingStopsAtTheStartAndWritingPastTheEndFillsTheGap) {
  Data.Edit();
  auto stream = Stream("NOTE", bmReadWrite);
  // A seek before the start is clamped to 0 rather than refused.
  EXPECT_EQ(stream->Seek(-5, soFromBeginning), 0);
  // A seek past the end is allowed: 18 + 2 = 20, and a read there returns nothing.
  EXPECT_EQ(stream->Seek(2, soFromEnd), 20);
  char byte = 'x';
  EXPECT_EQ(stream->Read(&byte, 1), 0);
  stream->Write("!", 1);
  // Writing at 20 fills bytes 18 and 19 with zeros before the '!'.
  EXPECT_EQ(Data.FieldByName("NOTE")->AsString(), "line one\r\nline two" + std::string(2, '\0') + "!");
  // A negative size also empties the field and moves the position back to 0.
  stream->SetSize(-1);
  EXPECT_TRUE(Data.FieldByName("NOTE")->IsNull());
  EXPECT_EQ(stream->Position(), 0);
}

TEST_F(BlobStreamTest, MemoShowsAPlaceholderAndEditsItsText) {
  TField* note = Data.FieldByName("NOTE");
  EXPECT_NE(dynamic_cast<TMemoField*>(note), nullptr);
  // DisplayText shows a placeholder for memo and blob fields, while Text returns the memo's
  // content.
  EXPECT_EQ(note->DisplayText(), "(Memo)");
  EXPECT_EQ(note->Text(), "line one\r\nline two");
  EXPECT_EQ(Data.FieldByName("DATA")->DisplayText(), "(Blob)");
}

TEST_F(BlobStreamTest, GraphicFieldsKeepBitmapsBehindThePictureHeader) {
  auto* picture = dynamic_cast<TGraphicField*>(Data.FieldByName("PIC"));
  ASSERT_NE(picture, nullptr);
  std::string bitmap = "BM" + std::string(300, '\x80');
  Data.Edit();
  picture->SetBitmapData(bitmap);
  std::string stored = picture->AsString();
  // SetBitmapData stores an eight-byte header in front of the bitmap, and BitmapData strips it off
  // again.
  EXPECT_EQ(stored.substr(0, 8), std::string("\x01\x00\x00\x01\x2e\x01\x00\x00", 8));
  EXPECT_EQ(stored.substr(8), bitmap);
  EXPECT_EQ(picture->BitmapData(), bitmap);
  // Raw graphics and damaged headers come back as stored.
  for (const std::string& raw : {std::string("\x89PNG rest"), AddPictureHeader(bitmap).substr(0, 100)}) {
    picture->SetAsString(raw);
    EXPECT_EQ(picture->BitmapData(), raw);
  }
  picture->Clear();
  // A cleared graphic field gives an empty string.
  EXPECT_EQ(picture->BitmapData(), "");
}

}  // namespace
