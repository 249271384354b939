// The data-bound twins of the typed rows: the field's settings reach every
// member of the family, and the date, time, spin and currency rows move
// their values between the field and their editors as the field's type
// asks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editors/dates/date_math.h"
#include "inspector/data_rows/blob_row.h"
#include "inspector/data_rows/currency_row.h"
#include "inspector/data_rows/date_row.h"
#include "inspector/data_rows/graphic_row.h"
#include "inspector/data_rows/lookup_row.h"
#include "inspector/data_rows/mask_row.h"
#include "inspector/data_rows/memo_row.h"
#include "inspector/data_rows/spin_row.h"
#include "inspector/data_rows/time_row.h"
#include "inspector/data_rows/twins.h"
#include "platform/core/datetime.h"
#include "platform/core/format_settings.h"
#include "platform/data/fields/float_fields.h"
#include "platform/data/fields/integer_fields.h"
#include "tests/inspector/db_row_fixture.h"

namespace {

using DBRowTest = DBRowFixture;

// The seventeen data-bound row classes, in the same order as the stored-form test's rows. Each is
// expected to take its settings from the bound field.
std::vector<TClass> Family() {
  return {TqvInspectorDBMaskRow::StaticClass(),     TqvInspectorDBDateRow::StaticClass(),
          TqvInspectorLookupRow::StaticClass(),     TqvInspectorDBCheckRow::StaticClass(),
          TqvInspectorDBCalcRow::StaticClass(),     TqvInspectorDBButtonRow::StaticClass(),
          TqvInspectorDBSpinRow::StaticClass(),     TqvInspectorDBPickRow::StaticClass(),
          TqvInspectorDBImageRow::StaticClass(),    TqvInspectorDBTimeRow::StaticClass(),
          TqvInspectorDBCurrencyRow::StaticClass(), TqvInspectorDBHyperLinkRow::StaticClass(),
          TqvInspectorDBMRURow::StaticClass(),      TqvInspectorBlobRow::StaticClass(),
          TqvInspectorDBPopupRow::StaticClass(),    TqvInspectorDBMemoRow::StaticClass(),
          TqvInspectorDBGraphicRow::StaticClass()};
}

// NAME gets a display label, an edit mask and read-only. Every row bound to it must show the label
// as caption, MaxLength 30 from the field's size, read-only with no modification, and the field's
// mask.
TEST_F(DBRowTest, TheFieldsSettingsReachEveryMemberOfTheFamily) {
  TField* name = RichField("NAME");
  name->SetDisplayLabel("Full name");
  name->SetEditMask(">L<llllllll;0; ");
  name->SetReadOnly(true);
  for (TClass rowClass : Family()) {
    TqvInspectorRow* row = Bind(rowClass, "NAME");
    SCOPED_TRACE(rowClass->ClassName());
    EXPECT_EQ(row->Caption(), "Full name");
    EXPECT_EQ(row->MaxLength(), 30);
    EXPECT_TRUE(row->ReadOnly());
    EXPECT_FALSE(row->CanModify());
    std::string mask;
    row->GetEditMask(mask);
    EXPECT_EQ(mask, ">L<llllllll;0; ");
    // The time row is left out of the text check: "Ada" is no time, and a time row on NAME shows
    // "" (see the time-row test).
    if (rowClass != TqvInspectorDBTimeRow::StaticClass()) {
      EXPECT_EQ(row->EditText(), "Ada");
    }
    // Settings made on the row itself must override what the field supplies.
    row->SetCaption("Own");
    row->SetReadOnly(false);
    EXPECT_EQ(row->Caption(), "Own");
    EXPECT_FALSE(row->ReadOnly()) << "the row's own setting wins";
  }
  // A mask row with an empty field name has no field, and its edit text is empty.
  std::string text;
  Bind<TqvInspectorDBMaskRow>("")->GetEditText(text);
  EXPECT_EQ(text, "") << "a row without field shows nothing";
}

// The row shows the field's mask, and so does its editor, as long as EditMaskAssigned is false.
TEST_F(DBRowTest, TheMaskRowTypesThroughTheFieldsMaskUntilItHasItsOwn) {
  RichField("NAME")->SetEditMask(">L<llllllll;0; ");
  auto* row = Bind<TqvInspectorDBMaskRow>("NAME");
  EXPECT_EQ(row->EditMask(), ">L<llllllll;0; ");
  auto* editor = dynamic_cast<TqvInplaceMaskEdit*>(Edit(row));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EditMask(), ">L<llllllll;0; ");
  EXPECT_FALSE(row->EditMaskAssigned());
  // Setting the mask, even to "", marks it as assigned. From then on the row's empty mask hides
  // the field's.
  row->SetEditMask("");
  EXPECT_TRUE(row->EditMaskAssigned());
  EXPECT_EQ(row->EditMask(), "");
  EXPECT_EQ(Bind<TqvInspectorDBMaskRow>("")->EditMask(), "");
}

// BORN is Null in the fixture's record, so the editor opens with the null date and the inspector's
// last edit value is Null.
TEST_F(DBRowTest, ANullDateLoadsNoDateAndAnEmptiedDateClearsTheField) {
  auto* row = Bind<TqvInspectorDBDateRow>("BORN");
  auto* editor = dynamic_cast<TqvInplaceDateEdit*>(Edit(row));
  ASSERT_TRUE(editor);
  EXPECT_TRUE(IsNullDate(editor->GetDate()));
  EXPECT_TRUE(Insp->LastEditValue().IsNull());

  // Writing 40000 through the row stores it in the field. IsValueUnchanged then holds for a date
  // of 40000 and fails for Null.
  editor->SetDate(40000);
  TVariant value;
  row->ReadEditorValue(editor, value);
  EXPECT_EQ(RichField("BORN")->AsFloat(), 40000);
  EXPECT_TRUE(row->IsValueUnchanged(TVariant::FromDate(40000)));
  EXPECT_FALSE(row->IsValueUnchanged(Null()));

  // The null date clears the field rather than storing day 0, and the value given back is Null.
  editor->SetDate(NullDate);
  row->ReadEditorValue(editor, value);
  EXPECT_TRUE(RichField("BORN")->IsNull());
  EXPECT_TRUE(value.IsNull());
}

// An optional field's date editor offers a clear button. Once the field is required, the button
// goes away and the Today button stays.
TEST_F(DBRowTest, ARequiredDateFieldOffersNoClearButton) {
  auto* row = Bind<TqvInspectorDBDateRow>("BORN");
  auto* editor = dynamic_cast<TqvInplaceDateEdit*>(Edit(row));
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->DateButtons().Contains(btnClear));
  RichField("BORN")->SetRequired(true);
  // Hiding the editor makes the next Edit prepare it anew, so it picks up the field's new Required
  // flag.
  Insp->HideEditor();
  editor = dynamic_cast<TqvInplaceDateEdit*>(Edit(row));
  EXPECT_FALSE(editor->DateButtons().Contains(btnClear));
  EXPECT_TRUE(editor->DateButtons().Contains(btnToday));
  // A row with no field answers like the typed date row, which here says not required.
  EXPECT_FALSE(Bind<TqvInspectorDBDateRow>("")->IsValueRequired()) << "without field, the typed row's answer";
}

// The spin editor takes integer type and the limits 1 to 10 from the integer field, and opens at
// the record's 5.
TEST_F(DBRowTest, ASpinRowOnAnIntegerFieldStaysWithinTheFieldsLimits) {
  auto* count = static_cast<TIntegerField*>(RichField("COUNT"));
  count->SetMinValue(1);
  count->SetMaxValue(10);
  auto* row = Bind<TqvInspectorDBSpinRow>("COUNT");
  auto* editor = dynamic_cast<TqvInplaceSpinEdit*>(Edit(row));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->ValueType(), vtInt);
  EXPECT_EQ(editor->MinValue(), 1);
  EXPECT_EQ(editor->MaxValue(), 10);
  EXPECT_EQ(editor->GetValue(), 5);
  // Puts the record in edit state before the row writes to the field.
  Rich->Edit();
  // Out-of-range values are clamped to the field's limits when written back: 15 becomes 10, and -3
  // becomes 1.
  editor->SetValue(15);
  TVariant value;
  row->ReadEditorValue(editor, value);
  EXPECT_EQ(count->AsInteger(), 10);
  editor->SetValue(-3);
  row->ReadEditorValue(editor, value);
  EXPECT_EQ(count->AsInteger(), 1);
}

// A float field with precision 3 gives a float spin editor whose limits are rounded to three
// significant digits.
TEST_F(DBRowTest, ASpinRowOnAFloatFieldEditsFractionsWithinLimitsAtTheFieldsPrecision) {
  auto* ratio = static_cast<TFloatField*>(RichField("RATIO"));
  ratio->SetPrecision(3);
  ratio->SetMinValue(0.12345);
  ratio->SetMaxValue(98765);
  auto* row = Bind<TqvInspectorDBSpinRow>("RATIO");
  // Traced: 0.12345 becomes 0.123, and 98765 becomes 98800.
  EXPECT_EQ(row->MinValue(), 0.123);
  EXPECT_EQ(row->MaxValue(), 98800);
  auto* editor = dynamic_cast<TqvInplaceSpinEdit*>(Edit(row));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->ValueType(), vtFloat);
  Rich->Edit();
  editor->SetValue(2.25);
  TVariant value;
  row->ReadEditorValue(editor, value);
  EXPECT_EQ(ratio->AsFloat(), 2.25);
  // A limit set on the row wins over the one the field gives.
  row->SetMaxValue(2);
  EXPECT_EQ(row->MaxValue(), 2) << "the row's own limit wins";
  // On a string field the spin row gets no limits from the field: its minimum is 0 and its value
  // type is integer.
  auto* unbound = Bind<TqvInspectorDBSpinRow>("NAME");
  EXPECT_EQ(unbound->MinValue(), 0);
  EXPECT_EQ(unbound->GetValueType(), vtInt);
}

// AT holds 40000.25, so its time part 0.25 shows as 06:00:00 and loads into the editor as 0.25.
TEST_F(DBRowTest, ATimeRowOnADateTimeFieldKeepsTheDate) {
  auto* row = Bind<TqvInspectorDBTimeRow>("AT");
  EXPECT_EQ(row->EditText(), "06:00:00");
  auto* editor = dynamic_cast<TqvInplaceTimeEdit*>(Edit(row));
  ASSERT_TRUE(editor);
  EXPECT_DOUBLE_EQ(editor->Time(), 0.25);
  EXPECT_TRUE(row->IsValueUnchanged(TVariant::FromDate(0.25)));
  Rich->Edit();
  // Setting the time to 0.75 keeps the day 40000, so field and value both become 40000.75.
  editor->SetTime(0.75);
  TVariant value;
  row->ReadEditorValue(editor, value);
  EXPECT_DOUBLE_EQ(RichField("AT")->AsFloat(), 40000.75);
  EXPECT_DOUBLE_EQ(value.AsFloat(), 40000.75);
  // On NAME, "Ada" is no time, so the row shows "".
  EXPECT_EQ(Bind<TqvInspectorDBTimeRow>("NAME")->EditText(), "") << "a text that is no time";
}

// A record without a day takes today's, never day 0; a time emptied to
// zeros clears such a field, and on a day it is that day's midnight.
TEST_F(DBRowTest, ATimeRowGivesANullDateTimeTodayAndAnEmptiedTimeClearsIt) {
  // For each case, Null says whether AT is cleared before editing, and Time is the time typed into
  // the editor. Stored is the expected outcome, written as a day ("today" or its number) plus
  // hh:nn, or as "Null".
  struct Case {
    const char* Name;
    bool Null;
    double Time;
    const char* Stored;
  } cases[] = {{"a time on no day", true, 0.75, "today 18:00"},
               {"no time on no day", true, 0, "Null"},
               {"midnight on a day", false, 0, "40000 00:00"}};
  auto* row = Bind<TqvInspectorDBTimeRow>("AT");
  auto* editor = dynamic_cast<TqvInplaceTimeEdit*>(Edit(row));
  ASSERT_TRUE(editor);
  for (const Case& c : cases) {
    Rich->Edit();
    if (c.Null)
      RichField("AT")->Clear();
    else
      RichField("AT")->SetAsFloat(40000.25);
    editor->SetTime(c.Time);
    TVariant value;
    row->ReadEditorValue(editor, value);
    TField* at = RichField("AT");
    // Takes the whole-day part of the stored value and names it "today" when it equals the current
    // date. Traced for the first case: today plus 0.75 reads as "today 18:00".
    const double day = std::trunc(at->AsFloat());
    const std::string dayText = day == Date() ? "today" : std::to_string(int(day));
    EXPECT_EQ(at->IsNull() ? "Null" : dayText + FormatDateTime(" hh:nn", at->AsFloat()), c.Stored) << c.Name;
    // Cancel discards the edit, so every case starts again from the posted AT of 40000.25.
    Rich->Cancel();
  }
}

// The field refuses the thousand separator of the current format settings, but the currency row
// accepts it. The row still accepts digits and refuses letters.
TEST_F(DBRowTest, ACurrencyRowTakesTheThousandSeparatorWhateverTheFieldSays) {
  auto* row = Bind<TqvInspectorDBCurrencyRow>("PRICE");
  const char32_t separator = char32_t(FormatSettings().ThousandSeparator);
  EXPECT_FALSE(RichField("PRICE")->IsValidChar(separator));
  EXPECT_TRUE(row->IsValidChar(separator));
  EXPECT_TRUE(row->IsValidChar(U'7'));
  EXPECT_FALSE(row->IsValidChar(U'x'));
  // A row without a field accepts no character at all.
  EXPECT_FALSE(Bind<TqvInspectorDBCurrencyRow>("")->IsValidChar(separator)) << "nothing without field";
  TVariant amount;
  row->GetCurrencyValue(amount);
  EXPECT_EQ(amount.AsFloat(), 12.5);
  auto* price = static_cast<TFloatField*>(RichField("PRICE"));
  // A maximum set on the field reaches both the row and its editor, and the editor opens at the
  // field's 12.5.
  price->SetMaxValue(1000);
  EXPECT_EQ(row->MaxValue(), 1000);
  auto* editor = dynamic_cast<TqvInplaceCurrencyEdit*>(Edit(row));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->MaxValue(), 1000);
  EXPECT_EQ(editor->GetValue(), 12.5);
}

}  // namespace
