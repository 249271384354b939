// ICO files: the extent and the images of a file the decoder takes; its
// images must encode and decode back to the same pixels. Anything else must
// be refused with EInvalidGraphic.

#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/ico_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view bytes = FuzzBytes(Data, Size);
  std::vector<TIconImage> images;
  try {
    if (IcoExtent(bytes, "fuzz.ico") > bytes.size()) FuzzFault("an icon's extent lies past its bytes");
    images = DecodeIco(bytes, "fuzz.ico");
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  std::vector<uint8_t> encoded = EncodeIco(images);
  std::vector<TIconImage> again = DecodeIco(FuzzBytes(encoded.data(), encoded.size()), "encoded");
  if (again.size() != images.size()) FuzzFault("an icon loses images on encoding");
  for (size_t i = 0; i < images.size(); ++i)
    if (!(again[i].Pixels == images[i].Pixels)) FuzzFault("a decoded icon image does not survive encoding");
  return 0;
}
