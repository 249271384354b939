// PNG files: an image the decoder takes must encode and decode back to the
// same pixels; anything else must be refused with EInvalidGraphic.

#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/png_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TSurface image;
  try {
    image = DecodePng(FuzzBytes(Data, Size), "fuzz.png");
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  std::vector<uint8_t> encoded = EncodePng(image);
  if (!(DecodePng(FuzzBytes(encoded.data(), encoded.size()), "encoded") == image))
    FuzzFault("a decoded PNG image does not survive encoding");
  return 0;
}
