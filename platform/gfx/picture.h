#pragma once
// TPicture: holds one graphic of any registered class (TBitmap, TIcon,
// TPngImage, TMetafile) and loads the right class: by extension from a
// file, by content from a stream. The file-format registry also gives the
// filters of the picture dialogs.

#include <string>
#include <string_view>

#include "platform/core/events.h"
#include "platform/core/persistent.h"
#include "platform/gfx/graphic.h"

class TBitmap;
class TIcon;

class TPicture : public TPersistent {
  DECLARE_CLASS(TPicture, TPersistent)
public:
  TPicture() = default;
  ~TPicture() override;
  // Copies a picture's or a graphic's content; null empties the picture.
  void Assign(TPersistent* Source) override;

  // The graphic held, or null.
  TGraphic* Graphic() const { return FGraphic.get(); }
  // Holds a copy of Value (null: nothing).
  void SetGraphic(TGraphic* Value);
  // The graphic as a bitmap; any other graphic is first replaced by an
  // empty bitmap. Icon() does the same for an icon.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* Value);
  TIcon* Icon();
  int Width() const { return FGraphic ? FGraphic->Width() : 0; }
  int Height() const { return FGraphic ? FGraphic->Height() : 0; }

  // The class comes from the file's extension; EInvalidGraphic names an
  // unknown extension, bad data names the file.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  // The class comes from the first bytes (GraphicClassOfContent).
  void LoadFromStream(TStream* Stream);
  void SaveToStream(TStream* Stream);

  // The file-format registry. Extensions are given without the dot and
  // matched without case; a later registration of an extension replaces the
  // earlier one.
  static void RegisterFileFormat(const std::string& Extension, const std::string& Description,
                                 TGraphicClass GraphicClass);
  static void UnregisterGraphicClass(TGraphicClass GraphicClass);
  // Null when no class is registered for the extension.
  static TGraphicClass FileFormatClass(std::string_view Extension);

  // The clipboard seam: the window layer registers a clipboard format named
  // PictureClipboardFormatName, hands its number to SetClipboardFormat and
  // moves the bytes below. A picture travels as its graphic's file bytes.
  static constexpr const char* PictureClipboardFormatName = "Picture";
  static void SetClipboardFormat(unsigned Format);
  static unsigned ClipboardFormat();
  static bool SupportsClipboardFormat(unsigned Format);
  // Raises EInvalidGraphic for another format or bad data.
  void LoadFromClipboardFormat(unsigned Format, std::string_view Data);
  void SaveToClipboardFormat(unsigned& Format, std::string& Data);

  TNotifyEvent OnChange;

protected:
  virtual void Changed(TObject* Sender);
  // A form description holds the graphic as the binary property "Data":
  // its file bytes, whose first bytes choose the class as LoadFromStream
  // does. Empty data reads as an empty picture.
  void DefineProperties(TFiler* Filer) override;
  void AssignTo(TPersistent* Dest) override;

private:
  void ReplaceGraphic(TGraphic* Value);

  TOwned<TGraphic> FGraphic;
};

// The class whose file these bytes begin: "BM" a bitmap, the PNG
// signature, an icon directory, an enhanced metafile (record 1 with " EMF"
// at 40) or a placeable one (its key); null for anything else.
TGraphicClass GraphicClassOfContent(std::string_view Data);

// "All (*.bmp;*.ico;...)|*.bmp;*.ico;...|Bitmaps (*.bmp)|*.bmp|..." for the
// formats whose class is GraphicClass or derives from it.
std::string GraphicFilter(TGraphicClass GraphicClass);
// The first extension registered for the class ("bmp"), or "".
std::string GraphicExtension(TGraphicClass GraphicClass);
// "*.bmp;*.ico;..." for the class.
std::string GraphicFileMask(TGraphicClass GraphicClass);
