#pragma once
// TBitmap: an off-screen image with a canvas, stored as BMP. Pixels are 32
// bits (0xAARRGGBB, rows top-down, ScanLine for direct access) or, for a
// monochrome bitmap, black and white.

#include <string>
#include <string_view>

#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/graphic.h"

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };

class TBitmap : public TGraphic {
  DECLARE_CLASS(TBitmap, TGraphic)
public:
  TBitmap();
  ~TBitmap() override;
  void Assign(TPersistent* Source) override;

  bool Empty() const override;
  int Width() const override;
  void SetWidth(int Value) override { SetSize(Value, Height()); }
  int Height() const override;
  void SetHeight(int Value) override { SetSize(Width(), Value); }
  // Keeps the overlapping top-left part; new pixels are white.
  void SetSize(int AWidth, int AHeight);

  TCanvas* Canvas();
  // The bitmap handle, created (empty) when there is none or when someone
  // deleted it; owned.
  HBITMAP Handle();
  // The bitmap's pixels (of Handle()).
  TSurface& Pixels();
  // Takes ownership of Value.
  void SetHandle(HBITMAP Value);
  // A monochrome mask: 1 where the pixel has the transparent colour. Owned
  // by the bitmap, rebuilt after changes.
  HBITMAP MaskHandle();

  bool Monochrome() const;
  void SetMonochrome(bool Value);
  TPixelFormat PixelFormat() const;
  void SetPixelFormat(TPixelFormat Value);
  // tmAuto: the bottom-left pixel's colour; tmFixed: the colour set.
  TColor TransparentColor();
  void SetTransparentColor(TColor Value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value);
  // Palettes do nothing on true colour; kept for the code that sets it.
  bool IgnorePalette() const { return FIgnorePalette; }
  void SetIgnorePalette(bool Value) { FIgnorePalette = Value; }

  uint32_t* ScanLine(int Row);

  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  // Loads bitmaps/<Name>.bmp, or the resource of exactly that name, from
  // the program's resources; raises EResNotFound-style EInvalidGraphic when
  // there is none.
  void LoadFromResourceName(const std::string& Name);
  void LoadFromBytes(std::string_view Data, const std::string& Source);

  void Draw(TCanvas* Canvas, const TRect& R) override;

protected:
  void Changed() override;
  // A form description holds the image as the binary property "Data": the
  // BMP file SaveToStream writes. Empty data reads as an empty bitmap.
  void DefineProperties(TFiler* Filer) override;

private:
  // The bitmap object, or null when there is none.
  TGdiBitmap* Object() const { return ObjectOf(FHandle); }
  void ReplaceHandle(HBITMAP Value);
  void FreeMask();

  HBITMAP FHandle = nullptr;
  HBITMAP FMask = nullptr;
  TOwned<TCanvas> FCanvas;
  TPixelFormat FPixelFormat = pfDevice;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = tmAuto;
  bool FIgnorePalette = false;
};
