/*
 * Three field classes share one conversion in TDateTimeField, which calls the virtual Parse,
 * Trimmed and DefaultText. The date and time subclasses override these three and the default width
 * to handle only their part of a TDateTime. When DisplayFormat is set, it replaces the default
 * text only where the value is shown.
 */
#pragma once
// Date and time fields. Values are TDateTime; a date field keeps the whole
// days, a time field the time of day.

#include "platform/data/field.h"

class TDateTimeField : public TField {
  DECLARE_CLASS(TDateTimeField, TField)
public:
  explicit TDateTimeField(TComponent* AOwner);

  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& Value) { FDisplayFormat = Value; }

protected:
  TVariant ConvertValue(const TVariant& NewValue) const override;
  std::string FormatText(const TVariant& Stored, bool Display) const override;
  int DefaultDisplayWidth() const override { return 18; }
  virtual TDateTime Parse(const std::string& Text) const;
  // The base class keeps the whole value; the subclasses cut it down to one part.
  virtual TDateTime Trimmed(TDateTime Value) const { return Value; }
  virtual std::string DefaultText(TDateTime Value) const;

private:
  std::string FDisplayFormat;
};

class TDateField : public TDateTimeField {
  DECLARE_CLASS(TDateField, TDateTimeField)
public:
  explicit TDateField(TComponent* AOwner);

protected:
  TDateTime Parse(const std::string& Text) const override;
  // Keeps only the whole days and drops the time of day.
  TDateTime Trimmed(TDateTime Value) const override { return DateOf(Value); }
  std::string DefaultText(TDateTime Value) const override;
  int DefaultDisplayWidth() const override { return 10; }
};

class TTimeField : public TDateTimeField {
  DECLARE_CLASS(TTimeField, TDateTimeField)
public:
  explicit TTimeField(TComponent* AOwner);

protected:
  TDateTime Parse(const std::string& Text) const override;
  // Keeps only the time of day and drops the date.
  TDateTime Trimmed(TDateTime Value) const override { return TimeOf(Value); }
  std::string DefaultText(TDateTime Value) const override;
  int DefaultDisplayWidth() const override { return 10; }
};
