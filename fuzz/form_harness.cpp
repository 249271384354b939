// Form descriptions read into a live form on the headless backend, with
// every class of the class library registered: a description is read
// whole or refused with the library's error, and the form is freed either way.

#include "fuzz/fuzz_support.h"
#include "fuzz/headless_start.h"
#include "platform/controls/form.h"
#include "platform/core/exceptions.h"
#include "platform/core/filer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  StartHeadlessApplication();
  TOwned<TForm> form(TForm::CreateNew(nullptr));
  try {
    ReadComponentText(form.get(), FuzzBytes(Data, Size), "fuzz.txt");
  } catch (const Exception&) {
  }
  return 0;
}
