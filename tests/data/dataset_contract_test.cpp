/*
 * Tests the notification contract of a memory data set holding three records. The fixture hooks
 * every Before/After event, the data source's two events and a TProbeLink, and all of them append
 * to one shared log. It clears the log at the end of setup, so each test sees only what its own
 * calls cause. Most tests compare whole logs, which fixes the order in which the data set, its
 * links and the source hear about opens, scrolls, edits, posts, cancels and deletes. Others check
 * the cursor's ends, field conversion, lookups, bookmarks, a link's record window, post-error
 * handling and how a link routes actions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/actions.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/field.h"
#include "platform/data/memory_dataset.h"

namespace {

using TLog = std::vector<std::string>;

// A null field is logged as "nil", the form the expected logs use for whole-record notifications.
std::string NameOf(TField* field) { return field ? field->FieldName() : "nil"; }

// Writes each TDataLink callback it receives into a shared log, prefixed with its own name, so the
// entries of several links can be told apart.
class TProbeLink : public TDataLink {
public:
  TProbeLink(TLog& log, std::string name) : FLog(log), FName(std::move(name)) {}
  // Runs after UpdateData is logged, so a test can write a field at the moment the data set asks
  // its links for their data.
  std::function<void()> OnUpdateData;

protected:
  void ActiveChanged() override { FLog.push_back(FName + ".ActiveChanged " + (Active() ? "on" : "off")); }
  void DataSetChanged() override { FLog.push_back(FName + ".DataSetChanged"); }
  void DataSetScrolled(int Distance) override { FLog.push_back(FName + ".Scrolled " + std::to_string(Distance)); }
  void EditingChanged() override { FLog.push_back(FName + ".EditingChanged " + (Editing() ? "on" : "off")); }
  void RecordChanged(TField* Field) override { FLog.push_back(FName + ".RecordChanged " + NameOf(Field)); }
  void UpdateData() override {
    FLog.push_back(FName + ".UpdateData");
    if (OnUpdateData) OnUpdateData();
  }

private:
  // Held by reference, so the log must outlive the link; in the fixture Log is declared before
  // Link and is therefore destroyed after it.
  TLog& FLog;
  std::string FName;
};

// ID (auto-increment), NAME (string 20), W (integer); three records.
class DataSetContract : public ::testing::Test {
protected:
  DataSetContract() {
    Data.FieldDefs().Add("ID", ftAutoInc);
    Data.FieldDefs().Add("NAME", ftString, 20);
    Data.FieldDefs().Add("W", ftInteger);
    Data.Open();
    // Each posted Append increments ID, so a, b and c get IDs 1, 2 and 3.
    for (const char* name : {"a", "b", "c"}) {
      Data.Append();
      Data.FieldByName("NAME")->SetAsString(name);
      Data.Post();
    }
    // Back at record 1 before any listener is attached, so every test starts there.
    Data.First();
    Source.SetDataSet(&Data);
    Source.OnDataChange = [this](TObject*, TField* field) { Log.push_back("Source.OnDataChange " + NameOf(field)); };
    Source.OnStateChange = [this](TObject*) { Log.push_back("Source.OnStateChange"); };
    Link.SetDataSource(&Source);
    // Assigns each event through a pointer to member, so one lambda logs every event under its
    // name; text keeps a std::string copy of the name in each closure.
    for (auto [event, name] : std::initializer_list<std::pair<TDataSetNotifyEvent TDataSet::*, const char*>>{
             {&TDataSet::BeforeOpen, "BeforeOpen"}, {&TDataSet::AfterOpen, "AfterOpen"},
             {&TDataSet::BeforeClose, "BeforeClose"}, {&TDataSet::AfterClose, "AfterClose"},
             {&TDataSet::BeforeInsert, "BeforeInsert"}, {&TDataSet::AfterInsert, "AfterInsert"},
             {&TDataSet::BeforeEdit, "BeforeEdit"}, {&TDataSet::AfterEdit, "AfterEdit"},
             {&TDataSet::BeforePost, "BeforePost"}, {&TDataSet::AfterPost, "AfterPost"},
             {&TDataSet::BeforeCancel, "BeforeCancel"}, {&TDataSet::AfterCancel, "AfterCancel"},
             {&TDataSet::BeforeDelete, "BeforeDelete"}, {&TDataSet::AfterDelete, "AfterDelete"},
             {&TDataSet::BeforeScroll, "BeforeScroll"}, {&TDataSet::AfterScroll, "AfterScroll"},
             {&TDataSet::OnNewRecord, "OnNewRecord"}}) {
      std::string text = name;
      Data.*event = [this, text](TDataSet*) { Log.push_back(text); };
    }
    // Drops whatever setup logged, so each test's expected log starts empty.
    Log.clear();
  }

  TField* Name() { return Data.FieldByName("NAME"); }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    // With controls disabled, the walk logs no scrolls to the link or the source, but
    // EnableControls then sends one catch-up DataSetChanged, and the cursor is left at Eof.
    Data.DisableControls();
    for (Data.First(); !Data.Eof(); Data.Next()) names.push_back(Name()->AsString());
    Data.EnableControls();
    return names;
  }

  TLog Log;
  // Declared before Source and Link, so it is destroyed after both.
  TMemoryDataSet Data{nullptr};
  TDataSource Source{nullptr};
  TProbeLink Link{Log, "Link"};
};

TEST_F(DataSetContract, OpenAndCloseNotifyLinksBeforeTheSource) {
  Data.Close();
  // On close the link hears of the change before the source's OnStateChange, and both come between
  // BeforeClose and AfterClose.
  EXPECT_EQ(Log, (TLog{"BeforeClose", "Link.ActiveChanged off", "Source.OnStateChange", "AfterClose"}));
  Log.clear();
  Data.Open();
  // Opening also lands on the first record, hence AfterScroll at the end without a BeforeScroll.
  EXPECT_EQ(Log, (TLog{"BeforeOpen", "Link.ActiveChanged on", "Source.OnStateChange", "Link.DataSetChanged",
                       "Source.OnDataChange nil", "AfterOpen", "AfterScroll"}));
}

TEST_F(DataSetContract, ScrollsReportTheDistanceMoved) {
  EXPECT_EQ(Data.MoveBy(2), 2);
  // A move of 2 reaches the link as DataSetScrolled(2), between BeforeScroll and AfterScroll.
  EXPECT_EQ(Log, (TLog{"BeforeScroll", "Link.Scrolled 2", "Source.OnDataChange nil", "AfterScroll"}));
  struct Case { int From, Distance, Moved, RecNo; bool Bof, Eof; };
  // Each case gives the start record, the distance asked, the distance moved, the end record and
  // the Bof/Eof flags. A move past either end stops at the first or last record and sets that
  // end's flag: from 1 by 99 moves only 2, to record 3 with Eof set.
  for (Case c : {Case{1, -5, 0, 1, true, false}, Case{1, 99, 2, 3, false, true}, Case{3, -99999999, -2, 1, true, false},
                 Case{2, 1, 1, 3, false, false}, Case{2, 0, 0, 2, false, false}}) {
    Data.SetRecNo(c.From);
    if (c.From == 1) Data.First();
    EXPECT_EQ(Data.MoveBy(c.Distance), c.Moved) << c.From << " by " << c.Distance;
    EXPECT_EQ(Data.RecNo(), c.RecNo);
    EXPECT_EQ(Data.Bof(), c.Bof);
    EXPECT_EQ(Data.Eof(), c.Eof);
  }
  Data.Last();
  Log.clear();
  // At the end nothing moves and the links hear nothing.
  EXPECT_EQ(Data.MoveBy(1), 0);
  EXPECT_TRUE(Data.Eof());
  // A blocked move still fires BeforeScroll, but neither the link, the source nor AfterScroll
  // hears of it.
  EXPECT_EQ(Log, (TLog{"BeforeScroll"}));
  Log.clear();
  Data.First();
  // A jump with First reaches links as DataSetChanged, not as a scroll distance.
  EXPECT_EQ(Log, (TLog{"BeforeScroll", "Link.DataSetChanged", "Source.OnDataChange nil", "AfterScroll"}));
}

TEST_F(DataSetContract, EditFieldWritePostOrder) {
  Name()->OnChange = [this](TField* f) { Log.push_back("NAME.OnChange"); };
  Data.Edit();
  // Edit reports the state change, then a whole-record RecordChanged (nil field) to the link.
  EXPECT_EQ(Log, (TLog{"BeforeEdit", "Link.EditingChanged on", "Source.OnStateChange", "Link.RecordChanged nil",
                       "Source.OnDataChange nil", "AfterEdit"}));
  Log.clear();
  Name()->SetAsString("x");
  // A field write calls the field's OnChange first, then tells the link and the source which field
  // changed.
  EXPECT_EQ(Log, (TLog{"NAME.OnChange", "Link.RecordChanged NAME", "Source.OnDataChange NAME"}));
  Log.clear();
  Data.Post();
  // Post asks links for UpdateData before BeforePost, so values held by controls are in the record
  // before it is posted.
  EXPECT_EQ(Log, (TLog{"Link.UpdateData", "BeforePost", "Link.EditingChanged off", "Source.OnStateChange",
                       "Link.DataSetChanged", "Source.OnDataChange nil", "AfterPost"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"x", "b", "c"}));
}

TEST_F(DataSetContract, AppendInsertsAtTheEndAndAfterInsertPrecedesFieldWrites) {
  Data.AfterInsert = [this](TDataSet*) {
    Log.push_back("AfterInsert");
    Name()->SetAsString("new");
  };
  Data.Append();
  // OnNewRecord fires once the state is insert. AfterInsert comes only after the links saw the new
  // record, so the write made inside AfterInsert arrives as a separate RecordChanged NAME, before
  // AfterScroll.
  EXPECT_EQ(Log, (TLog{"BeforeInsert", "BeforeScroll", "Link.EditingChanged on", "Source.OnStateChange",
                       "OnNewRecord", "Link.DataSetChanged", "Source.OnDataChange nil", "AfterInsert",
                       "Link.RecordChanged NAME", "Source.OnDataChange NAME", "AfterScroll"}));
  EXPECT_EQ(Data.State(), dsInsert);
  // Append places the new record after the last one, so RecNo is 4.
  EXPECT_EQ(Data.RecNo(), 4);
  Data.Post();
  EXPECT_EQ(Data.RecNo(), 4);
  // The auto-increment ID continues after the fixture's three records.
  EXPECT_EQ(Data.FieldByName("ID")->AsInteger(), 4);
  Data.SetRecNo(2);
  // Insert puts the new record before the current one, record 2, and it stays at position 2 after
  // the post.
  Data.Insert();
  Name()->SetAsString("ins");
  Data.Post();
  EXPECT_EQ(Data.RecNo(), 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "ins", "b", "c", "new"}));
}

TEST(DataSetEnds, APostedInsertLeavesNeitherEndPassed) {
  TMemoryDataSet data(nullptr);
  data.FieldDefs().Add("ID", ftAutoInc);
  data.Open();
  // An open, empty data set is at both ends at once.
  EXPECT_TRUE(data.Bof() && data.Eof());
  for (int i = 0; i < 3; ++i) {
    data.Append();
    data.Post();
    // After each posted append the cursor is on a real record, so neither flag stays set.
    EXPECT_FALSE(data.Bof() || data.Eof()) << "after append " << i;
  }
  EXPECT_EQ(data.MoveBy(-2), -2);
  EXPECT_EQ(data.RecNo(), 1);
  data.Close();
  data.Open();
  data.Append();
  // After the cancelled append the cursor is not on the first record, and Eof is clear.
  data.Cancel();
  EXPECT_FALSE(data.Eof());
  EXPECT_EQ(data.MoveBy(-1), -1);
}

TEST_F(DataSetContract, CancelDropsAnInsertAndRestoresAnEdit) {
  Data.SetRecNo(2);
  Data.Edit();
  Name()->SetAsString("changed");
  Log.clear();
  Data.Cancel();
  EXPECT_EQ(Log, (TLog{"BeforeCancel", "Link.EditingChanged off", "Source.OnStateChange", "Link.DataSetChanged",
                       "Source.OnDataChange nil", "AfterCancel"}));
  // Cancel restores the value from before Edit.
  EXPECT_EQ(Name()->AsString(), "b");
  Data.Append();
  Data.Cancel();
  EXPECT_EQ(Data.RecordCount(), 3);
  // The cancelled append leaves the count at 3 and the cursor on the last record.
  EXPECT_EQ(Data.RecNo(), 3);
}

TEST_F(DataSetContract, DeleteMovesToTheFollowingRecordOrTheNewLast) {
  Data.SetRecNo(2);
  Log.clear();
  Data.Delete();
  // Delete is also a scroll, so BeforeScroll and AfterScroll wrap it.
  EXPECT_EQ(Log, (TLog{"BeforeDelete", "BeforeScroll", "Link.DataSetChanged", "Source.OnDataChange nil",
                       "AfterDelete", "AfterScroll"}));
  EXPECT_EQ(Name()->AsString(), "c");
  // Deleting record 2 of 3 lands on the following record, c, which is now record 2; deleting c
  // then leaves a, the new last record, as record 1.
  EXPECT_EQ(Data.RecNo(), 2);
  Data.Delete();
  EXPECT_EQ(Name()->AsString(), "a");
  EXPECT_EQ(Data.RecNo(), 1);
  Data.Delete();
  EXPECT_TRUE(Data.IsEmpty());
  EXPECT_TRUE(Data.Eof() && Data.Bof());
  // Deleting from an empty data set throws.
  EXPECT_THROW(Data.Delete(), EDatabaseError);
}

TEST_F(DataSetContract, MovingOffAnEditPostsItAfterUpdateData) {
  // Writes W when the data set asks links for their data, as a control pushing its edit would.
  Link.OnUpdateData = [this] { Data.FieldByName("W")->SetAsInteger(7); };
  Data.Edit();
  Log.clear();
  Data.Next();
  // The link's own write in UpdateData is not echoed to it.
  EXPECT_EQ(Log[0], "Link.UpdateData");
  EXPECT_EQ(Log[1], "Source.OnDataChange W");
  // Moving off an edited record posts it.
  EXPECT_NE(std::find(Log.begin(), Log.end(), "BeforePost"), Log.end());
  EXPECT_EQ(std::find(Log.begin(), Log.end(), "Link.RecordChanged W"), Log.end());
  Data.First();
  EXPECT_EQ(Data.FieldByName("W")->AsInteger(), 7);
  // An untouched edit is cancelled instead.
  Link.OnUpdateData = nullptr;
  Data.Edit();
  Log.clear();
  Data.Next();
  // When nothing was written, Next cancels instead: BeforeCancel follows UpdateData.
  EXPECT_EQ(Log[1], "BeforeCancel");
}

TEST_F(DataSetContract, NestedDisableControlsSendsOneCatchUp) {
  // DisableControls nests: only the matching final EnableControls lets notifications through
  // again.
  Data.DisableControls();
  Data.DisableControls();
  Data.Next();
  Data.Edit();
  Name()->SetAsString("quiet");
  Data.Post();
  Data.EnableControls();
  EXPECT_TRUE(Data.ControlsDisabled());
  Data.EnableControls();
  EXPECT_FALSE(Data.ControlsDisabled());
  // The data set's own events still fire while controls are disabled; the link and the source get
  // a single DataSetChanged catch-up at the end.
  EXPECT_EQ(Log, (TLog{"BeforeScroll", "AfterScroll", "BeforeEdit", "AfterEdit", "BeforePost", "AfterPost",
                       "Link.DataSetChanged", "Source.OnDataChange nil"}));
  Log.clear();
  Data.DisableControls();
  Data.Edit();
  Data.EnableControls();
  // If the state changed while controls were disabled, the catch-up also sends EditingChanged and
  // OnStateChange before DataSetChanged.
  EXPECT_EQ(Log, (TLog{"BeforeEdit", "AfterEdit", "Link.EditingChanged on", "Source.OnStateChange",
                       "Link.DataSetChanged", "Source.OnDataChange nil"}));
}

TEST_F(DataSetContract, PostFromInsideAFieldChangeHandler) {
  TField* w = Data.FieldByName("W");
  w->OnChange = [&](TField*) {
    Log.push_back("W.OnChange");
    // The handler posts only when the state is dsEdit; in any other state it only logs.
    if (Data.State() != dsEdit) return;
    Name()->SetAsString("from handler");
    Data.Post();
  };
  Data.Edit();
  Log.clear();
  w->SetAsInteger(42);
  // Posting from inside the handler leaves the data set in browse, and the write's own notice to
  // the source still comes last.
  EXPECT_EQ(Data.State(), dsBrowse);
  EXPECT_EQ(Log.front(), "W.OnChange");
  EXPECT_EQ(Log.back(), "Source.OnDataChange W");
  EXPECT_EQ(w->AsInteger(), 42);
  EXPECT_EQ(Name()->AsString(), "from handler");
}

TEST_F(DataSetContract, FieldsConvertAndRefuse) {
  // FieldByName throws for an unknown name, with the message checked below.
  EXPECT_THROW(Data.FieldByName("MISSING"), EDatabaseError);
  try {
    Data.FieldByName("MISSING");
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Field 'MISSING' not found");
  }
  // FindField matches case-insensitively and takes a single name, so a semicolon list gives null;
  // GetFieldList splits "NAME; W" into two fields.
  EXPECT_EQ(Data.FindField("name"), Name());
  EXPECT_EQ(Data.FindField("NAME;W"), nullptr);
  EXPECT_EQ(Data.GetFieldList("NAME; W").size(), 2u);
  // Writes are refused while the data set is in browse mode.
  EXPECT_THROW(Name()->SetAsString("no"), EDatabaseError);
  Data.Edit();
  TField* w = Data.FieldByName("W");
  w->SetAsString("12");
  EXPECT_EQ(w->AsInteger(), 12);
  // A string that does not convert to an integer throws EConvertError.
  EXPECT_THROW(w->SetAsString("x1"), EConvertError);
  w->Clear();
  EXPECT_TRUE(w->IsNull());
  // A null integer reads as 0 and displays as empty text.
  EXPECT_EQ(w->AsInteger(), 0);
  EXPECT_EQ(w->DisplayText(), "");
  Name()->SetAsString(std::string(30, 'z'));
  // NAME's size of 20 cuts a 30-character write to 20.
  EXPECT_EQ(Name()->AsString().size(), 20u);
}

TEST_F(DataSetContract, LocateAndBookmarks) {
  TBookmark first = Data.Bookmark();
  // loCaseInsensitive lets "B" match "b"; without it the search fails and the cursor stays on
  // record 2.
  EXPECT_TRUE(Data.Locate("NAME", "B", {loCaseInsensitive}));
  EXPECT_EQ(Data.RecNo(), 2);
  EXPECT_FALSE(Data.Locate("NAME", "B", {}));
  EXPECT_EQ(Data.RecNo(), 2);
  // Returns NAME of the record whose ID is 3.
  EXPECT_EQ(Data.Lookup("ID", {3}, "NAME").AsString(), "c");
  // The bookmark of an earlier record compares as smaller.
  EXPECT_LT(Data.CompareBookmarks(first, Data.Bookmark()), 0);
  Data.GotoBookmark(first);
  EXPECT_EQ(Data.RecNo(), 1);
  Data.Delete();
  // Deleting the bookmarked record invalidates the bookmark, and going to it throws.
  EXPECT_FALSE(Data.BookmarkValid(first));
  EXPECT_THROW(Data.GotoBookmark(first), EDatabaseError);
}

TEST_F(DataSetContract, LinkWindowFollowsTheCursor) {
  TLog other;
  TProbeLink list(other, "List");
  // With a buffer count of 2, the link sees a window of two records that follows the cursor.
  list.SetBufferCount(2);
  list.SetDataSource(&Source);
  EXPECT_EQ(list.ActiveRecord(), 0);
  EXPECT_EQ(list.RecordCount(), 2);
  Data.Next();
  // The first Next moves ActiveRecord within the window to 1; the second cannot go further, so the
  // window scrolls by 1 and ActiveRecord stays 1.
  EXPECT_EQ(list.ActiveRecord(), 1);
  Data.Next();
  EXPECT_EQ(list.ActiveRecord(), 1);
  EXPECT_EQ(other.back(), "List.Scrolled 1");
  // SetActiveRecord moves the data set's cursor to that row of the window: row 0 is b, row 1 is c.
  list.SetActiveRecord(0);
  EXPECT_EQ(Name()->AsString(), "b");
  list.SetActiveRecord(1);
  EXPECT_EQ(Name()->AsString(), "c");
}

// Fails its first posts, as a full disk would.
class TFailingDataSet : public TMemoryDataSet {
public:
  using TMemoryDataSet::TMemoryDataSet;
  // Number of posts still to fail; each failed post takes one off.
  int Failures = 0;

protected:
  // Throws before the base post runs, so a failed attempt stores nothing.
  int InternalPost(int Index, std::vector<TVariant>& Values, int InsertAt) override {
    if (Failures > 0) {
      --Failures;
      throw EDatabaseError("disk full");
    }
    return TMemoryDataSet::InternalPost(Index, Values, InsertAt);
  }
};

TEST(DataSetPostError, HandlerRetriesFailsOrAborts) {
  struct Case {
    TDataAction Action;
    int Failures;
    bool Stored;
    int Calls;
  };
  // Each case gives the handler's answer, how many posts fail, whether the record ends up stored
  // and how often the handler runs. With daRetry and two failures the handler runs twice and the
  // third attempt stores the record.
  for (Case c : {Case{daRetry, 2, true, 2}, Case{daFail, 1, false, 1}, Case{daAbort, 1, false, 1}}) {
    TFailingDataSet data(nullptr);
    data.FieldDefs().Add("N", ftInteger);
    data.Open();
    int calls = 0;
    data.OnPostError = [&](TDataSet*, EDatabaseError& error, TDataAction& action) {
      ++calls;
      EXPECT_EQ(error.Message(), "disk full");
      action = c.Action;
    };
    data.Failures = c.Failures;
    data.Append();
    data.FieldByName("N")->SetAsInteger(5);
    if (c.Action == daRetry) {
      data.Post();
    } else if (c.Action == daFail) {
      EXPECT_THROW(data.Post(), EDatabaseError);
    } else {
      // With daAbort, Post throws EAbort instead of the original error.
      EXPECT_THROW(data.Post(), EAbort);
    }
    EXPECT_EQ(calls, c.Calls) << c.Action;
    EXPECT_EQ(data.RecordCount(), c.Stored ? 1 : 0) << c.Action;
    // A failed post keeps the record in insert mode with its values.
    EXPECT_EQ(data.State(), c.Stored ? dsBrowse : dsInsert) << c.Action;
    EXPECT_EQ(data.FieldByName("N")->AsInteger(), 5) << c.Action;
  }
}

TEST_F(DataSetContract, LinkResetReloadsAMarkedChangeOrCancelsTheEdit) {
  Data.Edit();
  // Edit alone does not mark the link as modified; Modified sets the mark.
  EXPECT_FALSE(Link.IsModified());
  Link.Modified();
  EXPECT_TRUE(Link.IsModified());
  Log.clear();
  // A Reset while marked reloads the record into the link (RecordChanged nil) and stays in dsEdit.
  Link.Reset();
  EXPECT_EQ(Log, (TLog{"Link.RecordChanged nil"}));
  EXPECT_EQ(Data.State(), dsEdit);
  Log.clear();
  Link.Reset();
  // The first Reset cleared the mark, so this one cancels the edit.
  EXPECT_EQ(Data.State(), dsBrowse) << "an unmarked reset cancels";
  Data.Edit();
  Link.Modified();
  // UpdateRecord clears the mark, so the Reset that follows cancels.
  Link.UpdateRecord();
  Log.clear();
  Link.Reset();
  EXPECT_EQ(Data.State(), dsBrowse) << "UpdateRecord clears the mark";
}

// A field shown or hidden changes the layout, which links take as a data-set
// change unless they hear layout changes themselves.
TEST_F(DataSetContract, AFieldsVisibilityChangesTheLayout) {
  Name()->SetVisible(false);
  EXPECT_EQ(Log, (TLog{"Link.DataSetChanged", "Source.OnDataChange nil"}));
  Log.clear();
  Name()->SetVisible(false);
  // Setting the same visibility again sends nothing.
  EXPECT_EQ(Log, TLog{}) << "no change, no notification";
}

// A data-set action that handles only its own data source.
class TProbeDataSetAction : public TBasicAction {
public:
  explicit TProbeDataSetAction(TDataSource* source) : TBasicAction(nullptr), FSource(source) {}
  // Takes only its own data source as target, so the tests show which source a link offers.
  bool HandlesTarget(TObject* Target) override { return Target == FSource; }
  void ExecuteTarget(TObject* Target) override { static_cast<TDataSource*>(Target)->DataSet()->Next(); }
  void UpdateTarget(TObject* Target) override { ++Updates; }
  int Updates = 0;

private:
  TDataSource* FSource;
};

TEST_F(DataSetContract, LinkPassesDataSetActionsForItsSource) {
  TProbeDataSetAction action(&Source);
  // The link offers its data source as the target, and the action's Next moves the cursor to
  // record 2.
  EXPECT_TRUE(Link.ExecuteAction(&action));
  EXPECT_EQ(Data.RecNo(), 2);
  EXPECT_TRUE(Link.UpdateAction(&action));
  EXPECT_EQ(action.Updates, 1);
  TDataSource other(nullptr);
  TProbeDataSetAction foreign(&other);
  // An action for another source is not handled, nor is any action by a link with no data source;
  // RecNo stays 2.
  EXPECT_FALSE(Link.ExecuteAction(&foreign));
  EXPECT_FALSE(Link.UpdateAction(&foreign));
  TLog unused;
  TProbeLink unlinked(unused, "Unlinked");
  EXPECT_FALSE(unlinked.ExecuteAction(&action));
  EXPECT_EQ(Data.RecNo(), 2);
}

}  // namespace
