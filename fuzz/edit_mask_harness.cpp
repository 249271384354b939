// Edit masks as form descriptions give them: the first line is the mask,
// the second a value, the rest keys typed into the edit text (Backspace,
// Delete, Ctrl+V pasting the value, Ctrl+B moving the selection, anything
// else typed). Every text made has the mask's length and its literals in
// place; a value without saved literals goes into the mask and back
// unchanged.

#include <algorithm>
#include <string>
#include <string_view>

#include "editors/text/edit_mask.h"
#include "editors/text/mask_editing.h"
#include "fuzz/fuzz_support.h"

namespace {

void CheckShape(const TqvEditMask& Mask, std::u32string_view Text, const char* What) {
  if (static_cast<int>(Text.size()) != Mask.Length()) FuzzFault(What);
  for (int i = 0; i < Mask.Length(); ++i)
    if (!Mask.IsInput(i) && Text[i] != Mask.At(i).Literal) FuzzFault(What);
}

void CheckValues(const TqvEditMask& Mask, std::u32string_view Value) {
  std::u32string text = Mask.Format(Value);
  CheckShape(Mask, text, "a formatted value lost the mask's shape");
  CheckShape(Mask, Mask.PadLiteralText(Value), "a re-padded text lost the mask's shape");
  if (!Mask.SavesLiterals() && Mask.Format(Mask.Unformat(text)) != text)
    FuzzFault("a value does not go into the mask and back unchanged");
  int missing = Mask.FirstMissingInput(text, false);
  if (missing >= Mask.Length() || (missing >= 0 && !Mask.IsInput(missing)))
    FuzzFault("a missing input is not an input position");
}

void TypeKeys(const TqvEditMask& Mask, std::u32string_view Value, std::u32string_view Keys) {
  std::u32string text = Mask.Format(Value);
  int start = 0, stop = 0;
  for (char32_t key : Keys) {
    TqvMaskEditing editing(Mask, text, start, stop);
    if (key == U'\b')
      editing.Backspace();
    else if (key == 0x7F)
      editing.Delete();
    else if (key == 0x16)
      editing.Paste(Value);
    else if (key != 0x02)
      editing.Input(key);
    text = editing.Text();
    CheckShape(Mask, text, "editing lost the mask's shape");
    if (editing.Caret() < 0 || editing.Caret() > Mask.Length()) FuzzFault("the caret left the text");
    start = key == 0x02 ? (editing.Caret() + 3) % (Mask.Length() + 1) : editing.Caret();
    stop = key == 0x02 ? (start + 2) % (Mask.Length() + 1) : start;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view input = FuzzBytes(Data, Size);
  std::size_t maskEnd = std::min(input.find('\n'), input.size());
  std::string_view rest = input.substr(std::min(maskEnd + 1, input.size()));
  std::size_t valueEnd = std::min(rest.find('\n'), rest.size());
  TqvEditMask mask(input.substr(0, maskEnd));
  std::u32string value = Utf8ToCodePoints(rest.substr(0, valueEnd));
  CheckValues(mask, value);
  TypeKeys(mask, value, Utf8ToCodePoints(rest.substr(std::min(valueEnd + 1, rest.size()))));
  return 0;
}
