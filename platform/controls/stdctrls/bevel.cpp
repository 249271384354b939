/*
 * Draws a bevel with one-pixel lines in the button shadow and highlight colours. The shapes are a
 * box, a double frame or a two-pixel line along one edge, and bsSpacer draws nothing. The Shape
 * and Style setters only repaint. Paint picks the colour pair from the style and the drawing from
 * the shape, and it passes the four line shapes to PaintLine.
 */
#include "platform/controls/stdctrls/bevel.h"

#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"

const TEnumInfo BevelShapeInfo{"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine",
                               "bsSpacer"};
const TEnumInfo BevelStyleInfo{"bsLowered", "bsRaised"};

IMPLEMENT_COMPONENT(TBevel, TGraphicControl, [](TMetaClass& cls) {
  TPropertyBuilder<TBevel> p(cls);
  p.Enum("Shape", &TBevel::Shape, &TBevel::SetShape, BevelShapeInfo, bsBox);
  p.Enum("Style", &TBevel::Style, &TBevel::SetStyle, BevelStyleInfo, bsLowered);
  cls.Publish({"Align", "Anchors", "Constraints", "ParentShowHint", "ShowHint", "Visible"});
});

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + csReplicatable);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape Value) {
  if (FShape == Value) return;
  FShape = Value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

namespace {
// The top and left edges go in one colour and the bottom and right edges in the other. The corner
// points sit at Right - 1 and Bottom - 1, inside R, and the second polyline starts where the first
// one ends.
void Frame3D(TCanvas* Canvas, TRect R, TColor TopLeft, TColor BottomRight) {
  Canvas->Pen()->SetColor(TopLeft);
  Canvas->Polyline({{R.Left, R.Bottom - 1}, {R.Left, R.Top}, {R.Right - 1, R.Top}});
  Canvas->Pen()->SetColor(BottomRight);
  Canvas->Polyline({{R.Right - 1, R.Top}, {R.Right - 1, R.Bottom - 1}, {R.Left - 1, R.Bottom - 1}});
}
}  // namespace

void TBevel::Paint() {
  // Lowered puts the shadow at the top-left and the highlight at the bottom-right, and raised
  // swaps them; the names light and dark fit only the raised look.
  TColor light = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor dark = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  TRect client = ClientRect();
  Canvas()->Pen()->SetWidth(1);
  switch (FShape) {
    case bsBox: Frame3D(Canvas(), client, light, dark); break;
    // Two offset frames: one moved a pixel right and down, all in dark, then one shrunk a pixel at
    // the right and bottom, all in light. The light frame is drawn last, so it lies on top where
    // the two cross.
    case bsFrame: {
      TRect inner = client;
      inner.Left += 1;
      inner.Top += 1;
      Frame3D(Canvas(), inner, dark, dark);
      TRect outer = client;
      outer.Right -= 1;
      outer.Bottom -= 1;
      Frame3D(Canvas(), outer, light, light);
      break;
    }
    case bsSpacer: break;
    // Every line shape goes to PaintLine, which draws nothing for a shape it does not handle.
    default: PaintLine(light, dark);
  }
}

// A line is two pixels: the dark one, then the light one beside it.
void TBevel::PaintLine(TColor Light, TColor Dark) {
  // Each line ends at Right or Bottom, which LineTo leaves unpainted, so it spans the client rect
  // exactly. bsTopLine puts Light on row Top and Dark on row Top + 1.
  TRect r = ClientRect();
  auto line = [this](TColor Color, TPoint From, TPoint To) {
    Canvas()->Pen()->SetColor(Color);
    Canvas()->MoveTo(From.X, From.Y);
    Canvas()->LineTo(To.X, To.Y);
  };
  switch (FShape) {
    case bsTopLine:
      line(Light, {r.Left, r.Top}, {r.Right, r.Top});
      line(Dark, {r.Left, r.Top + 1}, {r.Right, r.Top + 1});
      break;
    case bsBottomLine:
      line(Light, {r.Left, r.Bottom - 2}, {r.Right, r.Bottom - 2});
      line(Dark, {r.Left, r.Bottom - 1}, {r.Right, r.Bottom - 1});
      break;
    case bsLeftLine:
      line(Light, {r.Left, r.Top}, {r.Left, r.Bottom});
      line(Dark, {r.Left + 1, r.Top}, {r.Left + 1, r.Bottom});
      break;
    case bsRightLine:
      line(Light, {r.Right - 2, r.Top}, {r.Right - 2, r.Bottom});
      line(Dark, {r.Right - 1, r.Top}, {r.Right - 1, r.Bottom});
      break;
    default: break;
  }
}
