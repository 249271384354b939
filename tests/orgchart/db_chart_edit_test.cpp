/*
 * Runs the ChartEditTest editing checks on a chart bound to an in-memory table. SetUp creates and
 * opens the table with a Boss record and a Clerk record under it, and keeps the clerk's key. It
 * then runs the base setup, whose MakeChart override creates the TqvDbOrgChart and keeps it in Db,
 * and then binds the chart to the table. Each test opens the editor on the clerk's node with F2
 * and checks what reaches the record.
 */
#include "edit_fixture.h"
#include "db_chart_fixture.h"

class DbChartEditTest : public ChartEditTest {
protected:
  void SetUp() override {
    AddNodeTableDefs(Data);
    Source.SetDataSet(&Data);
    Data.Open();
    int boss = AddRecord(0, "Boss");
    ClerkKey = AddRecord(boss, "Clerk");
    // The base setup calls MakeChart, so Db is set only after it and the binding must come
    // afterwards.
    ChartEditTest::SetUp();
    BindNodeTable(Db, &Source);
    Process();
  }
  TqvCustomOrgChart* MakeChart(TComponent* Owner) override { return Db = new TqvDbOrgChart(Owner); }

  // Parent 0 leaves PARENT null; answers the new key.
  int AddRecord(int Parent, const std::string& Name) {
    Data.Append();
    if (Parent) Data.FieldByName("PARENT")->SetAsInteger(Parent);
    Data.FieldByName("NAME")->SetAsString(Name);
    Data.Post();
    // ID is autoincremented, so the posted record reports its new key.
    return Data.FieldByName("ID")->AsInteger();
  }

  // Opens the editor on the clerk's node.
  void EditClerk() {
    Chart->SetSelected(Db->FindNode(ClerkKey));
    Key(VK_F2);
    ASSERT_TRUE(Open());
  }
  std::string ClerkRecordName() {
    Db->LocateNode(Db->FindNode(ClerkKey));
    return Data.FieldByName("NAME")->AsString();
  }

  TMemoryDataSet Data{nullptr};
  TDataSource Source{nullptr};
  TqvDbOrgChart* Db = nullptr;
  int ClerkKey = 0;
};

TEST_F(DbChartEditTest, TypedTextReachesTheRecordOnAccept) {
  EditClerk();
  Type("Head ");
  // While the editor is open the record keeps its old name; the second F2 accepts the edit and
  // posts it.
  EXPECT_EQ(ClerkRecordName(), "Clerk");
  Key(VK_F2);
  EXPECT_EQ(Data.State(), dsBrowse);
  EXPECT_EQ(ClerkRecordName(), "Head Clerk");
}

TEST_F(DbChartEditTest, NoMoreCanBeTypedThanTheTextFieldHolds) {
  std::string full(98, 'n');
  Db->FindNode(ClerkKey)->SetText(full);
  EditClerk();
  EXPECT_EQ(Editor()->MaxLength(), Data.FieldByName("NAME")->Size());
  Type("xyz");
  Key(VK_F2);
  // NAME holds 100 characters and the text already has 98, so only "xy" of the typed "xyz" is
  // kept.
  EXPECT_EQ(ClerkRecordName(), "xy" + full);
}

TEST_F(DbChartEditTest, AReadOnlyTableOpensNoEditor) {
  Data.SetReadOnly(true);
  Chart->SetSelected(Db->FindNode(ClerkKey));
  Key(VK_F2);
  // A read-only table keeps F2 from opening any editor.
  EXPECT_FALSE(Open());
}
