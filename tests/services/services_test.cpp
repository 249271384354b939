// The services record: the program's default answers every service, and a
// scoped replacement puts the whole former record back however it ends.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/controls/dialogs/message_dialog.h"
#include "platform/controls/message_box.h"
#include "platform/core/datetime.h"
#include "platform/os/sound.h"
#include "platform/services/scoped_services.h"

namespace {

using TMessageBoxFunction = int (*)(const std::string&, const std::string&, UINT);

TEST(Services, TheProgramsRecordAnswersEveryService) {
  TScopedServices program([](TServices& Record) { Record = TServices(); });
  const TServices record = Services();
  const struct {
    const char* Name;
    bool Set;
  } fields[] = {
      {"Clock", bool(record.Clock)},
      {"FormatSettingsReader", bool(record.FormatSettingsReader)},
      {"ApplicationActions.Execute", record.ApplicationActions.Execute != nullptr},
      {"ApplicationActions.Update", record.ApplicationActions.Update != nullptr},
      {"ApplicationActions.ExecuteTarget", record.ApplicationActions.ExecuteTarget != nullptr},
      {"ApplicationActions.UpdateTarget", record.ApplicationActions.UpdateTarget != nullptr},
      {"SoundPlayer", bool(record.SoundPlayer)},
      {"DocumentOpener", bool(record.DocumentOpener)},
      {"BeforeRename", bool(record.BeforeRename)},
      {"MessageBox", bool(record.MessageBox)},
      {"ShowPopupMenu", record.ShowPopupMenu != nullptr},
      {"TextEditMenu", bool(record.TextEditMenu)},
      {"Help", bool(record.Help)},
      {"PictureDialog", bool(record.PictureDialog)},
  };
  for (const auto& field : fields) EXPECT_TRUE(field.Set) << field.Name;
  const TMessageBoxFunction* box = record.MessageBox.target<TMessageBoxFunction>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(*box, &MessageDialogBox);
}

// A fixed clock and message boxes recorded, under the replacements.
class ServicesTest : public ::testing::Test {
protected:
  std::vector<std::string> Boxes;

private:
  TScopedServices FBase{[this](TServices& Record) {
    Record.Clock = [] { return EncodeDate(2001, 2, 3); };
    Record.MessageBox = [this](const std::string& Text, const std::string&, UINT) {
      Boxes.push_back(Text);
      return IDOK;
    };
  }};
};

// Each layer reads what was installed, and a replacement changes only the
// service it names.
TEST_F(ServicesTest, AReplacementReachesItsLayerAndLeavesTheRestAsTheyWere) {
  std::vector<std::string> sounds;
  TScopedServices player([&](TServices& Record) {
    Record.SoundPlayer = [&](const std::string& Sound, unsigned) {
      sounds.push_back(Sound);
      return true;
    };
  });
  EXPECT_TRUE(PlaySound("MenuPopup", SND_ALIAS));
  EXPECT_EQ(ShowMessageBox("kept", "", MB_OK), IDOK);
  EXPECT_EQ(Now(), EncodeDate(2001, 2, 3));
  EXPECT_EQ(sounds, std::vector<std::string>{"MenuPopup"});
  EXPECT_EQ(Boxes, std::vector<std::string>{"kept"});
}

// The former record comes back whole: also what was installed inside the
// scope by other means, and also when the scope is left by an exception.
TEST_F(ServicesTest, TheWholeFormerRecordComesBackWhenTheScopeEndsOrThrows) {
  for (bool throws : {false, true}) {
    try {
      TScopedServices clock([](TServices& Record) { Record.Clock = [] { return EncodeDate(2030, 1, 1); }; });
      TServices inside = Services();
      inside.MessageBox = [](const std::string&, const std::string&, UINT) { return IDCANCEL; };
      InstallServices(inside);
      EXPECT_EQ(Now(), EncodeDate(2030, 1, 1));
      EXPECT_EQ(ShowMessageBox("inside", "", MB_OKCANCEL), IDCANCEL);
      if (throws) throw std::runtime_error("test body failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Now(), EncodeDate(2001, 2, 3)) << throws;
    EXPECT_EQ(ShowMessageBox("after", "", MB_OK), IDOK) << throws;
  }
  EXPECT_EQ(Boxes, (std::vector<std::string>{"after", "after"}));
}

}  // namespace
