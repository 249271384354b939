/*
 * Publishes the panel's properties and implements its frame, layout and drawing. Each setter
 * returns early when the value is unchanged. Bevel and border setters go through BordersChanged,
 * which realigns the children and repaints, while BorderStyle recreates the window because it
 * lives in the window styles read by CreateParams. AdjustClientRect and PaintBevels must stay in
 * step: both take off the outer bevel, then the border, then the inner bevel, so aligned children
 * land in exactly the area Paint leaves for the face and caption.
 */
#include "platform/controls/stdctrls/panel.h"

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/text.h"
#include "platform/win/styles.h"

// Names in the order of TBevelCut's values, so a streamed name and its value match by position.
const TEnumInfo BevelCutInfo{"bvNone", "bvLowered", "bvRaised", "bvSpace"};

namespace {
// The defaults given here match the field initialisers in the header and the constructor's colour;
// change them together, or a new panel's values and the published defaults disagree.
void PublishPanelProperties(TMetaClass& cls) {
  TPropertyBuilder<TCustomPanel> p(cls);
  p.Enum("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment, AlignmentInfo, taCenter);
  p.Enum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner, BevelCutInfo, bvNone);
  p.Enum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter, BevelCutInfo, bvRaised);
  p.Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth, 1);
  p.Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth, 0);
  p.Enum("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle, BorderStyleInfo, bsNone);
  p.Bool("Locked", &TCustomPanel::Locked, &TCustomPanel::SetLocked, false);
  // A panel's colour is its own button face unless the description says.
  p.Integer("Color", &TCustomPanel::Color, &TCustomPanel::SetColor, clBtnFace, &ColorIdentMap());
  p.Bool("ParentColor", &TCustomPanel::ParentColor, &TCustomPanel::SetParentColor, false);
  cls.Publish({"Align", "Anchors", "Caption", "Constraints", "Ctl3D", "DragCursor", "DragMode", "Enabled",
               "Font", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
               "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag",
               "OnEnter", "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize", "OnStartDrag"});
}
}  // namespace

IMPLEMENT_ABSTRACT(TCustomPanel, TCustomControl, nullptr);
// Only TPanel publishes; the builder is typed on TCustomPanel, so the same getters and setters
// serve the derived class.
IMPLEMENT_COMPONENT(TPanel, TCustomPanel, PublishPanelProperties);

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // Paint covers the whole client area with bevels, frames and the fill, which matches the opaque
  // style.
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                   csReplicatable});
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (FBevelInner == Value) return;
  FBevelInner = Value;
  BordersChanged();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (FBevelOuter == Value) return;
  FBevelOuter = Value;
  BordersChanged();
}

void TCustomPanel::SetBevelWidth(TBevelWidth Value) {
  if (FBevelWidth == Value) return;
  FBevelWidth = Value;
  BordersChanged();
}

void TCustomPanel::SetBorderWidth(TBorderWidth Value) {
  if (FBorderWidth == Value) return;
  FBorderWidth = Value;
  BordersChanged();
}

// The frame is a window style, so a change needs a new window rather than a repaint.
void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

// Realign places aligned children again from the new AdjustClientRect; Invalidate redraws the
// bevels.
void TCustomPanel::BordersChanged() {
  Realign();
  Invalidate();
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Only bsSingle gets a frame: a sunken client edge with Ctl3D, a plain one-pixel border without.
  if (FBorderStyle == bsSingle) {
    if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
    else Params.Style |= WS_BORDER;
  }
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  // Example: outer raised, inner lowered, BevelWidth 2, BorderWidth 3 give 3 + 2 + 2 = 7 per side,
  // so a 185 by 41 client area leaves 171 by 27 for children; bvSpace counts here too, as
  // PaintBevel reserves it.
  int inset = FBorderWidth;
  if (FBevelOuter != bvNone) inset += FBevelWidth;
  if (FBevelInner != bvNone) inset += FBevelWidth;
  InflateRect(Rect, -inset, -inset);
}

namespace {
void PaintBevel(TCanvas* Canvas, TRect& R, TBevelCut Cut, int Width) {
  if (Cut == bvNone) return;
  // Each pass takes one pixel off every side, so a bevel of Width w uses w pixels, the same amount
  // AdjustClientRect removes.
  for (int i = 0; i < Width; ++i) {
    if (Cut == bvSpace) {
      InflateRect(R, -1, -1);
      continue;
    }
    unsigned edge = Cut == bvRaised ? BDR_RAISEDINNER : BDR_SUNKENINNER;
    // BF_ADJUST moves R inward past the drawn edge, so the next ring lands inside it.
    DrawEdge(Canvas->Handle(), R, edge, BF_RECT | BF_ADJUST);
  }
}
}  // namespace

void TCustomPanel::PaintBevels(TRect& R) {
  PaintBevel(Canvas(), R, FBevelOuter, FBevelWidth);
  Canvas()->Brush()->SetColor(Color());
  Canvas()->Brush()->SetStyle(bsSolid);
  // The border is drawn as one-pixel frames in the panel's own colour, so it takes space but looks
  // like the face.
  for (int i = 0; i < FBorderWidth; ++i) {
    Canvas()->FrameRect(R);
    InflateRect(R, -1, -1);
  }
  PaintBevel(Canvas(), R, FBevelInner, FBevelWidth);
}

void TCustomPanel::Paint() {
  TRect r = ClientRect();
  PaintBevels(r);
  Canvas()->Brush()->SetColor(Color());
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(r);
  std::string caption = Caption();
  if (caption.empty()) return;
  // Indexed by FAlignment, so the entries must stay in the order of TAlignment's values.
  static constexpr unsigned Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  Canvas()->SetFont(Font());
  // The caption is one line centred vertically in what the bevels leave; the last argument draws
  // it greyed when the panel is disabled.
  DrawCanvasText(Canvas(), caption, r, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | Alignments[FAlignment],
                 !Enabled());
}

void TCustomPanel::Dispatch(TMessage& Message) {
  // The message is handled here and not passed on to the base class.
  if (Message.Msg == CM_TEXTCHANGED) {
    CMTextChanged(Message);
    return;
  }
  TCustomControl::Dispatch(Message);
}

// The caption is painted by Paint, so a new text only needs a repaint.
void TCustomPanel::CMTextChanged(TMessage&) { Invalidate(); }
