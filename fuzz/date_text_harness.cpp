// Typed dates: text is read as a keyword or a date in two locales (slashes,
// and dots read as separators), with the keywords both built in and taken
// from the string tables. Reading never raises, and a date read shows again
// as text, masked and unmasked.

#include <string>

#include "editors/dates/date_text.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/format_settings.h"
#include "platform/core/units.h"
#include "platform/services/scoped_services.h"

namespace {

TFormatSettings DottedLocale() {
  TFormatSettings settings = TFormatSettings::Default();
  settings.ShortDateFormat = "dd.MM.yyyy";
  settings.DateSeparator = '.';
  return settings;
}

void CheckText(std::string_view Text) {
  TDateTime value = NullDate;
  if (!TextToDate(Text, value)) return;
  try {
    (void)DateToEditText(true, value);
    (void)DateToEditText(false, value);
  } catch (const Exception&) {
    FuzzFault("a date read from text cannot be shown as text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TScopedServices clock([](TServices& Record) { Record.Clock = [] { return EncodeDate(2024, 2, 29) + 0.75; }; });
  std::string_view text = FuzzBytes(Data, Size);
  for (bool loaded : {false, true}) {
    if (loaded) LoadDateKeywords();
    else ResetDateKeywords();
    CheckText(text);
    TFormatSettingsGuard dotted(DottedLocale());
    CheckText(text);
  }
  return 0;
}
