/*
 * Registers TShape and paints it. The shape owns its pen and brush, and their OnChange events
 * repaint it, so a change made through Pen() or Brush() shows at once. Paint insets the figure by
 * half the pen width so the whole outline stays inside the bounds, and the square kinds use the
 * largest square that fits, centred.
 */
#include "platform/controls/stdctrls/shape.h"

#include <algorithm>

#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"

// Names in the order of TShapeType's values.
const TEnumInfo ShapeTypeInfo{"stRectangle", "stSquare", "stRoundRect", "stRoundSquare", "stEllipse", "stCircle"};

IMPLEMENT_COMPONENT(TShape, TGraphicControl, [](TMetaClass& cls) {
  TPropertyBuilder<TShape> p(cls);
  p.Object<TBrush>("Brush", &TShape::Brush);
  p.Object<TPen>("Pen", &TShape::Pen);
  p.Enum("Shape", &TShape::Shape, &TShape::SetShape, ShapeTypeInfo, stRectangle);
  cls.Publish({"Align", "Anchors", "Constraints", "DragCursor", "DragMode", "Enabled",
               "ParentShowHint", "ShowHint", "Visible", "OnDragDrop", "OnDragOver",
               "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDrag"});
});

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner), FPen(new TPen()), FBrush(new TBrush()) {
  SetControlStyle(ControlStyle() + csReplicatable);
  SetBounds(0, 0, 65, 65);
  FPen->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
  FBrush->OnChange = TNotifyEvent(this, &TShape::StyleChanged);
}

TShape::~TShape() {
  FPen.reset();
  FBrush.reset();
}

void TShape::SetShape(TShapeType Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

// Copies Value's settings into the shape's own pen; Value stays the caller's.
void TShape::SetPen(TPen* Value) { FPen->Assign(Value); }

void TShape::SetBrush(TBrush* Value) { FBrush->Assign(Value); }

void TShape::StyleChanged(TObject*) { Invalidate(); }

// The outline lies inside the bounds however wide the pen is.
void TShape::Paint() {
  Canvas()->SetPen(FPen.get());
  Canvas()->SetBrush(FBrush.get());
  // Example: pen 3 on 65 by 65 gives inset 1 and w = 65 - 3 + 1 = 63, so the figure runs from 1 to
  // 64.
  int inset = FPen->Width() / 2;
  int x = inset, y = inset;
  int w = Width() - FPen->Width() + 1;
  int h = Height() - FPen->Width() + 1;
  // With no pen the formula gives 66 on a 65 wide shape; one less keeps it at 65.
  if (FPen->Width() == 0) {
    --w;
    --h;
  }
  // Example: 65 by 41 with pen 1 gives w 65, h 41, side 41 and x moved by 12 to centre the square.
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    int side = std::min(w, h);
    x += (w - side) / 2;
    y += (h - side) / 2;
    w = h = side;
  }
  switch (FShape) {
    case stRectangle:
    case stSquare: Canvas()->Rectangle(x, y, x + w, y + h); break;
    case stRoundRect:
    case stRoundSquare: {
      // Corners are a quarter of the shorter side.
      int corner = std::min(w, h) / 4;
      Canvas()->RoundRect(x, y, x + w, y + h, corner, corner);
      break;
    }
    case stEllipse:
    case stCircle: Canvas()->Ellipse(x, y, x + w, y + h); break;
  }
}
