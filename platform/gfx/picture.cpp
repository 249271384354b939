/*
 * Holds one graphic of any registered class and chooses which class to create when loading. Each
 * load creates a graphic through NewGraphic, loads into it, and only then hands it to
 * ReplaceGraphic. ReplaceGraphic frees the old graphic and routes the new one's OnChange to the
 * picture's Changed. The clipboard format number is a process-wide static that starts at 0, so
 * clipboard loads are refused until SetClipboardFormat gives a nonzero number.
 */
#include "platform/gfx/picture.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/core/filer.h"
#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphic_bytes.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/png_image.h"

namespace {

unsigned& RegisteredClipboardFormat() {
  static unsigned format = 0;
  return format;
}

// Owned until handed to ReplaceGraphic, so that a failed load frees it.
TOwned<TGraphic> NewGraphic(TGraphicClass GraphicClass) {
  return TOwned<TGraphic>(static_cast<TGraphic*>(GraphicClass->Create()));
}

}  // namespace

TGraphicClass GraphicClassOfContent(std::string_view Data) {
  // Compares with explicit byte counts because some signatures hold NUL bytes, and answers false
  // when Data is too short to contain one.
  auto hasAt = [&](std::size_t At, const char* Bytes, std::size_t Count) {
    return Data.size() >= At + Count && std::memcmp(Data.data() + At, Bytes, Count) == 0;
  };
  if (hasAt(0, "BM", 2)) return TBitmap::StaticClass();
  if (hasAt(0, "\x89PNG\r\n\x1A\n", 8)) return TPngImage::StaticClass();
  if (hasAt(0, "\0\0\1\0", 4)) return TIcon::StaticClass();
  // The first test matches the bytes of the placeable key stored low byte first. The second
  // matches enhanced record type 1 with the signature at 40.
  if (hasAt(0, "\xD7\xCD\xC6\x9A", 4) || (hasAt(0, "\1\0\0\0", 4) && hasAt(40, " EMF", 4)))
    return TMetafile::StaticClass();
  return nullptr;
}

IMPLEMENT_OBJECT(TPicture, TPersistent, nullptr);

TPicture::~TPicture() = default;

void TPicture::Assign(TPersistent* Source) {
  // TPicture is tried before TGraphic, and any other source is left to TPersistent::Assign.
  if (!Source) SetGraphic(nullptr);
  else if (auto* picture = dynamic_cast<TPicture*>(Source)) SetGraphic(picture->FGraphic.get());
  else if (auto* graphic = dynamic_cast<TGraphic*>(Source)) SetGraphic(graphic);
  else TPersistent::Assign(Source);
}

void TPicture::AssignTo(TPersistent* Dest) {
  // A graphic destination receives the held graphic's content; an empty picture falls back to
  // TPersistent::AssignTo.
  if (FGraphic && dynamic_cast<TGraphic*>(Dest)) Dest->Assign(FGraphic.get());
  else TPersistent::AssignTo(Dest);
}

void TPicture::SetGraphic(TGraphic* Value) {
  TOwned<TGraphic> copy;
  if (Value) {
    // Creates a new object of Value's own class, so a TPngImage stays a TPngImage. Because the
    // copy is made before ReplaceGraphic frees the old graphic, Value may be this picture's own
    // graphic.
    copy = NewGraphic(Value->ClassType());
    copy->Assign(Value);
  }
  ReplaceGraphic(copy.release());
}

void TPicture::SetBitmap(TBitmap* Value) { SetGraphic(Value); }

void TPicture::ReplaceGraphic(TGraphic* Value) {
  FGraphic.reset(Value);
  // Every graphic held gets this hook, so changes made through Bitmap() or Graphic() reach the
  // picture's OnChange.
  if (FGraphic) FGraphic->OnChange = TNotifyEvent(this, &TPicture::Changed);
  Changed(this);
}

TBitmap* TPicture::Bitmap() {
  // Any other graphic, or none, is discarded for an empty bitmap, and its content is lost.
  if (!dynamic_cast<TBitmap*>(FGraphic.get())) ReplaceGraphic(new TBitmap);
  return static_cast<TBitmap*>(FGraphic.get());
}

TIcon* TPicture::Icon() {
  if (!dynamic_cast<TIcon*>(FGraphic.get())) ReplaceGraphic(new TIcon);
  return static_cast<TIcon*>(FGraphic.get());
}

void TPicture::LoadFromFile(const std::string& FileName) {
  // "dir/a.PNG" gives ".PNG", then "PNG"; FileFormatClass ignores case. A name with no extension
  // gives "", which fails unless "" is registered.
  std::string ext = std::filesystem::path(FileName).extension().string();
  if (!ext.empty()) ext.erase(0, 1);
  TGraphicClass cls = FileFormatClass(ext);
  if (!cls) throw EInvalidGraphic("Unknown picture file extension (." + ext + "): " + FileName);
  TOwned<TGraphic> graphic = NewGraphic(cls);
  graphic->LoadFromFile(FileName);
  ReplaceGraphic(graphic.release());
}

void TPicture::SaveToFile(const std::string& FileName) {
  if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::LoadFromStream(TStream* Stream) {
  TGraphicClass cls = GraphicClassOfContent(TGraphicBytes(Stream).Data());
  // Throws before any graphic is created, so the held graphic is kept.
  if (!cls) throw EInvalidGraphic("Unknown picture format: stream");
  TOwned<TGraphic> graphic = NewGraphic(cls);
  graphic->LoadFromStream(Stream);
  ReplaceGraphic(graphic.release());
}

void TPicture::SaveToStream(TStream* Stream) {
  if (FGraphic) FGraphic->SaveToStream(Stream);
}

void TPicture::DefineProperties(TFiler* Filer) {
  TPersistent::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Data",
      [this](TStream* Stream) {
        // Data is written only for a non-empty graphic (the last argument), so at read time a
        // stream already at its end means an empty picture.
        if (Stream->Size() == Stream->Position()) SetGraphic(nullptr);
        else LoadFromStream(Stream);
      },
      [this](TStream* Stream) { SaveToStream(Stream); }, FGraphic && !FGraphic->Empty());
}

void TPicture::SetClipboardFormat(unsigned Format) { RegisteredClipboardFormat() = Format; }
unsigned TPicture::ClipboardFormat() { return RegisteredClipboardFormat(); }

bool TPicture::SupportsClipboardFormat(unsigned Format) {
  // Format 0 is never supported, so every format is refused until the window layer registers one.
  return Format != 0 && Format == RegisteredClipboardFormat();
}

void TPicture::LoadFromClipboardFormat(unsigned Format, std::string_view Data) {
  if (!SupportsClipboardFormat(Format)) throw EInvalidGraphic("Unsupported clipboard format");
  TMemoryStream stream;
  stream.WriteBuffer(Data.data(), int64_t(Data.size()));
  // Rewound so that LoadFromStream reads the copied bytes from the start.
  stream.SetPosition(0);
  LoadFromStream(&stream);
}

void TPicture::SaveToClipboardFormat(unsigned& Format, std::string& Data) {
  Format = RegisteredClipboardFormat();
  TMemoryStream stream;
  SaveToStream(&stream);
  // An empty picture writes nothing, so Data comes back empty while Format is still set.
  Data.assign(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

void TPicture::Changed(TObject* Sender) {
  // Sender is ignored, so listeners always receive the picture itself.
  if (OnChange) OnChange(this);
}
