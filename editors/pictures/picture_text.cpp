// Unit qvExEdtr.
#include "editors/pictures/picture_text.h"

#include <cstring>
#include <string_view>

#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/picture.h"

namespace {

constexpr std::size_t HeaderSize = 8;

uint32_t LittleEndian(std::string_view Bytes, std::size_t At, std::size_t Count) {
  uint32_t value = 0;
  // Bytes are read little-endian: 0x01 then 0x00 gives 1. The caller must supply At+Count bytes;
  // LoadPictureFromValue makes sure of this with its length check.
  for (std::size_t i = 0; i < Count; ++i) value |= uint32_t(uint8_t(Bytes[At + i])) << (8 * i);
  return value;
}

// Whether the bytes begin with the data layer's header counting the rest.
bool HasGraphicHeader(std::string_view Bytes) {
  // The count must match exactly. Example: a 108-byte string needs a count of 100.
  return LittleEndian(Bytes, 0, 2) == 1 && LittleEndian(Bytes, 2, 2) == 0x0100 &&
         LittleEndian(Bytes, 4, 4) == Bytes.size() - HeaderSize;
}

TGraphicClass ClassToRead(TGraphicClass GraphicClass, std::string_view Bytes) {
  // A class given by the caller wins over detecting it from the bytes.
  if (GraphicClass) return GraphicClass;
  TGraphicClass found = GraphicClassOfContent(Bytes);
  return found ? found : TBitmap::StaticClass();
}

}  // namespace

bool IsPictureEmpty(const TPicture* Picture) {
  return !Picture || !Picture->Graphic() || Picture->Graphic()->Empty();
}

void LoadPictureFromValue(TPicture* Picture, TGraphicClass GraphicClass, const TVariant& Value) {
  // A string of exactly eight header bytes passes this check and leaves no bytes to read.
  if (Value.VarType() != varString || Value.AsString().size() < HeaderSize) {
    Picture->SetGraphic(nullptr);
    return;
  }
  const std::string text = Value.AsString();
  std::string_view bytes(text);
  // The header is dropped before the class is detected, so detection sees the graphic's own bytes.
  if (HasGraphicHeader(bytes)) bytes.remove_prefix(HeaderSize);
  TMemoryStreamReadOnly stream;
  stream.SetPointer(bytes.data(), int64_t(bytes.size()));
  TOwned<TGraphic> graphic(static_cast<TGraphic*>(ClassToRead(GraphicClass, bytes)->Create()));
  graphic->LoadFromStream(&stream);
  Picture->SetGraphic(graphic.get());
}

std::string SavePictureToText(const TPicture* Picture) {
  if (IsPictureEmpty(Picture)) return "";
  TMemoryStream stream;
  Picture->Graphic()->SaveToStream(&stream);
  // The string takes the stream's bytes, Size of them, starting at Memory.
  return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}
