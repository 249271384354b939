#include "platform/controls/cursors.h"

#include <array>
#include <string_view>

#include "platform/core/ident.h"
#include "platform/core/properties.h"

namespace {
struct TCursorName {
  TCursor Value;
  const char* Name;
};

constexpr std::array<TCursorName, 23> CursorNames{{
    {crDefault, "crDefault"},   {crNone, "crNone"},         {crArrow, "crArrow"},
    {crCross, "crCross"},       {crIBeam, "crIBeam"},       {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},     {crSizeNWSE, "crSizeNWSE"}, {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},   {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},     {crHSplit, "crHSplit"},     {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"}, {crNo, "crNo"},
    {crAppStart, "crAppStart"}, {crHelp, "crHelp"},         {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},   {crSize, "crSize"},
}};
}  // namespace

const TIdentMap& CursorIdentMap() {
  static const TIdentMap map{
      [](std::string_view ident) -> std::optional<int64_t> {
        for (const auto& entry : CursorNames)
          if (SameIdent(entry.Name, ident)) return entry.Value;
        return std::nullopt;
      },
      [](int64_t value) -> std::optional<std::string> {
        for (const auto& entry : CursorNames)
          if (entry.Value == value) return std::string(entry.Name);
        return std::nullopt;
      }};
  return map;
}
