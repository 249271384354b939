/*
 * Keeps a whole number in FValue and shows it as the edit's text, with a child TSpinButton whose
 * clicks step it by Increment. SetValue clamps through CheckValue and writes the text, while
 * Change reads typed text back into FValue and CMExit rewrites text that is not the held number.
 * The button is placed at the right client edge when the window is created and on every resize.
 */
#include "platform/controls/stdctrls/spin_edit.h"

#include "platform/controls/stdctrls/spin_button.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/numbers.h"
#include "platform/core/properties.h"
#include "platform/win/bell.h"
#include "platform/win/virtual_keys.h"

IMPLEMENT_COMPONENT(TSpinEdit, TCustomEdit, [](TMetaClass& cls) {
  TPropertyBuilder<TSpinEdit> p(cls);
  p.Bool("EditorEnabled", &TSpinEdit::EditorEnabled, &TSpinEdit::SetEditorEnabled, true);
  p.Integer("Increment", &TSpinEdit::Increment, &TSpinEdit::SetIncrement, 1);
  p.Integer("MaxValue", &TSpinEdit::MaxValue, &TSpinEdit::SetMaxValue, 0);
  p.Integer("MinValue", &TSpinEdit::MinValue, &TSpinEdit::SetMinValue, 0);
  p.Integer("Value", &TSpinEdit::Value, &TSpinEdit::SetValue, 0);
  // OnChange is a base-class member, so it is registered through a TCustomEdit builder.
  TPropertyBuilder<TCustomEdit>(cls).Event("OnChange", &TCustomEdit::OnChange);
  cls.Publish({"Anchors", "Color", "Constraints", "Ctl3D", "DragCursor", "DragMode",
               "Enabled", "Font", "ParentColor", "ParentCtl3D", "ParentFont",
               "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
               "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown",
               "OnKeyPress", "OnKeyUp", "OnStartDrag"});
});

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner), FButton(new TSpinButton(this)) {
  SetControlStyle(ControlStyle() + csAcceptsControls);
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  FButton->SetParent(this);
  FButton->OnUpClick = TNotifyEvent(this, &TSpinEdit::UpClick);
  FButton->OnDownClick = TNotifyEvent(this, &TSpinEdit::DownClick);
  SetText("0");
}

// Example with MinValue 0 and MaxValue 10: 15 gives 10 and -3 gives 0; with both bounds 5, 15
// stays 15.
int TSpinEdit::CheckValue(int NewValue) const {
  if (FMaxValue == FMinValue) return NewValue;
  if (NewValue < FMinValue) return FMinValue;
  if (NewValue > FMaxValue) return FMaxValue;
  return NewValue;
}

void TSpinEdit::SetValue(int Value) {
  FValue = CheckValue(Value);
  ShowValue();
}

void TSpinEdit::SetMinValue(int Value) {
  if (FMinValue == Value) return;
  FMinValue = Value;
  // Reclamps the current value to the new bound and shows it.
  SetValue(FValue);
}

void TSpinEdit::SetMaxValue(int Value) {
  if (FMaxValue == Value) return;
  FMaxValue = Value;
  SetValue(FValue);
}

void TSpinEdit::ShowValue() {
  std::string text = IntToStr(FValue);
  // The text is set only when it differs, so the same number is not written again.
  if (Text() != text) SetText(text);
}

void TSpinEdit::UpClick(TObject*) {
  if (ReadOnly()) {
    MessageBeep(0);
    return;
  }
  // With Value 9, Increment 1 and MaxValue 10 the first click gives 10 and the next one stays at
  // 10.
  SetValue(FValue + FIncrement);
}

void TSpinEdit::DownClick(TObject*) {
  if (ReadOnly()) {
    MessageBeep(0);
    return;
  }
  SetValue(FValue - FIncrement);
}

// A number typed becomes the value at once; anything else keeps the last one.
void TSpinEdit::Change() {
  int typed;
  // Text such as "-" or an empty string fails to parse and leaves FValue as it was.
  if (TryStrToInt(Text(), typed)) FValue = CheckValue(typed);
  TCustomEdit::Change();
}

void TSpinEdit::CreateWnd() {
  TCustomEdit::CreateWnd();
  PlaceButton();
}

void TSpinEdit::PlaceButton() {
  if (!HandleAllocated()) return;
  int width = FButton->Width();
  // With ClientWidth 100 and the button's width 15, the button starts at 85 and runs the full
  // height; the right margin of 17 goes in lParam's high word so text stops short of the button.
  FButton->SetBounds(ClientWidth() - width, 0, width, ClientHeight());
  SendToWindow(EM_SETMARGINS, EC_RIGHTMARGIN, LPARAM(width + 2) << 16);
}

void TSpinEdit::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomEdit::KeyDown(Key, Shift);
  if (Key == VK_UP) UpClick(this);
  else if (Key == VK_DOWN) DownClick(this);
  else return;
  // Zeroing the key stops any further handling of the arrow.
  Key = 0;
}

namespace {
bool IsNumberChar(char32_t Key) { return (Key >= '0' && Key <= '9') || Key == '-' || Key == '+'; }
}  // namespace

void TSpinEdit::KeyPress(char32_t& Key) {
  // Codes below 32 always pass; signs may be typed anywhere, so text like "1-2" can appear and is
  // left to Change and CMExit.
  bool control = Key < 32;
  if (!control && (!FEditorEnabled || !IsNumberChar(Key))) {
    Key = 0;
    MessageBeep(0);
  }
  if (Key) TCustomEdit::KeyPress(Key);
}

void TSpinEdit::WMSize(TMessage& Message) {
  TCustomEdit::WMSize(Message);
  PlaceButton();
}

// Leaving shows the number the control holds, within its bounds.
void TSpinEdit::CMExit(TMessage& Message) {
  TCustomEdit::CMExit(Message);
  int shown;
  // Example with MaxValue 10: typing 50 stored 10 through Change but left "50" shown, so leaving
  // rewrites the text as 10.
  if (!TryStrToInt(Text(), shown) || CheckValue(shown) != shown) SetValue(FValue);
}

void TSpinEdit::CMEnabledChanged(TMessage& Message) {
  TCustomEdit::CMEnabledChanged(Message);
  FButton->SetEnabled(Enabled());
}
