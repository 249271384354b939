// Calculated and lookup fields: values a data set derives rather than stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/data_source.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/fields/string_field.h"
#include "platform/data/memory_dataset.h"

namespace {

// Creates a field of type F with data as its owner, sets its name and kind, sets Size only when it
// is nonzero, and attaches the field to data.
template <class F>
F* AddField(TDataSet& data, const std::string& name, TFieldKind kind = fkData, int size = 0) {
  auto* field = new F(&data);
  field->SetFieldName(name);
  field->SetFieldKind(kind);
  if (size) field->SetSize(size);
  field->SetDataSet(&data);
  return field;
}

// Nodes (ID, KIND, W) with a calculated DOUBLE = W * 2 and a lookup KINDNAME
// from a table of kinds (CODE, TEXT).
class DerivedFields : public ::testing::Test {
protected:
  DerivedFields() {
    Kinds.FieldDefs().Add("CODE", ftInteger);
    Kinds.FieldDefs().Add("TEXT", ftString, 20);
    Kinds.Open();
    for (auto [code, text] : {std::pair{1, "box"}, std::pair{2, "circle"}}) {
      Kinds.Append();
      Kinds.FieldByName("CODE")->SetAsInteger(code);
      Kinds.FieldByName("TEXT")->SetAsString(text);
      Kinds.Post();
    }

    Nodes.FieldDefs().Add("ID", ftInteger);
    Nodes.FieldDefs().Add("KIND", ftInteger);
    Nodes.FieldDefs().Add("W", ftInteger);
    // The three data fields are created explicitly, alongside the calculated and lookup fields.
    for (const char* name : {"ID", "KIND", "W"}) AddField<TIntegerField>(Nodes, name);
    Double = AddField<TIntegerField>(Nodes, "DOUBLE", fkCalculated);
    KindName = AddField<TStringField>(Nodes, "KINDNAME", fkLookup, 20);
    KindName->SetLookupDataSet(&Kinds);
    KindName->SetKeyFields("KIND");
    KindName->SetLookupKeyFields("CODE");
    KindName->SetLookupResultField("TEXT");
    // Logs the state each calculation runs in and sets DOUBLE to twice W, keeping it null when W
    // is null.
    Nodes.OnCalcFields = [this](TDataSet* data) {
      States.push_back(data->State());
      TVariant w = data->FieldByName("W")->Value();
      Double->SetValue(w.IsNull() ? Null() : TVariant(w.AsInteger() * 2));
    };
    Nodes.Open();
    for (auto [id, kind, w] : {std::tuple{1, 1, 10}, std::tuple{2, 2, 20}, std::tuple{3, 9, 30}}) {
      Nodes.Append();
      Nodes.FieldByName("ID")->SetAsInteger(id);
      Nodes.FieldByName("KIND")->SetAsInteger(kind);
      Nodes.FieldByName("W")->SetAsInteger(w);
      Nodes.Post();
    }
    Nodes.First();
    // The appends and posts above also ran calculations; clearing leaves only those the tests
    // cause.
    States.clear();
  }

  TMemoryDataSet Kinds{nullptr};
  TMemoryDataSet Nodes{nullptr};
  TField* Double;
  TField* KindName;
  std::vector<TDataSetState> States;
};

TEST_F(DerivedFields, CalculatedValuesFollowTheCursorAndPosts) {
  EXPECT_EQ(Double->AsInteger(), 20);
  // Record 1 was calculated once, in dsCalcFields, and the data set is back in browse afterwards.
  EXPECT_EQ(States, std::vector<TDataSetState>{dsCalcFields});
  EXPECT_EQ(Nodes.State(), dsBrowse);
  Double->AsInteger();
  // A second read of the value does not calculate again while the cursor stays put.
  EXPECT_EQ(States.size(), 1u) << "recalculated without a move";
  Nodes.Next();
  EXPECT_EQ(Double->AsInteger(), 40);
  Nodes.Edit();
  Nodes.FieldByName("W")->SetAsInteger(21);
  // With AutoCalcFields on, writing W recalculates at once: 21 * 2 = 42.
  EXPECT_EQ(Double->AsInteger(), 42);
  Nodes.Post();
  EXPECT_EQ(Double->AsInteger(), 42);
  Nodes.Prior();
  EXPECT_EQ(Double->AsInteger(), 20);
  // A calculated field refuses writes, and in edit mode CanModify is false for it while W stays
  // modifiable.
  EXPECT_THROW(Double->SetAsInteger(1), EDatabaseError);
  Nodes.Edit();
  EXPECT_FALSE(Double->CanModify()) << "the next calculation overwrites what is written";
  EXPECT_TRUE(Nodes.FieldByName("W")->CanModify());
}

TEST_F(DerivedFields, WithoutAutoCalcFieldsAWriteDoesNotRecalculate) {
  Nodes.SetAutoCalcFields(false);
  EXPECT_EQ(Double->AsInteger(), 20);
  Nodes.Edit();
  Nodes.FieldByName("W")->SetAsInteger(11);
  // Without AutoCalcFields, writing 11 leaves 20 until Post recalculates it to 22.
  EXPECT_EQ(Double->AsInteger(), 20);
  Nodes.Post();
  EXPECT_EQ(Double->AsInteger(), 22);
}

TEST_F(DerivedFields, LookupFieldsShowTheMatchingRecordOrNull) {
  Kinds.First();
  EXPECT_EQ(KindName->AsString(), "box");
  Nodes.Next();
  EXPECT_EQ(KindName->AsString(), "circle");
  // Resolving the lookup leaves Kinds at record 1, although the match is record 2.
  EXPECT_EQ(Kinds.RecNo(), 1) << "the lookup moved its data set";
  Nodes.Next();
  // KIND 9 has no row in Kinds, so the lookup is null.
  EXPECT_TRUE(KindName->IsNull());
  Nodes.Edit();
  Nodes.FieldByName("KIND")->SetAsInteger(1);
  // In edit mode, changing the key field updates the lookup at once, while the lookup itself
  // refuses writes.
  EXPECT_EQ(KindName->AsString(), "box");
  EXPECT_THROW(KindName->SetAsString("circle"), EDatabaseError);
  EXPECT_FALSE(KindName->CanModify());
  Nodes.Cancel();
  Kinds.Close();
  // With Kinds closed, the lookup reads as null.
  EXPECT_TRUE(KindName->IsNull());
}

TEST_F(DerivedFields, FreedLookupDataSetIsForgotten) {
  Nodes.Close();
  auto* kinds = new TMemoryDataSet(nullptr);
  KindName->SetLookupDataSet(kinds);
  kinds->Free();
  // Freeing the lookup data set clears the field's reference to it, so after reopening the lookup
  // is null.
  EXPECT_EQ(KindName->LookupDataSet(), nullptr);
  Nodes.Open();
  EXPECT_TRUE(KindName->IsNull());
}

}  // namespace
