#include "platform/data/paradox_blob_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
extern "C" {
#include <paradox.h>
}

#include "platform/data/fields/blob_fields.h"
#include "platform/data/paradox_file.h"
#include "platform/data/paradox_values.h"
#include "platform/data/table.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/process_memory.h"
#include "tests/support/temp_folder.h"

namespace {

struct TBlobRow {
  int Id;
  std::string Note;
  std::string Picture;
};

std::string Letters(size_t size) {
  std::string text(size, ' ');
  for (size_t i = 0; i < size; ++i) text[i] = char('a' + i % 26);
  return text;
}

// ID long, NOTE memo keeping 10 bytes in the record, PIC graphic keeping 5;
// longer values go to B.MB, written by pxlib as another program would.
void CreateWithPxlib(const std::string& folder, const std::vector<TBlobRow>& rows) {
  pxdoc_t* doc = PX_new();
  auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, 3 * sizeof(pxfield_t), "fields"));
  fields[0] = {PX_strdup(doc, "ID"), pxfLong, 4, 0};
  fields[1] = {PX_strdup(doc, "NOTE"), pxfMemoBLOb, 20, 0};
  fields[2] = {PX_strdup(doc, "PIC"), pxfGraphic, 15, 0};
  ASSERT_GE(PX_create_file(doc, fields, 3, (folder + "/B.DB").c_str(), pxfFileTypNonIndexDB), 0);
  ASSERT_GE(PX_set_blob_file(doc, (folder + "/B.MB").c_str()), 0);
  for (size_t r = 0; r < rows.size(); ++r) {
    char record[39] = {};
    PX_put_data_long(doc, record, 4, rows[r].Id);
    PX_put_data_blob(doc, record + 4, 20, const_cast<char*>(rows[r].Note.data()), int(rows[r].Note.size()));
    PX_put_data_blob(doc, record + 24, 15, const_cast<char*>(rows[r].Picture.data()), int(rows[r].Picture.size()));
    ASSERT_GE(PX_put_recordn(doc, record, int(r)), 0);
  }
  PX_close(doc);
  PX_delete(doc);
}

class ParadoxBlobFileTest : public ::testing::Test {
protected:
  ParadoxBlobFileTest() {
    // In the record, suballocated in a shared block, and in blocks of their own.
    CreateWithPxlib(Folder.Path(), {{1, "short", AddPictureHeader(Bitmap)}, {2, Medium, Medium}, {3, Long, "pic"}});
    Table.SetDatabaseName(Folder.Path() + "/");
    Table.SetTableName("B.DB");
  }

  TField* Note() { return Table.FieldByName("NOTE"); }

  // Posts each of `notes` in turn to record `recNo` in a child that ends
  // without closing the table: the log stays, as a crash leaves it.
  void PostLeavingTheLog(int recNo, const std::vector<std::string>& notes) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Table.Open();
      Table.SetRecNo(recNo);
      for (const std::string& note : notes) {
        Table.Edit();
        Note()->SetAsString(note);
        Table.Post();
      }
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::string BlobPath() const { return Folder.File("B.MB"); }

  TTempFolder Folder;
  const std::string Bitmap = "BM" + Letters(6000);
  const std::string Medium = Letters(100);
  const std::string Long = Letters(9000);
  TTable Table{nullptr};
};

TEST_F(ParadoxBlobFileTest, ValuesKeptInTheBlobFileAreRead) {
  Table.Open();
  ASSERT_EQ(Table.RecordCount(), 3);
  auto* picture = dynamic_cast<TGraphicField*>(Table.FieldByName("PIC"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(Note()->AsString(), "short");
  EXPECT_EQ(picture->BitmapData(), Bitmap);
  Table.Next();
  EXPECT_EQ(Note()->AsString(), Medium);
  EXPECT_EQ(picture->AsString(), Medium);
  Table.Next();
  EXPECT_EQ(Note()->AsString(), Long);
  EXPECT_EQ(picture->AsString(), "pic");
}

// Child processes must not inherit the table or its blob file.
TEST_F(ParadoxBlobFileTest, TheBlobFileIsClosedOnExec) {
  Table.Open();
  Table.Last();
  EXPECT_EQ(Note()->AsString(), Long);
  std::vector<TOpenDescriptor> open = DescriptorsUnder(Folder.Path());
  for (const TOpenDescriptor& descriptor : open) EXPECT_TRUE(descriptor.CloseOnExec) << descriptor.Target;
  EXPECT_EQ(open.size(), 2u);  // the table and its blob file
}

// The layout on which pxlib's own blob reader overruns its stack.
TEST_F(ParadoxBlobFileTest, SharedBlockAfterARunOfBlocks) {
  TTempFolder other;
  CreateWithPxlib(other.Path(), {{1, Long, "pic"}, {2, Medium, Medium + "!"}});
  Table.SetDatabaseName(other.Path());
  Table.Open();
  Table.Last();
  EXPECT_EQ(Note()->AsString(), Medium);
  EXPECT_EQ(Table.FieldByName("PIC")->AsString(), Medium + "!");
}

TEST_F(ParadoxBlobFileTest, OtherFieldsOfTheRecordStayEditable) {
  std::string blobs = Folder.Read(BlobPath());
  Table.Open();
  Table.Last();
  Table.Edit();
  Table.FieldByName("ID")->SetAsInteger(30);
  Table.FieldByName("PIC")->SetAsString("new");
  Table.Post();
  Table.Close();
  Table.Open();
  Table.Last();
  EXPECT_EQ(Table.FieldByName("ID")->AsInteger(), 30);
  EXPECT_EQ(Note()->AsString(), Long);
  EXPECT_EQ(Table.FieldByName("PIC")->AsString(), "new");
  EXPECT_EQ(Folder.Read(BlobPath()), blobs);
}

// NOTE and PIC of every record as pxlib reads them, blob file and all.
std::vector<std::pair<std::string, std::string>> PxlibBlobs(const std::string& table, const std::string& blobs) {
  std::vector<std::pair<std::string, std::string>> rows;
  pxdoc_t* doc = PX_new();
  EXPECT_GE(PX_open_file(doc, table.c_str()), 0);
  EXPECT_GE(PX_set_blob_file(doc, blobs.c_str()), 0);
  auto value = [&](const char* column, int size) {
    int modification = 0, length = 0;
    char* bytes = nullptr;
    EXPECT_GE(PX_get_data_blob(doc, column, size, &modification, &length, &bytes), 0);
    std::string text = bytes ? std::string(bytes, size_t(length)) : "";
    if (bytes) doc->free(doc, bytes);
    return text;
  };
  for (int i = 0; i < PX_get_num_records(doc); ++i) {
    char record[39];
    EXPECT_NE(PX_get_record(doc, i, record), nullptr);
    rows.emplace_back(value(record + 4, 20), value(record + 24, 15));
  }
  PX_close(doc);
  PX_delete(doc);
  return rows;
}

// Values longer than the part kept in the record go to the blob file: new,
// replaced and cleared, in a table pxlib wrote and in one without a blob
// file yet, which the first long value creates.
TEST_F(ParadoxBlobFileTest, LongValuesAreWrittenAndReadBackAfterReopening) {
  TTempFolder fresh;
  TParadoxColumns columns = {{"ID", TParadoxType::Long, 4}, {"NOTE", TParadoxType::MemoBlob, 20},
                             {"PIC", TParadoxType::Graphic, 15}};
  LayOutColumns(columns);
  std::string first(39, '\0');
  PxPutLong(reinterpret_cast<uint8_t*>(first.data()), 1);
  TParadoxFile::Create(fresh.File("B.DB"), columns, {first}, 0);
  const std::string picture = AddPictureHeader("BM" + Letters(20000));
  for (const std::string& folder : {Folder.Path(), fresh.Path()}) {
    Table.SetDatabaseName(folder);
    Table.Open();
    Table.Append();
    Table.FieldByName("ID")->SetAsInteger(4);
    Note()->SetAsString(Long + "new");
    Table.FieldByName("PIC")->SetAsString(picture);
    Table.Post();
    Table.First();
    Table.Edit();
    Note()->SetAsString(Medium + "replaced");
    Table.FieldByName("PIC")->Clear();
    Table.Post();
    Table.Close();

    Table.Open();
    EXPECT_EQ(Note()->AsString(), Medium + "replaced") << folder;
    EXPECT_TRUE(Table.FieldByName("PIC")->IsNull()) << folder;
    Table.Last();
    EXPECT_EQ(Note()->AsString(), Long + "new") << folder;
    EXPECT_EQ(Table.FieldByName("PIC")->AsString(), picture) << folder;
    Table.Close();
  }
  auto rows = PxlibBlobs(fresh.File("B.DB"), fresh.File("B.MB"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], std::make_pair(Medium + "replaced", std::string()));
  EXPECT_EQ(rows[1], std::make_pair(Long + "new", picture));
}

// A crash of the system may lose writes to the blob file that were not
// flushed: the log restores them. A blob file that is not the one the log
// was written against (restored from elsewhere after the crash, damaged, or
// missing) keeps the log aside, and the table and the blob file stay as
// they are: one with other bytes beside those the log writes, one longer
// than the log made it, one without a value the table refers to, and none.
TEST_F(ParadoxBlobFileTest, LogRestoresBlobValuesAndRefusesAnotherBlobFile) {
  // A value of our own ends the blob file inside a block, so that the next
  // one starts in that block.
  Table.Open();
  Table.Edit();
  Note()->SetAsString(Long + "earlier");
  Table.Post();
  Table.Close();
  const std::string table = Folder.Read(Table.TablePath()), blobs = Folder.Read(BlobPath());
  ASSERT_NE(blobs.size() % 4096, 0u);
  std::string beside = blobs, noValue = blobs;
  beside.back() ^= 1;
  noValue[4096] ^= 1;
  struct Case {
    const char* Name;
    std::string BlobsAfterCrash;  // empty: none
    bool Applied;
  };
  for (const Case& c : {Case{"lost", blobs, true}, Case{"other beside", beside, false},
                        Case{"longer", blobs + std::string(16 * 4096, 'x'), false},
                        Case{"without a value", noValue, false}, Case{"missing", "", false}}) {
    SCOPED_TRACE(c.Name);
    Folder.Write(Table.TablePath(), table);
    Folder.Write(BlobPath(), blobs);
    std::filesystem::remove(Table.TablePath() + "-log");
    std::filesystem::remove(Table.TablePath() + "-log.kept");
    // The second record's note and picture are in the blob file. Its second
    // note starts in the block where the first ends: the check around it
    // must not depend on whether the first reached the file.
    ASSERT_NO_FATAL_FAILURE(PostLeavingTheLog(2, {Long + "first", Long + c.Name}));
    Folder.Write(Table.TablePath(), table);
    Folder.Write(BlobPath(), c.BlobsAfterCrash);
    if (c.BlobsAfterCrash.empty()) std::filesystem::remove(BlobPath());
    Table.Open();
    const std::string notice = Table.OpenNotice();
    EXPECT_EQ(notice.empty(), c.Applied) << notice;
    Table.Next();
    if (c.Applied) {
      EXPECT_EQ(Note()->AsString(), Long + c.Name);
    }
    Table.Close();
    if (c.Applied) {
      EXPECT_EQ(PxlibBlobs(Table.TablePath(), BlobPath())[1].first, Long + c.Name);
    } else {
      EXPECT_NE(notice.find("blob file"), std::string::npos) << notice;
      EXPECT_TRUE(std::filesystem::exists(Table.TablePath() + "-log.kept"));
      EXPECT_EQ(Folder.Read(Table.TablePath()), table);
      EXPECT_EQ(std::filesystem::exists(BlobPath()), !c.BlobsAfterCrash.empty());
      if (!c.BlobsAfterCrash.empty()) {
        EXPECT_EQ(Folder.Read(BlobPath()), c.BlobsAfterCrash);
      }
    }
  }
}

// A log kept aside because the blob file lacks a value the replayed table
// would refer to leaves the table as its file holds it, also when the log
// added records and a block: not the replayed records over the file's bytes.
TEST_F(ParadoxBlobFileTest, ALogKeptAsideLeavesTheTableAsItsFileHoldsIt) {
  const std::string table = Folder.Read(Table.TablePath()), blobs = Folder.Read(BlobPath());
  std::string noValue = blobs;
  noValue[4096] ^= 1;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Table.Open();
    for (int id = 4; id < 100; ++id) {
      Table.Append();
      Table.FieldByName("ID")->SetAsInteger(id);
      Note()->SetAsString(id == 4 ? Long + "new" : "n");
      Table.Post();
    }
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  Folder.Write(Table.TablePath(), table);
  Folder.Write(BlobPath(), noValue);
  Table.Open();
  EXPECT_NE(Table.OpenNotice().find("blob file"), std::string::npos) << Table.OpenNotice();
  EXPECT_EQ(Table.RecordCount(), 3);
  Table.Last();
  EXPECT_EQ(Table.FieldByName("ID")->AsInteger(), 3);
  Table.Close();
  EXPECT_EQ(Folder.Read(Table.TablePath()), table);
}

// Neither the first value written after the table opens or after a
// checkpoint, nor replaying a log that wrote values, reads the blob file
// whole: beside a 16 MB picture they read a few blocks.
TEST_F(ParadoxBlobFileTest, WritesAndReplaysReadOnlyTheBlocksTheyTouch) {
  Table.Open();
  Table.Edit();
  Table.FieldByName("PIC")->SetAsString(AddPictureHeader("BM" + Letters(16 << 20)));
  Table.Post();
  Table.Close();
  const uint64_t few = 64 * 1024;
  Table.Open();
  Table.Last();
  Note()->AsString();
  uint64_t before = BytesRead();
  Table.Edit();
  Note()->SetAsString(Long + "after open");
  Table.Post();
  EXPECT_LT(BytesRead() - before, few);
  Table.FlushBuffers();
  before = BytesRead();
  Table.Edit();
  Note()->SetAsString(Long + "after a checkpoint");
  Table.Post();
  EXPECT_LT(BytesRead() - before, few);
  Table.Close();

  ASSERT_NO_FATAL_FAILURE(PostLeavingTheLog(3, {Long + "replayed"}));
  ASSERT_TRUE(std::filesystem::exists(Table.TablePath() + "-log"));
  before = BytesRead();
  Table.Open();
  EXPECT_LT(BytesRead() - before, few);
  EXPECT_EQ(Table.OpenNotice(), "");
  Table.Last();
  EXPECT_EQ(Note()->AsString(), Long + "replayed");
}

// Values written to a blob file that was replaced would reach nobody.
TEST_F(ParadoxBlobFileTest, ABlobFileReplacedWhileOpenTakesNoMoreValues) {
  Table.Open();
  Table.Edit();
  Note()->SetAsString(Long + "1");
  Table.Post();
  const std::string table = Folder.Read(Table.TablePath());
  std::filesystem::rename(BlobPath(), BlobPath() + ".old");
  std::filesystem::copy_file(BlobPath() + ".old", BlobPath());
  Table.Edit();
  Note()->SetAsString(Long + "2");
  try {
    Table.Post();
    FAIL() << "a value went to a replaced blob file";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find(BlobPath()), std::string::npos) << e.Message();
  }
  Table.Cancel();
  EXPECT_EQ(Note()->AsString(), Long + "1");
  EXPECT_EQ(Folder.Read(Table.TablePath()), table);
}

TEST_F(ParadoxBlobFileTest, MissingOrDamagedBlobFileFailsTheReadNamingIt) {
  std::string blobs = Folder.Read(BlobPath());
  struct Case {
    const char* Name;
    std::string Bytes;  // empty: no blob file
  };
  for (const Case& c : {Case{"missing", ""}, Case{"cut short", blobs.substr(0, blobs.size() - 100)},
                        Case{"garbage", std::string(blobs.size(), '\x7f')}}) {
    std::filesystem::remove(BlobPath());
    if (!c.Bytes.empty()) Folder.Write(BlobPath(), c.Bytes);
    Table.Open();
    EXPECT_EQ(Note()->AsString(), "short") << c.Name;
    Table.Last();
    try {
      Note()->AsString();
      ADD_FAILURE() << "read a value from a blob file that is " << c.Name;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(BlobPath()), std::string::npos) << c.Name << ": " << e.Message();
    }
    Table.Close();
  }
}

// A value written to a blob file that lacks values the table refers to
// would take their place, and those records would show it: the post is
// refused, naming the file, and nothing is written.
TEST_F(ParadoxBlobFileTest, ABlobFileWithoutTheTablesValuesTakesNoMore) {
  const std::string table = Folder.Read(Table.TablePath()), blobs = Folder.Read(BlobPath());
  struct Case {
    const char* Name;
    std::string Bytes;  // empty: no blob file
    bool CutWhileOpen;
  };
  for (const Case& c : {Case{"missing", "", false}, Case{"cut short", blobs.substr(0, blobs.size() - 100), false},
                        Case{"cut short while open", blobs.substr(0, blobs.size() - 100), true}}) {
    SCOPED_TRACE(c.Name);
    Folder.Write(BlobPath(), blobs);
    if (!c.CutWhileOpen) Folder.Write(BlobPath(), c.Bytes);
    if (c.Bytes.empty()) std::filesystem::remove(BlobPath());
    Table.Open();
    std::string before = Folder.Read(Table.TablePath()), damaged = c.Bytes;
    if (c.CutWhileOpen) {
      Table.Edit();
      Note()->SetAsString(Long + "first");
      Table.Post();
      before = Folder.Read(Table.TablePath());
      std::filesystem::resize_file(BlobPath(), c.Bytes.size());
      damaged = Folder.Read(BlobPath());
    }
    Table.Append();
    Table.FieldByName("ID")->SetAsInteger(6);
    Table.FieldByName("PIC")->SetAsString(AddPictureHeader("BM" + Letters(7000)));
    try {
      Table.Post();
      ADD_FAILURE() << "a value went to a blob file that is " << c.Name;
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message().find(BlobPath()), std::string::npos) << e.Message();
    }
    Table.Cancel();
    EXPECT_EQ(std::filesystem::exists(BlobPath()), !c.Bytes.empty());
    EXPECT_EQ(Folder.Read(BlobPath()), damaged);
    EXPECT_EQ(Folder.Read(Table.TablePath()), before);
    Table.Close();
    Folder.Write(Table.TablePath(), table);
  }
}

// A table of 20 full blocks: the next record needs a new block at the end.
void FillBlocks(const std::string& path) {
  TParadoxColumns columns = {{"ID", TParadoxType::Long, 4}, {"NOTE", TParadoxType::MemoBlob, 20},
                             {"PIC", TParadoxType::Graphic, 15}};
  LayOutColumns(columns);
  std::vector<std::string> records(20 * ((2048 - 6) / 39), std::string(39, '\0'));
  TParadoxFile::Create(path, columns, records, 0);
}

// Files may grow no further than the table is now: the log and the blob file
// take the change, the table's new block is refused (as on a full disk).
TEST_F(ParadoxBlobFileTest, ARefusedWriteLeavesTheBlobFileAsItWas) {
  TTempFolder fresh;
  FillBlocks(fresh.File("B.DB"));
  Table.SetDatabaseName(fresh.Path());
  Table.Open();
  Table.Edit();
  Note()->SetAsString(Long);
  Table.Post();
  const std::string table = fresh.Read(fresh.File("B.DB")), blobs = fresh.Read(fresh.File("B.MB"));
  {
    TFileSizeLimit limit(table.size());
    Table.Append();
    Note()->SetAsString(Long + "refused");
    EXPECT_THROW(Table.Post(), EDatabaseError);
    Table.Cancel();
  }
  EXPECT_EQ(fresh.Read(fresh.File("B.DB")), table);
  EXPECT_EQ(fresh.Read(fresh.File("B.MB")), blobs);
  Table.Close();
  Table.Open();
  EXPECT_EQ(Note()->AsString(), Long);
  EXPECT_EQ(fresh.Read(fresh.File("B.MB")), blobs);
}

// A kill while the blob file was first created left its temporary file.
TEST_F(ParadoxBlobFileTest, StaleTemporaryFilesOfTheBlobFileGoAtTheNextOpen) {
  std::string stale = Folder.WriteFile("B.MB.tmp-k7Qz0a", "partial"), other = Folder.WriteFile("B.MB.tmp-notes", "kept");
  Table.SetReadOnly(true);
  Table.Open();
  Table.Close();
  EXPECT_TRUE(std::filesystem::exists(stale)) << "a reader writes nothing";
  Table.SetReadOnly(false);
  Table.Open();
  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(other));
}

// A replaced value's run is taken by later values, and free space at the end
// of the file goes at checkpoints: a picture edited again and again keeps
// the blob file small, and pxlib reads the table and the blob file after.
TEST_F(ParadoxBlobFileTest, APictureEditedOverAndOverKeepsTheBlobFileSmall) {
  TTempFolder fresh;
  TParadoxColumns columns = {{"ID", TParadoxType::Long, 4}, {"NOTE", TParadoxType::MemoBlob, 20},
                             {"PIC", TParadoxType::Graphic, 15}};
  LayOutColumns(columns);
  TParadoxFile::Create(fresh.File("B.DB"), columns, {std::string(39, '\0')}, 0);
  Table.SetDatabaseName(fresh.Path());
  Table.Open();
  std::string picture;
  uintmax_t largest = 0;
  for (int edit = 0; edit < 1000; ++edit) {
    picture = AddPictureHeader("BM" + Letters(3000 + size_t(edit % 7) * 1500) + std::to_string(edit));
    Table.Edit();
    Table.FieldByName("PIC")->SetAsString(picture);
    Table.Post();
    if (edit % 50 == 49) Table.FlushBuffers();
    largest = std::max(largest, std::filesystem::file_size(fresh.File("B.MB")));
  }
  Table.Close();
  // The header block and a few runs of the largest picture (four blocks).
  EXPECT_LE(largest, 4096u + 4 * 4 * 4096u);
  EXPECT_LE(std::filesystem::file_size(fresh.File("B.MB")), 4096u + 2 * 4 * 4096u);
  auto rows = PxlibBlobs(fresh.File("B.DB"), fresh.File("B.MB"));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].second, picture);
  Table.Open();
  EXPECT_EQ(Table.FieldByName("PIC")->AsString(), picture);
}

}  // namespace
