// pxtable: creates a Paradox table from a field list and fills it from a CSV
// file. Used to make the sample node table and test tables.
//
//   pxtable TABLE.DB NAME:TYPE[:SIZE],... [ROWS.csv]
//
// Types: autoinc, smallint, integer, float, currency, bcd[:decimals],
// boolean, date (YYYY-MM-DD), time (HH:MM:SS), timestamp (YYYY-MM-DD HH:MM:SS),
// string:size, bytes:size, memo:size, blob:size, graphic:size. CSV rows hold
// one value per field in order (no header line); "..." quotes a value, ""
// inside quotes is a quote, and an empty value is null. An empty auto-increment
// value takes the next number.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/core/exceptions.h"
#include "platform/core/numbers.h"
#include "platform/data/code_page.h"
#include "platform/data/paradox_file.h"
#include "platform/data/paradox_values.h"

namespace {

// Maps a type word of the field list to its Paradox type; NeedsSize marks types whose SIZE part is
// required, and that size must be from 1 to 255.
struct TTypeName {
  const char* Name;
  TParadoxType Type;
  bool NeedsSize;
};

const TTypeName TypeNames[] = {
    {"autoinc", TParadoxType::AutoInc, false}, {"smallint", TParadoxType::Short, false},
    {"integer", TParadoxType::Long, false},    {"float", TParadoxType::Number, false},
    {"currency", TParadoxType::Currency, false}, {"bcd", TParadoxType::BCD, false},
    {"boolean", TParadoxType::Logical, false}, {"date", TParadoxType::Date, false},
    {"time", TParadoxType::Time, false},       {"timestamp", TParadoxType::Timestamp, false},
    {"string", TParadoxType::Alpha, true},     {"bytes", TParadoxType::Bytes, true},
    {"memo", TParadoxType::MemoBlob, true},    {"blob", TParadoxType::Blob, true},
    {"graphic", TParadoxType::Graphic, true},
};

[[noreturn]] void Fail(const std::string& message) { throw EDatabaseError(message); }

// getline drops a trailing empty part: "a,b," gives two parts, "a,,b" gives three with an empty
// middle one, and empty text gives none.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

// SIZE is read with atoi, so non-numeric text becomes 0 and fails the range check for sized types.
// For bcd, SIZE sets the decimals instead, defaulting to 2: "price:bcd:4" gives 4 decimals.
// ParadoxColumnSize turns type and size into the stored width; offsets are set later.
TParadoxColumn ParseColumn(const std::string& spec) {
  std::vector<std::string> parts = Split(spec, ':');
  if (parts.size() < 2 || parts.size() > 3 || parts[0].empty()) Fail("Bad field '" + spec + "': use NAME:TYPE[:SIZE]");
  for (const TTypeName& type : TypeNames) {
    if (parts[1] != type.Name) continue;
    TParadoxColumn column;
    column.Name = parts[0];
    column.Type = type.Type;
    int size = parts.size() == 3 ? std::atoi(parts[2].c_str()) : 0;
    if (type.NeedsSize && (size < 1 || size > 255)) Fail("Field '" + spec + "' needs a size from 1 to 255");
    if (type.Type == TParadoxType::BCD) column.Decimals = parts.size() == 3 ? size : 2;
    column.Size = ParadoxColumnSize(type.Type, size);
    return column;
  }
  // Fail does not return, so falling out of the loop needs no return value.
  Fail("Unknown type in field '" + spec + "'");
}

TParadoxColumns ParseColumns(const std::string& list) {
  TParadoxColumns columns;
  for (const std::string& spec : Split(list, ',')) columns.push_back(ParseColumn(spec));
  // Offsets can only be assigned once all columns are known; Run takes the last column's Offset
  // plus Size as the record size.
  LayOutColumns(columns);
  return columns;
}

// One CSV record; quoted values may hold commas, quotes and line breaks.
bool ReadCsvRow(std::istream& in, std::vector<std::string>& values) {
  values.clear();
  std::string value;
  bool quoted = false, any = false;
  char c;
  // A quote opens quoting anywhere in a value, and a doubled quote inside quotes adds one quote.
  // Line breaks inside quotes stay in the value, while carriage returns outside quotes are
  // dropped, so CRLF files read like LF ones. For example, a,"b,""c""" gives a and b,"c".
  while (in.get(c)) {
    any = true;
    if (quoted) {
      if (c != '"') value += c;
      else if (in.peek() == '"') value += char(in.get());
      else quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      values.push_back(value);
      value.clear();
    } else if (c == '\n') {
      break;
    } else if (c != '\r') {
      value += c;
    }
  }
  // Returns false only at end of input with nothing read; a blank line gives one empty value,
  // which Run skips.
  if (!any) return false;
  values.push_back(value);
  return true;
}

TDateTime ParseDateTime(const std::string& text, bool date, bool time) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
  const char* s = text.c_str();
  // %n records how far the date reached, so the time is read from there after optional spaces;
  // with no date, used stays 0 and the time is read from the start.
  if (date && std::sscanf(s, "%d-%d-%d%n", &year, &month, &day, &used) != 3) Fail("Bad date '" + text + "'");
  s += used;
  TDateTime value = date ? EncodeDate(year, month, day) : 0;
  if (time && std::sscanf(s, " %d:%d:%d", &hour, &minute, &second) != 3) Fail("Bad time '" + text + "'");
  return value + (time ? EncodeTime(hour, minute, second, 0) : 0);
}

int64_t ParseInteger(const std::string& text) {
  char* end = nullptr;
  // All of the text must be consumed, so "12x" fails. Empty text never reaches here, because
  // ParseValue turns it into null first.
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (*end) Fail("Bad integer '" + text + "'");
  return value;
}

double ParseFloat(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (*end) Fail("Bad number '" + text + "'");
  return value;
}

// The value a CSV text stands for in a column; empty text is null.
TVariant ParseValue(const TParadoxColumn& column, const std::string& text) {
  // Empty text is null for every type, strings included.
  if (text.empty()) return Null();
  switch (column.Type) {
    case TParadoxType::AutoInc:
    case TParadoxType::Short:
    case TParadoxType::Long: return ParseInteger(text);
    case TParadoxType::Number:
    case TParadoxType::Currency: return ParseFloat(text);
    case TParadoxType::BCD: {
      Currency value;
      if (!TryStrToCurr(text, value)) Fail("Bad number '" + text + "' for field " + column.Name);
      return value;
    }
    // Only these three spellings mean true; any other non-empty text is false.
    case TParadoxType::Logical: return text == "true" || text == "True" || text == "1";
    case TParadoxType::Date: return TVariant::FromDate(ParseDateTime(text, true, false));
    case TParadoxType::Time: return TVariant::FromDate(ParseDateTime(text, false, true));
    case TParadoxType::Timestamp: return TVariant::FromDate(ParseDateTime(text, true, true));
    default: return text;  // text, bytes and blobs as written
  }
}

int Run(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: pxtable TABLE.DB NAME:TYPE[:SIZE],... [ROWS.csv]\n";
    return 2;
  }
  TParadoxColumns columns = ParseColumns(argv[2]);
  int recordSize = columns.back().Offset + columns.back().Size;
  TCodePage codePage(1252);
  std::vector<std::string> records;
  // Holds the highest auto-increment value seen so far; it is passed to Create with the records.
  int32_t autoInc = 0;
  if (argc == 4) {
    // Opened in binary mode; ReadCsvRow itself drops carriage returns.
    std::ifstream in(argv[3], std::ios::binary);
    if (!in) Fail(std::string("Cannot read '") + argv[3] + "'");
    std::vector<std::string> values;
    // line counts records, not physical lines, since a quoted value may span several lines.
    for (int line = 1; ReadCsvRow(in, values); ++line) {
      if (values.size() == 1 && values[0].empty()) continue;
      if (values.size() != columns.size())
        Fail("Row " + std::to_string(line) + " has " + std::to_string(values.size()) + " values for " +
             std::to_string(columns.size()) + " fields");
      // The record starts zero-filled, and each value is written at its column's offset.
      std::string record(size_t(recordSize), '\0');
      for (size_t i = 0; i < columns.size(); ++i) {
        TVariant value = ParseValue(columns[i], values[i]);
        // An empty auto-increment value takes the next number.
        if (columns[i].Type == TParadoxType::AutoInc) {
          // After rows holding 1 and 5, an empty value gets 6; an explicit smaller value never
          // lowers the counter, because of the max.
          if (value.IsNull()) value = int64_t(autoInc) + 1;
          autoInc = std::max(autoInc, int32_t(value.AsInteger()));
        }
        PxPutValue(columns[i], codePage, value, reinterpret_cast<uint8_t*>(record.data()) + columns[i].Offset);
      }
      records.push_back(std::move(record));
    }
  }
  // Without a CSV file the table is created with no records and an auto-increment of 0.
  TParadoxFile::Create(argv[1], columns, records, autoInc);
  return 0;
}

}  // namespace

// Exits with 2 on bad usage, 1 when an Exception is thrown, and 0 on success.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const Exception& e) {
    std::cerr << "pxtable: " << e.Message() << "\n";
    return 1;
  }
}
