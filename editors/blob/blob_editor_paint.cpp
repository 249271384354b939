// The blob editor's cells, painted by its class so idle cells look as the
// editor does: the kind's icon, or the display text.
// Unit qvExEdtr.

#include "editors/blob/blob_editor.h"
#include "editors/framework/value_editor_resources.h"
#include "editors/framework/drawing.h"
#include "platform/gfx/image_list.h"

// Picks and draws the blob editor's idle cell. BlobImageIndex maps a blob kind to an icon index in
// the editor's image list, one below the filled icon when the value is null; Kind indexes its
// four-entry table directly. PaintContent either centers that icon or sets the text to word-break
// with an end ellipsis, then leaves the rest to the drop-down base class. CalcButtons turns the
// first button into an ellipsis for the OLE and blob kinds.
int BlobImageIndex(TqvBlobEditKind Kind, bool IsNull) {
  static const int filled[] = {biMemo, biPict, biOle, biBlob};
  return filled[Kind] - (IsNull ? 1 : 0);
}

std::unique_ptr<TqvEditViewData> TqvBlobEditClass::CreateViewData() const {
  return std::make_unique<TqvBlobEditViewData>();
}

bool TqvBlobEditClass::PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const {
  auto& view = static_cast<TqvBlobEditViewData&>(ViewData);
  bool transparent = view.IsTransparent;
  // In icon style the base paint still runs after the icon, but transparent and with an empty
  // value, so it draws no background or text over the icon.
  if (view.BlobPaintStyle == bpsIcon) {
    if (!view.MeasureOnly) {
      if (!view.IsTransparent) FillRect(DC, R, view.Brush);
      if (TCustomImageList* images = view.Images) {
        // Centers the icon in R: with R.Left 0, R.Right 100 and a 16-wide image, x is (0+100-16)/2
        // = 42.
        int x = (R.Left + R.Right - images->Width()) / 2;
        int y = (R.Top + R.Bottom - images->Height()) / 2;
        DrawImageListImage(DC, x, y, images, BlobImageIndex(view.BlobEditKind, view.IsNull));
      }
    }
    view.IsTransparent = true;
    view.Value = TVariant(std::string());
    view.ValueLength = 0;
  } else {
    view.LineMode = lmWordBreak;
    view.EndEllipsis = true;
  }
  bool painted = TqvDropDownEditClass::PaintContent(DC, R, FromWindow, view);
  // Only the transparency is put back; the emptied value and length stay as set for the base
  // paint.
  view.IsTransparent = transparent;
  return painted;
}

void TqvBlobEditClass::CalcButtons(TqvEditViewData& ViewData) const {
  TqvDropDownEditClass::CalcButtons(ViewData);
  auto& view = static_cast<TqvBlobEditViewData&>(ViewData);
  if (view.ButtonCount == 0 || (view.BlobEditKind != bekOle && view.BlobEditKind != bekBlob)) return;
  view.Buttons[0].Kind = bkEllipsis;
  // The width is measured again because the ellipsis kind may need a different width than the
  // button the base made.
  view.Buttons[0].Width = GetButtonWidth(view, view.Buttons[0]);
}
