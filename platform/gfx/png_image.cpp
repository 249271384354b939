/*
 * TPngImage keeps its picture as a surface, FPixels, and every change to it ends in Changed().
 * Loading walks the PNG's chunks to find where the image ends, decodes just those bytes and
 * consumes only them from the stream. Saving encodes the surface. Assign copies pixels from
 * another PNG image or a bitmap and hands other sources to TGraphic. Drawing blends the pixels
 * over the canvas.
 */
#include "platform/gfx/png_image.h"

#include <algorithm>

#include "platform/gfx/alpha_draw.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/bmp_codec.h"
#include "platform/gfx/graphic_bytes.h"
#include "platform/gfx/png_codec.h"

namespace {

// The length of the PNG file at the start of Data: its signature and chunks
// (length, type, data, check) up to and including IEND.
std::size_t PngExtent(std::string_view Data, const std::string& Source) {
  TImageReader r(Data, "PNG", Source);
  r.Check(IsPng(Data));
  std::size_t at = 8;
  for (;;) {
    // Each chunk adds 12 bytes of length, type and check to its data; an IEND chunk with no data
    // therefore spans 12 bytes.
    std::size_t length = 12 + std::size_t(r.B32(at));
    r.Need(at, length);
    bool last = Data.substr(at + 4, 4) == "IEND";
    at += length;
    if (last) return at;
  }
}

}  // namespace

IMPLEMENT_OBJECT(TPngImage, TGraphic, nullptr);

void TPngImage::Assign(TPersistent* Source) {
  if (auto* png = dynamic_cast<TPngImage*>(Source)) {
    FPixels = png->FPixels;
    Changed();
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(Source)) {
    FPixels = bitmap->Pixels();
    Changed();
  } else {
    TGraphic::Assign(Source);
  }
}

void TPngImage::SetSize(int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  // An unchanged size returns before Resize, so no Changed notification is sent.
  if (AWidth == Width() && AHeight == Height()) return;
  FPixels.Resize(AWidth, AHeight, 0);
  Changed();
}

void TPngImage::LoadFromStream(TStream* Stream) {
  TGraphicBytes bytes(Stream);
  // The extent is found first so the decoder sees only this image, and only those bytes are
  // consumed.
  std::size_t extent = PngExtent(bytes.Data(), LoadSource());
  FPixels = DecodePng(bytes.Data().substr(0, extent), LoadSource());
  bytes.Consume(extent);
  Changed();
}

void TPngImage::SaveToStream(TStream* Stream) {
  std::vector<uint8_t> data = EncodePng(FPixels);
  Stream->WriteBuffer(data.data(), int64_t(data.size()));
}

void TPngImage::Draw(TCanvas* Canvas, const TRect& R) {
  if (!Empty()) DrawBlended(Canvas->Handle(), R, FPixels);
}
