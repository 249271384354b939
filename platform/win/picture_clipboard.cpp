/*
 * Moves pictures between TPicture and the clipboard. Copying writes the picture's bytes under the
 * registered picture format, and for a TBitmap it also writes a PNG encoding under CF_BITMAP.
 * Pasting either builds a bitmap from the clipboard image or loads a separate TPicture and assigns
 * it. In both cases the read happens before the target is touched. PictureClipboardFormat
 * registers the format once and tells TPicture about it, so it must run before TPicture is asked
 * about formats.
 */
#include "platform/win/picture_clipboard.h"

#include "platform/core/exceptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/png_codec.h"
#include "platform/win/clipboard.h"

namespace {

void PasteBitmap(TPicture* Picture) {
  std::optional<TSurface> image = GetClipboardBitmap();
  // The throw comes before Picture is touched, so an unreadable clipboard bitmap leaves the
  // picture as it was.
  if (!image) throw EInvalidGraphic("The clipboard's bitmap cannot be read");
  TOwned<TBitmap> bitmap(new TBitmap);
  bitmap->SetSize(image->Width(), image->Height());
  bitmap->Pixels().CopyFrom(*image, image->BoundsRect(), 0, 0);
  Picture->SetGraphic(bitmap.get());
}

void PastePictureFormat(TPicture* Picture, UINT Format) {
  // Loading into a local picture and assigning only on success means an exception from
  // LoadFromClipboardFormat leaves Picture unchanged.
  TPicture pasted;
  pasted.LoadFromClipboardFormat(Format, GetClipboardData(Format));
  Picture->Assign(&pasted);
}

}  // namespace

UINT PictureClipboardFormat() {
  // The function-local static runs the lambda once, so registration and SetClipboardFormat happen
  // on the first call only.
  static const UINT format = [] {
    UINT registered = RegisterClipboardFormat(TPicture::PictureClipboardFormatName);
    TPicture::SetClipboardFormat(registered);
    return registered;
  }();
  return format;
}

bool CopyPictureToClipboard(TPicture* Picture) {
  TGraphic* graphic = Picture->Graphic();
  // With nothing to copy it answers true without opening the clipboard, so the clipboard keeps its
  // content.
  if (!graphic || graphic->Empty()) return true;
  unsigned format = PictureClipboardFormat();
  std::string data;
  Picture->SaveToClipboardFormat(format, data);
  // The data is serialised before the clipboard is opened, so the clipboard is held only for the
  // writes.
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  SetClipboardData(format, std::move(data));
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
    std::vector<uint8_t> png = EncodePng(bitmap->Pixels());
    SetClipboardData(CF_BITMAP, std::string(png.begin(), png.end()));
  }
  return CloseClipboard();
}

bool ClipboardHasPictureFormat(UINT Format) {
  // This call is made for its side effect: TPicture has been told the registered format before
  // SupportsClipboardFormat is asked.
  PictureClipboardFormat();
  if (Format != CF_BITMAP && !TPicture::SupportsClipboardFormat(Format)) return false;
  return IsClipboardFormatAvailable(Format);
}

void PastePictureFromClipboard(TPicture* Picture, UINT Format) {
  if (Format == CF_BITMAP) return PasteBitmap(Picture);
  // When the picture format holds a bitmap it is loaded as is. When it holds another graphic and
  // CF_BITMAP is also present, the CF_BITMAP image wins.
  if (Format == PictureClipboardFormat() && IsClipboardFormatAvailable(CF_BITMAP) &&
      GraphicClassOfContent(GetClipboardData(Format)) != TBitmap::StaticClass())
    return PasteBitmap(Picture);
  PastePictureFormat(Picture, Format);
}
