// Unit qvExEdtr.
#include "editors/numbers/currency_editor.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/application.h"
#include "platform/controls/control_messages.h"
#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/win/bell.h"
#include "platform/win/message_codes.h"

// A character outside this list passes through as a literal. The listed ones are those FormatFloat
// reads as syntax: the thousand and decimal separators, the section separator, digit places,
// exponents and both quotes. Example: "$" stays "$", "." becomes "'.'" and a single quote becomes
// a double-quoted one.
IMPLEMENT_COMPONENT(TqvInplaceCurrencyEdit, TqvInplaceMaskEdit, nullptr);

namespace {

// A character FormatFloat would not take as it stands goes in quotes of
// the other kind.
std::string QuotedFormatCharacter(char Ch) {
  static const std::string special = ",.;0#Ee\"'";
  if (special.find(Ch) == std::string::npos) return std::string(1, Ch);
  char quote = Ch == '\'' ? '"' : '\'';
  return std::string{quote, Ch, quote};
}

// Goes through unsigned char so that a separator byte above 127 becomes that code point, not a
// sign-extended value.
char32_t SeparatorChar(char Separator) { return char32_t(static_cast<unsigned char>(Separator)); }

bool IsDigitOrExponent(char32_t Ch) { return (Ch >= '0' && Ch <= '9') || Ch == 'E' || Ch == 'e'; }

// The digits after the decimal separator, up to an exponent.
size_t DecimalsIn(const std::u32string& Text, char32_t Separator) {
  // Example with '.': "12.345E2" has the separator at 2 and the exponent at 6, giving 6 - 2 - 1 =
  // 3 decimals; "12.5" gives 4 - 2 - 1 = 1.
  size_t separator = Text.find(Separator);
  if (separator == std::u32string::npos) return 0;
  size_t end = Text.find_first_of(U"Ee", separator);
  return (end == std::u32string::npos ? Text.size() : end) - separator - 1;
}

}  // namespace

std::string GetDefaultCurrencyDisplayFormat() {
  const TFormatSettings& settings = FormatSettings();
  std::string symbol;
  for (char ch : settings.CurrencyString) symbol += QuotedFormatCharacter(ch);
  // Example: CurrencyDecimals 2 gives ",0.00". A negative count is treated as 0 and gives ",0.".
  std::string number = ",0." + std::string(size_t(std::max(settings.CurrencyDecimals, 0)), '0');
  std::string amount;
  // Format 1 puts the symbol after the number, 2 puts it before with a space, 3 puts it after with
  // a space, and 0 or any other code puts it before with no space. Example with "$", 2 decimals
  // and format 2: "$ ,0.00;-$ ,0.00".
  switch (settings.CurrencyFormat) {
    case 1: amount = number + symbol; break;
    case 2: amount = symbol + " " + number; break;
    case 3: amount = number + " " + symbol; break;
    default: amount = symbol + number; break;
  }
  return amount + ";-" + amount;
}

bool ParseCurrencyText(const std::string& Text, double& Value) {
  Value = 0;
  std::string text = Text;
  // A zero separator char skips the erase. Example with ',' as the separator: "1,234.5" is parsed
  // as "1234.5".
  if (char separator = FormatSettings().ThousandSeparator)
    text.erase(std::remove(text.begin(), text.end(), separator), text.end());
  long double number = 0;
  if (!TryStrToFloat(text, number)) return false;
  long double magnitude = std::fabs(number);
  // The number is read as long double, so its magnitude is checked against the smallest and
  // largest magnitudes a double holds before narrowing. Zero passes the check.
  if (magnitude != 0 && (magnitude < 5e-324L || magnitude > 1.7976931348623157e308L)) return false;
  Value = double(number);
  return true;
}

const TqvInplaceEditClass& TqvInplaceCurrencyEdit::StaticEditorClass() {
  // Built once, on the first call, and shared by every editor of this class.
  static const TqvInplaceTextEditClass descriptor(TqvInplaceCurrencyEdit::StaticClass(),
                                                  &TqvInplaceMaskEdit::StaticEditorClass());
  return descriptor;
}

TqvInplaceCurrencyEdit::TqvInplaceCurrencyEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceMaskEdit(AOwner, EditorClass), FDisplayFormat(GetDefaultCurrencyDisplayFormat()) {
  SetControlStyle(ControlStyle() - csSetCaption);
}

// --- settings --------------------------------------------------------------------------------

void TqvInplaceCurrencyEdit::SetDisplayFormat(const std::string& Value) {
  if (FDisplayFormat == Value) return;
  FDisplayFormat = Value;
  Invalidate();
}

void TqvInplaceCurrencyEdit::SetDisplayFormatExplicit(const std::string& Value) {
  SetStoredValues(StoredValues() | StoredBit(svDisplayFormat));
  SetDisplayFormat(Value);
}

void TqvInplaceCurrencyEdit::SetMaxValue(double Value) {
  // SetMax answers false when the bound did not move, so the text is only clamped and shown again
  // on a real change. A maximum below the minimum is stored as the minimum.
  if (FBounds.SetMax(Value)) ApplyValueAgain();
}

void TqvInplaceCurrencyEdit::SetMinValue(double Value) {
  if (FBounds.SetMin(Value)) ApplyValueAgain();
}

void TqvInplaceCurrencyEdit::SetMinMaxValues(double Max, double Min) {
  // Example: SetMinMaxValues(5, 10) stores Min = min(10, 5) = 5 and Max = 5. The bounds are equal,
  // so the value is not clamped at all.
  FBounds.SetBoth(Max, Min);
  ApplyValueAgain();
}

void TqvInplaceCurrencyEdit::SetMinMax(double Max, double Min) {
  SetStoredValues(StoredValues() | StoredBit(svMaxValue) | StoredBit(svMinValue));
  SetMinMaxValues(Max, Min);
}

void TqvInplaceCurrencyEdit::SetNullable(bool Value) {
  if (FNullable == Value) return;
  FNullable = Value;
  Invalidate();
}

void TqvInplaceCurrencyEdit::SetNullString(const std::string& Value) {
  if (FNullString == Value) return;
  FNullString = Value;
  Invalidate();
}

void TqvInplaceCurrencyEdit::RestoreDefaultValues() {
  TqvInplaceMaskEdit::RestoreDefaultValues();
  SetDisplayFormat(GetDefaultDisplayFormat());
  // Equal bounds (0, 0) mean no limits.
  SetMinMaxValues(0, 0);
}

// A locale change the application takes over rebuilds a format that
// follows the locale.
void TqvInplaceCurrencyEdit::CMSettingsChanged(TMessage& Message) {
  TqvInplaceMaskEdit::CMSettingsChanged(Message);
  // The format is rebuilt only when an application exists and takes over the new settings.
  if (!Application || !Application->UpdateFormatSettings()) return;
  if (!(StoredValues() & StoredBit(svDisplayFormat))) SetDisplayFormat(GetDefaultDisplayFormat());
}

// --- the value -------------------------------------------------------------------------------

double TqvInplaceCurrencyEdit::GetValue() {
  std::string text = Text();
  if (text.empty()) return 0;
  double value = 0;
  // A text that is not an amount reads as the minimum bound.
  return ParseCurrencyText(text, value) ? value : FBounds.Min;
}

void TqvInplaceCurrencyEdit::SetValue(double Value) {
  // Example: with bounds 0..100, a value of 250 is shown as "100". A value of 1234.5 with no
  // bounds is shown as "1234.5".
  std::string text = FloatToStrF(FBounds.Clamped(Value), ffGeneral, 15, 0);
  // An unchanged text is not set again, so no change notice follows.
  if (text == Text()) return;
  bool modified = GetModified();
  SetMaskValue(text);
  SetModified(modified);
}

void TqvInplaceCurrencyEdit::CheckValue() {
  // If the base check destroys the editor, self turns false and no member is touched afterwards.
  TWeakRef self(this);
  TqvInplaceMaskEdit::CheckValue();
  // Only a modified text is clamped and shown again. In a nullable editor an empty text stays
  // empty, so it stays null instead of becoming 0.
  if (self && GetModified() && (!Text().empty() || !FNullable)) ApplyValueAgain();
}

void TqvInplaceCurrencyEdit::FetchEditValue(TVariant& Value) {
  if (FDisplayFormat.empty()) return TqvInplaceMaskEdit::FetchEditValue(Value);
  std::string text = GetValueText();
  if (text.empty() && FNullable) {
    Value = TVariant(FNullString);
    return;
  }
  double amount = 0;
  // ParseCurrencyText leaves 0 on failure. So an empty text in a non-nullable editor, or a text
  // that is no amount, is shown as a formatted 0.
  if (!text.empty()) ParseCurrencyText(text, amount);
  Value = TVariant(FormatFloat(FDisplayFormat, amount));
}

void TqvInplaceCurrencyEdit::FetchTextValue(TVariant& Value) {
  if (FNullable && Text().empty()) Value = Null();
  else TqvInplaceMaskEdit::FetchTextValue(Value);
}

// --- typing ----------------------------------------------------------------------------------

std::string TqvInplaceCurrencyEdit::TextAfterTyping(char32_t Ch) {
  std::u32string text = EditChars();
  // The selection start is clamped into the text, and the selection is replaced by Ch. Example: in
  // "12.5" with ".5" selected, typing '7' gives "127".
  size_t start = std::min(size_t(std::max(GetSelStart(), 0)), text.size());
  text.erase(start, size_t(std::max(GetSelLength(), 0)));
  text.insert(start, 1, Ch);
  return CodePointsToUtf8(text);
}

bool TqvInplaceCurrencyEdit::IsValidChar(char32_t Ch) {
  const TFormatSettings& settings = FormatSettings();
  bool allowed = Ch == '+' || Ch == '-' || IsDigitOrExponent(Ch) || Ch == SeparatorChar(settings.DecimalSeparator) ||
                 (FUseThousandSeparator && Ch == SeparatorChar(settings.ThousandSeparator));
  if (!allowed) return false;
  std::string text = TextAfterTyping(Ch);
  // A lone minus cannot be parsed yet, but it is let through.
  if (text == "-") return true;  // the sign of an amount still to come
  // Example: with DecimalPlaces 2 and the caret at the end of "3.14", typing '1' gives 3 decimals
  // and is refused.
  if (DecimalsIn(Utf8ToCodePoints(text), SeparatorChar(settings.DecimalSeparator)) > FDecimalPlaces) return false;
  double value = 0;
  // The whole resulting text must parse, so a character that makes the text unreadable is refused.
  return ParseCurrencyText(text, value);
}

void TqvInplaceCurrencyEdit::KeyPress(char32_t& Key) {
  const TFormatSettings& settings = FormatSettings();
  bool thousands = FUseThousandSeparator && Key == SeparatorChar(settings.ThousandSeparator);
  // Both ',' and '.' become the locale's decimal separator unless the key is the thousand
  // separator and that separator is in use.
  if (!thousands && (Key == ',' || Key == '.')) Key = SeparatorChar(settings.DecimalSeparator);
  // Control characters (below 32) reach the base editor unchecked.
  if (Key >= 32 && !IsValidChar(Key)) {
    Key = 0;
    MessageBeep(0);
    return;
  }
  TqvInplaceMaskEdit::KeyPress(Key);
}

// A paste that leaves no amount is taken back, and the former text
// selected.
void TqvInplaceCurrencyEdit::PasteNumber(TMessage& Message) {
  std::string former = Text();
  // The base editor pastes first. Its result is then tested, and if it is no amount the former
  // text is put back.
  TqvInplaceMaskEdit::Dispatch(Message);
  double value = 0;
  if (ParseCurrencyText(Text(), value)) return;
  SetMaskValue(former);
  SetSel(0, int(Utf8Length(former)));
}

void TqvInplaceCurrencyEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_PASTE) {
    // A paste into an editor that is not writable is swallowed.
    if (IsWritable()) PasteNumber(Message);
    return;
  }
  TqvInplaceMaskEdit::Dispatch(Message);
}
