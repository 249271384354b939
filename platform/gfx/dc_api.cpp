// The platform's device-context, object and state functions.
#include <algorithm>
#include <cstring>

#include "platform/gfx/dc.h"

namespace {

TSurface& ScreenScratch() {
  static TSurface surface(1, 1);
  return surface;
}

template <class T>
T Exchange(T& slot, T value) {
  T old = slot;
  slot = value;
  return old;
}

bool ExchangePoint(TPoint& slot, TPoint value, TPoint* old) {
  if (old) *old = slot;
  slot = value;
  return true;
}

TGdiObject* MakeStock(TGdiObject* object) {
  object->MakeStock();
  return object;
}

HBRUSH StockBrush(COLORREF c) { return new TGdiBrush(LOGBRUSH{BS_SOLID, c, 0}); }
HPEN StockPen(unsigned style, COLORREF c) { return new TGdiPen(LOGPEN{style, {1, 0}, c}); }
HFONT StockFont(const char* face, int height, uint8_t pitch) {
  LOGFONT log;
  log.lfHeight = height;
  log.lfFaceName = face;
  log.lfPitchAndFamily = pitch;
  return new TGdiFont(log);
}

}  // namespace

// --- device contexts ------------------------------------------------------

HDC CreateSurfaceDC(TSurface* Surface, TPoint Origin, const TRegion& SystemClip) {
  return new TDeviceContext(Surface, Origin, SystemClip);
}

HDC CreateSurfaceDC(TSurface* Surface) {
  return new TDeviceContext(Surface, {0, 0}, TRegion(Surface->BoundsRect()));
}

HDC CreateScreenDC() {
  return new TDeviceContext(&ScreenScratch(), {0, 0}, TRegion());
}

HDC CreateCompatibleDC(HDC) { return new TDeviceContext(); }

bool DeleteDC(HDC DC) {
  delete DC;
  return DC != nullptr;
}

int SaveDC(HDC DC) { return DC ? DC->SaveState() : 0; }
bool RestoreDC(HDC DC, int Saved) { return DC && DC->RestoreState(Saved); }

// --- objects ---------------------------------------------------------------

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object) { return DC ? DC->Select(Object) : nullptr; }

HGDIOBJ GetCurrentObject(HDC DC, TGdiObjectKind Kind) {
  const TDCState& s = DC->State();
  switch (Kind) {
    case TGdiObjectKind::Pen: return s.Pen;
    case TGdiObjectKind::Brush: return s.Brush;
    case TGdiObjectKind::Font: return s.Font;
    case TGdiObjectKind::Bitmap: return s.Bitmap;
    default: return nullptr;
  }
}

HGDIOBJ GetStockObject(int Index) {
  static TGdiObject* const stock[] = {
      MakeStock(StockBrush(0xFFFFFF)), MakeStock(StockBrush(0xC0C0C0)), MakeStock(StockBrush(0x808080)),
      MakeStock(StockBrush(0x404040)), MakeStock(StockBrush(0x000000)),
      MakeStock(new TGdiBrush(LOGBRUSH{BS_NULL, 0, 0})), MakeStock(StockPen(PS_SOLID, 0xFFFFFF)),
      MakeStock(StockPen(PS_SOLID, 0x000000)), MakeStock(StockPen(PS_NULL, 0)), nullptr,
      MakeStock(StockFont("Courier New", 16, FIXED_PITCH)), MakeStock(StockFont("Courier New", 13, FIXED_PITCH)),
      MakeStock(StockFont("MS Sans Serif", 13, VARIABLE_PITCH)), MakeStock(StockFont("System", 16, VARIABLE_PITCH)),
      MakeStock(StockFont("System", 16, VARIABLE_PITCH)), MakeStock(new TGdiPalette()),
      MakeStock(StockFont("Courier New", 16, FIXED_PITCH)), MakeStock(StockFont("MS Sans Serif", -11, VARIABLE_PITCH)),
      MakeStock(StockBrush(0xFFFFFF)), MakeStock(StockPen(PS_SOLID, 0x000000)),
  };
  if (Index < 0 || Index >= int(std::size(stock))) return nullptr;
  return stock[Index];
}

bool DeleteObject(HGDIOBJ Object) {
  if (!Object) return false;
  Object->Delete();
  return true;
}

HPEN CreatePen(unsigned Style, int Width, COLORREF Color) {
  return new TGdiPen(LOGPEN{Style, {std::max(Width, 0), 0}, Color & 0xFFFFFF});
}
HPEN CreatePenIndirect(const LOGPEN& Log) { return CreatePen(Log.lopnStyle, Log.lopnWidth.X, Log.lopnColor); }
HBRUSH CreateSolidBrush(COLORREF Color) { return new TGdiBrush(LOGBRUSH{BS_SOLID, Color & 0xFFFFFF, 0}); }
HBRUSH CreateHatchBrush(int Hatch, COLORREF Color) {
  return new TGdiBrush(LOGBRUSH{BS_HATCHED, Color & 0xFFFFFF, uintptr_t(Hatch)});
}
HBRUSH CreatePatternBrush(HBITMAP Bitmap) {
  if (!Bitmap) return nullptr;
  return new TGdiBrush(Bitmap->Surface(), Bitmap->Monochrome());
}
HBRUSH CreateBrushIndirect(const LOGBRUSH& Log) { return new TGdiBrush(Log); }
HFONT CreateFontIndirect(const LOGFONT& Log) { return new TGdiFont(Log); }

bool GetObject(HPEN Pen, LOGPEN& Log) {
  if (!Pen) return false;
  Log = Pen->Log();
  return true;
}
bool GetObject(HBRUSH Brush, LOGBRUSH& Log) {
  if (!Brush) return false;
  Log = Brush->Log();
  return true;
}
bool GetObject(HFONT Font, LOGFONT& Log) {
  if (!Font) return false;
  Log = Font->Log();
  return true;
}

HBITMAP CreateBitmap(int Width, int Height, unsigned Planes, unsigned BitsPerPixel, const void* Bits) {
  if (Width < 0 || Height < 0) return nullptr;
  int bpp = Planes * BitsPerPixel == 1 ? 1 : 32;
  auto* bitmap = new TGdiBitmap(Width, Height, bpp);
  if (!Bits) return bitmap;
  auto* bytes = static_cast<const uint8_t*>(Bits);
  TSurface& s = bitmap->Surface();
  if (bpp == 1) {
    int stride = ((Width + 15) / 16) * 2;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        s.SetPixel(x, y, (bytes[y * stride + x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFF : 0xFF000000);
  } else {
    for (int y = 0; y < Height; ++y) std::memcpy(s.ScanLine(y), bytes + std::size_t(y) * Width * 4, Width * 4);
  }
  return bitmap;
}

HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height) {
  bool mono = DC && DC->Monochrome();
  return new TGdiBitmap(std::max(Width, 0), std::max(Height, 0), mono ? 1 : 32);
}

TSize GetBitmapDimension(HBITMAP Bitmap) {
  return Bitmap ? TSize{Bitmap->Width(), Bitmap->Height()} : TSize{};
}

HPALETTE CreateHalftonePalette(HDC) { return new TGdiPalette(); }
HPALETTE SelectPalette(HDC, HPALETTE Palette, bool) {
  return static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}
unsigned RealizePalette(HDC) { return 0; }

// --- state -----------------------------------------------------------------

COLORREF SetTextColor(HDC DC, COLORREF Color) { return Exchange(DC->State().TextColor, Color & 0xFFFFFF); }
COLORREF GetTextColor(HDC DC) { return DC->State().TextColor; }
COLORREF SetBkColor(HDC DC, COLORREF Color) { return Exchange(DC->State().BkColor, Color & 0xFFFFFF); }
COLORREF GetBkColor(HDC DC) { return DC->State().BkColor; }
int SetBkMode(HDC DC, int Mode) { return Exchange(DC->State().BkMode, Mode); }
int GetBkMode(HDC DC) { return DC->State().BkMode; }
int SetROP2(HDC DC, int Mode) { return Exchange(DC->State().Rop2, std::clamp(Mode, 1, 16)); }
int GetROP2(HDC DC) { return DC->State().Rop2; }
int SetPolyFillMode(HDC DC, int Mode) { return Exchange(DC->State().PolyFillMode, Mode); }
int SetStretchBltMode(HDC DC, int Mode) { return Exchange(DC->State().StretchMode, Mode); }
unsigned SetTextAlign(HDC DC, unsigned Align) { return Exchange(DC->State().TextAlign, Align); }
unsigned GetTextAlign(HDC DC) { return DC->State().TextAlign; }

bool SetBrushOrgEx(HDC DC, int X, int Y, TPoint* Old) { return ExchangePoint(DC->State().BrushOrg, {X, Y}, Old); }
bool GetBrushOrgEx(HDC DC, TPoint* Org) {
  *Org = DC->State().BrushOrg;
  return true;
}
bool SetViewportOrgEx(HDC DC, int X, int Y, TPoint* Old) {
  return ExchangePoint(DC->State().ViewportOrg, {X, Y}, Old);
}
bool GetViewportOrgEx(HDC DC, TPoint* Org) {
  *Org = DC->State().ViewportOrg;
  return true;
}
bool OffsetViewportOrgEx(HDC DC, int DX, int DY, TPoint* Old) {
  TPoint p = DC->State().ViewportOrg;
  return SetViewportOrgEx(DC, p.X + DX, p.Y + DY, Old);
}
bool SetWindowOrgEx(HDC DC, int X, int Y, TPoint* Old) { return ExchangePoint(DC->State().WindowOrg, {X, Y}, Old); }
bool GetWindowOrgEx(HDC DC, TPoint* Org) {
  *Org = DC->State().WindowOrg;
  return true;
}
bool OffsetWindowOrgEx(HDC DC, int DX, int DY, TPoint* Old) {
  TPoint p = DC->State().WindowOrg;
  return SetWindowOrgEx(DC, p.X + DX, p.Y + DY, Old);
}

COLORREF GetNearestColor(HDC DC, COLORREF Color) {
  if (DC && DC->Monochrome()) return ColorRefFromPixel(DC->PixelOf(Color));
  return NearestScreenColor(Color & 0xFFFFFF);
}

int GetDeviceCaps(HDC DC, int Index) {
  switch (Index) {
    case BITSPIXEL: return DC && DC->Monochrome() ? 1 : ScreenColorDepth();
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case NUMCOLORS: return ScreenColorDepth() <= 8 ? 1 << ScreenColorDepth() : -1;
    case HORZRES: return DC && DC->Surface() ? DC->Surface()->Width() : 0;
    case VERTRES: return DC && DC->Surface() ? DC->Surface()->Height() : 0;
    default: return 0;
  }
}
