// Layout storage in the registry and the resets from the stored form: round
// trips, damaged entries read without loss, and the temporary form's lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "bars/manager/stored_form.h"
#include "platform/controls/message_box.h"
#include "platform/gfx/bitmap.h"
#include "platform/os/ini_file.h"
#include "platform/os/registry.h"
#include "tests/bars/bars_fixture.h"
#include "tests/support/registry_dump.h"
#include "tests/support/stored_form.h"
#include "tests/support/temp_folder.h"

namespace {

// A text snapshot of the user hive, compared before and after a call to show whether that call
// wrote to the store.
std::string DumpStore() { return DumpUserHive(*TRegistryStore::Default()); }

class LayoutTest : public BarsTest {
protected:
  // Builds a layout that covers each stored feature. FileMenu holds Open and then Save, which
  // begins a group. The docked Toolbar holds the same two items. Its Save link begins a group and
  // has the user caption "Keep" and a 4x3 glyph with a red pixel at (1,1). The Floating bar is
  // never made visible and holds the submenu.
  void SetUp() override {
    BarsTest::SetUp();
    Open = Button("Open", "&Open");
    Save = Button("Save", "&Save");
    Menu = SubItem("FileMenu");
    Link(Menu->ItemLinks(), Open);
    Link(Menu->ItemLinks(), Save, true);
    Toolbar = Bar("Toolbar");
    Link(Toolbar->ItemLinks(), Open);
    TqvBarItemLink* save = Link(Toolbar->ItemLinks(), Save, true);
    save->SetUserCaption("Keep");
    TOwned<TBitmap> glyph(new TBitmap);
    glyph->SetSize(4, 3);
    glyph->Canvas()->SetPixels(1, 1, clRed);
    save->SetUserGlyph(glyph.get());
    Toolbar->SetVisible(true);
    Toolbar->SetDockingStyle(dsBottom);
    Toolbar->SetDockedLeft(40);
    Toolbar->SetRow(2);
    Toolbar->SetOneOnRow(true);
    Floating = Bar("Floating");
    Floating->SetDockingStyle(dsNone);
    Floating->SetFloatLeft(300);
    Link(Floating->ItemLinks(), Menu);
  }

  // A second form with the same items and no bars, to load into.
  TqvBarManager* FreshManager() {
    // Replacing the form destroys the old manager and its bars. The new items get the same names,
    // which is how loaded links find their items again.
    Form.reset(TForm::CreateNew(nullptr));
    Manager = new TqvBarManager(Form.get());
    Open = Button("Open", "&Open");
    Save = Button("Save", "&Save");
    Menu = SubItem("FileMenu");
    return Manager;
  }

  TqvBarButton* Open = nullptr;
  TqvBarButton* Save = nullptr;
  TqvBarSubItem* Menu = nullptr;
  TqvBar* Toolbar = nullptr;
  TqvBar* Floating = nullptr;
};

TEST_F(LayoutTest, TheRootIsRefused) {
  TRegistry registry;
  // An unrelated value makes sure the store is not empty, so a deletion at the root would show up
  // in the dump.
  ASSERT_TRUE(registry.OpenKey("\\Other\\Component", true));
  registry.WriteInteger("Kept", 1);
  registry.CloseKey();
  std::string before = DumpStore();
  // Each of these paths names the root, so saving there must leave the store exactly as it was.
  for (const char* root : {"", "\\", "\\\\"}) {
    Manager->SaveToRegistry(root);
    EXPECT_EQ(DumpStore(), before) << "a root path neither deletes nor writes: " << root;
  }
}

TEST_F(LayoutTest, ALayoutComesBackFromTheRegistry) {
  // Saving with no leading backslash and a trailing one, then loading with the opposite form,
  // checks that both spellings name the same key. Each bar gets a BarN key and each submenu a
  // SubItem_<name> key, with one ItemLinkN key per link.
  Manager->SaveToRegistry("Software\\Charts\\Bars\\");
  TRegistry registry;
  EXPECT_TRUE(registry.KeyExists("\\Software\\Charts\\Bars\\Bar0\\ItemLink1"));
  EXPECT_TRUE(registry.KeyExists("\\Software\\Charts\\Bars\\SubItem_FileMenu\\ItemLink0"));
  FreshManager();
  Manager->LoadFromRegistry("\\Software\\Charts\\Bars");
  ASSERT_EQ(Manager->Bars()->Count(), 2);
  TqvBar* toolbar = Manager->Bars()->Items(0);
  EXPECT_EQ(toolbar->Caption(), "Toolbar");
  EXPECT_TRUE(toolbar->Visible());
  EXPECT_EQ(toolbar->DockingStyle(), dsBottom);
  EXPECT_EQ(toolbar->DockedLeft(), 40);
  EXPECT_EQ(toolbar->Row(), 2);
  EXPECT_TRUE(toolbar->OneOnRow());
  ASSERT_EQ(toolbar->ItemLinks()->Count(), 2);
  TqvBarItemLink* save = toolbar->ItemLinks()->Items(1);
  EXPECT_EQ(save->Item(), Save);
  EXPECT_TRUE(save->OwnBeginGroup());
  EXPECT_EQ(save->Caption(), "Keep");
  EXPECT_EQ(save->UserGlyph()->Width(), 4);
  EXPECT_EQ(save->UserGlyph()->Canvas()->Pixels(1, 1), clRed);
  TqvBar* floating = Manager->Bars()->Items(1);
  EXPECT_EQ(floating->DockingStyle(), dsNone);
  EXPECT_EQ(floating->FloatLeft(), 300);
  // Floating was never made visible, and it stays hidden after the round trip.
  EXPECT_FALSE(floating->Visible());
  ASSERT_EQ(Menu->ItemLinks()->Count(), 2);
  EXPECT_EQ(Menu->ItemLinks()->Items(1)->Item(), Save);
}

TEST_F(LayoutTest, UsageComesBackInTheRecentOrder) {
  // Two uses move the Save link to the front of the recent order and raise its use count.
  Toolbar->ItemLinks()->Items(1)->RegisterUse(true);
  Toolbar->ItemLinks()->Items(1)->RegisterUse(true);
  Manager->SaveToRegistry("\\Software\\Charts");
  FreshManager();
  Manager->LoadFromRegistry("\\Software\\Charts");
  TqvBarItemLinks* links = Manager->Bars()->Items(0)->ItemLinks();
  EXPECT_EQ(links->RecentOrder().front(), links->Items(1));
  // The exact count shows that the number itself survives the round trip, not only the order.
  EXPECT_EQ(links->Items(1)->UseCount(), 22);
}

TEST_F(LayoutTest, SavingAgainLeavesNoStaleKeys) {
  Manager->SaveToRegistry("\\Software\\Charts");
  // Freeing a bar and a link between two saves checks that the second save removes keys the first
  // one wrote.
  Floating->Free();
  Toolbar->ItemLinks()->Items(1)->Free();
  Manager->SaveToRegistry("\\Software\\Charts");
  TRegistry registry;
  EXPECT_FALSE(registry.KeyExists("\\Software\\Charts\\Bar1"));
  EXPECT_FALSE(registry.KeyExists("\\Software\\Charts\\Bar0\\ItemLink1"));
  EXPECT_TRUE(registry.KeyExists("\\Software\\Charts\\Bar0\\ItemLink0"));
}

TEST_F(LayoutTest, ADamagedLayoutIsReadAsFarAsItGoesAndLeftAsItIs) {
  Manager->SaveToRegistry("\\Software\\Charts");
  TRegistry registry;
  // Each key gets a different kind of damage: a missing Visible, a Row that is text, an unreadable
  // glyph, an unknown paint style, and a link to an item that does not exist.
  ASSERT_TRUE(registry.OpenKey("\\Software\\Charts\\Bar0", false));
  registry.DeleteValue("Visible");
  ASSERT_TRUE(registry.OpenKey("\\Software\\Charts\\Bar1", false));
  registry.WriteString("Row", "not a number");
  ASSERT_TRUE(registry.OpenKey("\\Software\\Charts\\Bar0\\ItemLink1", false));
  registry.WriteBinaryData("UserGlyph", "BMbroken", 8);
  registry.WriteInteger("UserPaintStyle", 77);
  ASSERT_TRUE(registry.OpenKey("\\Software\\Charts\\Bar0\\ItemLink0", false));
  registry.WriteString("ItemName", "Deleted");
  registry.CloseKey();
  std::string stored = DumpStore();
  FreshManager();
  Manager->LoadFromRegistry("\\Software\\Charts");
  ASSERT_EQ(Manager->Bars()->Count(), 2);
  EXPECT_TRUE(Manager->Bars()->Items(0)->Visible()) << "a missing Visible shows the bar";
  EXPECT_TRUE(Manager->Bars()->Items(1)->Visible()) << "a malformed value shows the bar";
  TqvBarItemLinks* links = Manager->Bars()->Items(0)->ItemLinks();
  // ItemLink0 names an item that is missing, so the link is dropped and Save moves to index 0.
  ASSERT_EQ(links->Count(), 1) << "a link to an item that is gone disappears";
  EXPECT_EQ(links->Items(0)->Item(), Save);
  EXPECT_EQ(links->Items(0)->UserCaption(), "Keep") << "the link keeps what came before the damaged glyph";
  // Loading must not repair or rewrite the damaged store.
  EXPECT_EQ(DumpStore(), stored);
}

TEST_F(LayoutTest, TheLayoutIsSavedWhenTheFormGoes) {
  Manager->SetRegistryPath("\\Software\\Charts");
  // With storing turned on, destroying the form is what triggers the save.
  Manager->SetStoreInRegistry(true);
  Form.reset();
  TRegistry registry;
  EXPECT_TRUE(registry.KeyExists("\\Software\\Charts\\Bar0\\ItemLink1"))
      << "the links are saved before the form's items go";
}

TEST(StoredFormText, KeepsTheSizeAndTheManagerWithoutItsEvents) {
  const std::string description = R"(object MainForm: TMainForm
  Left = 10
  Width = 640
  Height = 480
  ClientWidth = 632
  OnCreate = FormCreate
  object Chart: TPanel
    Width = 5
  end
  object BarManager1: TqvBarManager
    OnClickItem = ManagerClick
    Bars = <
      item
        Caption = 'Main'
        OneOnRow = True
      end>
    object Open: TqvBarButton
      Caption = 'Open'
      OnClick = OpenClick
    end
  end
  object Other: TPanel
  end
end
)";
  // The temporary form keeps only Width and Height from the form and only the named manager
  // component. The form is renamed TempForm of class TqvBarTempForm. Left, ClientWidth, OnCreate
  // and the other components are dropped, and every On... event inside the manager goes. Non-event
  // values such as OneOnRow stay.
  EXPECT_EQ(StoredFormText(description, "BarManager1", "TqvBarManager"), R"(object TempForm: TqvBarTempForm
  Width = 640
  Height = 480
  object BarManager1: TqvBarManager
    Bars = <
      item
        Caption = 'Main'
        OneOnRow = True
      end>
    object Open: TqvBarButton
      Caption = 'Open'
    end
  end
end
)");
  // Asking for a component that is not in the text gives an empty string.
  EXPECT_EQ(StoredFormText(description, "Missing", "TqvBarManager"), "");
}

using TBarsResetForm = TStoredTestForm<"TBarsResetForm">;

// The description stored for the form class is the base that a reset returns to. In it, First
// comes first and Second is not marked most recently used.
const char* const ResetFormText = R"(object BarsResetForm: TBarsResetForm
  Left = 0
  Top = 0
  Width = 300
  Height = 200
  object BarManager1: TqvBarManager
    StoreInRegistry = True
    RegistryPath = '\Software\Reset'
    Bars = <
      item
        Caption = 'Main'
        ItemLinks = <
          item
            Item = First
            Visible = True
          end
          item
            Item = Second
            MostRecentlyUsed = False
            Visible = True
          end>
        OneOnRow = True
        Visible = True
      end>
    object First: TqvBarButton
      Caption = 'First'
      Category = 0
      Visible = ivAlways
      OnClick = FirstClick
    end
    object Second: TqvBarButton
      Caption = 'Second'
      Category = 0
      Visible = ivAlways
    end
  end
end
)";

TEST_F(BarsTest, UsageDataIsResetToTheStoredFormAfterAsking) {
  TBarsResetForm::StoreDescription(ResetFormText);
  // The live form is built in code to match the stored text, with the same component names, so the
  // reset can pair its links with the stored ones.
  TOwned<TBarsResetForm> form(new TBarsResetForm(nullptr, TForm::TCreation::New));
  TqvBarManager* manager = new TqvBarManager(form.get());
  manager->SetName("BarManager1");
  TqvBar* bar = manager->Bars()->Add();
  auto* first = new TqvBarButton(form.get());
  first->SetName("First");
  auto* second = new TqvBarButton(form.get());
  second->SetName("Second");
  Link(bar->ItemLinks(), first);
  Link(bar->ItemLinks(), second);
  // After one use, Second leads the recent order. This is the usage that the reset should undo.
  bar->ItemLinks()->Items(1)->RegisterUse(true);
  TOwned<TForm> stored(manager->LoadStoredForm());
  ASSERT_NE(stored, nullptr);
  auto* storedManager = dynamic_cast<TqvBarManager*>(stored->FindComponent("BarManager1"));
  ASSERT_NE(storedManager, nullptr);
  // The text sets StoreInRegistry to True, yet the loaded copy has it off.
  EXPECT_FALSE(storedManager->StoreInRegistry());
  EXPECT_TRUE(storedManager->Bars()->Items(0)->OneOnRow()) << "OneOnRow is no event";
  EXPECT_EQ(stored->Width(), 300);
  stored.reset();
  // BoxAnswer is the reply the confirmation box gives. With "no", the usage data stays as it was.
  BoxAnswer = IDNO;
  manager->ResetUsageData();
  EXPECT_EQ(bar->ItemLinks()->RecentOrder().front(), bar->ItemLinks()->Items(1));
  BoxAnswer = IDYES;
  // With "yes", the recent order, the MostRecentlyUsed flag and the use count all return to the
  // stored form.
  manager->ResetUsageData();
  EXPECT_FALSE(bar->ItemLinks()->Items(1)->MostRecentlyUsed());
  EXPECT_EQ(bar->ItemLinks()->RecentOrder().front(), bar->ItemLinks()->Items(0));
  EXPECT_EQ(bar->ItemLinks()->Items(1)->UseCount(), 0);
}

}  // namespace

namespace {

class IniLayoutTest : public LayoutTest {
protected:
  // Each test writes to a file in its own temporary folder.
  std::string IniFile() const { return Folder.Path() + "/bars.ini"; }
  TTempFolder Folder;
};

TEST_F(IniLayoutTest, ALayoutComesBackFromAnIniFileWithoutItsGlyph) {
  // Section names begin with "<form name>.<manager name>", so both names must match between saving
  // and loading.
  Form->SetName("MainForm");
  Manager->SetName("Bars");
  Manager->SaveToIniFile(IniFile());
  FreshManager();
  Form->SetName("MainForm");
  Manager->SetName("Bars");
  Manager->LoadFromIniFile(IniFile());
  ASSERT_EQ(Manager->Bars()->Count(), 2);
  TqvBar* toolbar = Manager->Bars()->Items(0);
  EXPECT_TRUE(toolbar->Visible());
  EXPECT_EQ(toolbar->DockingStyle(), dsBottom);
  EXPECT_EQ(toolbar->DockedLeft(), 40);
  EXPECT_TRUE(toolbar->OneOnRow());
  TqvBarItemLink* save = toolbar->ItemLinks()->Items(1);
  EXPECT_EQ(save->Caption(), "Keep");
  // The ini file keeps the flag that a user glyph was set, but not the image itself.
  EXPECT_TRUE(save->UserDefine().Contains(udGlyph)) << "the bit stays";
  EXPECT_EQ(save->UserGlyph()->Width(), 0) << "the glyph does not";
  EXPECT_EQ(Manager->Bars()->Items(1)->FloatLeft(), 300);
  EXPECT_EQ(Menu->ItemLinks()->Count(), 2);
}

TEST_F(IniLayoutTest, FormsSharingAFileKeepEachOthersSections) {
  // The file already holds a comment, another form's section and a stale section of this form,
  // Bar9.
  std::ofstream(IniFile()) << "; kept\n[Other.Bars.Main]\nBarCount=7\n\n[MainForm.Bars.Bar9]\nRow=1\n";
  Form->SetName("MainForm");
  Manager->SetName("Bars");
  Manager->SaveToIniFile(IniFile());
  TMemIniFile ini(IniFile());
  EXPECT_EQ(ini.ReadInteger("Other.Bars.Main", "BarCount", 0), 7);
  EXPECT_FALSE(ini.SectionExists("MainForm.Bars.Bar9")) << "the form's stale sections go";
  EXPECT_EQ(ini.ReadString("MainForm.Bars.Bar0.ItemLink1", "ItemName", ""), "Save");
  std::ifstream file(IniFile());
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The leading comment is still the first line after the save.
  EXPECT_EQ(text.rfind("; kept\n", 0), 0u);
}

TEST_F(IniLayoutTest, ABarSectionWithoutARowIsNoBar) {
  // Bar0's section has no Row, so it is not read as a bar. Bar1 has a Row, so it is read.
  std::ofstream(IniFile()) << "[MainForm.Bars.Main]\nBarCount=2\n[MainForm.Bars.Bar0]\nCaption=Gone\n"
                              "[MainForm.Bars.Bar1]\nRow=0\nCaption=Shown\nVisible=1\n";
  Form->SetName("MainForm");
  Manager->SetName("Bars");
  Manager->LoadFromIniFile(IniFile());
  // Bar 0 keeps its caption "Toolbar" rather than "Gone", yet it ends up hidden after the load.
  EXPECT_EQ(Manager->Bars()->Items(0)->Caption(), "Toolbar");
  EXPECT_FALSE(Manager->Bars()->Items(0)->Visible());
  EXPECT_EQ(Manager->Bars()->Items(1)->Caption(), "Shown");
  EXPECT_TRUE(Manager->Bars()->Items(1)->Visible());
}

}  // namespace
