#pragma once
// TBrush: the fill of shapes drawn on a canvas.

#include "platform/gfx/color.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/graphics_object.h"

class TBitmap;

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
  DECLARE_CLASS(TBrush, TGraphicsObject)
public:
  TBrush() = default;
  ~TBrush() override;
  void Assign(TPersistent* Source) override;

  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  // A pattern bitmap, not owned; it takes precedence over Style and Color.
  // Monochrome patterns take the canvas's text and background colours.
  TBitmap* Bitmap() const { return FBitmap; }
  void SetBitmap(TBitmap* Value);

  HBRUSH Handle() const;

private:
  void ReleaseHandle();
  void PropertyChanged();

  TColor FColor = clWhite;
  TBrushStyle FStyle = bsSolid;
  TBitmap* FBitmap = nullptr;
  mutable HBRUSH FHandle = nullptr;
  mutable COLORREF FHandleColor = 0;  // what FColor named when FHandle was made
};
