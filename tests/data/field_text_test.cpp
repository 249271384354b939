// The text fields show and accept, under the fixed US-English profile.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/format_settings.h"
#include "platform/data/fields/boolean_field.h"
#include "platform/data/fields/date_time_fields.h"
#include "platform/data/memory_dataset.h"

namespace {

class FieldText : public ::testing::Test {
protected:
  FieldText() {
    Data.FieldDefs().Add("F", ftFloat);
    Data.FieldDefs().Add("C", ftCurrency);
    Data.FieldDefs().Add("D", ftDate);
    Data.FieldDefs().Add("T", ftDateTime);
    Data.FieldDefs().Add("B", ftBoolean);
    Data.Open();
    Data.Append();
  }

  // Installs the default US-English format settings; declared before Data, so they are in place
  // when the data set opens.
  TFormatSettingsGuard Profile{TFormatSettings::Default()};
  TMemoryDataSet Data{nullptr};
};

TEST_F(FieldText, DisplayAndEditTextByType) {
  static_cast<TDateTimeField*>(Data.FieldByName("T"))->SetDisplayFormat("yyyy-mm-dd hh:nn");
  TDateTime date = EncodeDate(2001, 2, 3);
  TDateTime stamp = date + EncodeTime(14, 5, 0, 0);
  struct Case {
    const char* Field;
    TVariant Value;
    const char* Display;
    const char* Text;
  };
  // Each case gives the field, its value, DisplayText and Text. Currency displays a symbol and
  // grouping, and negatives in parentheses, while Text stays plain: -2 shows as "($2.00)" and
  // "-2". Only T's display format changes its DisplayText, and 0.1 + 0.2 shows as 0.3.
  for (const Case& c : {Case{"F", 1234.5, "1234.5", "1234.5"}, Case{"F", 0.1 + 0.2, "0.3", "0.3"},
                        Case{"C", 1234.5, "$1,234.50", "1234.5"}, Case{"C", -2.0, "($2.00)", "-2"},
                        Case{"D", TVariant::FromDate(date), "2/3/2001", "2/3/2001"},
                        Case{"T", TVariant::FromDate(stamp), "2001-02-03 14:05", "2/3/2001 2:05:00 PM"},
                        Case{"B", true, "True", "True"}, Case{"B", false, "False", "False"},
                        Case{"F", Null(), "", ""}, Case{"B", Null(), "", ""}}) {
    TField* field = Data.FieldByName(c.Field);
    field->SetValue(c.Value);
    EXPECT_EQ(field->DisplayText(), c.Display) << c.Field;
    EXPECT_EQ(field->Text(), c.Text) << c.Field;
  }
}

TEST_F(FieldText, BooleanDisplayValuesNameBothTexts) {
  auto* flag = static_cast<TBooleanField*>(Data.FieldByName("B"));
  flag->SetDisplayValues("Yes;No");
  flag->SetAsBoolean(true);
  EXPECT_EQ(flag->DisplayText(), "Yes");
  // SetText takes "n" for the false text "No", and the field stores false, not null.
  flag->SetText("n");
  EXPECT_FALSE(flag->AsBoolean());
  EXPECT_FALSE(flag->IsNull());
  EXPECT_EQ(flag->Text(), "No");
  EXPECT_THROW(flag->SetText("maybe"), EConvertError);
  // A display-values string without a false part is refused, and the old pair stays.
  EXPECT_THROW(flag->SetDisplayValues("Yes"), EDatabaseError);
  EXPECT_EQ(flag->DisplayValues(), "Yes;No");
}

TEST_F(FieldText, TextThatIsNoValueIsRefusedAndLeavesTheValue) {
  TField* number = Data.FieldByName("F");
  number->SetAsFloat(2.5);
  EXPECT_THROW(number->SetText("2,5x"), EConvertError);
  EXPECT_THROW(Data.FieldByName("D")->SetText("31/31/2001"), EConvertError);
  // The failed SetText calls left 2.5 unchanged, and empty text sets the field to null.
  EXPECT_EQ(number->AsFloat(), 2.5);
  number->SetText("");
  EXPECT_TRUE(number->IsNull());
}

}  // namespace
