/*
 * Draws the graphic of an owned TPicture into a rectangle chosen by Stretch and Center, and keeps
 * the graphic's transparency in step with the control's Transparent flag. Changes to the picture
 * arrive through its OnChange handler, which applies the transparency again, resizes the control
 * when AutoSize is on and repaints.
 */
#include "platform/controls/stdctrls/image.h"

#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/picture.h"

IMPLEMENT_COMPONENT(TImage, TGraphicControl, [](TMetaClass& cls) {
  TPropertyBuilder<TImage> p(cls);
  p.Bool("Center", &TImage::Center, &TImage::SetCenter, false);
  p.Object<TPicture>("Picture", &TImage::Picture);
  p.Bool("Stretch", &TImage::Stretch, &TImage::SetStretch, false);
  p.Bool("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
  cls.Publish({"Align", "Anchors", "AutoSize", "Constraints", "DragCursor", "DragMode",
               "Enabled", "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick",
               "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown",
               "OnMouseMove", "OnMouseUp", "OnStartDrag"});
});

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture()) {
  SetControlStyle(ControlStyle() + csReplicatable);
  FPicture->OnChange = TNotifyEvent(this, &TImage::PictureChanged);
  SetBounds(0, 0, 105, 105);
}

TImage::~TImage() = default;

// Assigns into the owned picture rather than replacing the pointer, so FPicture and its OnChange
// hook stay in place.
void TImage::SetPicture(TPicture* Value) { FPicture->Assign(Value); }

void TImage::SetStretch(bool Value) {
  if (FStretch == Value) return;
  FStretch = Value;
  Invalidate();
}

void TImage::SetCenter(bool Value) {
  if (FCenter == Value) return;
  FCenter = Value;
  Invalidate();
}

void TImage::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  if (FPicture->Graphic()) FPicture->Graphic()->SetTransparent(Value);
  Invalidate();
}

TRect TImage::DestRect() const {
  // Stretch wins over Center: the whole client area is the target.
  if (FStretch) return ClientRect();
  int w = FPicture->Width(), h = FPicture->Height();
  if (!FCenter) return Bounds(0, 0, w, h);
  // For example, a 40x30 picture in a 105x105 control lands at 32,37. A picture larger than the
  // control gets negative offsets and is clipped equally on both sides.
  return Bounds((Width() - w) / 2, (Height() - h) / 2, w, h);
}

void TImage::Paint() {
  TGraphic* graphic = FPicture->Graphic();
  // Without Stretch the target rectangle is exactly the picture's size, so StretchDraw draws it
  // unscaled.
  if (graphic && !graphic->Empty()) Canvas()->StretchDraw(DestRect(), graphic);
}

bool TImage::CanAutoSize(int& NewWidth, int& NewHeight) {
  // An empty or zero-sized picture declines auto-sizing, and the control keeps its size.
  if (FPicture->Width() <= 0 || FPicture->Height() <= 0) return false;
  NewWidth = FPicture->Width();
  NewHeight = FPicture->Height();
  return true;
}

// A new graphic takes the image's transparency and may resize the control.
void TImage::PictureChanged(TObject*) {
  TGraphic* graphic = FPicture->Graphic();
  if (graphic && graphic->Transparent() != FTransparent) graphic->SetTransparent(FTransparent);
  if (AutoSize()) AdjustSize();
  Invalidate();
}
