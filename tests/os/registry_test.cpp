/*
 * Tests TRegistry over file-backed and in-memory stores. WriteSample builds one key tree with a
 * value of each data type. The tests cover the file round trip, sizes and types, subtree deletion,
 * relative paths, read errors, read-only keys, separate roots, replacing the process store, atomic
 * writes, recovery from damaged files and the default file location. To read back from disk, a
 * test opens a new store on the same file after the writer's scope has ended.
 */
#include "platform/os/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/exceptions.h"
#include "platform/os/atomic_file.h"
#include "platform/os/reg_ini_file.h"
#include "tests/support/env_guard.h"
#include "string_lists.h"
#include "platform/services/scoped_services.h"
#include "tests/support/temp_folder.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
  // Each call builds a new store that loads FFileName afresh, so it reads whatever an earlier
  // store left on disk.
  std::shared_ptr<TRegistryStore> OpenStore() { return TRegistryStore::CreateOnFile(FFileName); }
  void WriteSample(TRegistry& reg) {
    ASSERT_TRUE(reg.OpenKey("\\Software\\Demo\\Bar0", true));
    // The caption mixes a tab, a newline, a backslash, a control byte and a two-byte UTF-8
    // character, to check that each survives the file.
    reg.WriteString("Caption", "Tab\there, line\nbreak, back\\slash, \x01 and \xC3\xA9");
    reg.WriteInteger("Row", -3);
    reg.WriteBool("Visible", true);
    reg.WriteBinaryData("UserDefine", "\x00\xFF\x0A", 3);
    reg.WriteExpandString("Path", "$HOME/x");
    reg.WriteFloat("Ratio", 0.1);
    // The empty name is the key's default value; GetValueNames lists it last.
    reg.WriteString("", "default value");
    reg.CloseKey();
    // CreateKey leaves no key open, which RelativePathsStartAtTheCurrentKey relies on when it
    // checks HasCurrentKey.
    ASSERT_TRUE(reg.CreateKey("\\Software\\Demo\\Bar0\\ItemLink0"));
    ASSERT_TRUE(reg.CreateKey("\\Software\\Demo\\Bar1"));
  }

  TTempFolder FFolder;
  std::string FFileName = FFolder.File("registry.txt");
};

TEST_F(RegistryTest, EveryKindOfValueSurvivesTheFile) {
  {
    TRegistry reg(OpenStore());
    WriteSample(reg);
  }
  TRegistry reg(OpenStore());
  ASSERT_TRUE(reg.OpenKey("software\\DEMO\\bar0", false));  // names compare without case
  EXPECT_EQ(reg.CurrentPath(), "software\\DEMO\\bar0");  // as it was asked for
  EXPECT_EQ(reg.ReadString("caption"), "Tab\there, line\nbreak, back\\slash, \x01 and \xC3\xA9");
  EXPECT_EQ(reg.ReadInteger("Row"), -3);
  EXPECT_TRUE(reg.ReadBool("Visible"));
  EXPECT_EQ(reg.ReadString("Path"), "$HOME/x");
  EXPECT_EQ(reg.GetDataType("Path"), rdExpandString);
  EXPECT_DOUBLE_EQ(reg.ReadFloat("Ratio"), 0.1);
  EXPECT_EQ(reg.ReadString(""), "default value");
  char bytes[3] = {};
  EXPECT_EQ(reg.GetDataSize("UserDefine"), 3);
  EXPECT_EQ(reg.ReadBinaryData("UserDefine", bytes, 3), 3);
  EXPECT_EQ(std::string(bytes, 3), std::string("\x00\xFF\x0A", 3));
  // Value names come back in the order they were written, with the default value as the empty
  // string.
  EXPECT_EQ(Lines([&](TStrings* s) { reg.GetValueNames(s); }),
            (std::vector<std::string>{"Caption", "Row", "Visible", "UserDefine", "Path", "Ratio", ""}));
  EXPECT_EQ(Lines([&](TStrings* s) { reg.GetKeyNames(s); }), std::vector<std::string>{"ItemLink0"});
}

TEST_F(RegistryTest, DataSizesAndTypes) {
  TRegistry reg(TRegistryStore::CreateInMemory());
  WriteSample(reg);
  reg.OpenKey("\\Software\\Demo\\Bar0", false);
  // The value $HOME/x has seven characters; with its zero, the expand string takes eight bytes.
  EXPECT_EQ(reg.GetDataSize("Path"), 8);  // the terminating zero counts
  EXPECT_EQ(reg.GetDataSize("Row"), 4);
  EXPECT_EQ(reg.GetDataSize("Missing"), -1);
  EXPECT_EQ(reg.GetDataType("Row"), rdInteger);
  EXPECT_EQ(reg.GetDataType("Caption"), rdString);
  EXPECT_EQ(reg.GetDataType("UserDefine"), rdBinary);
  EXPECT_EQ(reg.GetDataType("Missing"), rdUnknown);
}

TEST_F(RegistryTest, DeletingAKeyTakesItsSubtreeAndNothingElse) {
  TRegistry reg(OpenStore());
  // With lazy writing off, the file on disk reflects the deletion before reg is destroyed.
  reg.SetLazyWrite(false);
  WriteSample(reg);
  EXPECT_TRUE(reg.DeleteKey("\\Software\\Demo\\Bar0"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Demo\\Bar0"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Demo\\Bar0\\ItemLink0"));
  EXPECT_TRUE(reg.KeyExists("\\Software\\Demo\\Bar1"));
  EXPECT_FALSE(reg.DeleteKey("\\Software\\Demo\\Bar0"));
  reg.CloseKey();  // without lazy writing the file is written here
  TRegistry reloaded(OpenStore());
  EXPECT_FALSE(reloaded.KeyExists("\\Software\\Demo\\Bar0"));
  EXPECT_TRUE(reloaded.KeyExists("\\Software\\Demo\\Bar1"));
}

TEST_F(RegistryTest, APathThatNamesTheRootNeverDeletesIt) {
  for (std::string path : {"", "\\", "\\\\", "\\\\\\"}) {
    SCOPED_TRACE("path \"" + path + "\"");
    TRegistry reg(TRegistryStore::CreateInMemory());
    WriteSample(reg);
    // Even with Software as the current key, none of these paths deletes anything.
    reg.OpenKey("\\Software", false);
    EXPECT_FALSE(reg.DeleteKey(path));
    EXPECT_TRUE(reg.KeyExists("\\Software\\Demo\\Bar1"));
  }
}

TEST_F(RegistryTest, RelativePathsStartAtTheCurrentKey) {
  TRegistry reg(TRegistryStore::CreateInMemory());
  WriteSample(reg);
  EXPECT_FALSE(reg.HasCurrentKey());
  ASSERT_TRUE(reg.OpenKey("Software", false));  // no key open: from the root
  // A trailing backslash is dropped, and the path is joined onto the current key.
  ASSERT_TRUE(reg.OpenKey("Demo\\", false));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Demo");
  EXPECT_TRUE(reg.KeyExists("Bar0\\ItemLink0"));
  EXPECT_FALSE(reg.OpenKey("Missing", false));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Demo");  // a failed open keeps the key
  ASSERT_TRUE(reg.OpenKey("\\Software", false));
  EXPECT_EQ(reg.CurrentPath(), "Software");
  EXPECT_TRUE(reg.DeleteKey("Demo\\Bar1"));
  EXPECT_FALSE(reg.KeyExists("\\Software\\Demo\\Bar1"));
  reg.CloseKey();
  EXPECT_FALSE(reg.HasCurrentKey());
  EXPECT_EQ(reg.CurrentPath(), "");
}

TEST_F(RegistryTest, ReadErrorsNameTheValue) {
  TRegistry reg(TRegistryStore::CreateInMemory());
  WriteSample(reg);
  reg.OpenKey("\\Software\\Demo\\Bar0", false);
  // Two bytes is less than the three-byte UserDefine, so the buffer is too small.
  char small[2];
  struct TCase {
    const char* Name;
    std::function<void()> Read;
  } cases[] = {
      {"Missing", [&] { reg.ReadInteger("Missing"); }},
      {"Missing", [&] { reg.ReadBool("Missing"); }},
      {"Missing", [&] { reg.ReadFloat("Missing"); }},
      {"Caption", [&] { reg.ReadInteger("Caption"); }},
      {"Row", [&] { reg.ReadString("Row"); }},
      {"UserDefine", [&] { reg.ReadBinaryData("UserDefine", small, 2); }},
      {"Row", [&] { reg.ReadBinaryData("Row", small, 2); }},
      {"UserDefine", [&] { reg.ReadFloat("UserDefine"); }},
  };
  // Each read must raise ERegistryException with a message naming the value, whether the value is
  // missing, of another type or too big for the buffer.
  for (const auto& c : cases) {
    try {
      c.Read();
      ADD_FAILURE() << "no error for " << c.Name;
    } catch (const ERegistryException& e) {
      EXPECT_EQ(e.Message(), std::string("Invalid data type for '") + c.Name + "'");
    }
  }
  EXPECT_EQ(reg.ReadString("Missing"), "");
  EXPECT_EQ(reg.ReadBinaryData("Missing", small, 2), 0);
}

TEST_F(RegistryTest, WritesToAReadOnlyOrDeletedKeyRaise) {
  auto store = TRegistryStore::CreateInMemory();
  TRegistry reg(store);
  WriteSample(reg);
  // OpenKeyReadOnly allows reads, but writes raise and deletes return false.
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\Demo\\Bar0"));
  EXPECT_EQ(reg.ReadInteger("Row"), -3);
  EXPECT_THROW(reg.WriteInteger("Row", 1), ERegistryException);
  EXPECT_FALSE(reg.DeleteValue("Row"));
  EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\Missing"));
  ASSERT_TRUE(reg.OpenKey("\\Software\\Demo\\Bar1", false));
  // A second TRegistry on the same store removes the key that reg still has open, so the next
  // write through reg finds it gone and raises.
  TRegistry other(store);
  other.DeleteKey("\\Software\\Demo\\Bar1");
  EXPECT_THROW(reg.WriteString("Caption", "x"), ERegistryException);
}

TEST_F(RegistryTest, RootsAreSeparate) {
  auto store = TRegistryStore::CreateInMemory();
  TRegistry user(store), machine(store);
  // Both share one store, yet a key under the user root is not visible under the machine root.
  machine.SetRootKey(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(user.OpenKey("\\Software\\Demo", true));
  user.WriteInteger("Count", 1);
  EXPECT_FALSE(machine.KeyExists("\\Software\\Demo"));
  EXPECT_THROW(machine.SetRootKey(0x80000000), ERegistryException);
}

TEST_F(RegistryTest, TheProcessStoreCanBeReplaced) {
  auto store = TRegistryStore::CreateInMemory();
  // SetDefault returns the store it replaces; it is put back below so later code sees the usual
  // process store.
  auto former = TRegistryStore::SetDefault(store);
  {
    TRegIniFile ini("Software\\Demo");
    ini.WriteInteger("Side", "GroupCount", 2);
  }
  TRegistryStore::SetDefault(former);
  TRegistry reg(store);
  EXPECT_TRUE(reg.KeyExists("\\Software\\Demo\\Side"));
}

TEST_F(RegistryTest, AFailedWriteLeavesTheFormerFile) {
  {
    TRegistry reg(OpenStore());
    WriteSample(reg);
  }
  std::string former = TTempFolder::Read(FFileName);
  auto store = OpenStore();
  TRegistry reg(store);
  reg.OpenKey("\\Software\\Demo\\Bar0", false);
  // The change stays in the store; the flush below is where it is written to the file.
  reg.WriteString("Caption", "changed");
  {
    // While crash lives, BeforeRename throws, so the flush fails before the new file replaces the
    // old one.
    TScopedServices crash([](TServices& Record) {
      Record.BeforeRename = [](const std::string&) { throw EWriteError("disk gone"); };
    });
    EXPECT_THROW(store->Flush(), ERegistryException);
  }
  EXPECT_EQ(TTempFolder::Read(FFileName), former);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(FFolder.Path()), {}), 1);  // no temporary left
  // With the hook gone, the same store flushes again, which shows the failed flush kept the
  // pending change.
  store->Flush();
  TRegistry reloaded(OpenStore());
  reloaded.OpenKey("\\Software\\Demo\\Bar0", false);
  EXPECT_EQ(reloaded.ReadString("Caption"), "changed");
}

TEST_F(RegistryTest, AStaleTemporaryFileIsIgnored) {
  {
    TRegistry reg(OpenStore());
    WriteSample(reg);
  }
  // A leftover temporary with a cut-off line sits beside the file; loading must read only the
  // registry file and report no error.
  TTempFolder::Write(FFileName + ".tmp-a1b2c3", "orgchart-registry\t1\nkey\tHKEY_CURRENT_USER\tSoft");
  TRegistry reg(OpenStore());
  EXPECT_TRUE(reg.KeyExists("\\Software\\Demo\\Bar1"));
  EXPECT_EQ(reg.Store().LoadError(), "");
}

TEST_F(RegistryTest, ADamagedFileIsReportedKeptAsideAndTheStoreStartsEmpty) {
  // Each text is malformed in its own way: empty, a wrong header or version, a value outside any
  // key, bad or out-of-range numbers, bad binary or escapes, an empty key name, an unknown type, a
  // missing field, or content that is not text.
  const char* damaged[] = {
      "",
      "something else\n",
      "orgchart-registry\t2\n",
      "orgchart-registry\t1\nvalue\tRow\tinteger\t1\n",                           // value before any key
      "orgchart-registry\t1\nkey\tHKEY_CURRENT_USER\tA\nvalue\tRow\tinteger\tx\n",
      "orgchart-registry\t1\nkey\tHKEY_CURRENT_USER\tA\nvalue\tRow\tinteger\t4294967296\n",
      "orgchart-registry\t1\nkey\tHKEY_CURRENT_USER\tA\nvalue\tB\tbinary\t0g\n",
      "orgchart-registry\t1\nkey\tHKEY_CURRENT_USER\tA\nvalue\tB\tstring\tbad\\q\n",
      "orgchart-registry\t1\nkey\tHKEY_CURRENT_USER\t\n",
      "orgchart-registry\t1\nkey\tHKEY_CURRENT_USER\tA\nvalue\tB\tdword\t1\n",
      "orgchart-registry\t1\nkey\tHKEY_CURRENT_USER\tA\nvalue\tB\tstring\n",
      "\x7f\x45LF\x02\x01\x01\x00\x00\x00",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(::testing::PrintToString(std::string(text)));
    TTempFolder::Write(FFileName, text);
    auto store = OpenStore();
    // The load error names the file, the damaged text is copied aside with a .damaged suffix, and
    // the store still opens empty.
    EXPECT_NE(store->LoadError().find(FFileName), std::string::npos) << store->LoadError();
    EXPECT_EQ(TTempFolder::Read(FFileName + ".damaged"), text);
    TRegistry reg(store);
    EXPECT_FALSE(reg.KeyExists("\\A"));
    ASSERT_TRUE(reg.OpenKey("\\Fresh", true));
    reg.WriteInteger("Row", 1);
    // After a good write, a fresh store loads the file with no error, so the damaged contents have
    // been replaced.
    store->Flush();
    EXPECT_EQ(OpenStore()->LoadError(), "");
  }
}

TEST_F(RegistryTest, TheDefaultFileFollowsTheEnvironment) {
  // With both variables guarded to empty, the name is built under HOME/.config.
  TEnvGuard file("ORGCHART_REGISTRY_FILE", ""), config("XDG_CONFIG_HOME", ""), home("HOME", "/home/u");
  EXPECT_EQ(TRegistryStore::DefaultFileName(), "/home/u/.config/orgchart/registry.txt");
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(TRegistryStore::DefaultFileName(), "/cfg/orgchart/registry.txt");
  setenv("ORGCHART_REGISTRY_FILE", "/tmp/r.txt", 1);
  EXPECT_EQ(TRegistryStore::DefaultFileName(), "/tmp/r.txt");
}

TEST_F(RegistryTest, TheStoreFolderIsCreatedOnFirstWrite) {
  // These two folders do not exist yet; the first write must create them.
  FFileName = FFolder.File("config/orgchart/registry.txt");
  {
    TRegistry reg(OpenStore());
    ASSERT_TRUE(reg.OpenKey("\\Software", true));
    reg.WriteInteger("A", 1);
  }
  TRegistry reg(OpenStore());
  reg.OpenKey("\\Software", false);
  EXPECT_EQ(reg.ReadInteger("A"), 1);
}

}  // namespace
