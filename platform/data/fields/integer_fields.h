/*
 * TIntegerField holds the range check and two pairs of bounds; its subclasses change only the data
 * type, the type bounds and the default width.
 */
#pragma once
// Integer fields. MinValue and MaxValue both 0 mean the type's own range.

#include <cstdint>

#include "platform/data/field.h"

class TIntegerField : public TField {
  DECLARE_CLASS(TIntegerField, TField)
public:
  explicit TIntegerField(TComponent* AOwner);

  int MinValue() const { return FMinValue; }
  void SetMinValue(int Value) { FMinValue = Value; }
  int MaxValue() const { return FMaxValue; }
  void SetMaxValue(int Value) { FMaxValue = Value; }
  bool IsValidChar(char32_t Ch) const override;

protected:
  TVariant ConvertValue(const TVariant& NewValue) const override;
  // Eleven columns fit -2147483648.
  int DefaultDisplayWidth() const override { return 11; }
  // Sets the type bounds, which MinValue and MaxValue override.
  void SetRange(int64_t Low, int64_t High);

private:
  int FMinValue = 0;
  int FMaxValue = 0;
  // 32-bit bounds unless a subclass narrows them.
  int64_t FLow = INT32_MIN;
  int64_t FHigh = INT32_MAX;
};

class TSmallintField : public TIntegerField {
  DECLARE_CLASS(TSmallintField, TIntegerField)
public:
  explicit TSmallintField(TComponent* AOwner);

protected:
  // Six columns fit -32768.
  int DefaultDisplayWidth() const override { return 6; }
};

class TWordField : public TIntegerField {
  DECLARE_CLASS(TWordField, TIntegerField)
public:
  explicit TWordField(TComponent* AOwner);

protected:
  // Five columns fit 65535.
  int DefaultDisplayWidth() const override { return 5; }
};

// Assigned by the storage when a new record is posted.
class TAutoIncField : public TIntegerField {
  DECLARE_CLASS(TAutoIncField, TIntegerField)
public:
  explicit TAutoIncField(TComponent* AOwner);
};
