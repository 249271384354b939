#pragma once
// The device context: where drawing goes and with what. A DC draws onto a
// TSurface through three coordinate spaces:
//   logical  - what drawing calls take;
//   device   - logical - window origin + viewport origin; clip regions given
//              to SelectClipRgn are in device units;
//   surface  - device + the device origin (set by the window system so that a
//              child window's (0,0) is its client origin in its top-level
//              surface).
// Pixels are written only inside the system clip (surface coordinates, set by
// the window system: the visible part of the window or the paint update
// region) intersected with the application clip (SelectClipRgn and friends).
// The free functions below carry the platform's names and constants.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/gdi_object.h"

class TDeviceContext;
// A device context's handle lives in the drawing objects' handle table, under
// its own kind; DeleteDC retires it.
struct HDC__;
using HDC = HDC__*;
constexpr unsigned DeviceContextHandleKind = unsigned(TGdiObjectKind::Palette) + 1;

// Binary raster operations (SetROP2).
enum : int {
  R2_BLACK = 1, R2_NOTMERGEPEN, R2_MASKNOTPEN, R2_NOTCOPYPEN, R2_MASKPENNOT, R2_NOT, R2_XORPEN,
  R2_NOTMASKPEN, R2_MASKPEN, R2_NOTXORPEN, R2_NOP, R2_MERGENOTPEN, R2_COPYPEN, R2_MERGEPENNOT,
  R2_MERGEPEN, R2_WHITE
};

// Ternary raster operations (BitBlt, StretchBlt, PatBlt).
using DWORD = uint32_t;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATPAINT = 0x00FB0A09;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
// MaskBlt's combined code: foreground and background ternary operations.
constexpr DWORD MAKEROP4(DWORD Fore, DWORD Back) { return ((Back << 8) & 0xFF000000) | Fore; }

enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { ALTERNATE = 1, WINDING = 2 };
enum : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };
constexpr int STRETCH_DELETESCANS = COLORONCOLOR;

// Region results and combine modes.
enum : int { ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };
// The result a region call reports for R: NULLREGION, SIMPLEREGION or COMPLEXREGION.
int RegionKind(const TRegion& R);
constexpr int RGN_ERROR = ERROR;
enum : int { RGN_AND = 1, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY };

// Stock objects.
enum : int {
  WHITE_BRUSH = 0, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
  WHITE_PEN, BLACK_PEN, NULL_PEN, OEM_FIXED_FONT = 10, ANSI_FIXED_FONT, ANSI_VAR_FONT,
  SYSTEM_FONT, DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT,
  DC_BRUSH, DC_PEN
};
constexpr int HOLLOW_BRUSH = NULL_BRUSH;

// Text alignment (SetTextAlign).
enum : unsigned {
  TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
  TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24
};
constexpr unsigned GDI_ERROR = 0xFFFFFFFF;

// The state SaveDC keeps. The selected objects are held by pointer: the
// selection keeps them alive even when their handles were deleted.
struct TDCState {
  TGdiPen* Pen = nullptr;
  TGdiBrush* Brush = nullptr;
  TGdiFont* Font = nullptr;
  TGdiBitmap* Bitmap = nullptr;
  COLORREF TextColor = 0x000000;
  COLORREF BkColor = 0xFFFFFF;
  int BkMode = OPAQUE;
  int Rop2 = R2_COPYPEN;
  int PolyFillMode = ALTERNATE;
  int StretchMode = BLACKONWHITE;
  unsigned TextAlign = TA_LEFT | TA_TOP;
  TPoint BrushOrg;      // device units
  TPoint ViewportOrg;   // device units
  TPoint WindowOrg;     // logical units
  TPoint CurrentPos;    // logical units
  bool HasClip = false;
  TRegion Clip;         // device units, when HasClip
};

class TDeviceContext {
public:
  // A DC on a surface it does not own (see CreateSurfaceDC).
  TDeviceContext(TSurface* Surface, TPoint DeviceOrigin, const TRegion& SystemClip);
  // A memory DC: draws on the bitmap selected into it (a 1x1 monochrome
  // bitmap at first).
  TDeviceContext();
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;
  ~TDeviceContext();
  // A surface DC no longer in use keeps its storage to be opened again:
  // Close retires its handle and lets its objects go; Reopen gives it a
  // fresh handle and the state of a new DC on Surface.
  void Close();
  void Reopen(TSurface* Surface, TPoint DeviceOrigin, const TRegion& SystemClip);

  HDC Handle() const { return reinterpret_cast<HDC>(FHandle); }

  bool IsMemoryDC() const { return FMemory; }
  // The surface drawing goes to; one still to come is made now.
  TSurface* Surface() const { return FSurface || !FSurfaceToCome ? FSurface : TakeSurfaceToCome(); }
  // True when the target is a monochrome bitmap: colours become black or white.
  bool Monochrome() const { return FMemory && State().Bitmap && State().Bitmap->Monochrome(); }

  // For the window system: where device (0,0) lies in the surface and which
  // surface pixels may be touched. Resetting them keeps the other state.
  TPoint DeviceOrigin() const { return FDeviceOrigin; }
  void SetDeviceOrigin(TPoint Origin);
  const TRegion& SystemClip() const { return FSystemClip; }
  // The system clip to change in place, in the storage the DC keeps.
  TRegion& SystemClipToChange() {
    InvalidateClip();
    return FSystemClip;
  }
  // A window's DC before its window has pixels: Make gives the surface when
  // the DC is first drawn on, read or asked about its clip, never when it
  // only measures text.
  void SetSurfaceToCome(std::function<TSurface*()> Make);
  // The bounding box, in surface pixels, of everything drawn since the last
  // ResetDirtyRect: what a buffered backend must present.
  TRect DirtyRect() const { return FDirty; }
  void ResetDirtyRect() { FDirty = {}; }
  void AddDirty(const TRect& SurfaceRect);

  TDCState& State() { return FState; }
  const TDCState& State() const { return FState; }
  int SaveState();
  bool RestoreState(int Saved);

  // Selection of objects, keeping the selection counts; answers the handle
  // of the object it replaced.
  HGDIOBJ Select(TGdiObject& Object);

  // Coordinates.
  TPoint LogicalToDevice(TPoint P) const;
  TPoint DeviceToLogical(TPoint P) const;
  TPoint LogicalToSurface(TPoint P) const;
  TRect LogicalToSurfaceRect(const TRect& R) const;
  TRect SurfaceToLogical(const TRect& R) const;

  // The application clip (device units).
  void SetClip(const TRegion* DeviceClip);
  // The application clip to change in place; a DC without one gets the
  // visible area as its own first.
  TRegion& OwnClip();
  // Cuts DeviceRect from the application clip and from the clip drawing
  // uses where they stand: the cost is the runs it cuts, not a new clip.
  void ExcludeFromClip(const TRect& DeviceRect);
  // The pixels drawing may touch, in surface coordinates.
  const TRegion& EffectiveClip() const;

  // Colours as they land on this target (monochrome targets get black or
  // white) and as opaque pixels.
  uint32_t PixelOf(COLORREF Color) const;

private:
  void InvalidateClip() { FClipValid = false; }
  TSurface* TakeSurfaceToCome() const;

  uintptr_t FHandle;
  bool FMemory = false;
  mutable TSurface* FSurface = nullptr;
  mutable std::function<TSurface*()> FSurfaceToCome;
  TPoint FDeviceOrigin;
  TRegion FSystemClip;
  TDCState FState;
  std::vector<TDCState> FSaved;
  mutable TRegion FEffectiveClip;
  mutable bool FClipValid = false;
  mutable TSize FClipSurfaceSize;
  TRect FDirty;
};

// The device context a live handle names, or null for 0 and deleted ones.
inline TDeviceContext* ObjectOf(HDC Handle) {
  return static_cast<TDeviceContext*>(
      GdiHandles().Find(reinterpret_cast<uintptr_t>(Handle), 1u << DeviceContextHandleKind));
}

// --- device contexts ------------------------------------------------------

// The window system's DC: draws on Surface with device (0,0) at Origin and
// touches only SystemClip (surface pixels). Free it with DeleteDC.
HDC CreateSurfaceDC(TSurface* Surface, TPoint Origin, const TRegion& SystemClip);
// A DC on a whole surface with its origin at the surface's top-left.
HDC CreateSurfaceDC(TSurface* Surface);
// A DC for measuring when no window exists: text metrics and extents work;
// what is drawn on it goes to a private scratch surface.
HDC CreateScreenDC();
HDC CreateCompatibleDC(HDC DC);
bool DeleteDC(HDC DC);
int SaveDC(HDC DC);
// Saved < 0 restores relative to the top of the stack (-1: the last save).
bool RestoreDC(HDC DC, int Saved);

// --- objects ---------------------------------------------------------------

HGDIOBJ SelectObject(HDC DC, HGDIOBJ Object);
HGDIOBJ GetCurrentObject(HDC DC, TGdiObjectKind Kind);
HGDIOBJ GetStockObject(int Index);
bool DeleteObject(HGDIOBJ Object);
HPEN CreatePen(unsigned Style, int Width, COLORREF Color);
HPEN CreatePenIndirect(const LOGPEN& Log);
HBRUSH CreateSolidBrush(COLORREF Color);
HBRUSH CreateHatchBrush(int Hatch, COLORREF Color);
HBRUSH CreatePatternBrush(HBITMAP Bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH& Log);
HFONT CreateFontIndirect(const LOGFONT& Log);
bool GetObject(HPEN Pen, LOGPEN& Log);
bool GetObject(HBRUSH Brush, LOGBRUSH& Log);
bool GetObject(HFONT Font, LOGFONT& Log);
// Bits, when given, are rows of BitsPerPixel (1 or 32) padded to 16 bits for
// one bit per pixel, as the platform's CreateBitmap reads them.
HBITMAP CreateBitmap(int Width, int Height, unsigned Planes, unsigned BitsPerPixel, const void* Bits);
// A bitmap holding Pixels (1 or 32 bits per pixel, as CreateBitmap).
HBITMAP CreateBitmapFrom(TSurface Pixels, unsigned BitsPerPixel);
HBITMAP CreateCompatibleBitmap(HDC DC, int Width, int Height);
TSize GetBitmapDimension(HBITMAP Bitmap);
HPALETTE CreateHalftonePalette(HDC DC);
HPALETTE SelectPalette(HDC DC, HPALETTE Palette, bool ForceBackground);
unsigned RealizePalette(HDC DC);

// --- state -----------------------------------------------------------------

COLORREF SetTextColor(HDC DC, COLORREF Color);
COLORREF GetTextColor(HDC DC);
COLORREF SetBkColor(HDC DC, COLORREF Color);
COLORREF GetBkColor(HDC DC);
int SetBkMode(HDC DC, int Mode);
int GetBkMode(HDC DC);
int SetROP2(HDC DC, int Mode);
int GetROP2(HDC DC);
int SetPolyFillMode(HDC DC, int Mode);
int SetStretchBltMode(HDC DC, int Mode);
unsigned SetTextAlign(HDC DC, unsigned Align);
unsigned GetTextAlign(HDC DC);
bool SetBrushOrgEx(HDC DC, int X, int Y, TPoint* Old);
bool GetBrushOrgEx(HDC DC, TPoint* Org);
bool SetViewportOrgEx(HDC DC, int X, int Y, TPoint* Old);
bool GetViewportOrgEx(HDC DC, TPoint* Org);
bool OffsetViewportOrgEx(HDC DC, int DX, int DY, TPoint* Old);
bool SetWindowOrgEx(HDC DC, int X, int Y, TPoint* Old);
bool GetWindowOrgEx(HDC DC, TPoint* Org);
bool OffsetWindowOrgEx(HDC DC, int DX, int DY, TPoint* Old);
COLORREF GetNearestColor(HDC DC, COLORREF Color);
// Device capabilities (BITSPIXEL, PLANES, LOGPIXELSX, LOGPIXELSY, HORZRES, VERTRES).
enum : int { HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14, NUMCOLORS = 24,
             LOGPIXELSX = 88, LOGPIXELSY = 90 };
int GetDeviceCaps(HDC DC, int Index);

// --- clipping and regions ----------------------------------------------------

HRGN CreateRectRgn(int Left, int Top, int Right, int Bottom);
HRGN CreateRectRgnIndirect(const TRect& R);
int CombineRgn(HRGN Dest, HRGN Source1, HRGN Source2, int Mode);
bool SetRectRgn(HRGN Region, int Left, int Top, int Right, int Bottom);
int OffsetRgn(HRGN Region, int DX, int DY);
bool PtInRegion(HRGN Region, int X, int Y);
bool RectInRegion(HRGN Region, const TRect& R);
bool EqualRgn(HRGN A, HRGN B);
int GetRgnBox(HRGN Region, TRect* R);
bool FillRgn(HDC DC, HRGN Region, HBRUSH Brush);
bool FrameRgn(HDC DC, HRGN Region, HBRUSH Brush, int Width, int Height);
bool InvertRgn(HDC DC, HRGN Region);
bool PaintRgn(HDC DC, HRGN Region);
// A null region removes the application clip; the region is copied.
int SelectClipRgn(HDC DC, HRGN Region);
int ExtSelectClipRgn(HDC DC, HRGN Region, int Mode);
// Copies the application clip into Region: 1 when there is one, 0 when
// there is none, -1 on error.
int GetClipRgn(HDC DC, HRGN Region);
int GetClipBox(HDC DC, TRect* R);
int IntersectClipRect(HDC DC, int Left, int Top, int Right, int Bottom);
int ExcludeClipRect(HDC DC, int Left, int Top, int Right, int Bottom);
int OffsetClipRgn(HDC DC, int DX, int DY);
bool PtVisible(HDC DC, int X, int Y);
bool RectVisible(HDC DC, const TRect& R);

// --- lines and shapes ---------------------------------------------------------

bool MoveToEx(HDC DC, int X, int Y, TPoint* Old);
bool GetCurrentPositionEx(HDC DC, TPoint* Pos);
bool LineTo(HDC DC, int X, int Y);
bool Polyline(HDC DC, const TPoint* Points, int Count);
bool PolylineTo(HDC DC, const TPoint* Points, int Count);
bool Polygon(HDC DC, const TPoint* Points, int Count);
bool Rectangle(HDC DC, int Left, int Top, int Right, int Bottom);
bool RoundRect(HDC DC, int Left, int Top, int Right, int Bottom, int Width, int Height);
bool Ellipse(HDC DC, int Left, int Top, int Right, int Bottom);
bool Arc(HDC DC, int Left, int Top, int Right, int Bottom, int X3, int Y3, int X4, int Y4);
bool Pie(HDC DC, int Left, int Top, int Right, int Bottom, int X3, int Y3, int X4, int Y4);
bool Chord(HDC DC, int Left, int Top, int Right, int Bottom, int X3, int Y3, int X4, int Y4);
int FillRect(HDC DC, const TRect& R, HBRUSH Brush);
int FrameRect(HDC DC, const TRect& R, HBRUSH Brush);
bool InvertRect(HDC DC, const TRect& R);
bool DrawFocusRect(HDC DC, const TRect& R);
COLORREF SetPixel(HDC DC, int X, int Y, COLORREF Color);
bool SetPixelV(HDC DC, int X, int Y, COLORREF Color);
COLORREF GetPixel(HDC DC, int X, int Y);

// --- blits -------------------------------------------------------------------

bool PatBlt(HDC DC, int X, int Y, int Width, int Height, DWORD Rop);
bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY, DWORD Rop);
// Moves the pixels of Scroll (the clip area when null) by (DX, DY), keeping
// inside Clip and the DC's own clip; Update and UpdateRect receive the
// uncovered part in logical coordinates.
bool ScrollDC(HDC DC, int DX, int DY, const TRect* Scroll, const TRect* Clip, HRGN Update, TRect* UpdateRect);
// Moves the pixels that land in Dest (surface coordinates) from (-DX, -DY)
// away, through a copy, so overlapping areas move intact.
void MoveSurfacePixels(TSurface& Surface, const TRegion& Dest, int DX, int DY);
bool StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY,
                int SWidth, int SHeight, DWORD Rop);
// Where the monochrome Mask has 1 the foreground operation of Rop applies,
// where it has 0 the background one (see MAKEROP4).
bool MaskBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY,
             HBITMAP Mask, int MX, int MY, DWORD Rop);
// Copies Source, leaving out its pixels of colour Transparent.
bool TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int SX, int SY,
                    int SWidth, int SHeight, COLORREF Transparent);
