/*
 * Reads a desktop font description from its end backwards: first an optional size, then style
 * words, then a comma-separated family list of which only the first family is kept. Each step
 * takes the last word and puts it back when it does not fit, so whatever no step claims stays as
 * the family text. Style words set the LOGFONT's weight and italic flag, while stretch and variant
 * words match but change nothing. The size, in points or pixels, becomes a negative lfHeight for
 * the given density.
 */
#include "platform/win/desktop_font.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// In points, so it is scaled by the density like any stated point size.
constexpr double ClassicPoints = 8;
// Bounds both the stated number and the pixel height it comes to.
constexpr double LargestSize = 1000;

struct TStyleWord {
  std::string_view Word;
  int Weight;  // 0: the word leaves the weight alone
  bool Italic;
};

// The words that may follow the family; sizes, stretches and variants the
// font layer has no use for are read and dropped.
constexpr TStyleWord StyleWords[] = {
    {"thin", FW_THIN, false},         {"ultra-light", 200, false},   {"extra-light", 200, false},
    {"light", FW_LIGHT, false},       {"semi-light", FW_LIGHT, false}, {"demi-light", FW_LIGHT, false},
    {"book", FW_NORMAL, false},       {"normal", FW_NORMAL, false},  {"regular", FW_NORMAL, false},
    {"medium", FW_MEDIUM, false},     {"semi-bold", FW_SEMIBOLD, false}, {"demi-bold", FW_SEMIBOLD, false},
    {"bold", FW_BOLD, false},         {"ultra-bold", 800, false},    {"extra-bold", 800, false},
    {"heavy", FW_HEAVY, false},       {"black", FW_HEAVY, false},    {"ultra-heavy", FW_HEAVY, false},
    {"italic", 0, true},              {"oblique", 0, true},          {"roman", 0, false},
    {"small-caps", 0, false},         {"ultra-condensed", 0, false}, {"extra-condensed", 0, false},
    {"condensed", 0, false},          {"semi-condensed", 0, false},  {"semi-expanded", 0, false},
    {"expanded", 0, false},           {"extra-expanded", 0, false},  {"ultra-expanded", 0, false},
};

// Lower-cases only A, so B must already be lower case, as every table entry is: "Bold" matches
// "bold".
bool SameWord(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(A[i])) != B[i]) return false;
  return true;
}

const TStyleWord* StyleWordOf(std::string_view Word) {
  for (const TStyleWord& style : StyleWords)
    if (SameWord(Word, style.Word)) return &style;
  return nullptr;
}

bool IsSpace(char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; }

std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && IsSpace(Text.front())) Text.remove_prefix(1);
  while (!Text.empty() && IsSpace(Text.back())) Text.remove_suffix(1);
  return Text;
}

struct TStatedSize {
  double Value = 0;
  bool Pixels = false;
};

// "11", "10.5" (points) or "13px".
std::optional<TStatedSize> SizeOf(std::string_view Word) {
  TStatedSize size;
  if (Word.size() > 2 && Word.substr(Word.size() - 2) == "px") {
    size.Pixels = true;
    Word.remove_suffix(2);
  }
  if (Word.empty() || !(std::isdigit(static_cast<unsigned char>(Word[0])) || Word[0] == '.')) return std::nullopt;
  auto [end, error] = std::from_chars(Word.data(), Word.data() + Word.size(), size.Value);
  if (error != std::errc() || end != Word.data() + Word.size()) return std::nullopt;
  return size;
}

// The text before the last word, and the last word.
std::string_view TakeLastWord(std::string_view& Text) {
  Text = Trimmed(Text);
  size_t start = Text.size();
  while (start > 0 && !IsSpace(Text[start - 1]) && Text[start - 1] != ',') --start;
  std::string_view word = Text.substr(start);
  Text = Text.substr(0, start);
  return word;
}

}  // namespace

// "DejaVu Sans Bold Italic 9" at 96 pixels per inch: 9 points, Italic then Bold taken from the
// end, family "DejaVu Sans", and 9 * 96 / 72 = 12 pixels, so lfHeight is -12.
std::optional<LOGFONT> DesktopFontOf(std::string_view Description, int PixelsPerInch) {
  LOGFONT font;
  TStatedSize size{ClassicPoints, false};
  std::string_view rest = Description;
  std::string_view before = rest;
  std::string_view word = TakeLastWord(rest);
  if (std::optional<TStatedSize> stated = SizeOf(word)) size = *stated;
  else rest = before;
  // Style words follow the family; the first word that is none ends them.
  for (;;) {
    before = rest;
    const TStyleWord* style = StyleWordOf(TakeLastWord(rest));
    // A description made only of style words, such as "Bold 9", leaves no family and so gives
    // none.
    if (!style) {
      rest = before;
      break;
    }
    if (style->Weight) font.lfWeight = style->Weight;
    if (style->Italic) font.lfItalic = 1;
  }
  // The first of the families; the others are the desktop's fallbacks.
  std::string_view family = Trimmed(rest.substr(0, rest.find(',')));
  // Checked on the stated number before conversion, so 0.5 points fails here whatever the density.
  if (family.empty() || !(size.Value >= 1 && size.Value <= LargestSize)) return std::nullopt;
  double pixels = size.Pixels ? size.Value : size.Value * PixelsPerInch / 72;
  if (pixels > LargestSize) return std::nullopt;
  // A negative lfHeight asks for a character height. The max keeps at least 1 pixel when rounding
  // gives 0, as 1 point at 20 pixels per inch (0.28 pixels) would.
  font.lfHeight = -std::max(1, int(std::lround(pixels)));
  font.lfFaceName = std::string(family);
  return font;
}
