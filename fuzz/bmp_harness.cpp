// BMP files: a file the decoder takes must encode and decode back to the
// same pixels; anything else must be refused with EInvalidGraphic. A few
// bytes of run-length data may make a large image, so the round trip is
// kept to images a fuzzer can afford many times a second.

#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/bmp_codec.h"

namespace {
constexpr int64_t kRoundTripPixels = int64_t(1) << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TDecodedImage image;
  try {
    image = DecodeBmp(FuzzBytes(Data, Size), "fuzz.bmp");
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  if (int64_t(image.Pixels.Width()) * image.Pixels.Height() > kRoundTripPixels) return 0;
  std::vector<uint8_t> encoded = EncodeBmp(image.Pixels, image.Monochrome);
  TDecodedImage again = DecodeBmp(FuzzBytes(encoded.data(), encoded.size()), "encoded");
  if (!(again.Pixels == image.Pixels) || again.Monochrome != image.Monochrome)
    FuzzFault("a decoded bitmap does not survive encoding");
  return 0;
}
