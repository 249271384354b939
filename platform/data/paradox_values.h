#pragma once
// Encoding of single values inside a Paradox record. Numbers are stored
// big-endian with the sign bit flipped so that bytes sort like values; a
// column of all zero bytes is null.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/datetime.h"
#include "platform/core/numbers.h"
#include "platform/core/variant.h"
#include "platform/data/paradox_types.h"

class TCodePage;

// Paradox dates count days from 1 January of year 1 (day 1); the class
// library's date-times count them from 30 December 1899.
constexpr int32_t ParadoxDateDelta = 693594;
constexpr double ParadoxMSecsPerDay = 86400000.0;
constexpr int32_t ParadoxLastDay = 3652059;  // 31 December 9999

bool PxIsNull(const uint8_t* data, int size);

int16_t PxGetShort(const uint8_t* data);
void PxPutShort(uint8_t* data, int16_t value);
int32_t PxGetLong(const uint8_t* data);
void PxPutLong(uint8_t* data, int32_t value);
double PxGetDouble(const uint8_t* data);
void PxPutDouble(uint8_t* data, double value);
bool PxGetLogical(const uint8_t* data);
void PxPutLogical(uint8_t* data, bool value);

// Stored values that can be out of range; each raises EDatabaseError saying
// what the column holds ("holds a date out of range"), for the caller to name
// the table and field.
double PxGetNumber(const uint8_t* data);
TDateTime PxGetDate(const uint8_t* data);
TDateTime PxGetTime(const uint8_t* data);
TDateTime PxGetTimestamp(const uint8_t* data);
// BCD columns (17 bytes, `decimals` digits after the point) as a currency
// value, which keeps four decimals.
Currency PxGetBCD(const uint8_t* data, int decimals);
// False when `text` is not a number or needs more digits than the column holds.
bool PxPutBCD(uint8_t* data, int decimals, std::string_view text);

// Stores a value in its column of a record whose bytes start zeroed; Null
// leaves the column null. Text goes in `codePage`; a blob must fit the part
// kept in the record (paradox_blob_file.h). Raises EDatabaseError
// "field 'NAME' ..." when the column cannot hold the value.
void PxPutValue(const TParadoxColumn& column, const TCodePage& codePage, const TVariant& value, uint8_t* data);

// Little-endian integers of the header and block headers.
uint16_t PxHeaderWord(const uint8_t* data);
void PxSetHeaderWord(uint8_t* data, uint16_t value);
int32_t PxHeaderLong(const uint8_t* data);
void PxSetHeaderLong(uint8_t* data, int32_t value);
