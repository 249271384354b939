// The currency row: its settings in the editor, amounts loaded into the
// editor and written back, the idle cell in its display format, Assign and
// RestoreDefaults, and the display format following a locale change.

#include "inspector/rows/currency_row.h"
#include "platform/controls/control_messages.h"
#include "platform/core/format_settings.h"
#include "platform/win/virtual_keys.h"
#include "tests/inspector/typed_row_fixture.h"
#include "tests/support/german_format.h"

namespace {

class CurrencyRowTest : public TypedRowFixture {
public:
  // The row is named from the current RowCount, Price0, Price1 and so on, so every added row gets
  // a distinct name.
  TqvInspectorTextCurrencyRow* AddCurrency(const std::string& Text) {
    auto* row = Add<TqvInspectorTextCurrencyRow>("Price" + std::to_string(Insp->RowCount()));
    row->SetText(Text);
    return row;
  }
  // The cell's text as the idle cell shows it.
  std::string IdleText(TqvInspectorRow* Row) {
    // The currency editor's view data is filled from the row's display text, and PrepareViewData
    // turns it into what the idle cell shows.
    auto data = TqvInspectorCurrencyEdit::StaticEditorClass().CreateViewData();
    TqvInspectorCellViewData cell;
    Row->GetDisplayText(cell.Text);
    Row->PrepareViewData(*data, cell);
    return data->Value.AsString();
  }
};

TEST_F(CurrencyRowTest, TheSettingsReachTheRowsOwnEditorShowingThePlainAmount) {
  TqvInspectorTextCurrencyRow* row = AddCurrency("12.5");
  row->SetDecimalPlaces(3);
  row->SetDisplayFormat("0.0 EUR");
  row->SetMinValue(-5);
  row->SetMaxValue(500);
  row->SetUseThousandSeparator(true);
  TqvInplaceCurrencyEdit* editor = Edit<TqvInplaceCurrencyEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassType(), TqvInspectorCurrencyEdit::StaticClass());
  EXPECT_EQ(&editor->EditorClass(), &TqvInspectorCurrencyEdit::StaticEditorClass());
  EXPECT_EQ(editor->DecimalPlaces(), 3u);
  // The editor gets no display format and shows the plain "12.5"; the format applies only to the
  // idle cell.
  EXPECT_EQ(editor->DisplayFormat(), "");
  EXPECT_EQ(editor->MinValue(), -5);
  EXPECT_EQ(editor->MaxValue(), 500);
  EXPECT_TRUE(editor->UseThousandSeparator());
  EXPECT_EQ(editor->Text(), "12.5");
  // The loaded edit value is the double 12.5, not the text.
  EXPECT_EQ(Insp->LastEditValue(), TVariant(12.5));
}

struct CurrencyValueCase {
  const char* What;
  const char* Text;
  bool Nullable;
  // Loaded and Value come from LoadEditorValue; Typed goes into the editor's mask, and Written is
  // the row text expected after ReadEditorValue.
  const char* Loaded;  // the editor's text once loaded
  TVariant Value;      // the loaded value
  const char* Typed;   // the editor's text before writing back
  const char* Written;
};

void PrintTo(const CurrencyValueCase& Case, std::ostream* Out) { *Out << Case.What; }

class CurrencyValueTest : public CurrencyRowTest, public ::testing::WithParamInterface<CurrencyValueCase> {};

TEST_P(CurrencyValueTest, AmountsGoIntoTheEditorAndBack) {
  const CurrencyValueCase& c = GetParam();
  TqvInspectorTextCurrencyRow* row = AddCurrency(c.Text);
  row->SetNullable(c.Nullable);
  // The editor is the inspector's one for the row's editor class. InitEditor must run before
  // LoadEditorValue, as the editor would be set up when shown.
  auto* editor = static_cast<TqvInplaceCurrencyEdit*>(Insp->GetEditor(row->GetEditorClass()));
  row->InitEditor(editor);
  TVariant value;
  row->LoadEditorValue(editor, value);
  EXPECT_EQ(editor->Text(), c.Loaded);
  EXPECT_EQ(value, c.Value);
  editor->SetMaskValue(c.Typed);
  row->ReadEditorValue(editor, value);
  EXPECT_EQ(row->Text(), c.Written);
  // The value written back is always the row's text as a string, whatever the type of the loaded
  // value.
  EXPECT_EQ(value, TVariant(c.Written));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrencyValueTest,
    ::testing::Values(CurrencyValueCase{"an amount", "12.5", false, "12.5", TVariant(12.5), "7.25", "7.25"},
                      CurrencyValueCase{"empty is 0", "", false, "0", TVariant(0.0), "0", "0"},
                      CurrencyValueCase{"empty stays empty when nullable", "", true, "", TVariant(0.0), "", ""},
                      CurrencyValueCase{"0 when nullable writes 0", "", true, "", TVariant(0.0), "0", "0"},
                      CurrencyValueCase{"no amount loads 0 and keeps the text", "abc", false, "0", TVariant("abc"),
                                        "3", "3"}));

TEST_F(CurrencyRowTest, TheIdleCellShowsTheAmountInTheDisplayFormat) {
  TqvInspectorTextCurrencyRow* row = AddCurrency("1234.5");
  // With no format set, the row follows the locale's default currency format, here "$1,234.50".
  EXPECT_EQ(IdleText(row), "$1,234.50") << "the locale's format";
  row->SetDisplayFormat("0.0");
  EXPECT_EQ(IdleText(row), "1234.5");
  row->SetText("abc");
  EXPECT_EQ(IdleText(row), "abc") << "text that is no amount shows as it is";
  row->SetText("");
  EXPECT_EQ(IdleText(row), "");
  row->SetNullable(true);
  row->SetNullString("none");
  // A nullable row with empty text shows its NullString.
  EXPECT_EQ(IdleText(row), "none");
  row->SetDisplayFormat("");
  row->SetText("1234.5");
  EXPECT_EQ(IdleText(row), "1234.5") << "no format: the text";
}

TEST_F(CurrencyRowTest, AssignCopiesTheSettingsAndRestoreDefaultsForgetsThem) {
  TqvInspectorTextCurrencyRow* source = AddCurrency("1");
  source->SetDecimalPlaces(4);
  source->SetDisplayFormat("0.00");
  source->SetMaxValue(9);
  source->SetNullable(true);
  source->SetNullString("-");
  source->SetUseThousandSeparator(true);
  TqvInspectorTextCurrencyRow* row = AddCurrency("2");
  // Assign copies the settings but not the text, so the copy keeps "2".
  row->Assign(source);
  EXPECT_EQ(row->DecimalPlaces(), 4u);
  EXPECT_EQ(row->DisplayFormat(), "0.00");
  EXPECT_TRUE(row->DisplayFormatAssigned());
  EXPECT_EQ(row->MaxValue(), 9);
  // Only MaxValue was set on the source, yet both limits count as assigned after the copy.
  EXPECT_TRUE(row->Limits().MinAssigned()) << "a copied limit is always assigned";
  EXPECT_TRUE(row->Nullable());
  EXPECT_EQ(row->NullString(), "-");
  EXPECT_TRUE(row->UseThousandSeparator());
  EXPECT_EQ(row->Text(), "2");

  row->RestoreDefaults();
  // RestoreDefaults brings back 2 decimals and the locale's format, and the format counts as
  // unassigned again.
  EXPECT_EQ(row->DecimalPlaces(), 2u);
  EXPECT_EQ(row->DisplayFormat(), GetDefaultCurrencyDisplayFormat());
  EXPECT_FALSE(row->DisplayFormatAssigned());
  EXPECT_FALSE(row->Limits().MinAssigned());
  EXPECT_FALSE(row->Limits().MaxAssigned());
  EXPECT_EQ(row->MaxValue(), 0);
  EXPECT_FALSE(row->Nullable());
  EXPECT_EQ(row->NullString(), "");
  EXPECT_FALSE(row->UseThousandSeparator());
}

TEST_F(CurrencyRowTest, ALocaleChangeReachesTheRowsWhoseFormatFollowsTheLocale) {
  TqvInspectorTextCurrencyRow* following = AddCurrency("");
  TqvInspectorTextCurrencyRow* own = AddCurrency("1");
  own->SetDisplayFormat("0.0");
  // The guard puts German format settings in place for the rest of the test.
  TFormatSettingsGuard locale(GermanFormatSettings());
  // CM_WININICHANGE to the form refreshes only rows that never had their own format set; own keeps
  // "0.0".
  Form->Perform(CM_WININICHANGE, 0, 0);
  EXPECT_EQ(following->DisplayFormat(), ",0.00 €;-,0.00 €");
  following->SetText("1234,5");
  // The German format shows 1234,5 with a dot for thousands, a comma for decimals and a trailing
  // euro sign.
  EXPECT_EQ(IdleText(following), "1.234,50 €");
  EXPECT_EQ(own->DisplayFormat(), "0.0");

  // With format updates off, the change message leaves the application's German settings in place,
  // so the following row keeps the German format.
  Application->SetUpdateFormatSettings(false);
  TFormatSettingsGuard english{TFormatSettings()};
  Form->Perform(CM_WININICHANGE, 0, 0);
  Application->SetUpdateFormatSettings(true);
  EXPECT_EQ(following->DisplayFormat(), ",0.00 €;-,0.00 €") << "the application keeps its settings";
}

}  // namespace
