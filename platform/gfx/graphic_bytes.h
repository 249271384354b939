#pragma once
// Internal to the graphics library: the bytes from a stream's position to
// its end, for decoders that find out how long their data is. Consume puts
// the stream just after what was used; until then it stays where it was.

#include <string>
#include <string_view>

#include "platform/core/streams.h"

class TGraphicBytes {
public:
  explicit TGraphicBytes(TStream* Stream) : FStream(Stream), FStart(Stream->Position()) {
    FData.resize(std::size_t(Stream->Size() - FStart));
    Stream->ReadBuffer(FData.data(), int64_t(FData.size()));
    Stream->SetPosition(FStart);
  }
  std::string_view Data() const { return FData; }
  void Consume(std::size_t Count) { FStream->SetPosition(FStart + int64_t(Count)); }

private:
  TStream* FStream;
  int64_t FStart;
  std::string FData;
};
