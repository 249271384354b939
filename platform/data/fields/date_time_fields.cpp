/*
 * Converts values for date, time and date-time fields through the class's own Parse, Trimmed and
 * DefaultText, so one conversion path serves all three kinds.
 */
#include "platform/data/fields/date_time_fields.h"

#include "platform/core/properties.h"

IMPLEMENT_COMPONENT(TDateTimeField, TField, [](TMetaClass& cls) {
  TPropertyBuilder<TDateTimeField> p(cls);
  p.String("DisplayFormat", &TDateTimeField::DisplayFormat, &TDateTimeField::SetDisplayFormat);
});
IMPLEMENT_COMPONENT(TDateField, TDateTimeField, nullptr);
IMPLEMENT_COMPONENT(TTimeField, TDateTimeField, nullptr);

TDateTimeField::TDateTimeField(TComponent* AOwner) : TField(AOwner) { SetDataType(ftDateTime); }

TVariant TDateTimeField::ConvertValue(const TVariant& NewValue) const {
  // The field's class parses strings as a date, a time or both, and other values convert directly.
  // Trimmed then drops the unwanted part, so a date-time written to a date field keeps only its
  // day.
  TDateTime value = NewValue.VarType() == varString ? Parse(NewValue.AsString()) : NewValue.AsDate();
  return TVariant::FromDate(Trimmed(value));
}

std::string TDateTimeField::FormatText(const TVariant& Stored, bool Display) const {
  TDateTime value = Stored.AsDate();
  // DisplayFormat applies only to shown text; edit text always uses the default form that Parse
  // reads back.
  if (Display && !FDisplayFormat.empty()) return FormatDateTime(FDisplayFormat, value);
  return DefaultText(value);
}

TDateTime TDateTimeField::Parse(const std::string& Text) const { return StrToDateTime(Text); }
std::string TDateTimeField::DefaultText(TDateTime Value) const { return DateTimeToStr(Value); }

TDateField::TDateField(TComponent* AOwner) : TDateTimeField(AOwner) { SetDataType(ftDate); }
TDateTime TDateField::Parse(const std::string& Text) const { return StrToDate(Text); }
std::string TDateField::DefaultText(TDateTime Value) const { return DateToStr(Value); }

TTimeField::TTimeField(TComponent* AOwner) : TDateTimeField(AOwner) { SetDataType(ftTime); }
TDateTime TTimeField::Parse(const std::string& Text) const { return StrToTime(Text); }
std::string TTimeField::DefaultText(TDateTime Value) const { return TimeToStr(Value); }
