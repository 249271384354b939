// The platform's device-context, object and state functions.
#include <algorithm>
#include <cstring>

#include "platform/gfx/dc.h"
#include "platform/gfx/screen_dc_count.h"
#include "platform/gfx/surface_dc_count.h"

namespace {

// One 1x1 surface that every screen DC draws on.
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

// Old is optional; the result is always true, so callers can write dc && ExchangePoint(...).
bool ExchangePoint(TPoint& slot, TPoint value, TPoint* old) {
  if (old) *old = slot;
  slot = value;
  return true;
}

HGDIOBJ MakeStock(TGdiObject* object) {
  object->MakeStock();
  return object->Handle();
}

TGdiBrush* StockBrush(COLORREF c) { return new TGdiBrush(LOGBRUSH{BS_SOLID, c, 0}); }
// Stock pens carry a width of 1.
TGdiPen* StockPen(unsigned style, COLORREF c) { return new TGdiPen(LOGPEN{style, {1, 0}, c}); }
TGdiFont* StockFont(const char* face, int height, uint8_t pitch) {
  LOGFONT log;
  log.lfHeight = height;
  log.lfFaceName = face;
  log.lfPitchAndFamily = pitch;
  return new TGdiFont(log);
}

// A new object's handle.
template <class THandle, class TObject, class... TArgs>
THandle Make(TArgs&&... Args) {
  return HandleOf<THandle>(new TObject(std::forward<TArgs>(Args)...));
}

// Changes one state value of a live DC and answers the former one; a stale
// DC answers Failed.
template <class T, class TValue>
T ExchangeState(HDC DC, T TDCState::*Member, TValue Value, T Failed) {
  TDeviceContext* dc = ObjectOf(DC);
  // T(Value) converts the argument to the member's type; a stale handle changes nothing.
  return dc ? Exchange(dc->State().*Member, T(Value)) : Failed;
}

template <class T>
T ReadState(HDC DC, T TDCState::*Member, T Failed) {
  TDeviceContext* dc = ObjectOf(DC);
  return dc ? dc->State().*Member : Failed;
}

// A stale DC answers false and leaves Old untouched.
bool ExchangeOrigin(HDC DC, TPoint TDCState::*Member, TPoint Value, TPoint* Old) {
  TDeviceContext* dc = ObjectOf(DC);
  return dc && ExchangePoint(dc->State().*Member, Value, Old);
}

// Org must not be null for a live DC, as it is written without a check.
bool ReadOrigin(HDC DC, TPoint TDCState::*Member, TPoint* Org) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return false;
  *Org = dc->State().*Member;
  return true;
}

bool OffsetOrigin(HDC DC, TPoint TDCState::*Member, int DX, int DY, TPoint* Old) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return false;
  TPoint p = dc->State().*Member;
  // Viewport (5,5) offset by (3,-2) becomes (8,3), and Old receives (5,5).
  return ExchangePoint(dc->State().*Member, {p.X + DX, p.Y + DY}, Old);
}

}  // namespace

// --- device contexts ------------------------------------------------------

namespace {
// Window DCs live for one paint or one GetDC; the few last given back are
// kept to be opened again, so a paint makes no DC nor its clips' storage.
constexpr std::size_t KeptSurfaceDCs = 4;
// Set when this thread's kept list is destroyed, so a DeleteDC during thread exit deletes its DC
// instead of touching the destroyed vector.
thread_local bool keptDCsGone = false;

struct TKeptDCs {
  // Closed DCs waiting for reuse; destroying the list deletes them.
  std::vector<std::unique_ptr<TDeviceContext>> DCs;
  ~TKeptDCs() { keptDCsGone = true; }
};

TKeptDCs* KeptDCs() {
  if (keptDCsGone) return nullptr;
  thread_local TKeptDCs kept;
  return &kept;
}

// Counts only DCs newly allocated, not reused ones.
thread_local std::size_t surfaceDCsMade = 0;
}  // namespace

std::size_t SurfaceDCCount() { return surfaceDCsMade; }

HDC CreateSurfaceDC(TSurface* Surface, TPoint Origin, const TRegion& SystemClip) {
  TKeptDCs* kept = KeptDCs();
  if (!kept || kept->DCs.empty()) {
    ++surfaceDCsMade;
    return (new TDeviceContext(Surface, Origin, SystemClip))->Handle();
  }
  // The most recently kept DC is reused; ownership leaves the list, and the DC lives on its new
  // handle until DeleteDC.
  TDeviceContext* dc = kept->DCs.back().release();
  kept->DCs.pop_back();
  dc->Reopen(Surface, Origin, SystemClip);
  return dc->Handle();
}

HDC CreateSurfaceDC(TSurface* Surface) {
  // Surface must not be null; its whole bounds become the system clip.
  return CreateSurfaceDC(Surface, {0, 0}, TRegion(Surface->BoundsRect()));
}

namespace {
thread_local std::size_t screenDCs = 0;
}  // namespace

HDC CreateScreenDC() {
  // Counts every call, reused DCs included.
  ++screenDCs;
  return CreateSurfaceDC(&ScreenScratch(), {0, 0}, TRegion());
}

std::size_t ScreenDCCount() { return screenDCs; }

// The source DC is ignored: every result is a memory DC on the stock one-bit bitmap.
HDC CreateCompatibleDC(HDC) { return (new TDeviceContext())->Handle(); }

bool DeleteDC(HDC DC) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return false;
  // Memory DCs are always deleted, and so is a surface DC once 4 are kept. Close retires the
  // handle, so the old HDC is stale either way.
  TKeptDCs* kept = dc->IsMemoryDC() ? nullptr : KeptDCs();
  if (!kept || kept->DCs.size() >= KeptSurfaceDCs) {
    delete dc;
    return true;
  }
  dc->Close();
  kept->DCs.emplace_back(dc);
  return true;
}

int SaveDC(HDC DC) {
  TDeviceContext* dc = ObjectOf(DC);
  return dc ? dc->SaveState() : 0;
}
bool RestoreDC(HDC DC, int Saved) {
  TDeviceContext* dc = ObjectOf(DC);
  return dc && dc->RestoreState(Saved);
}

// --- objects ---------------------------------------------------------------

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object) {
  TDeviceContext* dc = ObjectOf(DC);
  TGdiObject* object = ObjectOf(Object);
  // Both handles must name live objects, or the answer is null.
  return dc && object ? dc->Select(*object) : nullptr;
}

HGDIOBJ GetCurrentObject(HDC DC, TGdiObjectKind Kind) {
  TDeviceContext* dc = ObjectOf(DC);
  if (!dc) return nullptr;
  const TDCState& s = dc->State();
  switch (Kind) {
    case TGdiObjectKind::Pen: return HandleOf<HGDIOBJ>(s.Pen);
    case TGdiObjectKind::Brush: return HandleOf<HGDIOBJ>(s.Brush);
    case TGdiObjectKind::Font: return HandleOf<HGDIOBJ>(s.Font);
    case TGdiObjectKind::Bitmap: return HandleOf<HGDIOBJ>(s.Bitmap);
    // Regions and palettes are not held in the state, so they answer null.
    default: return nullptr;
  }
}

HGDIOBJ GetStockObject(int Index) {
  // Built once, on first call, in the order of the stock enum. Index 9 has no object, and DC_BRUSH
  // and DC_PEN are objects of their own, separate from WHITE_BRUSH and BLACK_PEN.
  static const HGDIOBJ stock[] = {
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
  // Indexes outside the table answer null.
  if (Index < 0 || Index >= int(std::size(stock))) return nullptr;
  return stock[Index];
}

bool DeleteObject(HGDIOBJ Object) {
  TGdiObject* object = ObjectOf(Object);
  if (!object) return false;
  object->Delete();
  return true;
}

HPEN CreatePen(unsigned Style, int Width, COLORREF Color) {
  // A negative width becomes 0, and the colour's top byte is dropped.
  return Make<HPEN, TGdiPen>(LOGPEN{Style, {std::max(Width, 0), 0}, Color & 0xFFFFFF});
}
// Only the X of the width is used.
HPEN CreatePenIndirect(const LOGPEN& Log) { return CreatePen(Log.lopnStyle, Log.lopnWidth.X, Log.lopnColor); }
HBRUSH CreateSolidBrush(COLORREF Color) { return Make<HBRUSH, TGdiBrush>(LOGBRUSH{BS_SOLID, Color & 0xFFFFFF, 0}); }
HBRUSH CreateHatchBrush(int Hatch, COLORREF Color) {
  return Make<HBRUSH, TGdiBrush>(LOGBRUSH{BS_HATCHED, Color & 0xFFFFFF, uintptr_t(Hatch)});
}
HBRUSH CreatePatternBrush(HBITMAP Bitmap) {
  TGdiBitmap* bitmap = ObjectOf(Bitmap);
  if (!bitmap) return nullptr;
  // The brush takes the bitmap's surface and its monochrome flag; a stale bitmap gives null.
  return Make<HBRUSH, TGdiBrush>(bitmap->Surface(), bitmap->Monochrome());
}
// Log is passed as it is, without the colour masking CreateSolidBrush does.
HBRUSH CreateBrushIndirect(const LOGBRUSH& Log) { return Make<HBRUSH, TGdiBrush>(Log); }
HFONT CreateFontIndirect(const LOGFONT& Log) { return Make<HFONT, TGdiFont>(Log); }

template <class THandle, class TLog>
bool CopyLog(THandle Handle, TLog& Log) {
  auto* object = ObjectOf(Handle);
  if (!object) return false;
  Log = object->Log();
  return true;
}

bool GetObject(HPEN Pen, LOGPEN& Log) { return CopyLog(Pen, Log); }
bool GetObject(HBRUSH Brush, LOGBRUSH& Log) { return CopyLog(Brush, Log); }
bool GetObject(HFONT Font, LOGFONT& Log) { return CopyLog(Font, Log); }

HBITMAP CreateBitmap(int Width, int Height, unsigned Planes, unsigned BitsPerPixel, const void* Bits) {
  if (Width < 0 || Height < 0) return nullptr;
  // Any Planes * BitsPerPixel other than 1 gives 32 bits per pixel.
  int bpp = Planes * BitsPerPixel == 1 ? 1 : 32;
  auto* bitmap = new TGdiBitmap(Width, Height, bpp);
  if (!Bits) return HandleOf<HBITMAP>(bitmap);
  auto* bytes = static_cast<const uint8_t*>(Bits);
  TSurface& s = bitmap->Surface();
  if (bpp == 1) {
    // Rows are padded to 16 bits: a width of 20 gives a stride of (35 / 16) * 2 = 4 bytes. Bits
    // are read from the high bit down, so x = 9 is byte 1, mask 0x40; a set bit gives white and a
    // clear bit opaque black.
    int stride = ((Width + 15) / 16) * 2;
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x)
        s.SetPixel(x, y, (bytes[y * stride + x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFF : 0xFF000000);
  } else {
    // 32-bit rows are packed at Width * 4 bytes and copied straight into each scan line.
    for (int y = 0; y < Height; ++y) std::memcpy(s.ScanLine(y), bytes + std::size_t(y) * Width * 4, Width * 4);
  }
  return HandleOf<HBITMAP>(bitmap);
}

HBITMAP CreateBitmapFrom(TSurface Pixels, unsigned BitsPerPixel) {
  // Made empty, then given Pixels; BitsPerPixel is taken as it is.
  auto* bitmap = new TGdiBitmap(0, 0, int(BitsPerPixel));
  bitmap->Surface() = std::move(Pixels);
  return HandleOf<HBITMAP>(bitmap);
}

HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height) {
  TDeviceContext* dc = ObjectOf(DC);
  // The result is monochrome only for a live monochrome DC; negative sizes become 0.
  bool mono = dc && dc->Monochrome();
  return Make<HBITMAP, TGdiBitmap>(std::max(Width, 0), std::max(Height, 0), mono ? 1 : 32);
}

TSize GetBitmapDimension(HBITMAP Bitmap) {
  TGdiBitmap* bitmap = ObjectOf(Bitmap);
  return bitmap ? TSize{bitmap->Width(), bitmap->Height()} : TSize{};
}

HPALETTE CreateHalftonePalette(HDC) { return Make<HPALETTE, TGdiPalette>(); }
// The arguments are ignored, and the answer is always the stock default palette.
HPALETTE SelectPalette(HDC, HPALETTE Palette, bool) {
  return static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
}
unsigned RealizePalette(HDC) { return 0; }

// --- state -----------------------------------------------------------------

COLORREF SetTextColor(HDC DC, COLORREF Color) {
  return ExchangeState(DC, &TDCState::TextColor, Color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetTextColor(HDC DC) { return ReadState(DC, &TDCState::TextColor, CLR_INVALID); }
COLORREF SetBkColor(HDC DC, COLORREF Color) {
  return ExchangeState(DC, &TDCState::BkColor, Color & 0xFFFFFF, CLR_INVALID);
}
COLORREF GetBkColor(HDC DC) { return ReadState(DC, &TDCState::BkColor, CLR_INVALID); }
int SetBkMode(HDC DC, int Mode) { return ExchangeState(DC, &TDCState::BkMode, Mode, 0); }
int GetBkMode(HDC DC) { return ReadState(DC, &TDCState::BkMode, 0); }
// Out-of-range modes are clamped: 0 becomes R2_BLACK and 20 becomes R2_WHITE.
int SetROP2(HDC DC, int Mode) { return ExchangeState(DC, &TDCState::Rop2, std::clamp(Mode, 1, 16), 0); }
int GetROP2(HDC DC) { return ReadState(DC, &TDCState::Rop2, 0); }
int SetPolyFillMode(HDC DC, int Mode) { return ExchangeState(DC, &TDCState::PolyFillMode, Mode, 0); }
int SetStretchBltMode(HDC DC, int Mode) { return ExchangeState(DC, &TDCState::StretchMode, Mode, 0); }
unsigned SetTextAlign(HDC DC, unsigned Align) {
  return ExchangeState(DC, &TDCState::TextAlign, Align, unsigned(GDI_ERROR));
}
unsigned GetTextAlign(HDC DC) { return ReadState(DC, &TDCState::TextAlign, unsigned(GDI_ERROR)); }

bool SetBrushOrgEx(HDC DC, int X, int Y, TPoint* Old) { return ExchangeOrigin(DC, &TDCState::BrushOrg, {X, Y}, Old); }
bool GetBrushOrgEx(HDC DC, TPoint* Org) { return ReadOrigin(DC, &TDCState::BrushOrg, Org); }
bool SetViewportOrgEx(HDC DC, int X, int Y, TPoint* Old) {
  return ExchangeOrigin(DC, &TDCState::ViewportOrg, {X, Y}, Old);
}
bool GetViewportOrgEx(HDC DC, TPoint* Org) { return ReadOrigin(DC, &TDCState::ViewportOrg, Org); }
bool OffsetViewportOrgEx(HDC DC, int DX, int DY, TPoint* Old) {
  return OffsetOrigin(DC, &TDCState::ViewportOrg, DX, DY, Old);
}
bool SetWindowOrgEx(HDC DC, int X, int Y, TPoint* Old) { return ExchangeOrigin(DC, &TDCState::WindowOrg, {X, Y}, Old); }
bool GetWindowOrgEx(HDC DC, TPoint* Org) { return ReadOrigin(DC, &TDCState::WindowOrg, Org); }
bool OffsetWindowOrgEx(HDC DC, int DX, int DY, TPoint* Old) {
  return OffsetOrigin(DC, &TDCState::WindowOrg, DX, DY, Old);
}

COLORREF GetNearestColor(HDC DC, COLORREF Color) {
  TDeviceContext* dc = ObjectOf(DC);
  // A monochrome DC answers black or white; any other DC, or a stale one, answers the screen's
  // nearest colour.
  if (dc && dc->Monochrome()) return ColorRefFromPixel(dc->PixelOf(Color));
  return NearestScreenColor(Color & 0xFFFFFF);
}

int GetDeviceCaps(HDC DC, int Index) {
  TDeviceContext* dc = ObjectOf(DC);
  switch (Index) {
    case BITSPIXEL: return dc && dc->Monochrome() ? 1 : ScreenColorDepth();
    case PLANES: return 1;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    // 8 bits give 256 colours and 4 bits give 16; deeper screens answer -1.
    case NUMCOLORS: return ScreenColorDepth() <= 8 ? 1 << ScreenColorDepth() : -1;
    // Surface() may create a pending surface; a stale DC answers 0.
    case HORZRES: return dc && dc->Surface() ? dc->Surface()->Width() : 0;
    case VERTRES: return dc && dc->Surface() ? dc->Surface()->Height() : 0;
    default: return 0;
  }
}
