// The registry/ini wrapper over a registry ini file in memory and a real
// ini file.

#include <gtest/gtest.h>

#include "editors/framework/reg_ini_wrapper.h"
#include "platform/core/strings.h"
#include "platform/os/ini_file.h"
#include "platform/os/reg_ini_file.h"
#include "tests/support/temp_folder.h"

// Holds both targets: a registry ini file over an in-memory store rooted at "Software\\Layouts",
// and an ini file in a temporary folder. Each test picks one with SetRegIniObject.
class RegIniWrapperTest : public ::testing::Test {
protected:
  TRegIniFile Registry{"Software\\Layouts", TRegistryStore::CreateInMemory()};
  TTempFolder Folder;
  TMemIniFile Ini{Folder.Path() + "/layout.ini"};
  TqvRegIniWrapper Wrapper;
};

TEST_F(RegIniWrapperTest, BinaryDataLivesOnlyInTheRegistryAndKeepsTheCurrentKey) {
  Wrapper.SetRegIniObject(&Registry);
  const char bytes[] = {1, 2, 3, 4, 5};
  // The current key path is recorded so the test can show that binary writes and reads leave the
  // registry at the same key.
  std::string former = Registry.CurrentPath();
  Wrapper.WriteBinaryData("Inspector", "Order", 5, bytes);
  EXPECT_EQ(Registry.CurrentPath(), former);
  // A BufSize of 0 with a null buffer copies nothing and returns the stored size, 5.
  EXPECT_EQ(Wrapper.ReadBinaryData("Inspector", "Order", 0, nullptr), 5) << "BufSize 0 answers the size";
  char buffer[3] = {};
  // A 3-byte buffer receives the first three bytes, so buffer[2] holds the third byte, 3.
  EXPECT_EQ(Wrapper.ReadBinaryData("Inspector", "Order", 3, buffer), 3) << "at most BufSize bytes";
  EXPECT_EQ(buffer[2], 3);
  // A missing value and a missing section both read as 0 bytes.
  EXPECT_EQ(Wrapper.ReadBinaryData("Inspector", "Missing", 3, buffer), 0);
  EXPECT_EQ(Wrapper.ReadBinaryData("Nowhere", "Order", 3, buffer), 0);
  EXPECT_EQ(Registry.CurrentPath(), former);

  // On an ini file, binary data is neither written nor read: the read returns 0 and no section is
  // created.
  Wrapper.SetRegIniObject(&Ini);
  Wrapper.WriteBinaryData("Inspector", "Order", 5, bytes);
  EXPECT_EQ(Wrapper.ReadBinaryData("Inspector", "Order", 0, nullptr), 0);
  EXPECT_FALSE(Ini.SectionExists("Inspector"));
}

TEST_F(RegIniWrapperTest, ValuesGoToWhicheverObjectIsWrapped) {
  // The same sequence runs against each target through a TObject pointer, the type SetRegIniObject
  // takes.
  for (TObject* target : {static_cast<TObject*>(&Registry), static_cast<TObject*>(&Ini)}) {
    Wrapper.SetRegIniObject(target);
    Wrapper.WriteString("Bar1", "Caption", "Tools");
    Wrapper.WriteInteger("Bar1", "Width", 240);
    Wrapper.WriteBool("Bar1", "Visible", true);
    EXPECT_EQ(Wrapper.ReadString("Bar1", "Caption", ""), "Tools");
    EXPECT_EQ(Wrapper.ReadInteger("Bar1", "Width", 0), 240);
    EXPECT_TRUE(Wrapper.ReadBool("Bar1", "Visible", false));
    EXPECT_EQ(Wrapper.ReadInteger("Bar1", "Missing", 7), 7);
    TOwned<TStringList> names(new TStringList);
    Wrapper.ReadSection("Bar1", names.get());
    // Three values were written, so the section lists three names.
    EXPECT_EQ(names->Count(), 3);
    Wrapper.EraseSection("Bar1");
    // ReadSections refills the same list with section names, so the erased section must be absent.
    Wrapper.ReadSections(names.get());
    EXPECT_EQ(names->IndexOf("Bar1"), -1);
  }
}

TEST_F(RegIniWrapperTest, SectionsArePrefixErasedInIniFilesOnlyAndExactly) {
  Wrapper.SetRegIniObject(&Ini);
  // Four sections are written. Only "Bar1" and "Bar2" start with "Bar" in exactly that case.
  for (const char* section : {"Bar1", "Bar2", "bar3", "Item1"}) Wrapper.WriteString(section, "A", "1");
  Wrapper.EraseSectionsWithPrefix("Bar");
  TOwned<TStringList> names(new TStringList);
  Ini.ReadSections(names.get());
  // Two sections remain: "bar3" and "Item1".
  EXPECT_EQ(names->Count(), 2);
  EXPECT_NE(names->IndexOf("bar3"), -1) << "the comparison keeps case";
  EXPECT_NE(names->IndexOf("Item1"), -1);
  // An empty prefix matches every section, so the file is left with none.
  Wrapper.EraseSectionsWithPrefix("");
  Ini.ReadSections(names.get());
  EXPECT_EQ(names->Count(), 0);

  // On the registry, erasing by prefix removes nothing, so "Bar1" still reads "1".
  Wrapper.SetRegIniObject(&Registry);
  Wrapper.WriteString("Bar1", "A", "1");
  Wrapper.EraseSectionsWithPrefix("Bar");
  EXPECT_EQ(Wrapper.ReadString("Bar1", "A", ""), "1");
}
