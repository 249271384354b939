// Unit qvExEdtr.
#include "editors/pictures/picture_editing.h"

#include "editors/pictures/picture_text.h"
#include "editors/framework/drawing.h"
#include "platform/controls/application.h"
#include "platform/controls/dialogs/picture_dialogs.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/picture.h"
#include "platform/gfx/region.h"

void ApplyGraphicTransparency(TPicture* Picture, TqvGraphicEditTransparency Transparency) {
  if (Transparency == gtDefault || IsPictureEmpty(Picture)) return;
  TNotifyEvent handler = Picture->OnChange;
  Picture->OnChange = nullptr;
  // gtTransparent sets the graphic transparent; gtOpaque clears it.
  Picture->Graphic()->SetTransparent(Transparency == gtTransparent);
  Picture->OnChange = handler;
}

bool ChoosePictureToLoad(const std::string& Filter, std::string& FileName) {
  // The open dialog has no owner, while the save dialog below is owned by Application. TOwned
  // frees each one when the function returns.
  TOwned<TOpenPictureDialog> dialog(new TOpenPictureDialog(nullptr));
  if (!Filter.empty()) dialog->SetFilter(Filter);
  if (!dialog->Execute()) return false;
  FileName = dialog->FileName();
  return true;
}

bool ChoosePictureToSave(TGraphic* Graphic, const std::string& Filter, std::string& FileName) {
  TOwned<TSavePictureDialog> dialog(new TSavePictureDialog(Application));
  // The filter and default extension come from the graphic's run-time class.
  TGraphicClass graphicClass = Graphic->ClassType();
  dialog->SetFilter(Filter.empty() ? GraphicFilter(graphicClass) : Filter);
  dialog->SetDefaultExt(GraphicExtension(graphicClass));
  if (!dialog->Execute()) return false;
  FileName = dialog->FileName();
  return true;
}

namespace {

void PaintTransparent(TCanvas* Canvas, const TRect& R, const TRect& Picture, TGraphic* Graphic, HBRUSH Brush,
                      TBitmap* Buffer) {
  HDC dc = Canvas->Handle();
  // Without a buffer, the brush is drawn straight on the DC and the graphic over it, so the fill
  // shows through the transparent parts.
  if (!Buffer) {
    FillRect(dc, R, Brush);
    Canvas->StretchDraw(Picture, Graphic);
    return;
  }
  // With a buffer, the buffer is sized to R, filled, and given the picture moved into its own
  // coordinates. Example: R at (100,50) and a picture at (110,60) draws at (10,10). One BitBlt
  // then copies the finished cell.
  EnsureBitmapSize(Buffer, R.Width(), R.Height());
  TRect local = Rect(0, 0, R.Width(), R.Height());
  FillRect(Buffer->Canvas()->Handle(), local, Brush);
  TRect moved = Picture;
  OffsetRect(moved, -R.Left, -R.Top);
  Buffer->Canvas()->StretchDraw(moved, Graphic);
  BitBlt(dc, R.Left, R.Top, R.Width(), R.Height(), Buffer->Canvas()->Handle(), 0, 0, SRCCOPY);
}

void PaintOpaque(TCanvas* Canvas, const TRect& R, const TRect& Picture, TGraphic* Graphic, HBRUSH Brush) {
  HDC dc = Canvas->Handle();
  Canvas->StretchDraw(Picture, Graphic);
  // The picture is drawn first and then excluded from the clip, so the fill covers only the rest
  // of R and never draws under the picture. The exclusion stays on the DC afterwards.
  ExcludeClipRect(dc, Picture.Left, Picture.Top, Picture.Right, Picture.Bottom);
  FillRect(dc, R, Brush);
}

}  // namespace

void PaintGraphic(TCanvas* Canvas, const TRect& R, const TRect& Picture, TGraphic* Graphic, HBRUSH Brush,
                  TBitmap* Buffer) {
  if (Graphic->Transparent()) PaintTransparent(Canvas, R, Picture, Graphic, Brush, Buffer);
  else PaintOpaque(Canvas, R, Picture, Graphic, Brush);
}
