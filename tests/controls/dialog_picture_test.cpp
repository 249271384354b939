/*
 * Tests the picture open and save dialogs against a real temporary folder, driving their forms
 * with queued keystrokes. SetUp builds a folder named after the process id that holds a.bmp, a
 * subfolder holding a larger b.bmp, and a text file. TearDown removes it. Step queues an action
 * for the dialog's next wait, and ListedNames reads the file list of whatever dialog is active at
 * that moment. A hook test shows that the PictureDialog service replaces the form entirely, and a
 * last test checks MatchesFileMask directly.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/controls/dialogs/picture_dialogs.h"
#include "platform/controls/screen.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/core/strings.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/picture.h"
#include "std_fixture.h"

namespace fs = std::filesystem;

namespace {
class PictureDialogTest : public StdControlsTest {
protected:
  void SetUp() override {
    StdControlsTest::SetUp();
    Folder = fs::temp_directory_path() / ("picture-dialog-" + std::to_string(getpid()));
    // This clears any folder left behind by an earlier run that had the same process id, so the
    // listings start exactly as SetUp builds them.
    fs::remove_all(Folder);
    fs::create_directories(Folder / "sub");
    SaveBitmap(Folder / "a.bmp", 12, 8);
    SaveBitmap(Folder / "sub" / "b.bmp", 30, 20);
    std::ofstream(Folder / "notes.txt") << "text";
  }
  void TearDown() override {
    fs::remove_all(Folder);
    StdControlsTest::TearDown();
  }
  static void SaveBitmap(const fs::path& Path, int Width, int Height) {
    TBitmap bitmap;
    bitmap.SetSize(Width, Height);
    bitmap.SaveToFile(Path.string());
  }
  // The file list of the dialog on screen.
  static std::vector<std::string> ListedNames() {
    TCustomForm* form = Screen->ActiveCustomForm();
    // This returns the items of the first list box among the active form's components, or an empty
    // list when no dialog is up or no list box is found.
    for (int i = 0; form && i < form->ComponentCount(); ++i)
      if (auto* list = dynamic_cast<TListBox*>(form->Components(i))) {
        std::vector<std::string> names;
        for (int j = 0; j < list->Items()->Count(); ++j) names.push_back(list->Items()->Strings(j));
        return names;
      }
    return {};
  }
  void Step(std::function<void()> Action) { Headless->OnWait(std::move(Action)); }

  fs::path Folder;
};

TEST_F(PictureDialogTest, KeysNavigateIntoFolderAndChosenPictureLoads) {
  TOpenPictureDialog dialog(nullptr);
  dialog.SetInitialDir(Folder.string());
  std::vector<std::string> firstList;
  Step([&] { firstList = ListedNames(); });
  Step([&] { Headless->TypeText("sub\r"); });
  Step([&] { Headless->TypeText("b.bmp\r"); });
  ASSERT_TRUE(dialog.Execute());
  // Folders are listed first and in brackets. notes.txt is missing from the list because it does
  // not match the picture masks.
  EXPECT_EQ(firstList, (std::vector<std::string>{"[sub]", "a.bmp"}));
  EXPECT_EQ(fs::path(dialog.FileName()), Folder / "sub" / "b.bmp");
  TPicture picture;
  picture.LoadFromFile(dialog.FileName());
  // The loaded width of 30 shows that the dialog returned sub/b.bmp rather than the 12-pixel-wide
  // a.bmp.
  EXPECT_EQ(picture.Width(), 30);
}

TEST_F(PictureDialogTest, ListSelectionAndBackspaceThenCancel) {
  TOpenPictureDialog dialog(nullptr);
  dialog.SetInitialDir((Folder / "sub").string());
  std::vector<std::string> parentList;
  Step([&] { Headless->PressKey(VK_TAB); });  // from the name to the list
  // With focus on the list, Backspace moves up from sub to its parent folder, which lists the same
  // names as the first test.
  Step([&] { Headless->PressKey(VK_BACK); });
  Step([&] { parentList = ListedNames(); });
  Step([&] { Headless->PressKey(VK_ESCAPE); });
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(parentList, (std::vector<std::string>{"[sub]", "a.bmp"}));
}

TEST_F(PictureDialogTest, UnreadableFolderIsReportedAndDialogStaysOpen) {
  // The first path names a file and the second does not exist. Either way the dialog reports the
  // problem once and still shows a listing, so a full path typed in can then pick a.bmp.
  for (fs::path bad : {Folder / "a.bmp", Folder / "missing"}) {
    Boxes.clear();
    TOpenPictureDialog dialog(nullptr);
    dialog.SetInitialDir(bad.string());
    bool open = false;
    Step([&] { open = Screen->ActiveCustomForm() != nullptr && !ListedNames().empty(); });
    Step([&] { Headless->TypeText((Folder / "a.bmp").string() + "\r"); });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(open);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("Cannot read the folder"), std::string::npos);
  }
}

TEST_F(PictureDialogTest, MissingFileIsRefusedWhenOpeningButNotWhenSaving) {
  TOpenPictureDialog open(nullptr);
  open.SetInitialDir(Folder.string());
  Step([&] { Headless->TypeText("none.bmp\r"); });
  Step([&] { Headless->PressKey(VK_ESCAPE); });
  // The open dialog refuses none.bmp with one message and stays open, so only Escape ends it, and
  // Execute returns false.
  EXPECT_FALSE(open.Execute());
  ASSERT_EQ(Boxes.size(), 1u);
  TSavePictureDialog save(nullptr);
  save.SetInitialDir(Folder.string());
  save.SetDefaultExt("bmp");
  Step([&] { Headless->TypeText("new\r"); });
  EXPECT_TRUE(save.Execute());
  // The save dialog accepts a name that does not exist and adds the default extension, so "new"
  // becomes new.bmp in the initial folder.
  EXPECT_EQ(fs::path(save.FileName()), Folder / "new.bmp");
}

TEST_F(PictureDialogTest, HookStandsInForTheForm) {
  TScopedServices hook([](TServices& Record) {
    Record.PictureDialog = [](TOpenPictureDialog& Dialog) {
      Dialog.SetFileName("/pictures/chosen.png");
      return true;
    };
  });
  TOpenPictureDialog dialog(nullptr);
  // No dialog form appears. Execute returns the hook's result, and the file name is the one the
  // hook set.
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName(), "/pictures/chosen.png");
}

TEST(FileMaskTest, MasksMatchWithoutCase) {
  struct Case {
    const char* Name;
    const char* Masks;
    bool Matches;
  };
  // Case is ignored, and a space after the semicolon is allowed. The mask must cover the whole
  // name, so "*.bmp" does not match photo.bmp.txt. A ? matches exactly one character.
  for (Case c : {Case{"photo.BMP", "*.bmp;*.png", true}, Case{"photo.png", "*.bmp; *.png", true},
                 Case{"photo.bmp.txt", "*.bmp", false}, Case{"a1.ico", "a?.ico", true}, Case{"x", "*", true}})
    EXPECT_EQ(MatchesFileMask(c.Name, c.Masks), c.Matches) << c.Name << " " << c.Masks;
}
}  // namespace
