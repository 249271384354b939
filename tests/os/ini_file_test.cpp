/*
 * Tests TMemIniFile, which keeps changes in memory until UpdateFile, and TIniFile, which writes
 * each change to disk at once. Each test starts from kSample, written into a fresh temporary
 * folder in SetUp. The tests check that edits keep the file's comments, spacing, line ends and
 * order, and how reads parse and how writes refuse values.
 */
#include "platform/os/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "string_lists.h"
#include "tests/support/temp_folder.h"

namespace {

// Holds comment lines, blank lines, a value padded with spaces, a quoted value, a line with no
// '=', and two keys that differ only in case.
const char kSample[] =
    "; layout of the demo\n"
    "\n"
    "[Form1.Bars.Main]\n"
    "; the bar count is written last\n"
    "LargeIcons=0\n"
    "BarCount = 2 \n"
    "\n"
    "[Other]\n"
    "Name=\"  spaced  \"\n"
    "junk line without equals\n"
    "name=second of the same name\n";

class IniFileTest : public ::testing::Test {
protected:
  void SetUp() override { TTempFolder::Write(FFileName, kSample); }

  TTempFolder FFolder;
  // Declared after FFolder, so FFolder is already constructed when File is called here.
  std::string FFileName = FFolder.File("layout.ini");
};

TEST_F(IniFileTest, ChangesTouchOnlyTheirLines) {
  TMemIniFile ini(FFileName);
  // The section is named in a different case, so the existing line is matched and changed in
  // place.
  ini.WriteBool("form1.bars.main", "LargeIcons", true);
  ini.WriteInteger("Form1.Bars.Main", "ShowHint", 1);
  ini.WriteString("Form1.Bars.Bar0", "Caption", "Standard");
  ini.UpdateFile();
  // The new key goes after the last key of its section, before the blank line, and the new section
  // is appended after a blank separator. Every other line is kept as it was.
  EXPECT_EQ(TTempFolder::Read(FFileName),
            "; layout of the demo\n"
            "\n"
            "[Form1.Bars.Main]\n"
            "; the bar count is written last\n"
            "LargeIcons=1\n"
            "BarCount = 2 \n"
            "ShowHint=1\n"
            "\n"
            "[Other]\n"
            "Name=\"  spaced  \"\n"
            "junk line without equals\n"
            "name=second of the same name\n"
            "\n"
            "[Form1.Bars.Bar0]\n"
            "Caption=Standard\n");
}

TEST_F(IniFileTest, WindowsLineEndsAreKept) {
  TTempFolder::Write(FFileName, "[A]\r\nX=1\r\n");
  TMemIniFile ini(FFileName);
  EXPECT_EQ(ini.ReadString("A", "X", ""), "1");
  ini.WriteString("A", "Y", "2");
  ini.UpdateFile();
  // The file's CRLF line ends are detected, and the new line is written with the same ends.
  EXPECT_EQ(TTempFolder::Read(FFileName), "[A]\r\nX=1\r\nY=2\r\n");
}

TEST_F(IniFileTest, ReadingTrimsUnquotesAndIgnoresCase) {
  TMemIniFile ini(FFileName);
  // Sections and keys match case-insensitively. The padded "BarCount = 2 " reads as 2.
  EXPECT_EQ(ini.ReadInteger("FORM1.BARS.MAIN", "barcount", -1), 2);
  // The quotes are removed but the spaces inside them are kept.
  EXPECT_EQ(ini.ReadString("Other", "Name", ""), "  spaced  ");  // the first of two equal names
  EXPECT_EQ(ini.ReadString("Other", "junk line without equals", "none"), "none");
  EXPECT_EQ(ini.ReadString("Missing", "Name", "default"), "default");
  EXPECT_EQ(Lines([&](TStrings* s) { ini.ReadSections(s); }),
            (std::vector<std::string>{"Form1.Bars.Main", "Other"}));
  EXPECT_EQ(Lines([&](TStrings* s) { ini.ReadSection("Other", s); }), std::vector<std::string>{"Name"});
  // The listed values come trimmed, so "BarCount = 2 " is listed as "BarCount=2".
  EXPECT_EQ(Lines([&](TStrings* s) { ini.ReadSectionValues("Form1.Bars.Main", s); }),
            (std::vector<std::string>{"LargeIcons=0", "BarCount=2"}));
  EXPECT_TRUE(ini.SectionExists("other"));
  EXPECT_FALSE(ini.SectionExists("Missing"));
  EXPECT_TRUE(ini.ValueExists("Other", "NAME"));
  EXPECT_FALSE(ini.ValueExists("Other", "Caption"));
}

TEST_F(IniFileTest, ValuesReadBackAsWritten) {
  const char* values[] = {"",        "plain",   "  leading", "trailing\t", "\"quoted\"",   "'single'",
                          "a=b;c#d", "\"",      "[x]",       "\x0e" "control", "control\x1f"};
  {
    TMemIniFile ini(FFileName);
    // Each value must read back byte for byte after a save and a reload into a new object. The
    // values include leading and trailing whitespace, quotes, separators and control characters.
    for (size_t i = 0; i < std::size(values); ++i) ini.WriteString("Values", "V" + std::to_string(i), values[i]);
    ini.UpdateFile();
  }
  TMemIniFile ini(FFileName);
  for (size_t i = 0; i < std::size(values); ++i)
    EXPECT_EQ(ini.ReadString("Values", "V" + std::to_string(i), "?"), values[i]);
}

TEST_F(IniFileTest, NumbersFallBackToTheirDefaults) {
  struct TCase {
    const char* Text;
    int Integer;
    bool Bool;
  } cases[] = {{"12", 12, true}, {"-3", -3, true}, {"$1F", 31, true}, {"0x10", 16, true}, {"0", 0, false},
               {"abc", 99, true}, {"", 99, true}, {"12abc", 99, true}, {"99999999999", 99, true}};
  TMemIniFile ini(FFileName);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    ini.WriteString("N", "Value", c.Text);
    EXPECT_EQ(ini.ReadInteger("N", "Value", 99), c.Integer);
    EXPECT_EQ(ini.ReadBool("N", "Value", true), c.Bool);
  }
  EXPECT_EQ(ini.ReadBool("N", "Missing", false), false);
}

TEST_F(IniFileTest, WhatALineCannotHoldIsRefused) {
  struct TCase {
    std::string Section;
    std::string Ident;
    std::string Value;
  } cases[] = {{"S", "V", "two\nlines"}, {"S", "V", "cr\r"}, {"S", "A=B", "x"}, {"S]", "V", "x"},
               {"", "V", "x"},           {"S", "", "x"},      {"S", ";V", "x"},  {"S", " V", "x"},
               {"S", "V", std::string("zero\0byte", 9)},     {"S", "V\x01", "x"}};
  // TIniFile writes at once, so the file still matching kSample at the end shows that no refused
  // write reached the disk.
  TIniFile ini(FFileName);
  for (const auto& c : cases) {
    try {
      ini.WriteString(c.Section, c.Ident, c.Value);
      ADD_FAILURE() << "accepted " << c.Section << "/" << c.Ident;
    } catch (const EIniFileException& e) {
      // Each refusal raises EIniFileException with the file name in its message.
      EXPECT_NE(e.Message().find(FFileName), std::string::npos);
    }
  }
  EXPECT_EQ(TTempFolder::Read(FFileName), kSample);
}

TEST_F(IniFileTest, ErasingAndDeleting) {
  TIniFile ini(FFileName);
  ini.EraseSection("Form1.Bars.Main");
  // Deleting "name" removes both lines whose key matches it in any case. Erasing a section removes
  // its comment line along with its keys.
  ini.DeleteKey("Other", "name");
  EXPECT_EQ(TTempFolder::Read(FFileName),
            "; layout of the demo\n"
            "\n"
            "[Other]\n"
            "junk line without equals\n");
}

TEST_F(IniFileTest, TheIniFileWritesAtOnceTheMemoryFileOnUpdate) {
  TMemIniFile memory(FFileName);
  memory.WriteString("Other", "Name", "x");
  // The memory file has not touched the disk.
  EXPECT_EQ(TTempFolder::Read(FFileName), kSample);
  TIniFile direct(FFileName);
  direct.WriteString("Other", "Name", "x");
  EXPECT_NE(TTempFolder::Read(FFileName).find("Name=x"), std::string::npos);
  direct.EraseSection("Missing");  // nothing to erase, nothing written
  // Neither erasing a missing section nor deleting a key in a missing file creates the file.
  EXPECT_FALSE(std::filesystem::exists(FFolder.File("new.ini")));
  TIniFile fresh(FFolder.File("new.ini"));
  fresh.DeleteKey("A", "B");
  EXPECT_FALSE(std::filesystem::exists(FFolder.File("new.ini")));
}

TEST_F(IniFileTest, BinaryStreamsRoundTripAsHex) {
  TMemIniFile ini(FFileName);
  TMemoryStream out;
  out.WriteBuffer("\x00\x01\xFE\xFF", 4);
  // The write starts from the stream's position, so only the last three bytes are stored, as
  // lowercase hex "01feff".
  out.SetPosition(1);
  ini.WriteBinaryStream("Bin", "Data", &out);
  EXPECT_EQ(ini.ReadString("Bin", "Data", ""), "01feff");
  TMemoryStream in;
  in.WriteBuffer("ab", 2);
  // The three decoded bytes are written at the stream's position 2, growing it to 5 bytes, and the
  // position is left at 2. Bad hex and missing keys return 0.
  EXPECT_EQ(ini.ReadBinaryStream("Bin", "Data", &in), 3);
  EXPECT_EQ(in.Position(), 2);
  EXPECT_EQ(in.Size(), 5);
  ini.WriteString("Bin", "Bad", "0g");
  EXPECT_EQ(ini.ReadBinaryStream("Bin", "Bad", &in), 0);
  EXPECT_EQ(ini.ReadBinaryStream("Bin", "Missing", &in), 0);
}

TEST_F(IniFileTest, AnUnreadableFileIsReportedAndNeverOverwritten) {
  // A NUL and control bytes make the file unreadable; a folder named like an ini file is the
  // second case.
  std::string binary("[A]\nX=1\n\0\x01\x02", 11);
  TTempFolder::Write(FFileName, binary);
  std::string folder = FFolder.File("a-folder.ini");
  std::filesystem::create_directory(folder);
  for (const std::string& name : {FFileName, folder}) {
    SCOPED_TRACE(name);
    TMemIniFile ini(name);
    EXPECT_NE(ini.LoadError().find(name), std::string::npos) << ini.LoadError();
    EXPECT_EQ(ini.ReadString("A", "X", "none"), "none");
    ini.WriteString("A", "X", "2");
    // Saving after a failed load throws instead of writing, so the original bytes survive.
    EXPECT_THROW(ini.UpdateFile(), EIniFileException);
  }
  EXPECT_EQ(TTempFolder::Read(FFileName), binary);
}

TEST_F(IniFileTest, ABareNameIsTakenFromTheCurrentFolder) {
  auto former = std::filesystem::current_path();
  // The current folder is changed only for the lifetime of ini and restored before the file is
  // read back.
  std::filesystem::current_path(FFolder.Path());
  {
    TIniFile ini("bare.ini");
    ini.WriteInteger("S", "V", 5);
  }
  std::filesystem::current_path(former);
  EXPECT_EQ(TTempFolder::Read(FFolder.File("bare.ini")), "[S]\nV=5\n");
}

}  // namespace
