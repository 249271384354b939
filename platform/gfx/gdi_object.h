#pragma once
// The drawing objects a device context selects: pens, brushes, fonts,
// bitmaps, regions and palettes. Handles are numbers from the handle table,
// never pointers: every call looks its handle up and refuses a stale one.
// DeleteObject retires the handle at once; an object a device context (or a
// saved state) still selects lives on, for that context only, until the last
// selection lets go of it. Stock objects are never deleted.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gfx/color.h"
#include "platform/gfx/gdi_handle_table.h"
#include "platform/gfx/region.h"
#include "platform/gfx/surface.h"

class TFontFace;

enum class TGdiObjectKind { Pen, Brush, Font, Bitmap, Region, Palette };

// Handle types: opaque, compared with 0 and converted to HGDIOBJ like the
// platform's, never dereferenced (see ObjectOf).
struct HGDIOBJ__ {};
struct HPEN__ : HGDIOBJ__ {};
struct HBRUSH__ : HGDIOBJ__ {};
struct HFONT__ : HGDIOBJ__ {};
struct HBITMAP__ : HGDIOBJ__ {};
struct HRGN__ : HGDIOBJ__ {};
struct HPALETTE__ : HGDIOBJ__ {};
using HGDIOBJ = HGDIOBJ__*;
using HPEN = HPEN__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HBITMAP = HBITMAP__*;
using HRGN = HRGN__*;
using HPALETTE = HPALETTE__*;

class TGdiObject {
public:
  explicit TGdiObject(TGdiObjectKind Kind);
  TGdiObject(const TGdiObject&) = delete;
  TGdiObject& operator=(const TGdiObject&) = delete;
  virtual ~TGdiObject();

  TGdiObjectKind Kind() const { return FKind; }
  // The handle that names this object until DeleteObject retires it.
  HGDIOBJ Handle() const { return reinterpret_cast<HGDIOBJ>(FHandle); }
  bool IsStock() const { return FStock; }
  void MakeStock() { FStock = true; }

  // Selection counting used by device contexts and their saved states.
  void AddSelection() { ++FSelections; }
  void ReleaseSelection();
  // Frees the object now, or when its last selection goes.
  void Delete();

private:
  TGdiObjectKind FKind;
  uintptr_t FHandle;
  bool FStock = false;
  bool FDeletePending = false;
  int FSelections = 0;
};

// Pen styles.
enum : unsigned {
  PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
  PS_INSIDEFRAME = 6, PS_USERSTYLE = 7, PS_ALTERNATE = 8, PS_STYLE_MASK = 0x0F,
  PS_ENDCAP_ROUND = 0x000, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200,
  PS_JOIN_ROUND = 0x0000, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000,
  PS_COSMETIC = 0x00000, PS_GEOMETRIC = 0x10000
};
// Brush styles and hatches.
enum : unsigned { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3, BS_DIBPATTERN = 5 };
enum : int { HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS };

struct LOGPEN {
  unsigned lopnStyle = PS_SOLID;
  TPoint lopnWidth;
  COLORREF lopnColor = 0;
};

struct LOGBRUSH {
  unsigned lbStyle = BS_SOLID;
  COLORREF lbColor = 0;
  uintptr_t lbHatch = 0;
};

// Font weights, charsets, pitch and quality values of a font description.
enum : int { FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_MEDIUM = 500,
             FW_SEMIBOLD = 600, FW_BOLD = 700, FW_HEAVY = 900 };
enum : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SYMBOL_CHARSET = 2, OEM_CHARSET = 255 };
enum : uint8_t { DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2 };
enum : uint8_t { DEFAULT_QUALITY = 0, DRAFT_QUALITY = 1, PROOF_QUALITY = 2, NONANTIALIASED_QUALITY = 3,
                 ANTIALIASED_QUALITY = 4 };

struct LOGFONT {
  int lfHeight = 0;
  int lfWidth = 0;
  int lfEscapement = 0;   // tenths of a degree, counter-clockwise
  int lfOrientation = 0;
  int lfWeight = FW_NORMAL;
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = DEFAULT_CHARSET;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = DEFAULT_QUALITY;
  uint8_t lfPitchAndFamily = DEFAULT_PITCH;
  std::string lfFaceName;
  bool operator==(const LOGFONT&) const = default;
};

class TGdiPen : public TGdiObject {
public:
  explicit TGdiPen(const LOGPEN& Log) : TGdiObject(TGdiObjectKind::Pen), FLog(Log) {}
  const LOGPEN& Log() const { return FLog; }
  unsigned Style() const { return FLog.lopnStyle & PS_STYLE_MASK; }
  int Width() const { return FLog.lopnWidth.X; }
  COLORREF Color() const { return FLog.lopnColor; }

private:
  LOGPEN FLog;
};

class TGdiBrush : public TGdiObject {
public:
  explicit TGdiBrush(const LOGBRUSH& Log);
  // A pattern brush: a copy of the bitmap's pixels; a monochrome pattern
  // takes its colours from the device context when painting.
  TGdiBrush(const TSurface& Pattern, bool Monochrome);
  const LOGBRUSH& Log() const { return FLog; }
  unsigned Style() const { return FLog.lbStyle; }
  COLORREF Color() const { return FLog.lbColor; }
  const TSurface& Pattern() const { return FPattern; }
  bool MonochromePattern() const { return FMonoPattern; }

private:
  LOGBRUSH FLog;
  TSurface FPattern;
  bool FMonoPattern = false;
};

class TGdiFont : public TGdiObject {
public:
  explicit TGdiFont(const LOGFONT& Log) : TGdiObject(TGdiObjectKind::Font), FLog(Log) {}
  ~TGdiFont() override;
  const LOGFONT& Log() const { return FLog; }
  // The installed face this description resolves to, loaded on first use
  // and again after the installed faces changed.
  TFontFace& Face() const;

private:
  LOGFONT FLog;
  mutable std::shared_ptr<TFontFace> FFace;
  mutable unsigned FFaceGeneration = 0;
};

// A bitmap: 32 bits per pixel, or 1 bit per pixel kept as black and white
// pixels of a 32-bit surface.
class TGdiBitmap : public TGdiObject {
public:
  TGdiBitmap(int Width, int Height, int BitsPerPixel);
  int Width() const { return FSurface.Width(); }
  int Height() const { return FSurface.Height(); }
  int BitsPerPixel() const { return FBitsPerPixel; }
  bool Monochrome() const { return FBitsPerPixel == 1; }
  TSurface& Surface() { return FSurface; }
  const TSurface& Surface() const { return FSurface; }

private:
  TSurface FSurface;
  int FBitsPerPixel;
};

class TGdiRegion : public TGdiObject {
public:
  explicit TGdiRegion(const TRegion& Region = {}) : TGdiObject(TGdiObjectKind::Region), FRegion(Region) {}
  TRegion& Region() { return FRegion; }
  const TRegion& Region() const { return FRegion; }

private:
  TRegion FRegion;
};

// Palettes do nothing on true colour; the handle exists so that code that
// selects and realises one runs unchanged.
class TGdiPalette : public TGdiObject {
public:
  TGdiPalette() : TGdiObject(TGdiObjectKind::Palette) {}
};

// The object a live handle names, or null for 0, a retired handle or a
// handle of another kind. Inline: every drawing call makes one.
constexpr unsigned KindBit(TGdiObjectKind Kind) { return 1u << unsigned(Kind); }
constexpr unsigned AnyGdiObjectKind = (1u << (unsigned(TGdiObjectKind::Palette) + 1)) - 1;

template <class TObject>
TObject* FindGdiObject(HGDIOBJ Handle, unsigned KindMask) {
  void* found = GdiHandles().Find(reinterpret_cast<uintptr_t>(Handle), KindMask);
  return static_cast<TObject*>(static_cast<TGdiObject*>(found));
}

inline TGdiObject* ObjectOf(HGDIOBJ Handle) { return FindGdiObject<TGdiObject>(Handle, AnyGdiObjectKind); }
inline TGdiPen* ObjectOf(HPEN Handle) { return FindGdiObject<TGdiPen>(Handle, KindBit(TGdiObjectKind::Pen)); }
inline TGdiBrush* ObjectOf(HBRUSH Handle) {
  return FindGdiObject<TGdiBrush>(Handle, KindBit(TGdiObjectKind::Brush));
}
inline TGdiFont* ObjectOf(HFONT Handle) { return FindGdiObject<TGdiFont>(Handle, KindBit(TGdiObjectKind::Font)); }
inline TGdiBitmap* ObjectOf(HBITMAP Handle) {
  return FindGdiObject<TGdiBitmap>(Handle, KindBit(TGdiObjectKind::Bitmap));
}
inline TGdiRegion* ObjectOf(HRGN Handle) {
  return FindGdiObject<TGdiRegion>(Handle, KindBit(TGdiObjectKind::Region));
}
inline TGdiPalette* ObjectOf(HPALETTE Handle) {
  return FindGdiObject<TGdiPalette>(Handle, KindBit(TGdiObjectKind::Palette));
}

// The typed handle of an object: HandleOf<HBRUSH>(brush).
template <class THandle>
THandle HandleOf(const TGdiObject* Object) {
  return Object ? static_cast<THandle>(Object->Handle()) : nullptr;
}
