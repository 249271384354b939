// Pictures held as text, with no graphic class given: the bytes choose the
// class, a damaged picture is refused with EInvalidGraphic and leaves the
// picture as it was, and a picture taken reads back to the same text it
// writes. Large pictures are left out of the round trip, as the bitmap
// harness leaves them.

#include "editors/pictures/picture_text.h"
#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/picture.h"

namespace {
constexpr int64_t kRoundTripPixels = int64_t(1) << 20;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  TPicture picture;
  try {
    LoadPictureFromValue(&picture, nullptr, TVariant(FuzzBytes(Data, Size)));
  } catch (const EInvalidGraphic&) {
    if (picture.Graphic()) FuzzFault("a refused picture text changed the picture");
    return 0;
  }
  if (int64_t(picture.Width()) * picture.Height() > kRoundTripPixels) return 0;
  std::string text = SavePictureToText(&picture);
  TPicture again;
  LoadPictureFromValue(&again, nullptr, TVariant(text));
  if (SavePictureToText(&again) != text) FuzzFault("a picture's text does not read back");
  return 0;
}
