#pragma once
// Layered windows (WS_EX_LAYERED) with per-pixel alpha, where the backend
// can show them: a compositing manager and a 32-bit visual on X11, a
// setting of the headless backend. The program asks LayeredWindowsAvailable
// and draws solid shadows without it. The window layer does not depend on
// the operating-system services, so the application layer reports the
// answer to the optional-function table at start-up.

#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "platform/win/types.h"

bool LayeredWindowsAvailable();

enum : DWORD { ULW_COLORKEY = 0x01, ULW_ALPHA = 0x02, ULW_OPAQUE = 0x04 };
enum : BYTE { AC_SRC_OVER = 0x00, AC_SRC_ALPHA = 0x01 };

struct BLENDFUNCTION {
  BYTE BlendOp = AC_SRC_OVER;
  BYTE BlendFlags = 0;
  BYTE SourceConstantAlpha = 255;
  BYTE AlphaFormat = AC_SRC_ALPHA;
};

// Gives a layered top-level window its pixels: Image is 32-bit, top-down
// and premultiplied; its part at SourcePoint (the origin when null) of the
// window's size becomes the window, blended source-over what lies below.
// Position (screen) and Size move and size the window first; null keeps
// them. The window is no longer painted through WM_PAINT. False when the
// capability is missing or the window is not a layered top-level window.
bool UpdateLayeredWindow(HWND Window, const TPoint* Position, const TSize* Size, const TSurface& Image,
                         const TPoint* SourcePoint = nullptr);
// The same from the surface of a memory DC (the bitmap selected into it).
// Only ULW_ALPHA with AC_SRC_OVER, AC_SRC_ALPHA and constant alpha 255 is
// supported; ScreenDC and Key are ignored.
bool UpdateLayeredWindow(HWND Window, HDC ScreenDC, const TPoint* Position, const TSize* Size, HDC Source,
                         const TPoint* SourcePoint, COLORREF Key, const BLENDFUNCTION* Blend, DWORD Flags);
