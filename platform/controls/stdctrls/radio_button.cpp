/*
 * Registers the radio button and keeps at most one checked among the radio buttons sharing a
 * parent. SetChecked is the single path: a click, arrival by an arrow key and outside code all end
 * there. Checking a button unchecks its sibling radio buttons, makes it the only tab stop of the
 * group and fires the base Click, except while loading.
 */
#include "platform/controls/stdctrls/radio_button.h"

#include "platform/core/properties.h"
#include "platform/gfx/frame_control.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"

IMPLEMENT_COMPONENT(TRadioButton, TButtonControl, [](TMetaClass& cls) {
  TPropertyBuilder<TRadioButton> p(cls);
  p.Enum("Alignment", &TRadioButton::Alignment, &TRadioButton::SetAlignment, AlignmentInfo, taRightJustify);
  p.Bool("Checked", &TRadioButton::Checked, &TRadioButton::SetChecked, false);
  p.Bool("WordWrap", &TRadioButton::WordWrap, &TRadioButton::SetWordWrap, false);
  cls.Publish({"Anchors", "Caption", "Color", "Constraints", "Ctl3D", "DragCursor",
               "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D", "ParentFont",
               "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
               "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter",
               "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
               "OnMouseUp", "OnStartDrag"});
});

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  SetBounds(0, 0, 113, 17);
  // An unchecked button is no tab stop; SetChecked turns it on when the button is checked.
  SetTabStop(false);
}

void TRadioButton::SetChecked(bool Value) {
  if (FChecked == Value) return;
  FChecked = Value;
  SetTabStop(Value);
  Invalidate();
  if (!Value) return;
  // Each sibling's SetChecked(false) returns before reaching this call, so the unchecking goes
  // only one level deep.
  UncheckSiblings();
  // Calls the base Click directly, because this class's Click only checks the button; while
  // loading, stored values fire no click.
  if (!ComponentState().Contains(csLoading)) TButtonControl::Click();
}

void TRadioButton::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  Invalidate();
}

void TRadioButton::UncheckSiblings() {
  TWinControl* parent = Parent();
  if (!parent) return;
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i)); sibling && sibling != this)
      sibling->SetChecked(false);
}

// Clicking an already checked button changes nothing, as SetChecked returns at once.
void TRadioButton::Click() { SetChecked(true); }

void TRadioButton::Paint() {
  unsigned state = DFCS_BUTTONRADIO;
  if (FChecked) state |= DFCS_CHECKED;
  PaintCheckCaption(this, state, ShowsFocus(), FAlignment, WordWrap());
}

// Reached with an arrow key: the button becomes the group's choice.
void TRadioButton::WMSetFocus(TMessage& Message) {
  TButtonControl::WMSetFocus(Message);
  // The key state is read at the moment focus arrives, so focus by Tab or by the mouse leaves the
  // check as it is.
  for (UINT key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN})
    if (IsKeyDown(key)) {
      SetChecked(true);
      return;
    }
}

// Marks the control as a radio button for dialog navigation, which moves the arrow keys among the
// group.
void TRadioButton::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_RADIOBUTTON; }
