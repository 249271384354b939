// Handles of drawing objects and device contexts: a deleted one is refused
// everywhere, as a destroyed window's handle is, and no value comes back.
#include <gtest/gtest.h>

#include <set>

#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/surface_dc_count.h"
#include "platform/gfx/text.h"
#include "tests/gfx/surface_dc.h"

namespace {

// Surface pixels carry a full top byte, so white is 0xFFFFFFFF and black is 0xFF000000.
constexpr uint32_t kWhite = 0xFFFFFFFF;

// All five kinds of object are deleted before any use, so every later call sees only retired
// handles.
TEST(GdiHandles, DeletedObjectsAreRefusedByEveryCall) {
  TSurfaceDC t(8, 8);
  HBRUSH brush = CreateSolidBrush(0x0000FF);
  HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
  LOGFONT log;
  log.lfHeight = 12;
  HFONT font = CreateFontIndirect(log);
  HRGN region = CreateRectRgn(0, 0, 4, 4);
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  for (HGDIOBJ object : {HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font), HGDIOBJ(region), HGDIOBJ(bitmap)})
    ASSERT_TRUE(DeleteObject(object));

  EXPECT_EQ(FillRect(t.DC, Rect(0, 0, 8, 8), brush), 0);
  EXPECT_EQ(t.Surface.Pixel(1, 1), kWhite) << "a stale brush paints nothing";
  LOGBRUSH brushLog;
  EXPECT_FALSE(GetObject(brush, brushLog));
  // A deleted bitmap cannot seed a pattern brush; the call answers nullptr.
  EXPECT_EQ(CreatePatternBrush(bitmap), nullptr);
  LOGPEN penLog;
  EXPECT_FALSE(GetObject(pen, penLog));
  LOGFONT fontLog;
  EXPECT_FALSE(GetObject(font, fontLog));
  EXPECT_FALSE(PtInRegion(region, 1, 1));
  EXPECT_EQ(OffsetRgn(region, 1, 1), ERROR);
  EXPECT_FALSE(FillRgn(t.DC, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_EQ(SelectClipRgn(t.DC, region), ERROR);
  // Querying a deleted bitmap answers an empty size rather than the dimensions it once had.
  EXPECT_EQ(GetBitmapDimension(bitmap), TSize{});
  // Each retired handle is also refused as a selection, which returns nullptr.
  for (HGDIOBJ object : {HGDIOBJ(brush), HGDIOBJ(pen), HGDIOBJ(font), HGDIOBJ(region), HGDIOBJ(bitmap)}) {
    EXPECT_EQ(SelectObject(t.DC, object), nullptr);
    EXPECT_FALSE(DeleteObject(object)) << "a second delete is refused, not a double free";
  }
  // The pixel is still white, which proves none of the refused calls drew.
  EXPECT_EQ(t.Surface.Pixel(1, 1), kWhite);
}

// The surface outlives its DC, so after DeleteDC any call that reached the pixels would show in
// surface.Pixel.
TEST(GdiHandles, DeletedDeviceContextIsRefusedByEveryCall) {
  TSurface surface(4, 4, kWhite);
  HDC dc = CreateSurfaceDC(&surface);
  ASSERT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  EXPECT_EQ(FillRect(dc, Rect(0, 0, 4, 4), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_FALSE(Rectangle(dc, 0, 0, 4, 4));
  EXPECT_FALSE(LineTo(dc, 3, 3));
  EXPECT_FALSE(PatBlt(dc, 0, 0, 4, 4, BLACKNESS));
  EXPECT_FALSE(TextOut(dc, 0, 0, "x"));
  TRect textBox = Rect(0, 0, 4, 4);
  EXPECT_EQ(DrawText(dc, "x", textBox, 0), 0);
  EXPECT_FALSE(DrawEdge(dc, textBox, EDGE_RAISED, BF_RECT));
  EXPECT_FALSE(DrawFrameControl(dc, textBox, DFC_BUTTON, DFCS_BUTTONPUSH));
  TEXTMETRIC metrics;
  EXPECT_FALSE(GetTextMetrics(dc, metrics));
  EXPECT_EQ(SetTextColor(dc, 0), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 1, 1), CLR_INVALID) << "not black";
  EXPECT_EQ(SaveDC(dc), 0);
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_EQ(GetCurrentObject(dc, TGdiObjectKind::Pen), nullptr);
  EXPECT_EQ(GetClipBox(dc, nullptr), ERROR);
  TSurface other(4, 4);
  HDC live = CreateSurfaceDC(&other);
  EXPECT_FALSE(BitBlt(live, 0, 0, 4, 4, dc, 0, 0, SRCCOPY)) << "a stale source is refused too";
  DeleteDC(live);
  // Every call on the deleted DC was refused, so the surface is still white.
  EXPECT_EQ(surface.Pixel(1, 1), kWhite);
}

// A window DC given back is opened again for the next one rather than made
// anew; the next user gets a fresh handle and a new DC's state, and the old
// handle stays refused.
TEST(GdiHandles, ASurfaceDCGivenBackIsOpenedAgainWithANewDCsState) {
  // The first DC has origin (0, 0) and a system clip of 0 to 4; each setting changed below must be
  // absent from the DC that reuses it.
  TSurface surface(8, 8, kWhite);
  HDC first = CreateSurfaceDC(&surface, {0, 0}, TRegion(Rect(0, 0, 4, 4)));
  HFONT font = CreateFontIndirect(LOGFONT{});
  SelectObject(first, font);
  SetTextColor(first, 0x0000FF);
  SetBkMode(first, TRANSPARENT);
  SetViewportOrgEx(first, 2, 2, nullptr);
  IntersectClipRect(first, 0, 0, 1, 1);
  SaveDC(first);
  FillRect(first, Rect(0, 0, 1, 1), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ASSERT_TRUE(DeleteDC(first));
  DeleteObject(font);

  // SurfaceDCCount counts DCs made, so an unchanged count means the given-back DC was reopened.
  std::size_t made = SurfaceDCCount();
  HDC second = CreateSurfaceDC(&surface, {1, 1}, TRegion(Rect(0, 0, 8, 8)));
  EXPECT_EQ(SurfaceDCCount(), made) << "opened again, not made";
  // Although the object is reused, its handle value is new, and the old one maps to no object.
  EXPECT_NE(second, first);
  EXPECT_EQ(ObjectOf(first), nullptr);
  EXPECT_EQ(GetTextColor(second), COLORREF(0));
  EXPECT_EQ(GetBkMode(second), OPAQUE);
  EXPECT_EQ(GetCurrentObject(second, TGdiObjectKind::Font), GetStockObject(SYSTEM_FONT));
  TPoint viewport{9, 9};
  GetViewportOrgEx(second, &viewport);
  EXPECT_EQ(viewport, TPoint{});
  TRect box;
  EXPECT_EQ(GetClipBox(second, &box), SIMPLEREGION);
  // The system clip of 0 to 8 in surface coordinates, seen from the new origin (1, 1), becomes -1
  // to 7 in DC coordinates.
  EXPECT_EQ(box, Rect(-1, -1, 7, 7)) << "the new system clip, no application clip";
  // The first user's fill left no dirty area behind.
  EXPECT_EQ(ObjectOf(second)->DirtyRect(), TRect{});
  EXPECT_FALSE(RestoreDC(second, -1)) << "no saved state carried over";
  FillRect(second, Rect(0, 0, 1, 1), static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // A fill at DC point (0, 0) lands on surface pixel (1, 1) because of the origin (1, 1).
  EXPECT_EQ(surface.Pixel(1, 1), 0xFF000000u) << "draws at its own origin";
  DeleteDC(second);
}

// A pen cast to a brush is refused by FillRect, so the kind is checked, not just whether the
// handle is live; looked up as a DC it is unknown, but as a plain object handle it is still the
// pen.
TEST(GdiHandles, HandleOfAnotherKindIsRefused) {
  TSurfaceDC t(8, 8);
  HPEN pen = CreatePen(PS_SOLID, 1, 0x0000FF);
  HBRUSH posingAsBrush = reinterpret_cast<HBRUSH>(pen);
  EXPECT_EQ(FillRect(t.DC, Rect(0, 0, 8, 8), posingAsBrush), 0);
  EXPECT_EQ(t.Surface.Pixel(1, 1), kWhite);
  EXPECT_EQ(ObjectOf(reinterpret_cast<HDC>(pen)), nullptr);
  EXPECT_NE(ObjectOf(HGDIOBJ(pen)), nullptr) << "as a plain object handle it is a pen";
  DeleteObject(pen);
}

// Brush and DC handles go into one set, so a repeat across the two kinds also fails, even though
// each is deleted straight away.
TEST(GdiHandles, NoHandleValueIsHandedOutTwice) {
  std::set<HGDIOBJ> seen;
  for (int i = 0; i < 1000; ++i) {
    HBRUSH brush = CreateSolidBrush(COLORREF(i));
    EXPECT_TRUE(seen.insert(brush).second) << "value reused at " << i;
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(seen.insert(reinterpret_cast<HGDIOBJ>(dc)).second) << "DC value reused at " << i;
    DeleteDC(dc);
    DeleteObject(brush);
  }
}

// DeleteObject on a selected object retires its handle at once; the context
// keeps drawing with it until it selects something else, and then the
// object is freed (the sanitizers see no leak and no use after free).
TEST(GdiHandles, SelectedObjectOutlivesItsHandleUntilDeselected) {
  TSurfaceDC t(8, 8);
  HBRUSH brush = CreateSolidBrush(0x000000);
  // The previous selection is kept so that selecting it back later releases the deleted brush.
  HGDIOBJ former = SelectObject(t.DC, brush);
  ASSERT_TRUE(DeleteObject(brush));
  LOGBRUSH log;
  EXPECT_FALSE(GetObject(brush, log));
  // Rectangle fills with the selected black brush even though its handle is retired.
  EXPECT_TRUE(Rectangle(t.DC, 0, 0, 4, 4));
  EXPECT_EQ(t.Surface.Pixel(1, 1), 0xFF000000u) << "the context still paints with its selection";
  // The context still reports the retired handle value as its current brush.
  EXPECT_EQ(GetCurrentObject(t.DC, TGdiObjectKind::Brush), HGDIOBJ(brush));
  // Selecting the former brush returns the retired handle, and only at this point is the object
  // freed.
  EXPECT_EQ(SelectObject(t.DC, former), HGDIOBJ(brush));
  EXPECT_EQ(SelectObject(t.DC, brush), nullptr) << "the retired handle cannot be selected again";
}

}  // namespace
