#pragma once
// TFont: the typeface of text drawn on a canvas. Height is in pixels
// (negative: the character height without internal leading, as forms give
// it); Size is in points through PixelsPerInch.

#include <string>

#include "platform/core/set.h"
#include "platform/gfx/color.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/graphics_object.h"

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
using TFontCharset = uint8_t;

class TFont : public TGraphicsObject {
  DECLARE_CLASS(TFont, TGraphicsObject)
public:
  TFont() = default;
  ~TFont() override;
  void Assign(TPersistent* Source) override;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  int Size() const;
  void SetSize(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TFontCharset Charset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  TFontPitch Pitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  // Tenths of a degree counter-clockwise; -900 runs the text downward.
  int Orientation() const { return FOrientation; }
  void SetOrientation(int Value);
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);

  // The font handle, created on demand; SetHandle takes over the handle's
  // description (the handle itself stays the caller's).
  HFONT Handle() const;
  void SetHandle(HFONT Value);
  LOGFONT Description() const;

private:
  void ReleaseHandle();
  void PropertyChanged();

  std::string FName = "MS Sans Serif";
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontCharset FCharset = DEFAULT_CHARSET;
  TFontStyles FStyle;
  TFontPitch FPitch = fpDefault;
  int FOrientation = 0;
  int FPixelsPerInch = 96;
  mutable HFONT FHandle = nullptr;
};
