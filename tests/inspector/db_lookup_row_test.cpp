// The lookup row: its settings reach the lookup editor of its own class,
// the editor's close-up reaches the row's event with the row as sender,
// and the row may change a lookup field whose key fields may change.
#include <gtest/gtest.h>

#include "inspector/data_rows/lookup_row.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/fields/string_field.h"
#include "tests/inspector/db_row_fixture.h"

namespace {

// Combines the Ctrl modifier flag with the Delete virtual key into one shortcut. It is not the
// row's default, so when the editor reports an equal ClearKey, the setting was passed on.
constexpr TShortCut CtrlDelete = TShortCut(scCtrl | TShortCut(VK_DELETE));

// Records the sender and value of the last close-up and refuses it by setting Accept to false. The
// test then sees both what reached the handler and that its answer flows back to the editor's
// caller.
struct TCloseUpLog : TObject {
  TObject* Sender = nullptr;
  TVariant Value;
  void CloseUp(TObject* ASender, TVariant& AValue, bool& Accept) {
    Sender = ASender;
    Value = AValue;
    Accept = false;
  }
};

class LookupRowTest : public DBRowFixture {
protected:
  // Builds a lookup table Colors holding (1, Red) and (2, Blue), and an Items set with one record
  // whose COLOR is 2. COLORNAME looks up COLOR 2 in CODE and shows its NAME, so the row's text is
  // "Blue".
  void SetUp() override {
    DBRowFixture::SetUp();
    Colors = new TMemoryDataSet(Form);
    Colors->FieldDefs().Add("CODE", ftInteger);
    Colors->FieldDefs().Add("NAME", ftString, 10);
    Colors->Open();
    for (auto [code, name] : {std::pair{1, "Red"}, {2, "Blue"}}) {
      Colors->Append();
      Colors->FieldByName("CODE")->SetAsInteger(code);
      Colors->FieldByName("NAME")->SetAsString(name);
      Colors->Post();
    }
    Items = new TMemoryDataSet(Form);
    Items->FieldDefs().Add("COLOR", ftInteger);
    // COLORNAME's KeyFields names COLOR, so COLOR is created as a field object too, before Items
    // is opened.
    Persistent<TIntegerField>("COLOR");
    ColorName = Persistent<TStringField>("COLORNAME");
    ColorName->SetFieldKind(fkLookup);
    ColorName->SetLookupDataSet(Colors);
    ColorName->SetKeyFields("COLOR");
    ColorName->SetLookupKeyFields("CODE");
    ColorName->SetLookupResultField("NAME");
    Items->Open();
    Items->Append();
    Items->FieldByName("COLOR")->SetAsInteger(2);
    Items->Post();
    // From here on, rows bound by field name resolve against Items instead of the fixture's Rich
    // set.
    Source->SetDataSet(Items);
    Process();
  }

  // Creates a field of class F, owned by the form and attached to Items. The caller sets its kind
  // and lookup settings on the returned pointer.
  template <class F>
  F* Persistent(const std::string& Name) {
    auto* field = new F(Form);
    field->SetFieldName(Name);
    field->SetDataSet(Items);
    return field;
  }

  TMemoryDataSet* Colors = nullptr;
  TMemoryDataSet* Items = nullptr;
  // Kept as a field pointer so the tests can compare the row's and the editor's field with it by
  // identity.
  TField* ColorName = nullptr;
};

TEST_F(LookupRowTest, TheRowsSettingsAndFieldReachItsLookupEditor) {
  auto* row = Bind<TqvInspectorLookupRow>("COLORNAME");
  row->SetClearKey(CtrlDelete);
  row->SetListFieldName("CODE");
  row->SetCanDeleteText(true);
  EXPECT_EQ(row->EditText(), "Blue") << "the row shows the lookup result";
  EXPECT_TRUE(row->CanModify()) << "its key field may change";
  // The cast to the base lookup editor must succeed, while ClassName shows the row prepared its
  // own subclass of it.
  auto* editor = dynamic_cast<TqvInplaceLookupEdit*>(Edit(row));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->ClassName(), "TqvInspectorLookupEdit");
  EXPECT_EQ(editor->Field(), ColorName);
  EXPECT_EQ(editor->ClearKey(), CtrlDelete);
  EXPECT_EQ(editor->ListFieldName(), "CODE");
  EXPECT_TRUE(editor->CanDeleteText());

  TCloseUpLog log;
  row->OnCloseUp = {&log, &TCloseUpLog::CloseUp};
  TVariant key(1);
  bool accept = true;
  // Fires the editor's close-up directly. The row passes it on to its own OnCloseUp with itself as
  // sender, and the log's refusal comes back through accept.
  editor->OnLookupCloseUp(editor, key, accept);
  EXPECT_EQ(log.Sender, row);
  EXPECT_EQ(log.Value.AsInteger(), 1);
  EXPECT_FALSE(accept);

  // With the key field COLOR read-only, the lookup field can no longer change, so CanModify turns
  // false.
  Items->FieldByName("COLOR")->SetReadOnly(true);
  EXPECT_FALSE(row->CanModify()) << "a key field that may not change";
}

TEST_F(LookupRowTest, AssignCopiesTheLookupSettingsAndRestoreDefaultsResetsTheList) {
  auto* from = Bind<TqvInspectorLookupRow>("COLORNAME");
  from->SetClearKey(CtrlDelete);
  from->SetListFieldName("CODE");
  from->SetListFieldIndex(1);
  from->SetCanDeleteText(true);
  from->SetDropDownRows(3);
  // An empty field name gives a row with no field. After Assign it still reaches ColorName, so
  // Assign also copies which field the row is bound to.
  auto* to = Bind<TqvInspectorLookupRow>("");
  to->Assign(from);
  EXPECT_EQ(to->GetField(), ColorName);
  EXPECT_EQ(to->ClearKey(), from->ClearKey());
  EXPECT_EQ(to->ListFieldName(), "CODE");
  EXPECT_EQ(to->ListFieldIndex(), 1);
  EXPECT_TRUE(to->CanDeleteText());
  EXPECT_EQ(to->DropDownRows(), 3);
  // RestoreDefaults resets the list settings to an empty list field name, index 0 and 7 drop-down
  // rows. ClearKey and CanDeleteText are not checked after it.
  to->RestoreDefaults();
  EXPECT_EQ(to->ListFieldName(), "");
  EXPECT_EQ(to->ListFieldIndex(), 0);
  EXPECT_EQ(to->DropDownRows(), 7);
}

}  // namespace
