// The graphic editor's cell: the picture fitted, centred or at the
// top-left, transparent pictures through a buffer, and the dithering of a
// selected cell. Idle cells and the editor's window paint the same way.
// Unit qvExEdtr.

#include <algorithm>

#include "editors/pictures/graphic_editor.h"
#include "editors/pictures/picture_text.h"
#include "editors/framework/value_editor_resources.h"
#include "editors/framework/drawing.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/region.h"

namespace {

// The shared canvas, locked and attached to the DC while a cell paints;
// the DC's state comes back afterwards.
class TAttachedCanvas {
public:
  // The DC's state is saved before the shared canvas takes the handle. This lets the destructor's
  // RestoreDC undo every clip change made while painting, both IntersectClipRect here and
  // ExcludeClipRect in PaintGraphic. Lock keeps other users of the shared canvas out until the
  // destructor unlocks it.
  explicit TAttachedCanvas(HDC DC) : FCanvas(SharedEditorCanvas()), FDC(DC), FSaved(SaveDC(DC)) {
    FCanvas->Lock();
    FCanvas->SetHandle(DC);
  }
  // Undoes the constructor in reverse order: the canvas lets go of the DC and unlocks before the
  // DC's saved state comes back.
  ~TAttachedCanvas() {
    FCanvas->SetHandle(nullptr);
    FCanvas->Unlock();
    RestoreDC(FDC, FSaved);
  }
  // Copies are deleted so that each attach is matched by exactly one detach, unlock and restore.
  TAttachedCanvas(const TAttachedCanvas&) = delete;
  TAttachedCanvas& operator=(const TAttachedCanvas&) = delete;
  TCanvas* operator->() const { return FCanvas; }
  TCanvas* Get() const { return FCanvas; }

private:
  TCanvas* FCanvas;
  HDC FDC;
  int FSaved;
};

// With no picture, the cell shows the value as text, centred both ways. When that text is empty,
// the cell is only filled with the brush.
void PaintEmptyCell(HDC DC, const TRect& R, const TqvGraphicEditViewData& View) {
  std::string text = VarToStr(View.Value);
  if (text.empty()) {
    FillRect(DC, R, View.Brush);
    return;
  }
  unsigned flags = ctCenter | ctVCenter | (View.IsTransparent ? unsigned(ctTransparent) : 0u);
  DrawCellText(DC, text, int(text.size()), R, R, flags, View.Brush, View.Font, View.BkColor, View.TextColor);
}

}  // namespace

TRect GraphicDrawRect(const TRect& Area, int PictureWidth, int PictureHeight, bool Stretch, bool Center) {
  int w = PictureWidth, h = PictureHeight;
  // Stretching needs both picture sizes above zero. A picture with a zero size falls through and
  // is placed at its own size instead.
  if (Stretch && w > 0 && h > 0) {
    int64_t areaW = Area.Width(), areaH = Area.Height();
    // The picture keeps its aspect ratio, using 64-bit cross products. Example: a 200x100 picture
    // in a 50x50 area gives 50*100 >= 200*50 as 5000 >= 10000, which is false, so h = 100*50/200 =
    // 25 and w = 50. The stretched rectangle always starts at the area's top-left, even with
    // Center set.
    if (areaW * h >= int64_t(w) * areaH) {
      w = int(int64_t(w) * areaH / h);
      h = int(areaH);
    } else {
      h = int(int64_t(h) * areaW / w);
      w = int(areaW);
    }
    return Bounds(Area.Left, Area.Top, w, h);
  }
  // Unstretched, the picture keeps its own size. Centring goes negative when the picture is larger
  // than the area: width 100 in a 60-wide area moves x 20 to the left, and the cell's clip cuts
  // off the overflow.
  int x = Area.Left, y = Area.Top;
  if (Center) {
    x += (Area.Width() - w) / 2;
    y += (Area.Height() - h) / 2;
  }
  return Bounds(x, y, w, h);
}

std::unique_ptr<TqvEditViewData> TqvGraphicEditClass::CreateViewData() const {
  return std::make_unique<TqvGraphicEditViewData>();
}

void TqvGraphicEditClass::CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight, TqvEditViewInfo& Info) const {
  auto& view = static_cast<TqvGraphicEditViewData&>(ViewData);
  // Auto height is passed to the base only when there is a picture, so an empty cell is sized as
  // if auto height were off.
  TqvInplaceEditClass::CalculateViewInfo(ViewData, AutoHeight && !IsPictureEmpty(view.Picture), Info);
}

TRect TqvGraphicEditClass::FixedContentRect(TqvEditViewData& ViewData) const {
  auto& view = static_cast<TqvGraphicEditViewData&>(ViewData);
  if (IsPictureEmpty(view.Picture)) return TqvInplaceEditClass::FixedContentRect(ViewData);
  return Rect(0, 0, view.Picture->Width(), view.Picture->Height());
}

bool TqvGraphicEditClass::PaintContent(HDC DC, const TRect& R, bool, TqvEditViewData& ViewData) const {
  auto& view = static_cast<TqvGraphicEditViewData&>(ViewData);
  bool empty = IsPictureEmpty(view.Picture);
  // Measuring paints nothing. The content is one line as tall as the picture, or 0 when stretched
  // (the picture fits any height) or empty.
  if (view.MeasureOnly) {
    view.LineCount = 1;
    view.TextHeight = view.Stretch || empty ? 0 : view.Picture->Height();
    return true;
  }
  TAttachedCanvas canvas(DC);
  if (empty) {
    PaintEmptyCell(DC, R, view);
  } else {
    TGraphic* graphic = view.Picture->Graphic();
    // With QuickDraw set, a bitmap graphic ignores its palette while drawing.
    if (auto* bitmap = dynamic_cast<TBitmap*>(graphic); bitmap && view.QuickDraw) bitmap->SetIgnorePalette(true);
    IntersectClipRect(DC, R.Left, R.Top, R.Right, R.Bottom);
    // TextOffsets narrow only the area the picture is placed in. The brush still fills the whole
    // of R around it.
    TRect area = Rect(R.Left + view.TextOffsets.Left, R.Top + view.TextOffsets.Top, R.Right - view.TextOffsets.Right,
                      R.Bottom - view.TextOffsets.Bottom);
    TRect picture = GraphicDrawRect(area, graphic->Width(), graphic->Height(), view.Stretch, view.Center);
    PaintGraphic(canvas.Get(), R, picture, graphic, view.Brush, view.BufferBitmap);
  }
  // Dithering comes last so that it covers whatever was painted, picture or text. The DC is
  // restored only after this, when the canvas goes out of scope.
  if (view.DitherColor != clNone) DitherRectWithColor(DC, R, view.DitherColor);
  return true;
}

std::unique_ptr<TqvEditViewData> TqvInplaceGraphicEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceEdit::BuildViewData();
  auto& view = static_cast<TqvGraphicEditViewData&>(*data);
  view.Center = FCenter;
  view.Picture = FPicture.get();
  view.QuickDraw = FQuickDraw;
  view.Stretch = FStretch;
  // The buffer is made once, the first time a transparent picture is seen, and then kept. It is
  // handed to every later paint, while PaintGraphic uses it only for transparent graphics.
  if (!IsPictureEmpty(FPicture.get()) && FPicture->Graphic()->Transparent() && !FBufferBitmap)
    FBufferBitmap.reset(new TBitmap);
  view.BufferBitmap = FBufferBitmap.get();
  return data;
}
