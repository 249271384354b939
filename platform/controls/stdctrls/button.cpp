/*
 * Implements the push button. Click gives a non-zero modal result to the parent form before
 * TButtonControl's click runs, and Paint draws a face, a centred caption and the focus rectangle.
 * IsActive decides whether the face shows the dark default frame, so gaining or losing the focus
 * repaints every default button in the form's tab order list.
 */
#include "platform/controls/stdctrls/button.h"

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/properties.h"
#include "platform/gfx/button_face.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/text.h"

void PublishButtonProperties(TMetaClass& cls) {
  TPropertyBuilder<TButton> p(cls);
  p.Bool("Cancel", &TButton::Cancel, &TButton::SetCancel, false);
  p.Bool("Default", &TButton::Default, &TButton::SetDefault, false);
  p.Integer("ModalResult", &TButton::ModalResult, &TButton::SetModalResult, mrNone);
  p.Bool("WordWrap", &TButton::WordWrap, &TButton::SetWordWrap, false);
  cls.Publish({"Anchors", "Caption", "Constraints", "DragCursor", "DragMode", "Enabled",
               "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",
               "TabStop", "Visible", "OnClick", "OnDragDrop", "OnDragOver", "OnEndDrag",
               "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
               "OnMouseMove", "OnMouseUp", "OnStartDrag"});
}

IMPLEMENT_COMPONENT(TButton, TButtonControl, PublishButtonProperties);

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 75, 25);
  SetColor(clBtnFace);
}

void TButton::SetDefault(bool Value) {
  if (FDefault == Value) return;
  FDefault = Value;
  Invalidate();
}

// The modal result goes first, so OnClick may still change it.
void TButton::Click() {
  if (FModalResult != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  TButtonControl::Click();
}

bool TButton::IsActive() {
  // Without a window there is no focus to ask about, so only the Default flag counts.
  if (!HandleAllocated()) return FDefault;
  if (Focused()) return true;
  TCustomForm* form = GetParentForm(this);
  // A default button gives up its frame while the form's active control is any push button,
  // including a TBitBtn.
  return FDefault && !(form && dynamic_cast<TButton*>(form->ActiveControl()));
}

TRect TButton::PaintFace() {
  Canvas()->Brush()->SetColor(clBtnFace);
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->Pen()->SetColor(clWindowFrame);
  return DrawButtonFace(Canvas(), ClientRect(), 1, Pushed(), IsActive());
}

void TButton::Paint() {
  TRect content = PaintFace();
  Canvas()->SetFont(Font());
  unsigned format = DT_CENTER | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
  std::string caption = Caption();
  // Measures the caption against the content width minus 8, then centres the measured box in the
  // content. For example, a caption 40 pixels wide in content 71 pixels wide that starts at x = 2
  // begins at x = 2 + 15 = 17.
  TRect measured = MeasureText(Font(), caption, {0, 0, content.Width() - 8, 0}, format);
  TRect text = Bounds(content.Left + (content.Width() - measured.Width()) / 2,
                      content.Top + (content.Height() - measured.Height()) / 2, measured.Width(), measured.Height());
  TRect drawn = text;
  DrawCanvasText(Canvas(), caption, drawn, format, !Enabled());
  if (ShowsFocus()) {
    TRect focus = ClientRect();
    InflateRect(focus, -4, -4);
    Canvas()->DrawFocusRect(focus);
  }
}

void TButton::WMSetFocus(TMessage& Message) {
  TButtonControl::WMSetFocus(Message);
  // Runs after the base handler, so the focus has already moved when the default buttons repaint.
  InvalidateDefaultButtons();
}

void TButton::WMKillFocus(TMessage& Message) {
  TButtonControl::WMKillFocus(Message);
  InvalidateDefaultButtons();
}

// The dark frame moves between the focused and the default button.
void TButton::InvalidateDefaultButtons() {
  TCustomForm* form = GetParentForm(this);
  if (!form) return;
  std::vector<TWinControl*> controls;
  // Only controls in the form's tab order list are visited.
  form->GetTabOrderList(controls);
  for (TWinControl* control : controls)
    if (auto* button = dynamic_cast<TButton*>(control); button && button->Default()) button->Invalidate();
}
