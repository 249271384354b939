// The file-format registry of TPicture and the dialog filters made from it.
#include <algorithm>
#include <vector>

#include "platform/core/text.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/icon.h"
#include "platform/gfx/metafile.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/png_image.h"

namespace {

struct TFileFormat {
  std::string Extension;
  std::string Description;
  TGraphicClass GraphicClass;
};

std::vector<TFileFormat>& Formats() {
  // Built on first use, with the built-in formats in this order. Two extensions map to TMetafile.
  static std::vector<TFileFormat> formats = {
      {"bmp", "Bitmaps", TBitmap::StaticClass()},
      {"ico", "Icons", TIcon::StaticClass()},
      {"png", "Portable Network Graphics", TPngImage::StaticClass()},
      {"emf", "Enhanced Metafiles", TMetafile::StaticClass()},
      {"wmf", "Metafiles", TMetafile::StaticClass()},
  };
  return formats;
}

std::vector<const TFileFormat*> FormatsOf(TGraphicClass GraphicClass) {
  std::vector<const TFileFormat*> result;
  for (const TFileFormat& f : Formats())
    if (!GraphicClass || f.GraphicClass->InheritsFrom(GraphicClass)) result.push_back(&f);
  return result;
}

}  // namespace

void TPicture::RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                  TGraphicClass GraphicClass) {
  std::string ext = LowerCase(Extension);
  auto& formats = Formats();
  // Removes the earlier entry and appends the new one, so a re-registered extension moves to the
  // end of the filters.
  std::erase_if(formats, [&](const TFileFormat& f) { return f.Extension == ext; });
  formats.push_back({ext, Description, GraphicClass});
}

void TPicture::UnregisterGraphicClass(TGraphicClass GraphicClass) {
  // Only exact class matches are removed; formats of subclasses stay registered.
  std::erase_if(Formats(), [&](const TFileFormat& f) { return f.GraphicClass == GraphicClass; });
}

TGraphicClass TPicture::FileFormatClass(std::string_view Extension) {
  std::string ext = LowerCase(Extension);
  // Extensions are unique, because RegisterFileFormat removes duplicates, so the first match is
  // the only one.
  for (const TFileFormat& f : Formats())
    if (f.Extension == ext) return f.GraphicClass;
  return nullptr;
}

std::string GraphicFileMask(TGraphicClass GraphicClass) {
  std::string mask;
  // For TMetafile with the built-in list this gives "*.emf;*.wmf".
  for (const TFileFormat* f : FormatsOf(GraphicClass)) mask += (mask.empty() ? "*." : ";*.") + f->Extension;
  return mask;
}

std::string GraphicFilter(TGraphicClass GraphicClass) {
  std::string all = GraphicFileMask(GraphicClass);
  // For TMetafile: "All (*.emf;*.wmf)|*.emf;*.wmf|Enhanced Metafiles (*.emf)|*.emf|Metafiles
  // (*.wmf)|*.wmf".
  std::string filter = "All (" + all + ")|" + all;
  for (const TFileFormat* f : FormatsOf(GraphicClass))
    filter += "|" + f->Description + " (*." + f->Extension + ")|*." + f->Extension;
  return filter;
}

std::string GraphicExtension(TGraphicClass GraphicClass) {
  for (const TFileFormat* f : FormatsOf(GraphicClass))
    if (f->GraphicClass == GraphicClass) return f->Extension;
  return "";
}
