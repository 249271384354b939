// The routines that write pictures and text into blob fields and judge
// whether a lookup field's keys may change.

#include <gtest/gtest.h>

#include "editors/framework/field_routines.h"
#include "platform/core/exceptions.h"
#include "platform/core/streams.h"
#include "platform/data/fields/blob_fields.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/memory_dataset.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic_reference.h"

namespace {

// A graphic that is no bitmap: it saves a few bytes of its own.
class TRawGraphic : public TGraphic {
public:
  bool Empty() const override { return false; }
  int Width() const override { return 1; }
  void SetWidth(int) override {}
  int Height() const override { return 1; }
  void SetHeight(int) override {}
  void LoadFromStream(TStream*) override {}
  // The length 5 is given explicitly so the embedded NUL is written as part of the bytes.
  void SaveToStream(TStream* Stream) override { Stream->WriteBuffer(std::string("RAW\0x", 5).data(), 5); }
  void Draw(TCanvas*, const TRect&) override {}
};

template <class F>
F* AddField(TDataSet& Data, const std::string& Name, TFieldType Type = ftUnknown) {
  // Each field is built on the data set, named and, only for blob field types, given its blob
  // type. The if constexpr lets integer fields use the same helper without a SetBlobType call.
  auto* field = new F(&Data);
  field->SetFieldName(Name);
  if constexpr (std::is_base_of_v<TBlobField, F>) field->SetBlobType(Type);
  field->SetDataSet(&Data);
  return field;
}

class FieldRoutinesTest : public ::testing::Test {
protected:
  FieldRoutinesTest() {
    // The field definitions are added first, and fields of the same names follow. Open then Append
    // leave a new record in edit, so the tests' blob writes have a row to land in.
    for (auto [name, type] : {std::pair{"ID", ftInteger}, std::pair{"KIND", ftInteger}, std::pair{"PICTURE", ftGraphic},
                              std::pair{"DATA", ftBlob}})
      Items.FieldDefs().Add(name, type);
    AddField<TIntegerField>(Items, "ID");
    AddField<TIntegerField>(Items, "KIND");
    Picture = AddField<TGraphicField>(Items, "PICTURE", ftGraphic);
    Data = AddField<TBlobField>(Items, "DATA", ftBlob);
    Items.Open();
    Items.Append();
  }

  TMemoryDataSet Items{nullptr};
  TBlobField* Picture = nullptr;
  TBlobField* Data = nullptr;
};

}  // namespace

TEST_F(FieldRoutinesTest, ValuesReachBlobFieldsByTheirKind) {
  TOwned<TBitmap> bitmap(new TBitmap);
  bitmap->SetSize(2, 2);
  TStringStream bmp;
  bitmap->SaveToStream(&bmp);
  TRawGraphic raw;
  // The explicit length keeps the embedded NUL, so the check below proves the bytes are stored
  // without truncation.
  std::string binary("a\0b", 3);

  AssignVariantToBlobField(TVariant(binary), Data);
  EXPECT_EQ(Data->AsString(), binary) << "text is stored byte for byte";
  AssignVariantToBlobField(GraphicReference(bitmap.get()), Picture);
  // A graphic field stores the bitmap's bytes behind a picture header, while the plain blob at the
  // next step takes them bare.
  EXPECT_EQ(Picture->AsString(), AddPictureHeader(bmp.DataString())) << "a bitmap behind the picture header";
  AssignVariantToBlobField(GraphicReference(bitmap.get()), Data);
  EXPECT_EQ(Data->AsString(), bmp.DataString()) << "a plain blob takes the bitmap's bytes";
  AssignVariantToBlobField(TVariant::FromObject(&raw), Picture);
  EXPECT_EQ(Picture->AsString(), std::string("RAW\0x", 5)) << "other graphics save their own bytes";
  AssignVariantToBlobField(Null(), Picture);
  EXPECT_TRUE(Picture->IsNull());
  AssignGraphicToBlobField(nullptr, Data);
  EXPECT_TRUE(Data->IsNull());
  // A null target field is only called; an exception here would fail the test.
  AssignVariantToBlobField(TVariant("kept"), nullptr);
}

// A number or a foreign object is never taken for a picture.
TEST_F(FieldRoutinesTest, AValueThatIsNoPictureIsRefusedAndWritesNothing) {
  // The field is filled first so the checks can show that each refused value leaves it unchanged.
  Data->SetAsString("kept");
  TOwned<TMemoryStream> notAGraphic(new TMemoryStream);
  for (const TVariant& value : {TVariant(12345), TVariant::FromObject(notAGraphic.get()), TVariant(2.5)})
    EXPECT_THROW(AssignVariantToBlobField(value, Data), EVariantError);
  EXPECT_EQ(Data->AsString(), "kept");
  TOwned<TBitmap> bitmap(new TBitmap);
  // Writing a graphic into an integer field raises a database error.
  EXPECT_THROW(AssignGraphicToBlobField(bitmap.get(), Items.FieldByName("KIND")), EDatabaseError);
}

TEST(LookupKeyTest, ALookupKeyIsEditableWhenEveryKeyFieldExistsAndMayChange) {
  struct {
    const char* Keys;
    bool ReadOnly;
    bool Editable;
  } cases[] = {{"KIND", false, true}, {"KIND;ID", false, true}, {"KIND;NOPE", false, false},
               {"", false, false},    {"KIND", true, false}};
  for (const auto& c : cases) {
    // A fresh data set per case keeps the read-only flag and the lookup's key fields from carrying
    // over.
    TMemoryDataSet data(nullptr);
    data.FieldDefs().Add("ID", ftInteger);
    data.FieldDefs().Add("KIND", ftInteger);
    AddField<TIntegerField>(data, "ID");
    AddField<TIntegerField>(data, "KIND");
    auto* lookup = AddField<TIntegerField>(data, "KINDNAME");
    lookup->SetFieldKind(fkLookup);
    lookup->SetKeyFields(c.Keys);
    data.SetReadOnly(c.ReadOnly);
    data.Open();
    EXPECT_EQ(IsLookupKeyEditable(lookup), c.Editable) << c.Keys << " " << c.ReadOnly;
  }
  // A field built without a data set cannot have editable keys.
  TOwned<TIntegerField> alone(new TIntegerField(nullptr));
  alone->SetKeyFields("KIND");
  EXPECT_FALSE(IsLookupKeyEditable(alone.get())) << "no data set";
}

TEST(BlobEditKindTest, AChosenKindStandsAndAutoGoesByTheFieldsType) {
  struct {
    TqvBlobKind Kind;
    TFieldType Type;  // ftUnknown: no field
    TqvBlobEditKind Expected;
  } cases[] = {
      {bkBlob, ftMemo, bekBlob},        {bkMemo, ftGraphic, bekMemo},   {bkPict, ftMemo, bekPict},
      {bkOle, ftBlob, bekOle},          {bkAuto, ftUnknown, bekBlob},   {bkAuto, ftMemo, bekMemo},
      {bkAuto, ftFmtMemo, bekMemo},     {bkAuto, ftGraphic, bekPict},   {bkAuto, ftParadoxOle, bekOle},
      {bkAuto, ftDBaseOle, bekOle},     {bkAuto, ftBlob, bekBlob},      {bkAuto, ftTypedBinary, bekBlob},
  };
  for (const auto& c : cases) {
    TOwned<TBlobField> field(new TBlobField(nullptr));
    if (c.Type != ftUnknown) field->SetBlobType(c.Type);
    EXPECT_EQ(GetBlobEditKindOfField(c.Kind, c.Type == ftUnknown ? nullptr : field.get()), c.Expected)
        << c.Kind << " " << c.Type;
  }
}
