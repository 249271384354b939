/*
 * Learns an enhanced or placeable metafile's length and its size in pixels from its header, and
 * keeps exactly that many bytes. ReadHeader picks the reader from the first 32-bit word, and each
 * reader checks its fields through r.Check. LoadFromStream fills FData, FEnhanced, FWidth and
 * FHeight only after the header has been read. SaveToStream writes the kept bytes back unchanged,
 * and Draw paints only a frame with a cross.
 */
#include "platform/gfx/metafile.h"

#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphic_bytes.h"

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint32_t kEnhancedSignature = 0x464D4520;  // " EMF"
// Largest width or height allowed, 32768 pixels, for both kinds of header.
constexpr int kMaxSide = 1 << 15;

struct THeader {
  std::size_t Length = 0;
  bool Enhanced = false;
  int Width = 0, Height = 0;
};

// Header record: type 1, its size, the bounds in device pixels (inclusive),
// the signature at 40 and the file's length at 48.
THeader ReadEnhanced(const TImageReader& r) {
  THeader h;
  h.Enhanced = true;
  // The header record's own size, at 4, must be at least 88, which puts the signature at 40 and
  // the length at 48 inside it.
  r.Check(r.U(40, 4) == kEnhancedSignature && r.U(4, 4) >= 88);
  h.Length = r.U(48, 4);
  // The length has to cover the header record and fit in the bytes at hand, so LoadFromStream's
  // substr keeps the whole metafile.
  r.Check(h.Length >= r.U(4, 4) && h.Length <= r.Size());
  // The bounds are inclusive, so 1 is added: left 0 and right 99 give a width of 100. The sums are
  // done in int64_t, so subtracting two 32-bit values cannot overflow.
  int64_t width = int64_t(r.I32(16)) - r.I32(8) + 1, height = int64_t(r.I32(20)) - r.I32(12) + 1;
  r.Check(width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide);
  h.Width = int(width);
  h.Height = int(height);
  return h;
}

// The 22-byte placeable header (key, bounds, units per inch, checksum of its
// first ten words), then the metafile header with the length in words.
THeader ReadPlaceable(const TImageReader& r) {
  uint16_t checksum = 0;
  // XOR of the first ten 16-bit words, which must equal the word at 20.
  for (std::size_t i = 0; i < 10; ++i) checksum ^= uint16_t(r.U(2 * i, 2));
  r.Check(checksum == r.U(20, 2));
  int inch = int(r.U(14, 2));
  // Unlike the enhanced header, these bounds are exclusive and are in units of inch per inch.
  int64_t width = int64_t(r.I16(10)) - r.I16(6), height = int64_t(r.I16(12)) - r.I16(8);
  r.Check(inch > 0 && width > 0 && height > 0);
  r.Check(r.U(24, 2) == 9);
  THeader h;
  // The word count at 28 covers the metafile after the 22-byte placeable header: 100 words give 22
  // + 200 = 222 bytes.
  h.Length = 22 + std::size_t(r.U(28, 4)) * 2;
  r.Check(h.Length >= 22 + 18 && h.Length <= r.Size());
  // Scales to 96 pixels per inch: 1440 units at 1440 per inch give 96 pixels.
  h.Width = int(width * 96 / inch);
  h.Height = int(height * 96 / inch);
  r.Check(h.Width > 0 && h.Height > 0 && h.Width <= kMaxSide && h.Height <= kMaxSide);
  return h;
}

THeader ReadHeader(std::string_view Data, const std::string& Source) {
  TImageReader r(Data, "Metafile", Source);
  uint32_t first = r.U(0, 4);
  // A first word of 1 is the enhanced header's record type; anything else must be the placeable
  // key.
  if (first == 1) return ReadEnhanced(r);
  r.Check(first == kPlaceableKey);
  return ReadPlaceable(r);
}

}  // namespace

IMPLEMENT_OBJECT(TMetafile, TGraphic, nullptr);

void TMetafile::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TMetafile*>(Source);
  if (!other) {
    TGraphic::Assign(Source);
    return;
  }
  FData = other->FData;
  FEnhanced = other->FEnhanced;
  FWidth = other->FWidth;
  FHeight = other->FHeight;
  Changed();
}

void TMetafile::SetWidth(int Value) {
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TMetafile::SetHeight(int Value) {
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

void TMetafile::LoadFromStream(TStream* Stream) {
  TGraphicBytes bytes(Stream);
  THeader header = ReadHeader(bytes.Data(), LoadSource());
  FData = std::string(bytes.Data().substr(0, header.Length));
  FEnhanced = header.Enhanced;
  FWidth = header.Width;
  FHeight = header.Height;
  // Advances past only this metafile's bytes, as the header's length gives them.
  bytes.Consume(header.Length);
  Changed();
}

void TMetafile::SaveToStream(TStream* Stream) { Stream->WriteBuffer(FData.data(), int64_t(FData.size())); }

void TMetafile::Draw(TCanvas* Canvas, const TRect& R) {
  if (Empty() || IsRectEmpty(R)) return;
  HDC dc = Canvas->Handle();
  FrameRect(dc, R, GetSysColorBrush(COLOR_BTNSHADOW));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  HGDIOBJ old = SelectObject(dc, pen);
  // LineTo leaves out its end point, so the first diagonal stops at (Right-1, Bottom-1). The
  // second runs from (Right-1, Top) toward (Left-1, Bottom) and ends at Left, both inside R.
  MoveToEx(dc, R.Left, R.Top, nullptr);
  LineTo(dc, R.Right, R.Bottom);
  MoveToEx(dc, R.Right - 1, R.Top, nullptr);
  LineTo(dc, R.Left - 1, R.Bottom);
  // The old pen is selected back before the new one is deleted, so the DC never holds a deleted
  // pen.
  SelectObject(dc, old);
  DeleteObject(pen);
}
