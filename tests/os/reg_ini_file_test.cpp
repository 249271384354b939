/*
 * Tests TRegIniFile over an in-memory TRegistryStore and cross-checks it with a plain TRegistry on
 * the same store. Sections are subkeys of the key opened at construction, and a section with a
 * leading backslash is taken from the root. Numbers and booleans are stored as strings, and reads
 * fall back to the default for missing or binary data.
 */
#include "platform/os/reg_ini_file.h"

#include <gtest/gtest.h>

#include "string_lists.h"

namespace {

class RegIniFileTest : public ::testing::Test {
protected:
  // Each test gets its own empty store, so no test sees another's keys.
  std::shared_ptr<TRegistryStore> FStore = TRegistryStore::CreateInMemory();
};

TEST_F(RegIniFileTest, SectionsAreSubkeysAndNumbersAreText) {
  TRegIniFile ini("Software\\Demo", FStore);
  // The leading backslash makes the section absolute; it reaches the same key as the relative
  // section Inspector used below.
  ini.WriteInteger("\\Software\\Demo\\Inspector", "BandWidth", 180);
  ini.WriteBool("Inspector\\Rows\\Name", "Visible", false);
  ini.WriteString("Inspector\\Categories", "Category1", "General");
  EXPECT_EQ(ini.CurrentPath(), "Software\\Demo");  // the opened key stays current

  TRegistry reg(FStore);
  ASSERT_TRUE(reg.OpenKey("\\Software\\Demo\\Inspector", false));
  EXPECT_EQ(reg.GetDataType("BandWidth"), rdString);
  EXPECT_EQ(reg.ReadString("BandWidth"), "180");
  EXPECT_EQ(ini.ReadInteger("Inspector", "BandWidth", 0), 180);
  EXPECT_FALSE(ini.ReadBool("Inspector\\Rows\\Name", "Visible", true));
  EXPECT_EQ(Lines([&](TStrings* s) { ini.ReadSections(s); }), std::vector<std::string>{"Inspector"});
  EXPECT_EQ(Lines([&](TStrings* s) { ini.ReadSection("Inspector\\Categories", s); }),
            std::vector<std::string>{"Category1"});
}

TEST_F(RegIniFileTest, MissingOrForeignValuesGiveTheDefault) {
  TRegIniFile ini("Software\\Demo", FStore);
  ini.WriteString("S", "Text", "abc");
  // ReadInteger takes a leading dollar sign as hexadecimal, so $10 reads as 16, while ReadString
  // keeps the text.
  ini.WriteString("S", "Hex", "$10");
  TRegistry reg(FStore);
  reg.OpenKey("\\Software\\Demo\\S", false);
  reg.WriteInteger("Dword", 7);
  reg.WriteBinaryData("Blob", "\x01", 1);

  struct TCase {
    const char* Section;
    const char* Ident;
    int Integer;
    const char* String;
  } cases[] = {{"S", "Text", -1, "abc"},   {"S", "Hex", 16, "$10"},    {"S", "Dword", 7, "7"},
               {"S", "Blob", -1, "dflt"},  {"S", "Missing", -1, "dflt"}, {"Missing", "Text", -1, "dflt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Section) + "/" + c.Ident);
    EXPECT_EQ(ini.ReadInteger(c.Section, c.Ident, -1), c.Integer);
    EXPECT_EQ(ini.ReadString(c.Section, c.Ident, "dflt"), c.String);
  }
  EXPECT_FALSE(ini.KeyExists("Missing"));  // reading never creates the section
  // ReadSectionValues gives Name=value in write order and leaves out the binary value Blob.
  EXPECT_EQ(Lines([&](TStrings* s) { ini.ReadSectionValues("S", s); }),
            (std::vector<std::string>{"Text=abc", "Hex=$10", "Dword=7"}));
}

TEST_F(RegIniFileTest, ErasingSectionsAndValues) {
  TRegIniFile ini("Software\\Demo", FStore);
  ini.WriteString("Bar0\\ItemLink0", "ItemName", "File");
  ini.WriteString("Bar0", "Caption", "Main");
  ini.WriteString("Bar0", "Row", "0");
  ini.DeleteKey("Bar0", "Row");
  EXPECT_EQ(Lines([&](TStrings* s) { ini.ReadSection("Bar0", s); }), std::vector<std::string>{"Caption"});
  ini.EraseSection("Bar0");
  EXPECT_FALSE(ini.KeyExists("Bar0\\ItemLink0"));
  ini.EraseSection("");  // names the root: refused
  // A lone backslash also names the root and is refused the same way, so the opened key survives
  // both calls.
  ini.EraseSection("\\");
  EXPECT_TRUE(ini.KeyExists("\\Software\\Demo"));
}

}  // namespace
