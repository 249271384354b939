// Cursors: the standard shapes from the X cursor font, the layer's own
// cursors as two-colour pixmap cursors made from their pictures. X cursors
// are made when first shown and kept: cursor handles are never reused.
// The first one costs the cursor library's questions to the server (its
// extensions, a themed image), so until the program first waits for input
// the shape asked for is only noted: the first paint does not wait for it.

#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <vector>

#include "platform/win/cursor.h"
#include "platform/win/x11/x11_backend.h"

namespace {

struct TStandardCursor {
  int Id;
  unsigned Shape;
};

// The cursor-font shapes that look like the standard cursors.
constexpr TStandardCursor StandardCursors[] = {
    {IDC_ARROW, XC_left_ptr},
    {IDC_IBEAM, XC_xterm},
    {IDC_WAIT, XC_watch},
    {IDC_CROSS, XC_crosshair},
    {IDC_UPARROW, XC_sb_up_arrow},
    {IDC_SIZENWSE, XC_bottom_right_corner},
    {IDC_SIZENESW, XC_bottom_left_corner},
    {IDC_SIZEWE, XC_sb_h_double_arrow},
    {IDC_SIZENS, XC_sb_v_double_arrow},
    {IDC_SIZEALL, XC_fleur},
    {IDC_NO, XC_circle},
    {IDC_HAND, XC_hand2},
    {IDC_APPSTARTING, XC_watch},
    {IDC_HELP, XC_question_arrow},
};

unsigned FontShapeOf(int StandardId) {
  for (const TStandardCursor& cursor : StandardCursors)
    if (cursor.Id == StandardId) return cursor.Shape;
  return XC_left_ptr;
}

// Bitmap rows as XBM data: least significant bit first, rows padded to bytes.
std::vector<char> BitmapRows(const TSurface& Image, bool (*Bit)(uint32_t)) {
  int rowBytes = (Image.Width() + 7) / 8;
  std::vector<char> bits(std::size_t(rowBytes) * Image.Height(), 0);
  for (int y = 0; y < Image.Height(); ++y)
    for (int x = 0; x < Image.Width(); ++x)
      if (Bit(Image.Pixel(x, y))) bits[std::size_t(y) * rowBytes + x / 8] |= char(1 << (x % 8));
  return bits;
}

bool Opaque(uint32_t Pixel) { return (Pixel >> 24) >= 0x80; }

bool Dark(uint32_t Pixel) {
  unsigned luminance = (((Pixel >> 16) & 0xFF) * 30 + ((Pixel >> 8) & 0xFF) * 59 + (Pixel & 0xFF) * 11) / 100;
  return Opaque(Pixel) && luminance < 0x80;
}

}  // namespace

void TX11Backend::SetCursorShape(HCURSOR Cursor) {
  FPendingCursor = Cursor;
  if (FCursorsLive) DefinePendingCursor();
}

void TX11Backend::DefinePendingCursor() {
  if (!FPendingCursor) return;
  TXId shape = XCursorOf(*FPendingCursor);
  FPendingCursor.reset();
  if (shape == FCurrentCursor) return;
  FCurrentCursor = shape;
  for (auto& [handle, native] : FWindows) XDefineCursor(FDisplay, native->Window, shape);
  if (FGrabbed)
    XChangeActivePointerGrab(FDisplay, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, shape, CurrentTime);
  XFlush(FDisplay);
}

// No cursor hides the pointer; an unknown handle shows the arrow.
TXId TX11Backend::XCursorOf(HCURSOR Cursor) {
  if (!Cursor) return BlankCursor();
  const TCursorShape* shape = FindCursorShape(Cursor);
  if (shape && !shape->StandardId) {
    TXId& cursor = FImageCursors[Cursor];
    if (!cursor) cursor = MakeImageCursor(shape->HotSpot, shape->Image);
    return cursor;
  }
  unsigned fontShape = FontShapeOf(shape ? int(shape->StandardId) : int(IDC_ARROW));
  TXId& cursor = FFontCursors[fontShape];
  if (!cursor) cursor = XCreateFontCursor(FDisplay, fontShape);
  return cursor;
}

TXId TX11Backend::BlankCursor() {
  if (FBlankCursor) return FBlankCursor;
  char empty = 0;
  Pixmap bitmap = XCreateBitmapFromData(FDisplay, FRoot, &empty, 1, 1);
  XColor black{};
  FBlankCursor = XCreatePixmapCursor(FDisplay, bitmap, bitmap, &black, &black, 0, 0);
  XFreePixmap(FDisplay, bitmap);
  return FBlankCursor;
}

TXId TX11Backend::MakeImageCursor(const TPoint& HotSpot, const TSurface& Image) {
  if (Image.Empty()) return BlankCursor();
  std::vector<char> source = BitmapRows(Image, Dark);
  std::vector<char> mask = BitmapRows(Image, Opaque);
  unsigned width = unsigned(Image.Width()), height = unsigned(Image.Height());
  Pixmap sourceBitmap = XCreateBitmapFromData(FDisplay, FRoot, source.data(), width, height);
  Pixmap maskBitmap = XCreateBitmapFromData(FDisplay, FRoot, mask.data(), width, height);
  XColor black{}, white{};
  white.red = white.green = white.blue = 0xFFFF;
  Cursor cursor = XCreatePixmapCursor(FDisplay, sourceBitmap, maskBitmap, &black, &white, unsigned(HotSpot.X),
                                      unsigned(HotSpot.Y));
  XFreePixmap(FDisplay, sourceBitmap);
  XFreePixmap(FDisplay, maskBitmap);
  return cursor;
}

void TX11Backend::FreeCursors() {
  for (auto& [handle, cursor] : FImageCursors)
    if (cursor != FBlankCursor) XFreeCursor(FDisplay, cursor);
  for (auto& [shape, cursor] : FFontCursors) XFreeCursor(FDisplay, cursor);
  if (FBlankCursor) XFreeCursor(FDisplay, FBlankCursor);
  FImageCursors.clear();
  FFontCursors.clear();
}

void TX11Backend::WarpPointer(TPoint ScreenPoint) {
  XWarpPointer(FDisplay, None, FRoot, 0, 0, 0, 0, ScreenPoint.X, ScreenPoint.Y);
  XFlush(FDisplay);
}

// The grab sits on the root window and keeps reporting to the program's
// own windows: outside them the pointer still belongs to the program.
void TX11Backend::GrabPointer(bool Grab) {
  if (Grab == FGrabbed) return;
  // A grab taken before the first wait for input shows the cursor asked for.
  if (Grab) DefinePendingCursor();
  FGrabbed = Grab;
  if (Grab)
    XGrabPointer(FDisplay, FRoot, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                 GrabModeAsync, None, FCurrentCursor, FLastEventTime);
  else
    XUngrabPointer(FDisplay, CurrentTime);
  XFlush(FDisplay);
}
