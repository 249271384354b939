#include "platform/data/paradox_blob_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
extern "C" {
#include <paradox.h>
}

#include "platform/data/fields/blob_fields.h"
#include "platform/data/table.h"
#include "tests/support/open_descriptors.h"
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

TEST_F(ParadoxBlobFileTest, ValuesThatNeedTheBlobFileAreRefusedWithoutWriting) {
  std::string table = Folder.Read(Table.TablePath());
  Table.Open();
  Table.Edit();
  Note()->SetAsString(Long + "!");
  try {
    Table.Post();
    FAIL() << "a value for the blob file was posted";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message().find(Table.TablePath()), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("blob file"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Table.State(), dsEdit);
  Table.Cancel();
  Table.Close();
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

}  // namespace
