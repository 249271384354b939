#pragma once
// Little-endian reading (B, B32: big-endian, as PNG stores its numbers) of the
// bytes of a file format, never past their end: a read outside the bytes, or
// a failed Check, calls Fail, which each format answers with its own error
// naming its source.

#include <cstddef>
#include <cstdint>
#include <string_view>

class TByteReader {
public:
  explicit TByteReader(std::string_view Data) : FData(Data) {}
  virtual ~TByteReader() = default;

  std::string_view Data() const { return FData; }
  std::size_t Size() const { return FData.size(); }
  void Need(std::size_t At, std::size_t Count) const {
    if (At > FData.size() || Count > FData.size() - At) Fail();
  }
  uint32_t U(std::size_t At, int Bytes) const {
    Need(At, std::size_t(Bytes));
    uint32_t v = 0;
    for (int i = Bytes; i-- > 0;) v = v << 8 | uint8_t(FData[At + std::size_t(i)]);
    return v;
  }
  uint8_t U8(std::size_t At) const { return uint8_t(U(At, 1)); }
  uint16_t U16(std::size_t At) const { return uint16_t(U(At, 2)); }
  uint32_t U32(std::size_t At) const { return U(At, 4); }
  int16_t I16(std::size_t At) const { return int16_t(U(At, 2)); }
  int32_t I32(std::size_t At) const { return int32_t(U(At, 4)); }
  uint32_t B(std::size_t At, int Bytes) const {
    Need(At, std::size_t(Bytes));
    uint32_t v = 0;
    for (std::size_t i = 0; i < std::size_t(Bytes); ++i) v = v << 8 | uint8_t(FData[At + i]);
    return v;
  }
  uint32_t B32(std::size_t At) const { return B(At, 4); }
  void Check(bool Condition) const {
    if (!Condition) Fail();
  }
  [[noreturn]] virtual void Fail() const = 0;

private:
  std::string_view FData;
};
