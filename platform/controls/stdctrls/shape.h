#pragma once
// TShape: a rectangle, square, rounded rectangle or square, ellipse or
// circle drawn with its own pen and brush.

#include "platform/controls/graphic_control.h"

class TBrush;
class TPen;

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

extern const TEnumInfo ShapeTypeInfo;

class TShape : public TGraphicControl {
  DECLARE_CLASS(TShape, TGraphicControl)
public:
  explicit TShape(TComponent* AOwner);
  ~TShape() override;

  TShapeType Shape() const { return FShape; }
  void SetShape(TShapeType Value);
  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value);
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value);

protected:
  void Paint() override;

private:
  void StyleChanged(TObject* Sender);

  TShapeType FShape = stRectangle;
  TOwned<TPen> FPen;
  TOwned<TBrush> FBrush;
};
