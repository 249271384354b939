/*
 * Holds the images decoded from an ICO stream and measures, draws and hands out only the one
 * nearest the requested size, which Current picks afresh on each call. The icon handle is made
 * lazily from that image. Changed destroys it, so every change of images or size leads to a fresh
 * handle on the next Handle call. Loading decodes just the bytes that the ICO data spans and
 * consumes them from the stream.
 */
#include "platform/gfx/icon.h"

#include <cstdlib>

#include "platform/core/streams.h"
#include "platform/gfx/alpha_draw.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/graphic_bytes.h"

IMPLEMENT_OBJECT(TIcon, TGraphic, nullptr);

TIcon::~TIcon() { ReleaseHandle(); }

void TIcon::Assign(TPersistent* Source) {
  if (auto* other = dynamic_cast<TIcon*>(Source)) {
    // The handle is not copied. Changed releases this icon's own handle, so each TIcon keeps a
    // handle of its own.
    FImages = other->FImages;
    FRequested = other->FRequested;
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

// Nearest by width and height together; a deeper image wins a tie.
const TIconImage* TIcon::Current() const {
  const TIconImage* best = nullptr;
  int bestDistance = 0;
  for (const TIconImage& image : FImages) {
    // Example: asked for 32 x 32, a 16 x 16 image and a 48 x 48 image both score 32. The one with
    // more bits per pixel wins. With equal depth the earlier one stays, because the comparison is
    // strict.
    int distance = std::abs(image.Pixels.Width() - FRequested.cx) + std::abs(image.Pixels.Height() - FRequested.cy);
    if (!best || distance < bestDistance || (distance == bestDistance && image.BitCount > best->BitCount)) {
      best = &image;
      bestDistance = distance;
    }
  }
  return best;
}

// Current returns null when there are no images, so Empty is tested first.
int TIcon::Width() const { return Empty() ? 0 : Current()->Pixels.Width(); }
int TIcon::Height() const { return Empty() ? 0 : Current()->Pixels.Height(); }

void TIcon::SetSize(int AWidth, int AHeight) {
  // An unchanged size returns before Changed, so the existing handle survives.
  if (FRequested == TSize{AWidth, AHeight}) return;
  FRequested = {AWidth, AHeight};
  Changed();
}

void TIcon::LoadFromStream(TStream* Stream) {
  TGraphicBytes bytes(Stream);
  // Only the bytes the ICO data spans are decoded and consumed. Anything after them stays for the
  // next reader of the stream.
  std::size_t extent = IcoExtent(bytes.Data(), LoadSource());
  FImages = DecodeIco(bytes.Data().substr(0, extent), LoadSource());
  bytes.Consume(extent);
  Changed();
}

void TIcon::SaveToStream(TStream* Stream) {
  std::vector<uint8_t> data = EncodeIco(FImages);
  Stream->WriteBuffer(data.data(), int64_t(data.size()));
}

void TIcon::Draw(TCanvas* Canvas, const TRect& R) {
  if (!Empty()) DrawBlended(Canvas->Handle(), R, Current()->Pixels);
}

HICON TIcon::Handle() {
  if (!FHandle && !Empty()) FHandle = CreateIconFromPixels(Current()->Pixels);
  return FHandle;
}

void TIcon::ReleaseHandle() {
  DestroyIcon(FHandle);
  FHandle = nullptr;
}

// A handle made from the former image would show a stale picture.
void TIcon::Changed() {
  // The handle is released before the base notification, so a listener that asks for Handle gets
  // one made from the new image.
  ReleaseHandle();
  TGraphic::Changed();
}
