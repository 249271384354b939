// The popup calculator of the calculator editor: its display is the
// editor's text, and its keys close it as a drop-down's do.
// Unit qvExEdtr.

#include "editors/calculator/calc_editor.h"

#include "platform/core/string_table.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"

IMPLEMENT_COMPONENT(TqvPopupCalculator, TCustomqvCalculator, nullptr);

TqvPopupCalculator::TqvPopupCalculator(TComponent* AOwner) : TCustomqvCalculator(AOwner) { SetPopupMode(true); }

void TqvPopupCalculator::SetCalcEdit(TqvInplaceCalcEdit* Value) {
  FCalcEdit = Value;
  SetEditor(Value);
}

void TqvPopupCalculator::CreateParams(TCreateParams& Params) {
  TCustomqvCalculator::CreateParams(Params);
  Params.Style = WS_POPUP;
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TqvPopupCalculator::ClosePopup(bool Accept) {
  TCustomqvCalculator::ClosePopup(Accept);
  if (!FCalcEdit || FCalcEdit->GetMaskValue() != LoadStr(SqvCalcError)) return;
  FCalcEdit->SetText("0");
  FCalcEdit->SetModified(true);
}

std::string TqvPopupCalculator::GetDisplay() const { return FCalcEdit ? FCalcEdit->GetMaskValue() : "0"; }

// A text the editor refuses closes the calculator before it goes on.
void TqvPopupCalculator::SetDisplay(const std::string& Text) {
  if (!FCalcEdit || !FCalcEdit->IsEditable()) return;
  try {
    FCalcEdit->SetMaskValue(Text);
    FCalcEdit->SetModified(true);
  } catch (...) {
    ClosePopup(false);
    throw;
  }
}

void TqvPopupCalculator::KeyDown(WORD& Key, TShiftState Shift) {
  bool alt = Shift.Contains(ssAlt);
  if (Key == VK_F4 || (alt && (Key == VK_UP || Key == VK_DOWN))) {
    ClosePopup(false);
  } else if (Key == VK_RETURN) {
    TCustomqvCalculator::KeyDown(Key, Shift);
    ClosePopup(false);
    Key = 0;
  } else if (Key == VK_ESCAPE) {
    ClosePopup(false);
    Key = 0;
  } else {
    TCustomqvCalculator::KeyDown(Key, Shift);
  }
}

void TqvPopupCalculator::KeyPress(char32_t& Key) {
  TCustomqvCalculator::KeyPress(Key);
  if (FQuickClose && Key == '=') ClosePopup(false);
}
