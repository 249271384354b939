/*
 * Registers the check box's published properties and carries out its three-state behaviour and
 * painting. A click goes through Toggle to SetState, which repaints and, unless the component is
 * loading, fires the button control's click. Paint turns the state into frame-control flags and
 * hands them to PaintCheckCaption. PaintCheckCaption fills the client area, draws the box on one
 * side and the caption beside it, and adds a focus rectangle.
 */
#include "platform/controls/stdctrls/check_box.h"

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/text.h"

const TEnumInfo CheckBoxStateInfo{"cbUnchecked", "cbChecked", "cbGrayed"};

namespace {
// Pixels between the box and its caption.
constexpr int CaptionGap = 4;

void PublishCheckBoxProperties(TMetaClass& cls) {
  TPropertyBuilder<TCustomCheckBox> p(cls);
  p.Enum("Alignment", &TCustomCheckBox::Alignment, &TCustomCheckBox::SetAlignment, AlignmentInfo, taRightJustify);
  p.Bool("AllowGrayed", &TCustomCheckBox::AllowGrayed, &TCustomCheckBox::SetAllowGrayed, false);
  // Checked is never written when saving, since State carries the same information and is stored.
  p.Bool("Checked", &TCustomCheckBox::Checked, &TCustomCheckBox::SetChecked, false).SetStoredRule(
      [](const TObject*) { return false; });
  p.Enum("State", &TCustomCheckBox::State, &TCustomCheckBox::SetState, CheckBoxStateInfo, cbUnchecked);
  p.Bool("WordWrap", &TCustomCheckBox::WordWrap, &TCustomCheckBox::SetWordWrap, false);
  cls.Publish({"Anchors", "Caption", "Color", "Constraints", "Ctl3D", "DragCursor",
               "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D", "ParentFont",
               "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
               "OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
               "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
               "OnMouseUp", "OnStartDrag"});
}
}  // namespace

IMPLEMENT_ABSTRACT(TCustomCheckBox, TButtonControl, nullptr);
IMPLEMENT_COMPONENT(TCheckBox, TCustomCheckBox, PublishCheckBoxProperties);

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 97, 17);
}

void TCustomCheckBox::SetState(TCheckBoxState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
  // A state streamed in while loading fires nothing. Any other change, from code or from a click,
  // fires OnClick. The base Click is named directly because this class's own Click toggles and
  // would call SetState again.
  if (!ComponentState().Contains(csLoading)) TButtonControl::Click();
}

void TCustomCheckBox::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(cbChecked); break;
    // Checked moves on to grayed only when AllowGrayed is set.
    case cbChecked: SetState(FAllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

// The state change fires OnClick.
void TCustomCheckBox::Click() { Toggle(); }

void TCustomCheckBox::Paint() {
  unsigned state = DFCS_BUTTONCHECK;
  if (FState == cbChecked) state |= DFCS_CHECKED;
  // Grayed is drawn as a checked three-state box.
  if (FState == cbGrayed) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
  PaintCheckCaption(this, state, ShowsFocus(), FAlignment, WordWrap());
}

TRect PaintCheckCaption(TCustomControl* Control, unsigned FrameState, bool Focused, TAlignment Alignment,
                        bool WordWrap) {
  TCanvas* canvas = Control->Canvas();
  TRect client = Control->ClientRect();
  canvas->Brush()->SetColor(Control->Color());
  canvas->Brush()->SetStyle(bsSolid);
  canvas->FillRect(client);
  if (!Control->Enabled()) FrameState |= DFCS_INACTIVE;
  // Every alignment except taLeftJustify puts the box on the left.
  bool boxLeft = Alignment != taLeftJustify;
  int boxLeftEdge = boxLeft ? 0 : client.Right - CheckBoxGlyphSize;
  // The box is centred vertically in the client area.
  int boxTop = (client.Height() - CheckBoxGlyphSize) / 2;
  DrawFrameControl(canvas->Handle(), Bounds(boxLeftEdge, boxTop, CheckBoxGlyphSize, CheckBoxGlyphSize), DFC_BUTTON,
                   FrameState);
  // The caption gets the rest of the width beyond the box and the gap.
  TRect area = boxLeft ? TRect{CheckBoxGlyphSize + CaptionGap, 0, client.Right, client.Bottom}
                       : TRect{0, 0, client.Right - CheckBoxGlyphSize - CaptionGap, client.Bottom};
  unsigned format = WordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  std::string caption = Control->Caption();
  TRect text = MeasureText(Control->Font(), caption, {0, 0, area.Width(), 0}, format);
  // A caption left of the box is pushed right so it ends at the gap.
  int left = boxLeft ? area.Left : area.Right - text.Width();
  TRect place = Bounds(left, (client.Height() - text.Height()) / 2, text.Width(), text.Height());
  canvas->SetFont(Control->Font());
  // DrawCanvasText may change the rectangle it gets, so it draws into a copy and the measured
  // place is returned.
  TRect drawn = place;
  DrawCanvasText(canvas, caption, drawn, format, !Control->Enabled());
  if (Focused) {
    TRect focus = place;
    // The focus rectangle sits one pixel outside the caption on every side.
    InflateRect(focus, 1, 1);
    canvas->Brush()->SetColor(Control->Color());
    canvas->DrawFocusRect(focus);
  }
  return place;
}
