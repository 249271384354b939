// The spin editor's class-level look, its bounds and its value.
// Unit qvExEdtr.

#include "editors/numbers/spin_editor.h"

#include <algorithm>

#include "platform/core/format_settings.h"
#include "platform/core/numbers.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/win/bell.h"
#include "platform/win/focus.h"

IMPLEMENT_COMPONENT(TqvInplaceSpinEdit, TqvInplaceMaskEdit, nullptr);

// --- the class-level look ------------------------------------------------------------------

std::unique_ptr<TqvEditViewData> TqvInplaceSpinEditClass::CreateViewData() const {
  // BuildViewData and PaintBorder static_cast the view data to the spin type, which holds because
  // it is created here.
  return std::make_unique<TqvSpinEditViewData>();
}

void TqvInplaceSpinEditClass::CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight,
                                                TqvEditViewInfo& Info) const {
  TqvInplaceTextEditClass::CalculateViewInfo(ViewData, AutoHeight, Info);
  // When the buttons are hidden the width is 0, so the text keeps the full content width.
  Info.ContentRect.Right -= SpinButtonWidth(ViewData);
}

TRect TqvInplaceSpinEditClass::ButtonColumn(const TqvEditViewInfo& Info, const TqvEditViewData& ViewData) {
  TRect inside = Info.BorderRect;
  AdjustRectForBorder(inside, Info, false);
  inside.Left = inside.Right - SpinButtonWidth(ViewData);
  return inside;
}

void TqvInplaceSpinEditClass::PaintBorder(HDC DC, const TqvEditViewInfo& Info, TqvEditViewData& ViewData) const {
  TqvInplaceTextEditClass::PaintBorder(DC, Info, ViewData);
  auto& spin = static_cast<TqvSpinEditViewData&>(ViewData);
  // The buttons are painted after the border, inside it.
  if (spin.ShowButton) PaintSpinButtons(DC, ButtonColumn(Info, ViewData), spin);
}

const TqvInplaceEditClass& TqvInplaceSpinEdit::StaticEditorClass() {
  static const TqvInplaceSpinEditClass descriptor(StaticClass(), &TqvInplaceMaskEdit::StaticEditorClass());
  return descriptor;
}

TqvInplaceSpinEdit::TqvInplaceSpinEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceMaskEdit(AOwner, EditorClass) {
  SetControlStyle(ControlStyle() - TControlStyle{csSetCaption});
  // A new editor starts at zero.
  SetText("0");
}

// While a key or the wheel holds a button, it shows hot without the mouse.
TqvInplaceSpinEdit::TButtonsLook TqvInplaceSpinEdit::ButtonsLook() {
  // Held without the mouse means a button is pressed while the window does not have the mouse
  // capture, that is, by a key or the wheel.
  bool heldWithoutMouse = FPressedButton != sbNone && !(HandleAllocated() && GetCapture() == HandleOrNull());
  // The buttons show while the editor is hot or focused, or when the style does not hide inactive
  // buttons.
  return {IsHotOrFocused() || Style()->ButtonTransparence() != ebtHideInactive,
          heldWithoutMouse ? FPressedButton : FHotButton, FPressedButton};
}

std::unique_ptr<TqvEditViewData> TqvInplaceSpinEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceMaskEdit::BuildViewData();
  auto& spin = static_cast<TqvSpinEditViewData&>(*data);
  TButtonsLook look = ButtonsLook();
  spin.ShowButton = look.Shown;
  spin.HotButton = look.Hot;
  spin.PressedButton = look.Pressed;
  return data;
}

// --- bounds and type ------------------------------------------------------------------------

void TqvInplaceSpinEdit::SetMaxValue(double Value) {
  if (FBounds.SetMax(Value)) ApplyValueAgain();
}

void TqvInplaceSpinEdit::SetMinValue(double Value) {
  if (FBounds.SetMin(Value)) ApplyValueAgain();
}

void TqvInplaceSpinEdit::SetMinMaxValues(double Max, double Min) {
  FBounds.SetBoth(Max, Min);
  ApplyValueAgain();
}

void TqvInplaceSpinEdit::SetMinMax(double Max, double Min) {
  SetStoredValues(StoredValues() | StoredBit(svMaxValue) | StoredBit(svMinValue));
  SetMinMaxValues(Max, Min);
}

void TqvInplaceSpinEdit::SetValueType(TqvValueType Value) {
  if (Value == FValueType) return;
  FValueType = Value;
  // An empty text stays empty. Otherwise the text is shown again in the new type, e.g. "2.5"
  // becomes "2" when switched to whole numbers.
  if (!Text().empty()) ApplyValueAgain();
}

void TqvInplaceSpinEdit::SetValueTypeExplicit(TqvValueType Value) {
  SetStoredValues(StoredValues() | StoredBit(svValueType));
  SetValueType(Value);
}

void TqvInplaceSpinEdit::RestoreDefaultValues() {
  TqvInplaceMaskEdit::RestoreDefaultValues();
  SetMinMaxValues(0, 0);
  // After a reset there are no bounds and values are whole numbers.
  SetValueType(vtInt);
}

// --- the value ----------------------------------------------------------------------------------

void TqvInplaceSpinEdit::ApplyValueAgain() { SetValue(GetValue()); }

double TqvInplaceSpinEdit::GetValue() { return ValueOfText(Text()); }

double TqvInplaceSpinEdit::ValueOfText(const std::string& EditText) {
  std::string text = Trim(MaskValueOf(EditText));
  if (FValueType == vtFloat) {
    double value = 0;
    return TryStrToFloat(text, value) ? value : FBounds.Min;
  }
  int64_t value = 0;
  // In whole mode a text such as "2.5" is unreadable and reads as the minimum rounded half to
  // even, e.g. a minimum of 0.5 reads as 0.
  return TryStrToInt64(text, value) ? double(value) : double(RoundHalfEven(FBounds.Min));
}

std::string TqvInplaceSpinEdit::TextOfValue(double Value) {
  Value = FBounds.Clamped(Value);
  // Example: whole values 7.5 and 6.5 show as "8" and "6"; a float 0.1 + 0.2 shows as "0.3" at 15
  // digits.
  return FValueType == vtFloat ? FloatToStrF(Value, ffGeneral, 15, 0) : IntToStr(RoundHalfEven(Value));
}

// Unmasked, the text is known to differ: it is set without reading it again.
void TqvInplaceSpinEdit::ShowValueText(const std::string& Text) {
  if (IsMasked())
    SetMaskValue(Text);
  else
    SetTextValue(Text);
}

bool TqvInplaceSpinEdit::SetValue(double Value) {
  std::string text = TextOfValue(Value);
  // An unchanged text is not set again, and the editor is surely still alive.
  if (text == Text()) return true;
  bool modified = GetModified();
  TWeakRef self(this);
  ShowValueText(text);
  // The change notice freed the editor, so nothing more is touched.
  if (!self) return false;
  SetModified(modified);
  return true;
}

// The text is read once: the value comes from it, and the step's text is
// compared with it. Setting the text clears Modified, which the step then
// sets.
bool TqvInplaceSpinEdit::StepValue(double Step) {
  std::string former = GetEditText();
  std::string text = TextOfValue(ValueOfText(former) + Step);
  // A step refused at a limit changes nothing.
  if (text == former) return true;
  // Counts change notices from before the text is set, so the number fired by this one set can be
  // told apart.
  uint64_t changes = TextChanges();
  TWeakRef self(this);
  ShowValueText(text);
  if (!self) return false;
  // One change notice is this text; none (refused, no window) or more (a
  // handler changed it again) leave the shown text to be compared.
  if (TextChanges() == changes + 1 || GetEditText() != former) SetModified(true);
  return true;
}

bool TqvInplaceSpinEdit::IsValidChar(char32_t Ch) {
  // With the editor disabled, typing and Backspace are refused, while other control keys pass.
  if (!FEditorEnabled && (Ch == '\b' || Ch >= 32)) return false;
  if (Ch < 32) return true;
  if (Ch == '+' || Ch == '-' || (Ch >= '0' && Ch <= '9')) return true;
  // The decimal separator is accepted only for floating values. It is widened through unsigned
  // char as in the comparison with Ch.
  return FValueType == vtFloat && Ch == char32_t(static_cast<unsigned char>(FormatSettings().DecimalSeparator));
}

void TqvInplaceSpinEdit::CheckValue() {
  TWeakRef self(this);
  TqvInplaceMaskEdit::CheckValue();
  // A modified text is clamped and shown again after the base check, e.g. a typed "15" becomes
  // "10" with a maximum of 10.
  if (self && GetModified()) ApplyValueAgain();
}

bool TqvInplaceSpinEdit::Spin() {
  // The beep still answers true, because the editor is alive; a non-editable editor is left
  // quietly.
  if (!IsWritable()) {
    MessageBeep(0);
    return true;
  }
  if (!IsEditable()) return true;
  // Any pressed value other than up, none included, steps down.
  return StepValue(FPressedButton == sbUp ? GetIncrement() : -GetIncrement());
}
