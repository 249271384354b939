#pragma once
// TqvInplaceCurrencyEdit: edits an amount as plain number text and, while
// it is not focused, shows it formatted by DisplayFormat (FormatFloat's
// sections), by default the locale's currency format. An empty text may
// stand for a null amount.
//
// A display format that was not set explicitly follows the locale: it is
// built again when the application takes over changed format settings.
// Unit qvExEdtr.

#include <string>

#include "editors/text/mask_editor.h"
#include "editors/numbers/bounds.h"

// ",0." with the locale's currency decimals, the currency symbol placed by
// the locale's currency format, as "positive;-negative" sections. The
// symbol's characters that FormatFloat would read as digit places,
// separators or sections are quoted.
std::string GetDefaultCurrencyDisplayFormat();

// Text as an amount: the locale's thousand separators are dropped, and the
// rest must be a number in the range of a double. Value is 0 on failure.
bool ParseCurrencyText(const std::string& Text, double& Value);

class TqvInplaceCurrencyEdit : public TqvInplaceMaskEdit {
  DECLARE_CLASS(TqvInplaceCurrencyEdit, TqvInplaceMaskEdit)
public:
  explicit TqvInplaceCurrencyEdit(TComponent* AOwner) : TqvInplaceCurrencyEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();

  // The most digits typed after the decimal separator.
  unsigned DecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(unsigned Value) { FDecimalPlaces = Value; }
  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& Value);
  // Marks the format as set, so a locale change leaves it alone.
  void SetDisplayFormatExplicit(const std::string& Value);
  // Equal bounds: none.
  double MaxValue() const { return FBounds.Max; }
  double MinValue() const { return FBounds.Min; }
  void SetMaxValue(double Value);
  void SetMinValue(double Value);
  void SetMinMaxValues(double Max, double Min);
  // Marks both bounds as set.
  void SetMinMax(double Max, double Min);
  bool Nullable() const { return FNullable; }
  void SetNullable(bool Value);
  const std::string& NullString() const { return FNullString; }
  void SetNullString(const std::string& Value);
  bool UseThousandSeparator() const { return FUseThousandSeparator; }
  void SetUseThousandSeparator(bool Value) { FUseThousandSeparator = Value; }

  // 0 for an empty text, MinValue for one that is no amount.
  double GetValue();
  // Clamped to the bounds, in the general format with 15 digits; Modified
  // keeps its state.
  void SetValue(double Value);
  // Whether Ch may be typed into the text as it stands, at the caret.
  bool IsValidChar(char32_t Ch);
  std::string GetDefaultDisplayFormat() { return GetDefaultCurrencyDisplayFormat(); }

  void FetchEditValue(TVariant& Value) override;
  void FetchTextValue(TVariant& Value) override;
  bool ShowsDisplayText() override { return !FDisplayFormat.empty(); }
  bool RepaintsOnFocus() override { return ShowsDisplayText() || TqvInplaceMaskEdit::RepaintsOnFocus(); }
  void RestoreDefaultValues() override;
  void CheckValue() override;

protected:
  TqvInplaceCurrencyEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);
  bool UsesOleCallback() override { return true; }
  // Amounts are plain number text: no edit mask ever.
  void ApplyEditMask(const std::string&) override {}
  void KeyPress(char32_t& Key) override;
  void Dispatch(TMessage& Message) override;
  void CMSettingsChanged(TMessage& Message) override;

private:
  void ApplyValueAgain() { SetValue(GetValue()); }
  std::string TextAfterTyping(char32_t Ch);
  void PasteNumber(TMessage& Message);

  unsigned FDecimalPlaces = 2;
  std::string FDisplayFormat;
  TqvValueBounds FBounds;
  bool FNullable = false;
  std::string FNullString;
  bool FUseThousandSeparator = false;
};
