#pragma once
// The paint cycle. Each window accumulates an update region; WM_PAINT comes
// when nothing else waits. BeginPaint sends WM_NCPAINT for a pending frame,
// WM_ERASEBKGND when erasing was asked, then hands out a DC clipped to the
// update region and validates it. A window with a pending frame and an
// empty update region gets WM_NCPAINT alone, no WM_PAINT. WM_SETREDRAW off stops both invalidation
// and painting.

#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "platform/win/types.h"

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  bool fErase = false;  // true when the erase message was not answered "erased"
  TRect rcPaint;
};

HDC BeginPaint(HWND Window, PAINTSTRUCT* Paint);
bool EndPaint(HWND Window, const PAINTSTRUCT* Paint);

// Rect and Region are in client coordinates; null means the whole client.
bool InvalidateRect(HWND Window, const TRect* Rect, bool Erase);
bool InvalidateRgn(HWND Window, HRGN Region, bool Erase);
bool ValidateRect(HWND Window, const TRect* Rect);
bool ValidateRgn(HWND Window, HRGN Region);
// The bounding box of the update region; Erase sends the erase message now
// when one is pending. Answers whether the region is not empty.
bool GetUpdateRect(HWND Window, TRect* Rect, bool Erase);
int GetUpdateRgn(HWND Window, HRGN Region, bool Erase);
// Paints the window and then its children at once where they have
// something to paint.
bool UpdateWindow(HWND Window);

enum : UINT {
  RDW_INVALIDATE = 0x0001,
  RDW_INTERNALPAINT = 0x0002,
  RDW_ERASE = 0x0004,
  RDW_VALIDATE = 0x0008,
  RDW_NOINTERNALPAINT = 0x0010,
  RDW_NOERASE = 0x0020,
  RDW_NOCHILDREN = 0x0040,
  RDW_ALLCHILDREN = 0x0080,
  RDW_UPDATENOW = 0x0100,
  RDW_ERASENOW = 0x0200,
  RDW_FRAME = 0x0400,
  RDW_NOFRAME = 0x0800,
};
bool RedrawWindow(HWND Window, const TRect* Rect, HRGN Region, UINT Flags);

// DCs outside painting: the client area (GetDC) or the whole window with its
// frame (GetWindowDC). What is drawn shows when the DC is released.
HDC GetDC(HWND Window);
HDC GetWindowDC(HWND Window);
int ReleaseDC(HWND Window, HDC DC);
// EndPaint's release: what was drawn is shown with the rest of the burst.
int ReleasePaintDC(HWND Window, HDC DC);

enum : UINT { SW_SCROLLCHILDREN = 0x0001, SW_INVALIDATE = 0x0002, SW_ERASE = 0x0004 };
// Moves the client pixels by (DX, DY) inside Scroll (whole client when null),
// limited to Clip; the uncovered strip goes to Update/UpdateRect and, with
// SW_INVALIDATE, to the update region. Answers the region kind.
int ScrollWindowEx(HWND Window, int DX, int DY, const TRect* Scroll, const TRect* Clip, HRGN Update,
                   TRect* UpdateRect, UINT Flags);
// ScrollWindowEx with SW_INVALIDATE | SW_ERASE; with no Scroll rectangle the
// children move too.
bool ScrollWindow(HWND Window, int DX, int DY, const TRect* Scroll, const TRect* Clip);

// The layer's side: adds Region (client coordinates, or window coordinates
// with RDW_FRAME) to the update region as RedrawWindow would.
void InvalidateClientRegion(HWND Window, const TRegion& Region, UINT Flags);
// The next window that needs WM_PAINT (parents before
// children, top windows first) matching the filter, or 0.
HWND FindWindowToPaint(HWND Filter);
// Delivers WM_PAINT (sent or as if posted); what a handler that never
// called BeginPaint left invalid is validated, or it would be asked forever.
LRESULT DeliverPaint(HWND Window, bool Sent);
// Hands out a DC on the window's pixels: its client area or (Whole) the
// whole window, limited to Limit (client coordinates) when given.
HDC MakeWindowDC(HWND Window, bool Whole, const TRegion* Limit);
// A top-level window's surface, in the memory the backend shows in place
// when it has some; one a closed window left is blanked unless told not to.
TSurface TopLevelSurface(TSize Size, bool Blank);
// Shows what was drawn in Window's top-level surface inside Changed
// (surface coordinates).
void PresentSurface(HWND TopLevel, const TRect& Changed);
// Paints come in bursts (a form, then each of its controls): what EndPaint
// releases is shown when the burst is over, one upload for the whole top-level
// window instead of one per window painted. The loops show it when nothing
// is left to paint, UpdateWindow when its paints are done.
void PresentPaintedSurfaces();
