// The data-bound inspector's rows: the field-type to row-class table, the
// published options, the rows built from the fields or bound by name, and
// the binding every data-bound row shares.
#include <gtest/gtest.h>

#include <memory>

#include "inspector/data/field_row_table.h"
#include "platform/core/exceptions.h"
#include "platform/core/filer.h"
#include "platform/data/fields/blob_fields.h"
#include "platform/data/fields/date_time_fields.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/fields/string_field.h"
#include "platform/os/registry_store.h"
#include "tests/inspector/db_inspector_fixture.h"

namespace {

// Puts the table back as the other tests found it: entries a proposer gave
// come back with their priority, the others are the reset ones.
class FieldRowClassesGuard {
public:
  // The member copy is taken when the guard is built, so it holds the table as the test found it,
  // before any reset or proposal the test makes.
  FieldRowClassesGuard() : FSaved(FieldRowClasses()) {}
  // Restoring is a reset followed by one registration whose proposer hands back, for each offered
  // type and kind, the entry saved at construction, priority included.
  ~FieldRowClassesGuard() {
    ResetFieldRowClasses();
    // The proposer is a lambda without captures, so it reaches the saved copy only through this
    // static pointer, which is set just for the registration.
    Saved = &FSaved;
    RegisterFieldRowClasses([](TFieldType Type, TFieldKind Kind, TqvFieldRowClass& Proposal) {
      // A lookup field's entry sits in the separate LookupFieldRowEntry slot whatever its data
      // type; every other entry is indexed by the field type itself.
      const TqvFieldRowClass& saved = (*Saved)[Kind == fkLookup ? LookupFieldRowEntry : size_t(Type)];
      Proposal = saved;
    });
    // Cleared at once, so the static never points at a member of a guard that is being destroyed.
    Saved = nullptr;
  }

private:
  // One pointer shared by all guards; it is non-null only while a destructor is registering.
  static inline const TqvFieldRowClasses* Saved = nullptr;
  TqvFieldRowClasses FSaved;
};

// A class no entry holds on its own, to see a proposal taken.
TClass Proposed() { return TqvInspectorTextRow::StaticClass(); }

TEST(FieldRowClassTable, ProposalsReplaceEntriesOnlyWithAHigherPriority) {
  // Declared first, so its destructor runs after everything below and puts back the proposals this
  // test replaces.
  FieldRowClassesGuard guard;
  ResetFieldRowClasses();
  TIntegerField integer(nullptr);
  TIntegerField lookup(nullptr);
  lookup.SetFieldKind(fkLookup);
  TDateField lookupDate(nullptr);
  lookupDate.SetFieldKind(fkLookup);
  TIntegerField calculated(nullptr);
  calculated.SetFieldKind(fkCalculated);
  TWideStringField wide(nullptr);
  TField unknown(nullptr);
  const TClass plain = TqvInspectorDBRow::StaticClass();
  struct Case {
    TField* Field;
    TClass Reset, Proposed;
  };
  // An entry without class (ftUnknown, lookup after a reset) still gives a row.
  const Case cases[] = {{&integer, plain, Proposed()},  {&lookup, plain, Proposed()}, {&lookupDate, plain, Proposed()},
                        {&calculated, plain, plain},    {&wide, plain, plain},        {&unknown, plain, Proposed()}};
  // After a reset, every case gives the plain data-bound row, including the ftUnknown and lookup
  // fields whose entries hold no class.
  for (const Case& c : cases) EXPECT_EQ(GetFieldRowClass(c.Field), c.Reset) << c.Field->ClassName();
  EXPECT_EQ(FieldRowClasses()[ftUnknown].RowClass, nullptr);
  EXPECT_EQ(FieldRowClasses()[LookupFieldRowEntry].RowClass, nullptr);

  // Static, because the proposer below has no captures and can only reach storage that outlives
  // the call.
  static std::vector<std::string> offered;
  RegisterFieldRowClasses([](TFieldType Type, TFieldKind Kind, TqvFieldRowClass& Proposal) {
    offered.push_back(std::to_string(Type) + (Kind == fkLookup ? "L" : ""));
    // Priority 1 is enough to replace any entry left by the reset.
    Proposal = {Proposed(), 1};
  });
  // The registration offers 23 entries: it starts with type 0 and ends with the lookup entry,
  // which is offered as type 0 with lookup kind.
  EXPECT_EQ(offered.size(), 23u);
  EXPECT_EQ(offered.front(), "0");
  EXPECT_EQ(offered.back(), "0L");
  // Even after this proposal, the case table expects the calculated integer and the wide-string
  // field to keep the plain row.
  for (const Case& c : cases) EXPECT_EQ(GetFieldRowClass(c.Field), c.Proposed) << c.Field->ClassName();

  RegisterFieldRowClasses([](TFieldType, TFieldKind, TqvFieldRowClass& Proposal) { Proposal = {TqvInspectorDBRow::StaticClass(), 1}; });
  // The replacement needs a strictly higher priority, so a second proposal at 1 leaves the earlier
  // class in place.
  EXPECT_EQ(GetFieldRowClass(&integer), Proposed()) << "equal priority never replaces";
  RegisterFieldRowClasses([](TFieldType, TFieldKind, TqvFieldRowClass& Proposal) { Proposal = {TqvInspectorDBRow::StaticClass(), 2}; });
  // At priority 2 the plain row takes the entry back.
  EXPECT_EQ(GetFieldRowClass(&integer), plain);
}

TEST(DBInspectorOptions, PublishedOptionsMapToTheCoreBitOfTheSameMeaning) {
  struct Case {
    TqvDBInspectorOptions Published;
    uint64_t Core;
  };
  // dioCancelOnExit and dioNoCancel have no core bit, so together they map to 0. The default set
  // maps to 110, and the 15 published bits 0x7FFF map to the 13 core bits 0x1FFF.
  const Case cases[] = {{{dioTabs}, 1u << ioTabs},
                        {{dioTabThrough}, 1u << ioTabThrough},
                        {{dioCancelOnExit, dioNoCancel}, 0},
                        {DefaultDBInspectorOptions, 110},
                        {TqvDBInspectorOptions::FromBits(0x7FFF), 0x1FFF}};
  for (const Case& c : cases) EXPECT_EQ(CoreInspectorOptions(c.Published).Bits(), c.Core) << c.Published.Bits();
  // The published default is 222; the core word the inspector starts with (110, checked in the
  // next test) is its mapping.
  EXPECT_EQ(DefaultDBInspectorOptions.Bits(), 222u);
}

using DBInspectorRowsTest = DBInspectorFixture;

TEST_F(DBInspectorRowsTest, OptionsSetTheCoreWord) {
  // The cast reaches the core inspector's option word, not the published set with the same name.
  EXPECT_EQ(static_cast<TCustomqvInspector*>(Insp)->Options().Bits(), 110u);
  // dioNoCancel has no core bit, so of the two options only ioTabs reaches the core word.
  Insp->SetOptions({dioTabs, dioNoCancel});
  EXPECT_EQ(Insp->Options(), (TqvDBInspectorOptions{dioTabs, dioNoCancel}));
  EXPECT_EQ(static_cast<TCustomqvInspector*>(Insp)->Options(), TqvInspectorOptions{ioTabs});
}

TEST_F(DBInspectorRowsTest, DefaultFieldsBuildOneRowPerVisibleFieldAndKeepThemAcrossRebuilds) {
  Field("NAME")->SetVisible(false);
  Connect();
  EXPECT_EQ(Captions(), "ID,W");
  TqvInspectorRow* id = RowOf(Field("ID"));
  TqvInspectorRow* w = RowOf(Field("W"));
  w->SetCaption("Width");
  // Showing the field rebuilds the rows in field order; existing rows are reused, so W keeps the
  // caption set on it.
  Field("NAME")->SetVisible(true);
  EXPECT_EQ(Captions(), "ID,NAME,Width");
  EXPECT_EQ(RowOf(Field("ID")), id);
  EXPECT_EQ(RowOf(Field("W")), w) << "an existing row keeps its settings";
  EXPECT_EQ(w->Owner(), Insp) << "generated rows are the inspector's, never the form's";
  int stored = 0;
  // Enumerating children with the form as root finds none, so generated rows are never written
  // into the form's text.
  Insp->GetChildren([&](TComponent*) { ++stored; }, Form);
  EXPECT_EQ(stored, 0);
  EXPECT_FALSE(Insp->CanStoreData());

  // A row the user hid keeps its field: no second row appears for it.
  RowOf(Field("NAME"))->SetVisible(false);
  // A user-hidden row still counts as the field's row, so the rebuild adds no second NAME row;
  // RowCount stays 3 while only two lines show.
  Insp->LayoutChanged();
  EXPECT_EQ(Captions(), "ID,Width");
  EXPECT_EQ(Insp->RowCount(), 3);

  // Closing the data set drops every generated row; reopening builds new ones, so the "Width"
  // caption is gone.
  Data->Close();
  EXPECT_EQ(Insp->RowCount(), 0);
  Data->Open();
  EXPECT_EQ(Captions(), "ID,NAME,W");
}

TEST_F(DBInspectorRowsTest, NodesComeOnlyThroughRowsWhileDefaultFields) {
  Connect();
  try {
    // While rows come from the fields, a node without a row is refused with an exception.
    Insp->AddNode();
    FAIL() << "a node without row was added";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "DefaultFields property should be set to False");
  }
  EXPECT_EQ(Insp->Count(), 3);
  // Turning DefaultFields off also removes the generated rows.
  Insp->SetDefaultFields(false);
  EXPECT_EQ(Insp->RowCount(), 0);
  Insp->AddNode();
  // A bare node added without a row class gets a plain data-bound row.
  EXPECT_EQ(Insp->Rows(0)->ClassType(), TqvInspectorDBRow::StaticClass());
}

TEST_F(DBInspectorRowsTest, DesignedRowsFindTheirFieldsByNameWhenConnected) {
  Insp->SetDefaultFields(false);
  auto* name = static_cast<TqvInspectorDBRow*>(Insp->AddRow(TqvInspectorDBRow::StaticClass()));
  auto* missing = static_cast<TqvInspectorDBRow*>(Insp->AddRow(TqvInspectorDBRow::StaticClass()));
  name->SetFieldName("NAME");
  missing->SetFieldName("NOSUCH");
  EXPECT_EQ(name->GetField(), nullptr) << "no data set yet";
  // An unbound row's caption falls back to its field name.
  EXPECT_EQ(Captions(), "NAME,NOSUCH");
  Connect();
  EXPECT_EQ(name->GetField(), Field("NAME"));
  // Designed rows belong to the form, unlike generated ones, which the inspector owns.
  EXPECT_EQ(name->Owner(), Form);
  EXPECT_EQ(Insp->DataLink()->MappedFields(0), Field("NAME"));
  // The data link maps rows by index: the unresolved name gives nullptr, and so does index 2,
  // which no row has.
  EXPECT_EQ(Insp->DataLink()->MappedFields(1), nullptr);
  EXPECT_EQ(Insp->DataLink()->MappedFields(2), nullptr);
  EXPECT_EQ(name->EditText(), "a");
  EXPECT_EQ(missing->GetField(), nullptr);
  EXPECT_EQ(missing->EditText(), "");
  // A row whose name matches no field shows empty text and cannot be edited.
  EXPECT_FALSE(missing->CanModify());
}

// A form keeps a designed row's field name and the published options; the
// row finds its field once the read inspector is connected.
TEST_F(DBInspectorRowsTest, DesignedRowsAndOptionsTravelThroughAFormText) {
  Insp->SetDefaultFields(false);
  Insp->SetOptions({dioEditing, dioTabs});
  auto* row = static_cast<TqvInspectorDBRow*>(Insp->CreateRow(TqvInspectorDBRow::StaticClass()));
  row->SetName("NameRow");
  row->SetFieldName("NAME");
  const std::string text = WriteComponentText(Insp);
  EXPECT_NE(text.find("DefaultFields = False"), std::string::npos) << text;
  EXPECT_NE(text.find("Options = [dioEditing, dioTabs]"), std::string::npos) << text;
  // Built without an owner; TOwned frees it at the end of the test.
  TOwned<TqvDBInspector> copy(new TqvDBInspector(nullptr));
  ReadComponentText(copy.get(), text, "test");
  ASSERT_EQ(copy->RowCount(), 1);
  auto* read = static_cast<TqvInspectorDBRow*>(copy->Rows(0));
  EXPECT_EQ(read->FieldName(), "NAME");
  EXPECT_EQ(copy->Options(), (TqvDBInspectorOptions{dioEditing, dioTabs}));
  // Connecting the read copy resolves its stored field name against the fixture's data set.
  copy->SetDataSource(Source);
  EXPECT_EQ(read->GetField(), Field("NAME"));
}

// The key a form names is where the read inspector finds its layout.
TEST_F(DBInspectorRowsTest, AFormsRegistryPathIsWhereTheReadInspectorLoadsItsLayout) {
  // Every registry access below uses an in-memory store; the former store is put back at the end.
  const std::shared_ptr<TRegistryStore> former = TRegistryStore::SetDefault(TRegistryStore::CreateInMemory());
  const std::string path = "Software\\Chart\\Inspector";
  Insp->SetOptions({dioEditing, dioStoreToRegistry});
  Insp->SetRegistryPath(path);
  Insp->SetDividerPos(90);
  const std::string text = WriteComponentText(Insp);
  // The form text holds 90, and the registry gets 120 only after the text was written, so the two
  // sources disagree.
  Insp->SetDividerPos(120);
  Insp->SaveToRegistry(path);
  {
    TOwned<TqvDBInspector> copy(new TqvDBInspector(nullptr));
    ReadComponentText(copy.get(), text, "test");
    EXPECT_EQ(copy->RegistryPath(), path);
    EXPECT_EQ(copy->DividerPos(), 120) << "the stored layout comes after the form's";
  }
  TRegistryStore::SetDefault(former);
}

TEST_F(DBInspectorRowsTest, RowsFollowTheirFieldUntilTheProgramAssignsTheirOwn) {
  Connect();
  TqvInspectorRow* name = RowOf(Field("NAME"));
  TqvInspectorRow* w = RowOf(Field("W"));
  // MaxLength comes from the string field's size (20); the integer field has none, so 0.
  EXPECT_EQ(name->MaxLength(), 20);
  EXPECT_EQ(w->MaxLength(), 0);
  Field("NAME")->SetDisplayLabel("Name");
  EXPECT_EQ(name->Caption(), "Name");
  name->SetCaption("Own");
  EXPECT_EQ(name->Caption(), "Own");
  TqvInspectorRow* id = RowOf(Field("ID"));
  // Assigning a caption marks it as the row's own even when it equals the field's label, so a
  // later change of the label does not reach it.
  id->SetCaption(id->Caption());
  Field("ID")->SetDisplayLabel("Number");
  EXPECT_EQ(id->Caption(), "ID") << "a caption assigned equal to the default stays";
  Field("W")->SetReadOnly(true);
  EXPECT_TRUE(w->ReadOnly());
  EXPECT_FALSE(w->CanModify());
  // Clearing the row's own flag makes ReadOnly false again; only ReadOnly is checked afterwards.
  w->SetReadOnly(false);
  EXPECT_FALSE(w->ReadOnly());
  // Character checks follow the bound integer field: digits pass, letters do not.
  EXPECT_FALSE(w->IsValidChar(U'x'));
  EXPECT_TRUE(w->IsValidChar(U'7'));
  Field("W")->SetEditMask("999");
  std::string mask;
  w->GetEditMask(mask);
  EXPECT_EQ(mask, "999");
  Data->Close();
  EXPECT_EQ(Insp->RowCount(), 0);
}

TEST_F(DBInspectorRowsTest, ABlobFieldTakesTextOnlyThroughItsOwnHandler) {
  // The field list changes only while the data set is closed.
  Data->Close();
  Data->FieldDefs().Add("NOTE", ftMemo);
  Data->Open();
  Insp->SetDefaultFields(false);
  Connect();
  TqvInspectorRow* note = Insp->AddRow(TqvInspectorDBRow::StaticClass());
  note->SetFieldName("NOTE");
  // A memo field refuses text through the plain row until the field has an OnSetText handler.
  EXPECT_FALSE(note->CanModify());
  Field("NOTE")->OnSetText = [](TField* Sender, const std::string& Text) { Sender->SetAsString(Text); };
  EXPECT_TRUE(note->CanModify());
}

TEST_F(DBInspectorRowsTest, AssignCopiesTheFieldNameBetweenRowsOfOneClass) {
  Insp->SetDefaultFields(false);
  Connect();
  auto* from = static_cast<TqvInspectorDBRow*>(Insp->AddRow(TqvInspectorDBRow::StaticClass()));
  from->SetFieldName("W");
  from->SetCharCase(ecUpperCase);
  auto* to = static_cast<TqvInspectorDBRow*>(Insp->AddRow(TqvInspectorDBRow::StaticClass()));
  // Because the inspector is already connected, the copied field name binds the target row at
  // once.
  to->Assign(from);
  EXPECT_EQ(to->FieldName(), "W");
  EXPECT_EQ(to->GetField(), Field("W"));
  EXPECT_EQ(to->CharCase(), ecUpperCase);
}

TEST_F(DBInspectorRowsTest, AFreedFieldLeavesNoRowBoundToIt) {
  Data->Close();
  // Persistent fields owned by the form, so one can be freed on its own while the data set stays
  // open.
  auto* persistent = new TStringField(Form);
  persistent->SetFieldName("NAME");
  persistent->SetSize(20);
  persistent->SetDataSet(Data);
  auto* w = new TIntegerField(Form);
  w->SetFieldName("W");
  w->SetDataSet(Data);
  Data->Open();
  Insp->SetDefaultFields(false);
  auto* row = static_cast<TqvInspectorDBRow*>(Insp->AddRow(TqvInspectorDBRow::StaticClass()));
  row->SetFieldName("NAME");
  Connect();
  ASSERT_EQ(row->GetField(), persistent);
  Edit(row);
  // Freeing the field while its editor is shown unbinds the row at once rather than leaving a
  // dangling field.
  persistent->Free();
  EXPECT_EQ(row->GetField(), nullptr);
  Insp->Repaint();
  Process();
  EXPECT_EQ(row->EditText(), "");
}

// Rows made from the fields have no component names: each stores its
// layout under its field's name, so a hidden field stays hidden.
TEST_F(DBInspectorRowsTest, GeneratedRowsStoreTheirLayoutUnderTheirFieldsNames) {
  const std::shared_ptr<TRegistryStore> former = TRegistryStore::SetDefault(TRegistryStore::CreateInMemory());
  const std::string path = "Software\\Tests\\Fields";
  Connect();
  // Generated rows have no component names, so the saved layout is keyed by field name.
  RowOf(Field("NAME"))->SetVisible(false);
  RowOf(Field("W"))->SetRowHeight(40);
  Insp->SaveToRegistry(path);
  RowOf(Field("NAME"))->SetVisible(true);
  RowOf(Field("W"))->SetRowHeight(25);
  RowOf(Field("ID"))->SetRowHeight(30);
  // Loading replaces the changes made after the save: NAME is hidden again, W goes back to 40, and
  // ID's height of 30 is dropped because the saved layout assigned none.
  Insp->LoadFromRegistry(path);
  TRegistryStore::SetDefault(former);
  EXPECT_FALSE(RowOf(Field("NAME"))->Visible());
  EXPECT_TRUE(RowOf(Field("ID"))->Visible());
  EXPECT_TRUE(RowOf(Field("W"))->Visible());
  EXPECT_EQ(RowOf(Field("W"))->RowHeight(), 40);
  EXPECT_FALSE(RowOf(Field("ID"))->RowHeightAssigned());
  EXPECT_EQ(Captions(), "ID,W");
}

TEST_F(DBInspectorRowsTest, FocusFieldFindsARowBehindHiddenOnesAndShowsItsEditor) {
  Connect();
  RowOf(Field("ID"))->SetVisible(false);
  RowOf(Field("NAME"))->SetVisible(false);
  Insp->FocusField(Field("W"));
  EXPECT_EQ(Insp->FocusedField(), Field("W"));
  Insp->FocusField(Field("NAME"));
  // The call does nothing for a hidden row, so focus stays on W.
  EXPECT_EQ(Insp->FocusedField(), Field("W")) << "a hidden row has no line to focus";
  RowOf(Field("NAME"))->SetVisible(true);
  Insp->FocusField(Field("NAME"));
  Elsewhere->SetFocus();
  // The field's own focus request moves the inspector from NAME back to W and shows W's editor.
  Field("W")->FocusControl();
  Process();
  EXPECT_EQ(Insp->FocusedField(), Field("W")) << "a field's focus request reaches its row";
  ASSERT_TRUE(Insp->Editor());
  EXPECT_TRUE(Insp->Editor()->IsShownInContainer());
  // W of record "a", the current record, is 1.
  EXPECT_EQ(Insp->Editor()->GetValueText(), "1");
}

}  // namespace
