// The data-bound rows in a stored form, read and written back unchanged,
// and the classes the unit's proposal gives each kind of field.
#include <gtest/gtest.h>

#include "inspector/data_rows/blob_row.h"
#include "inspector/data_rows/currency_row.h"
#include "inspector/data_rows/date_row.h"
#include "inspector/data_rows/graphic_row.h"
#include "inspector/data_rows/lookup_row.h"
#include "inspector/data_rows/mask_row.h"
#include "inspector/data_rows/memo_row.h"
#include "inspector/data_rows/proposer.h"
#include "inspector/data_rows/spin_row.h"
#include "inspector/data_rows/time_row.h"
#include "inspector/data_rows/twins.h"
#include "platform/core/filer.h"
#include "platform/data/fields/blob_fields.h"
#include "platform/data/fields/boolean_field.h"
#include "platform/data/fields/date_time_fields.h"
#include "platform/data/fields/float_fields.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/fields/string_field.h"
#include "tests/inspector/db_row_fixture.h"

namespace {

using DBStoredRowsTest = DBRowFixture;

// Creates a row of Row's class inside Inspector, names it, and binds it by field name. The name
// appears in the form text as "object Name: Class". Binding needs no data set that has the field,
// as COLORNAME shows: Rich has no such field.
template <class Row>
Row* Stored(TqvDBInspector* Inspector, const std::string& Name, const std::string& FieldName) {
  auto* row = static_cast<Row*>(Inspector->CreateRow(Row::StaticClass()));
  row->SetName(Name);
  row->SetFieldName(FieldName);
  return row;
}

TEST_F(DBStoredRowsTest, AFormOfDataBoundRowsReadsAndWritesBackUnchanged) {
  // This inspector has no owner and no data source, and TOwned frees it. Default fields are off,
  // so the form holds only the rows created below.
  TOwned<TqvDBInspector> stored(new TqvDBInspector(nullptr));
  stored->SetName("Stored");
  stored->SetDefaultFields(false);
  // Each row gets at least one setting off its default, so the form text has something of each
  // kind to write and read back.
  Stored<TqvInspectorDBMaskRow>(stored.get(), "Name", "NAME")->SetEditMask(">L<lll;0; ");
  Stored<TqvInspectorDBDateRow>(stored.get(), "Born", "BORN")->SetDateValidation(true);
  Stored<TqvInspectorLookupRow>(stored.get(), "Color", "COLORNAME")->SetListFieldName("CODE");
  Stored<TqvInspectorDBCheckRow>(stored.get(), "Ok", "OK")->SetAllowGrayed(true);
  Stored<TqvInspectorDBCalcRow>(stored.get(), "Sum", "RATIO");
  Stored<TqvInspectorDBButtonRow>(stored.get(), "Tools", "NAME");
  Stored<TqvInspectorDBSpinRow>(stored.get(), "Count", "COUNT")->SetMaxValue(10);
  Stored<TqvInspectorDBPickRow>(stored.get(), "Pick", "NAME")->SetSorted(true);
  Stored<TqvInspectorDBImageRow>(stored.get(), "Logo", "COUNT")->SetShowDescription(true);
  Stored<TqvInspectorDBTimeRow>(stored.get(), "At", "AT")->SetTimeEditFormat(tfHourMin);
  auto* price = Stored<TqvInspectorDBCurrencyRow>(stored.get(), "Price", "PRICE");
  price->SetNullable(true);
  price->SetNullString("none");
  Stored<TqvInspectorDBHyperLinkRow>(stored.get(), "Link", "NAME");
  Stored<TqvInspectorDBMRURow>(stored.get(), "Recent", "NAME");
  Stored<TqvInspectorBlobRow>(stored.get(), "Notes", "NAME")->SetBlobKind(bkMemo);
  Stored<TqvInspectorDBPopupRow>(stored.get(), "Chooser", "NAME")->SetPopupWidth(300);
  Stored<TqvInspectorDBMemoRow>(stored.get(), "Memo", "NAME")->SetWordWrap(false);
  Stored<TqvInspectorDBGraphicRow>(stored.get(), "Photo", "NAME")->SetStretch(false);

  // Writes the form as text, then checks that a sample of the expected lines appears: class names,
  // the field name, list and null settings, and an enumerated blob kind.
  const std::string text = WriteComponentText(stored.get());
  for (const char* expected : {"object Name: TqvInspectorDBMaskRow", "FieldName = 'COLORNAME'",
                               "ListFieldName = 'CODE'", "Nullable = True", "NullString = 'none'",
                               "object Notes: TqvInspectorBlobRow", "BlobKind = bkMemo"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  // Reads the text into a fresh inspector and writes that out again. The result must equal the
  // first text, so every row and setting survives reading unchanged.
  TOwned<TqvDBInspector> copy(new TqvDBInspector(nullptr));
  ReadComponentText(copy.get(), text, "test");
  EXPECT_EQ(WriteComponentText(copy.get()), text);
  // Seventeen Stored calls above, so seventeen rows. Rows(2) is the third one created, the lookup
  // row "Color", and its field name must come back as COLORNAME.
  ASSERT_EQ(copy->RowCount(), 17);
  std::string fieldName;
  copy->Rows(2)->GetFieldName(fieldName);
  EXPECT_EQ(fieldName, "COLORNAME");
}

// Checks which row class GetFieldRowClass picks for each field class and kind. Integer, float and
// plain fields get the mask row. Lookup fields get the lookup row whatever their type, and
// calculated fields get the plain data-bound row. Date and date-time fields share the date row,
// and wide strings get the plain row.
TEST(DataBoundRowClasses, EveryFieldGetsTheRowItsKindAndTypeAsk) {
  TIntegerField integer(nullptr);
  TField unknown(nullptr);
  TStringField lookup(nullptr);
  lookup.SetFieldKind(fkLookup);
  TDateField lookupDate(nullptr);
  lookupDate.SetFieldKind(fkLookup);
  TIntegerField calculated(nullptr);
  calculated.SetFieldKind(fkCalculated);
  TDateField date(nullptr);
  TDateTimeField dateTime(nullptr);
  TTimeField time(nullptr);
  TBooleanField boolean(nullptr);
  TCurrencyField currency(nullptr);
  TFloatField floating(nullptr);
  TWideStringField wide(nullptr);
  TMemoField memo(nullptr);
  TGraphicField graphic(nullptr);
  TBlobField blob(nullptr);
  // Pairs each field with the row class it must get. The field's class name labels any failure.
  const struct {
    TField* Field;
    TClass Row;
  } cases[] = {
      {&integer, TqvInspectorDBMaskRow::StaticClass()},   {&unknown, TqvInspectorDBMaskRow::StaticClass()},
      {&floating, TqvInspectorDBMaskRow::StaticClass()},  {&lookup, TqvInspectorLookupRow::StaticClass()},
      {&lookupDate, TqvInspectorLookupRow::StaticClass()}, {&calculated, TqvInspectorDBRow::StaticClass()},
      {&date, TqvInspectorDBDateRow::StaticClass()},      {&dateTime, TqvInspectorDBDateRow::StaticClass()},
      {&time, TqvInspectorDBTimeRow::StaticClass()},      {&boolean, TqvInspectorDBCheckRow::StaticClass()},
      {&currency, TqvInspectorDBCurrencyRow::StaticClass()}, {&wide, TqvInspectorDBRow::StaticClass()},
      {&memo, TqvInspectorDBMemoRow::StaticClass()},     {&graphic, TqvInspectorDBGraphicRow::StaticClass()},
      {&blob, TqvInspectorBlobRow::StaticClass()},
  };
  for (const auto& c : cases) EXPECT_EQ(GetFieldRowClass(c.Field), c.Row) << c.Field->ClassName();
  // Binary and OLE types asked directly, as data fields, all lead to the blob row. Each proposal
  // starts with no class and priority 0.
  for (TFieldType binary : {ftBytes, ftVarBytes, ftFmtMemo, ftParadoxOle, ftDBaseOle, ftTypedBinary}) {
    TqvFieldRowClass proposal{nullptr, 0};
    ProposeFieldRowClass(binary, fkData, proposal);
    EXPECT_EQ(proposal.RowClass, TqvInspectorBlobRow::StaticClass()) << binary;
  }

  // Registers a proposer that offers the plain data-bound row at priority 1 for every type and
  // kind.
  RegisterFieldRowClasses([](TFieldType, TFieldKind, TqvFieldRowClass& Proposal) {
    Proposal = {TqvInspectorDBRow::StaticClass(), 1};
  });
  // The integer field keeps its mask row. As the assertion's message says, a later proposal of
  // equal priority does not replace one already made.
  EXPECT_EQ(GetFieldRowClass(&integer), TqvInspectorDBMaskRow::StaticClass()) << "equal priority never replaces";
  // For a calculated field the proposal stays empty, even though the proposer registered above
  // answers every type and kind. The assertion's message says kinds other than the handled ones
  // are left as they are.
  TqvFieldRowClass proposal{nullptr, 0};
  ProposeFieldRowClass(ftInteger, fkCalculated, proposal);
  EXPECT_EQ(proposal.RowClass, nullptr) << "other kinds are left as they are";
}

}  // namespace
