/*
 * Implements the window-less label. It paints the caption with DrawText flags built from
 * Alignment, WordWrap and ShowAccelChar, places it vertically by Layout and, with AutoSize on,
 * resizes itself to the measured text whenever the caption, font, wrapping or prefix handling
 * changes, or when loading ends. Transparent toggles csOpaque so that what lies beneath can show
 * through. The caption's accelerator sends the focus to FocusControl, which is watched with free
 * notification so that a destroyed control is forgotten.
 */
#include "platform/controls/stdctrls/label.h"

#include "platform/controls/shortcuts.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/text.h"

const TEnumInfo LabelLayoutInfo{"tlTop", "tlCenter", "tlBottom"};

namespace {
void PublishLabelProperties(TMetaClass& cls) {
  TPropertyBuilder<TCustomLabel> p(cls);
  p.Enum("Alignment", &TCustomLabel::Alignment, &TCustomLabel::SetAlignment, AlignmentInfo, taLeftJustify);
  p.Bool("AutoSize", &TCustomLabel::AutoSize, &TCustomLabel::SetAutoSize, true);
  p.Reference<TWinControl>("FocusControl", &TCustomLabel::FocusControl, &TCustomLabel::SetFocusControl);
  p.Enum("Layout", &TCustomLabel::Layout, &TCustomLabel::SetLayout, LabelLayoutInfo, tlTop);
  p.Bool("ShowAccelChar", &TCustomLabel::ShowAccelChar, &TCustomLabel::SetShowAccelChar, true);
  p.Bool("Transparent", &TCustomLabel::Transparent, &TCustomLabel::SetTransparent, false);
  p.Bool("WordWrap", &TCustomLabel::WordWrap, &TCustomLabel::SetWordWrap, false);
  cls.Publish({"Align", "Anchors", "Caption", "Color", "Constraints", "DragCursor",
               "DragMode", "Enabled", "Font", "ParentColor", "ParentFont",
               "ParentShowHint", "PopupMenu", "ShowHint", "Visible", "OnClick",
               "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnMouseDown",
               "OnMouseMove", "OnMouseUp", "OnStartDrag"});
}
}  // namespace

IMPLEMENT_ABSTRACT(TCustomLabel, TGraphicControl, nullptr);
IMPLEMENT_COMPONENT(TLabel, TCustomLabel, PublishLabelProperties);

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetControlStyle(ControlStyle() + csOpaque + csReplicatable);
  SetBounds(0, 0, 65, 17);
  // Calls the base version directly, so no text is measured while the label is still being
  // constructed.
  TControl::SetAutoSize(true);
}

void TCustomLabel::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomLabel::SetLayout(TLabelLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TCustomLabel::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  // Wrapping changes the measured height and width, so the bounds are fitted again.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  TControlStyle style = ControlStyle();
  // Without csOpaque the label no longer claims to cover its whole rectangle, so the parent paints
  // beneath it.
  SetControlStyle(Value ? style - csOpaque : style + csOpaque);
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool Value) {
  if (FShowAccelChar == Value) return;
  FShowAccelChar = Value;
  // Hiding or showing the prefix changes whether "&" takes space, so the text is measured again.
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* Value) {
  if (FFocusControl == Value) return;
  // The old control no longer reports its destruction to this label, and the new one is registered
  // so that Notification can clear the pointer.
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value) Value->FreeNotification(this);
}

void TCustomLabel::SetAutoSize(bool Value) {
  TControl::SetAutoSize(Value);
  AdjustBounds();
}

unsigned TCustomLabel::TextFormat() const {
  // Indexed by the TAlignment value, so the entries must stay in that enum's order.
  static constexpr unsigned Alignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  unsigned format = DT_EXPANDTABS | Alignments[FAlignment];
  if (FWordWrap) format |= DT_WORDBREAK;
  // With ShowAccelChar off, "&" is drawn as a plain character.
  if (!FShowAccelChar) format |= DT_NOPREFIX;
  return format;
}

void TCustomLabel::Paint() {
  TRect client = ClientRect();
  if (!FTransparent) {
    Canvas()->Brush()->SetColor(Color());
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->FillRect(client);
  }
  // The text itself is drawn without a background, over the fill or over whatever shows through.
  Canvas()->Brush()->SetStyle(bsClear);
  Canvas()->SetFont(Font());
  std::string text = Caption();
  TRect textRect = client;
  if (FLayout != tlTop) {
    TRect measured = MeasureText(Font(), text, client, TextFormat());
    int offset = client.Height() - measured.Height();
    // For example, a client height of 17 and a measured height of 13 give an offset of 4. tlBottom
    // moves the text down 4 and tlCenter moves it down 2. Text taller than the label gives a
    // negative offset and moves up.
    textRect.Top += FLayout == tlBottom ? offset : offset / 2;
  }
  DrawCanvasText(Canvas(), text, textRect, TextFormat(), !Enabled());
}

// Fits the text; a right-aligned label keeps its right edge.
void TCustomLabel::AdjustBounds() {
  // Skipped while loading; Loaded runs it once the properties are in.
  if (ComponentState().Contains(csLoading) || !AutoSize()) return;
  // Measuring with the current width and zero height lets word wrapping break at the label's
  // width.
  TRect measured = MeasureText(Font(), Caption(), TRect{0, 0, Width(), 0}, TextFormat());
  // For example, a right-justified label at left 100 with width 65 and measured width 40 moves to
  // left 125, so its right edge stays at 165.
  int left = FAlignment == taRightJustify ? Left() + Width() - measured.Width() : Left();
  // A wrapping label keeps its width and only its height follows the text.
  int width = FWordWrap ? Width() : measured.Width();
  SetBounds(left, Top(), width, measured.Height());
}

void TCustomLabel::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // Forgets the focus control when it is being destroyed, so CMDialogChar never reaches a dead
  // control.
  if (Operation == opRemove && AComponent == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    case CM_DIALOGCHAR: CMDialogChar(Message); return;
    default: TGraphicControl::Dispatch(Message);
  }
}

void TCustomLabel::CMFontChanged(TMessage& Message) {
  TGraphicControl::CMFontChanged(Message);
  AdjustBounds();
}

void TCustomLabel::CMTextChanged(TMessage&) {
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::CMDialogChar(TMessage& Message) {
  // The accelerator applies only with a focus control, an enabled label, prefix handling on and a
  // matching "&" character in the caption.
  if (!FFocusControl || !Enabled() || !FShowAccelChar || !IsAccel(WORD(Message.WParam), Caption())) return;
  if (!FFocusControl->CanFocus()) return;
  FFocusControl->SetFocus();
  // Result 1 marks the character as used.
  Message.Result = 1;
}
