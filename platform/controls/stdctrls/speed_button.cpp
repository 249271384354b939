/*
 * Registers and implements a windowless push button that can belong to a group. Buttons with the
 * same nonzero GroupIndex under one parent keep at most one Down, and UpdateGroup enforces this by
 * raising the others and copying AllowAllUp to all of them. While the left button is held
 * FDragging is set, and FPressed follows whether the pointer is inside; a release inside sets Down
 * for a group button and fires Click. Paint combines FPressed, FDown, Flat and the hover state
 * into one face.
 */
#include "platform/controls/stdctrls/speed_button.h"

#include "platform/controls/win_control.h"
#include "platform/core/properties.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/button_face.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"

IMPLEMENT_COMPONENT(TSpeedButton, TGraphicControl, [](TMetaClass& cls) {
  TPropertyBuilder<TSpeedButton> p(cls);
  p.Bool("AllowAllUp", &TSpeedButton::AllowAllUp, &TSpeedButton::SetAllowAllUp, false);
  p.Integer("GroupIndex", &TSpeedButton::GroupIndex, &TSpeedButton::SetGroupIndex, 0);
  p.Bool("Down", &TSpeedButton::Down, &TSpeedButton::SetDown, false);
  p.Bool("Flat", &TSpeedButton::Flat, &TSpeedButton::SetFlat, false);
  p.Object<TBitmap>("Glyph", &TSpeedButton::Glyph);
  p.Enum("Layout", &TSpeedButton::Layout, &TSpeedButton::SetLayout, ButtonLayoutInfo, blGlyphLeft);
  p.Integer("Margin", &TSpeedButton::Margin, &TSpeedButton::SetMargin, -1);
  p.Integer("NumGlyphs", &TSpeedButton::NumGlyphs, &TSpeedButton::SetNumGlyphs, 1);
  p.Integer("Spacing", &TSpeedButton::Spacing, &TSpeedButton::SetSpacing, 4);
  cls.Publish({"Anchors", "Caption", "Constraints", "Enabled", "Font", "ParentFont",
               "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick", "OnDblClick",
               "OnMouseDown", "OnMouseMove", "OnMouseUp"});
});

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TButtonGlyph>()) {
  SetControlStyle({csCaptureMouse, csDoubleClicks, csOpaque});
  // Default size 23 by 22.
  SetBounds(0, 0, 23, 22);
  FGlyph->OnChange = TNotifyEvent(this, &TSpeedButton::GlyphChanged);
}

void TSpeedButton::GlyphChanged(TObject*) { Invalidate(); }

void TSpeedButton::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // A button that is Down when it joins a group raises the group's other Down button.
  UpdateGroup();
}

void TSpeedButton::SetDown(bool Value) {
  // Without a group a button cannot stay down.
  if (FGroupIndex == 0) Value = false;
  if (FDown == Value) return;
  // When all may not be up, a down button cannot be raised directly; only another button going
  // down raises it, as UpdateGroup writes FDown without this check.
  if (FDown && !Value && !FAllowAllUp) return;
  FDown = Value;
  if (Value) UpdateGroup();
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  // Spreads the new setting to every button of the group.
  UpdateGroup();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
  // -1 is the lowest value taken; smaller values are ignored.
  if (FMargin == Value || Value < -1) return;
  FMargin = Value;
  Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
  if (FSpacing == Value || Value < -1) return;
  FSpacing = Value;
  Invalidate();
}

void TSpeedButton::UpdateGroup() {
  if (FGroupIndex == 0 || !Parent()) return;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
    if (!other || other == this || other->FGroupIndex != FGroupIndex) continue;
    // Fields are written directly, so no setter runs on the other button and nothing recurses.
    other->FAllowAllUp = FAllowAllUp;
    if (FDown && other->FDown) {
      other->FDown = false;
      other->Invalidate();
    }
  }
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  // Other buttons and a disabled control start no press.
  if (Button != mbLeft || !Enabled()) return;
  FDragging = true;
  FPressed = true;
  Invalidate();
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  bool inside = PtInRect(ClientRect(), {X, Y});
  // Repaints only when the pointer crosses the edge.
  if (inside == FPressed) return;
  FPressed = inside;
  Invalidate();
}

// A group button goes down on release (or up, when all may be up).
void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !FDragging) return;
  FDragging = false;
  bool inside = PtInRect(ClientRect(), {X, Y});
  // Cleared before SetDown and Click so the next paint shows the Down state, not the press.
  FPressed = false;
  Invalidate();
  // A release outside cancels: no change of Down and no click.
  if (!inside) return;
  // Without AllowAllUp the value is always true, so the button goes or stays down; with it, Down
  // toggles.
  if (FGroupIndex != 0) SetDown(!FDown || !FAllowAllUp);
  Click();
}

void TSpeedButton::CMMouseEnter(TMessage& Message) {
  TGraphicControl::CMMouseEnter(Message);
  FMouseInControl = true;
  // The hover look shows only when enabled, but leaving always repaints to remove it.
  if (FFlat && Enabled()) Invalidate();
}

void TSpeedButton::CMMouseLeave(TMessage& Message) {
  TGraphicControl::CMMouseLeave(Message);
  FMouseInControl = false;
  if (FFlat) Invalidate();
}

void TSpeedButton::CMEnabledChanged(TMessage& Message) {
  TGraphicControl::CMEnabledChanged(Message);
  Invalidate();
}

void TSpeedButton::Paint() {
  TRect client = ClientRect();
  // The pushed look comes from either a press in progress or Down.
  bool pushed = FPressed || FDown;
  Canvas()->Brush()->SetColor(clBtnFace);
  Canvas()->Brush()->SetStyle(bsSolid);
  TRect content = client;
  if (!FFlat) {
    // The raised face returns the area left inside its edges for the glyph and caption.
    content = DrawButtonFace(Canvas(), client, 1, pushed, false);
  } else {
    Canvas()->FillRect(client);
    bool hot = FMouseInControl && Enabled();
    if (pushed || hot) {
      TRect edge = client;
      // A flat button shows an edge only when pushed (sunken) or under the pointer (raised).
      DrawEdge(Canvas()->Handle(), edge, pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
    if (pushed) OffsetRect(content, 1, 1);
  }
  if (FDown && !FPressed) {
    // A button held down shows a lighter dithered face.
    Canvas()->Brush()->SetColor(clBtnHighlight);
    // Inset one pixel so the face keeps its edge.
    TRect face = content;
    InflateRect(face, -1, -1);
    Canvas()->FillRect(face);
  }
  Canvas()->SetFont(Font());
  // Disabled comes first, then Down, then a press: a button both down and pressed draws as
  // bsExclusive.
  TButtonState state = !Enabled() ? bsDisabled : FDown ? bsExclusive : FPressed ? bsDown : bsUp;
  FGlyph->Draw(Canvas(), content, Caption(), FLayout, FMargin, FSpacing, state, false);
}
