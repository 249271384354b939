/*
 * Converts single column values between their stored Paradox bytes and the program's numbers,
 * dates, currency and text. Record values go through the big-endian helpers with a flipped sign
 * bit or inverted bits, and BCD goes through the nibble helpers and CurrencyText. Header and
 * block-header integers use separate little-endian helpers. Readers that meet bad stored data
 * raise EDatabaseError with a bare phrase, while PxPutValue adds the field name through its fail
 * lambda.
 */
#include "platform/data/paradox_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/datetime.h"
#include "platform/core/exceptions.h"
#include "platform/data/code_page.h"
#include "platform/data/paradox_blob_file.h"

namespace {

uint64_t GetBigEndian(const uint8_t* data, int size) {
  uint64_t value = 0;
  for (int i = 0; i < size; ++i) value = (value << 8) | data[i];
  return value;
}

void PutBigEndian(uint8_t* data, int size, uint64_t value) {
  for (int i = size - 1; i >= 0; --i) {
    data[i] = uint8_t(value);
    value >>= 8;
  }
}

constexpr int BCDSize = 17;
constexpr int BCDDigits = 32;

// Digit `index` (0 to 31) lives in byte 1 + index/2, in the high nibble for even indexes: digit 3
// is the low nibble of byte 2, after the sign-and-decimals byte 0.
int BCDNibble(const uint8_t* data, int index) {
  uint8_t byte = data[1 + index / 2];
  return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

void SetBCDNibble(uint8_t* data, int index, int digit) {
  uint8_t& byte = data[1 + index / 2];
  byte = index % 2 == 0 ? uint8_t((byte & 0x0F) | (digit << 4)) : uint8_t((byte & 0xF0) | digit);
}

// Currency holds four decimals; the column keeps `decimals` of them.
std::string CurrencyText(Currency value, int decimals) {
  int64_t scaled = value.Scaled;
  bool negative = scaled < 0;
  // Negating through unsigned arithmetic keeps the most negative value from overflowing.
  uint64_t magnitude = negative ? uint64_t(0) - uint64_t(scaled) : uint64_t(scaled);
  std::string fraction = std::to_string(magnitude % Currency::Scale);
  // Pads to four digits, then drops trailing zeros only while more than `decimals` remain. Scaled
  // 12500 with decimals 2 gives 2500, then 25, then 1.25; with decimals 0 it also stops at 25,
  // since nonzero digits are never dropped.
  fraction.insert(0, 4 - fraction.size(), '0');
  while (int(fraction.size()) > decimals && fraction.back() == '0') fraction.pop_back();
  std::string text = std::to_string(magnitude / Currency::Scale);
  if (negative) text.insert(text.begin(), '-');
  if (!fraction.empty()) text.append(1, '.').append(fraction);
  return text;
}

// `value` when the column's integer type holds it.
template <class T, class F>
int64_t Checked(int64_t value, F fail) {
  if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
    fail("cannot hold " + std::to_string(value));
  return value;
}

}  // namespace

bool PxIsNull(const uint8_t* data, int size) {
  for (int i = 0; i < size; ++i)
    if (data[i]) return false;
  return true;
}

// Flipping bit 15 maps -32768..32767 onto 0..65535 in order: stored 80 05 reads 5, and stored 7F
// FF reads -1.
int16_t PxGetShort(const uint8_t* data) { return int16_t(uint16_t(GetBigEndian(data, 2) ^ 0x8000u)); }
void PxPutShort(uint8_t* data, int16_t value) { PutBigEndian(data, 2, uint16_t(value) ^ 0x8000u); }

int32_t PxGetLong(const uint8_t* data) { return int32_t(uint32_t(GetBigEndian(data, 4) ^ 0x80000000u)); }
void PxPutLong(uint8_t* data, int32_t value) { PutBigEndian(data, 4, uint32_t(value) ^ 0x80000000u); }

// Positive numbers have the sign bit set; negative ones are stored inverted.
double PxGetDouble(const uint8_t* data) {
  uint64_t bits = GetBigEndian(data, 8);
  // Stored 1.0 is BF F0 00.. (the IEEE bits with the top bit set) and stored -1.0 is 40 0F FF..
  // (all bits inverted), so larger values give larger bytes. All-zero bytes invert to all ones,
  // which is a NaN.
  bits = (bits & (uint64_t(1) << 63)) ? bits ^ (uint64_t(1) << 63) : ~bits;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void PxPutDouble(uint8_t* data, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // A zero of either sign never stores as all-zero bytes: +0.0 becomes 80 00.. and -0.0 inverts to
  // 7F FF.., so a stored zero is not null.
  bits = (bits & (uint64_t(1) << 63)) ? ~bits : bits | (uint64_t(1) << 63);
  PutBigEndian(data, 8, bits);
}

// Bit 7, which PxPutLogical always sets, is ignored: 0x80 reads false, 0x81 reads true, and null
// 0x00 reads false.
bool PxGetLogical(const uint8_t* data) { return (data[0] & 0x7F) != 0; }
void PxPutLogical(uint8_t* data, bool value) { data[0] = value ? 0x81 : 0x80; }

// Byte 0: bit 7 set for positive numbers, bit 6 always, bits 0-5 the number
// of decimals; then 32 digits, one per nibble, inverted for negative numbers.
// Decimals beyond the currency's four are dropped.
Currency PxGetBCD(const uint8_t* data, int decimals) {
  if (decimals < 0 || decimals > BCDDigits) throw EDatabaseError("has a BCD layout with too many decimals");
  bool negative = !(data[0] & 0x80);
  constexpr int64_t Limit = std::numeric_limits<int64_t>::max();
  int64_t scaled = 0;
  int64_t fractionScale = Currency::Scale;
  for (int i = 0; i < BCDDigits; ++i) {
    int digit = BCDNibble(data, i);
    // Negative numbers store each digit as 15 minus the digit, so a nibble that is still above 9
    // after undoing that is damaged data.
    if (negative) digit = 0x0F - digit;
    if (digit > 9) throw EDatabaseError("holds a BCD digit that is not a decimal digit");
    // The first 32 - decimals digits form the integer part and the rest the fraction. With
    // decimals 2 and last digits 1, 2, 5, the integer part ends at 10000 and the fraction adds
    // 2000 and 500, giving scaled 12500, that is 1.25.
    if (i < BCDDigits - decimals) {
      // Tests scaled * 10 + digit * Scale against the int64 limit without computing it, so the
      // check itself cannot overflow.
      if (scaled > (Limit - digit * Currency::Scale) / 10)
        throw EDatabaseError("holds a number too large for a currency value");
      scaled = scaled * 10 + digit * Currency::Scale;
    } else if (fractionScale > 1) {
      // fractionScale goes 1000, 100, 10, 1 for the first four decimals; any later digits fail the
      // test above and are ignored.
      fractionScale /= 10;
      if (scaled > Limit - digit * fractionScale) throw EDatabaseError("holds a number too large for a currency value");
      scaled += digit * fractionScale;
    }
  }
  return Currency::FromScaled(negative ? -scaled : scaled);
}

bool PxPutBCD(uint8_t* data, int decimals, std::string_view text) {
  if (decimals < 0 || decimals > BCDDigits) return false;
  // The sign is optional. Either side of the point may be empty but not both, so "12." and ".5"
  // are taken, while "." and "-" are refused.
  bool negative = !text.empty() && text.front() == '-';
  if (negative || (!text.empty() && text.front() == '+')) text.remove_prefix(1);
  size_t point = text.find('.');
  std::string_view integer = text.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (integer.empty() && fraction.empty()) return false;
  while (integer.size() > 1 && integer.front() == '0') integer.remove_prefix(1);
  // Leading zeros are stripped down to one digit, so "007" needs one integer place; the integer
  // part must fit 32 - decimals places and the fraction `decimals` places.
  if (integer.size() > size_t(BCDDigits - decimals) || fraction.size() > size_t(decimals)) return false;
  // Digits are built in a local buffer, so a refused text leaves `data` unchanged.
  uint8_t bytes[BCDSize] = {};
  auto put = [&](int index, char c) {
    if (c < '0' || c > '9') return false;
    SetBCDNibble(bytes, index, c - '0');
    return true;
  };
  // Integer digits are right-aligned against the point: with decimals 2, "12.5" puts 1 and 2 in
  // nibbles 28 and 29 and 5 in nibble 30, leaves nibble 31 zero, and gives byte 0 the value 0xC2.
  int first = BCDDigits - decimals - int(integer.size());
  for (size_t i = 0; i < integer.size(); ++i)
    if (!put(first + int(i), integer[i])) return false;
  for (size_t i = 0; i < fraction.size(); ++i)
    if (!put(BCDDigits - decimals + int(i), fraction[i])) return false;
  bytes[0] = uint8_t(0xC0 | decimals);
  // A negative zero keeps the positive form, so -0 and 0 store the same bytes; otherwise bit 7 is
  // cleared and every digit byte is inverted, mirroring PxGetBCD.
  if (negative && !PxIsNull(bytes + 1, BCDSize - 1)) {
    bytes[0] = uint8_t(0x40 | decimals);
    for (int i = 1; i < BCDSize; ++i) bytes[i] = uint8_t(~bytes[i]);
  }
  std::memcpy(data, bytes, BCDSize);
  return true;
}

double PxGetNumber(const uint8_t* data) {
  double value = PxGetDouble(data);
  // Rejects infinities and NaN, including the all-ones pattern that all-zero bytes decode to.
  if (!std::isfinite(value)) throw EDatabaseError("holds a number that is not finite");
  return value;
}

// Day 1 is 1 January of year 1, the last day 31 December 9999.
TDateTime PxGetDate(const uint8_t* data) {
  int32_t day = PxGetLong(data);
  if (day < 1 || day > ParadoxLastDay) throw EDatabaseError("holds a date out of range");
  // Day ParadoxDateDelta reads as 0.0, which is 30 December 1899.
  return double(int64_t(day) - ParadoxDateDelta);
}

TDateTime PxGetTime(const uint8_t* data) {
  int32_t milliseconds = PxGetLong(data);
  if (milliseconds < 0 || milliseconds >= int32_t(ParadoxMSecsPerDay)) throw EDatabaseError("holds a time out of range");
  // Milliseconds since midnight become a fraction of a day: 43200000 reads 0.5.
  return milliseconds / ParadoxMSecsPerDay;
}

TDateTime PxGetTimestamp(const uint8_t* data) {
  // The double counts milliseconds from day 0, so day 1 starts at 86400000.
  double days = PxGetDouble(data) / ParadoxMSecsPerDay;
  // The negated test also rejects NaN.
  if (!(days >= 1 && days < ParadoxLastDay + 1)) throw EDatabaseError("holds a date and time out of range");
  return days - ParadoxDateDelta;
}

void PxPutValue(const TParadoxColumn& column, const TCodePage& codePage, const TVariant& value, uint8_t* data) {
  // A null value leaves the column's bytes as they came.
  if (value.IsNull()) return;
  auto fail = [&](const std::string& why) { throw EDatabaseError("field '" + column.Name + "' " + why); };
  switch (column.Type) {
    case TParadoxType::Alpha: {
      std::string text;
      if (!codePage.FromUtf8(value.AsString(), text))
        fail("cannot store a character of '" + value.AsString() + "' in code page " + std::to_string(codePage.Number()));
      // The length is checked after conversion, in code-page bytes; a shorter text leaves the rest
      // of the column as it was.
      if (text.size() > size_t(column.Size)) fail("is too long for '" + value.AsString() + "'");
      std::memcpy(data, text.data(), text.size());
      break;
    }
    case TParadoxType::Short: PxPutShort(data, int16_t(Checked<int16_t>(value.AsInteger(), fail))); break;
    case TParadoxType::Long:
    case TParadoxType::AutoInc: PxPutLong(data, int32_t(Checked<int32_t>(value.AsInteger(), fail))); break;
    case TParadoxType::Number:
    case TParadoxType::Currency: PxPutDouble(data, value.AsFloat()); break;
    case TParadoxType::Logical: PxPutLogical(data, value.AsBoolean()); break;
    case TParadoxType::Date: {
      // floor drops the fraction of a day, and the negated range test also refuses NaN.
      double day = std::floor(value.AsDate()) + ParadoxDateDelta;
      if (!(day >= 1 && day <= ParadoxLastDay)) fail("cannot hold a date out of range");
      PxPutLong(data, int32_t(day));
      break;
    }
    case TParadoxType::Time:
      PxPutLong(data, int32_t(std::llround(TimeOf(value.AsDate()) * ParadoxMSecsPerDay)));
      break;
    case TParadoxType::Timestamp:
      // Rounded to whole milliseconds counted from day 0, the reverse of PxGetTimestamp.
      PxPutDouble(data, std::round((value.AsDate() + ParadoxDateDelta) * ParadoxMSecsPerDay));
      break;
    case TParadoxType::BCD:
      // Because nonzero decimals are never trimmed, a value with more significant decimals than
      // the column keeps is refused rather than rounded; the message shows all four decimals.
      if (!PxPutBCD(data, column.Decimals, CurrencyText(value.AsCurrency(), column.Decimals)))
        fail("cannot hold " + CurrencyText(value.AsCurrency(), 4));
      break;
    case TParadoxType::Bytes: {
      std::string bytes = value.AsString();
      // Longer byte values are cut to the column size.
      std::memcpy(data, bytes.data(), std::min(bytes.size(), size_t(column.Size)));
      break;
    }
    default: {  // blobs short enough for the record; longer ones go to the blob file (paradox_file.h)
      std::string bytes = value.AsString();
      // The column ends in a reference of ParadoxBlobReferenceSize bytes, and the value fills the
      // bytes before it. Within the reference, the length goes at offset 4 and the word 1 at
      // offset 8, both little-endian.
      size_t leader = size_t(column.Size - ParadoxBlobReferenceSize);
      if (bytes.size() > leader)
        fail("cannot store " + std::to_string(bytes.size()) + " bytes: values longer than the " +
             std::to_string(leader) + " bytes kept in the record need the blob file");
      std::memcpy(data, bytes.data(), bytes.size());
      PxSetHeaderLong(data + leader + 4, int32_t(bytes.size()));
      PxSetHeaderWord(data + leader + 8, 1);
    }
  }
}

// Header integers are little-endian, unlike record values: bytes 34 12 read 0x1234.
uint16_t PxHeaderWord(const uint8_t* data) { return uint16_t(data[0] | (data[1] << 8)); }
void PxSetHeaderWord(uint8_t* data, uint16_t value) {
  data[0] = uint8_t(value);
  data[1] = uint8_t(value >> 8);
}

int32_t PxHeaderLong(const uint8_t* data) {
  return int32_t(uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
}
void PxSetHeaderLong(uint8_t* data, int32_t value) {
  // Shifting the unsigned form keeps negative values well defined.
  for (int i = 0; i < 4; ++i) data[i] = uint8_t(uint32_t(value) >> (8 * i));
}
