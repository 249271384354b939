// ICO and cursor files: the extent and the images of an icon file the
// decoder takes, and the images and hot spots of a cursor file; they must
// encode and decode back to the same pixels and hot spots. Anything else
// must be refused with EInvalidGraphic.

#include "fuzz/fuzz_support.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/ico_codec.h"

namespace {

std::vector<TIconImage> Decode(std::string_view Bytes, TIcoType Type) {
  try {
    if (Type == TIcoType::Icon && IcoExtent(Bytes, "fuzz.ico") > Bytes.size())
      FuzzFault("an icon's extent lies past its bytes");
    return DecodeIco(Bytes, "fuzz.ico", Type);
  } catch (const EInvalidGraphic&) {
    return {};
  }
}

void CheckRoundTrip(const std::vector<TIconImage>& Images, TIcoType Type) {
  std::vector<uint8_t> encoded = EncodeIco(Images, Type);
  std::vector<TIconImage> again = DecodeIco(FuzzBytes(encoded.data(), encoded.size()), "encoded", Type);
  if (again.size() != Images.size()) FuzzFault("an icon loses images on encoding");
  for (size_t i = 0; i < Images.size(); ++i) {
    if (!(again[i].Pixels == Images[i].Pixels)) FuzzFault("a decoded icon image does not survive encoding");
    if (!(again[i].HotSpot == Images[i].HotSpot)) FuzzFault("a cursor's hot spot does not survive encoding");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view bytes = FuzzBytes(Data, Size);
  for (TIcoType type : {TIcoType::Icon, TIcoType::Cursor}) {
    std::vector<TIconImage> images = Decode(bytes, type);
    if (!images.empty()) CheckRoundTrip(images, type);
  }
  return 0;
}
