// The calculator editor: dropping the calculator under the editor, set up
// from the editor's settings each time.
// Unit qvExEdtr.

#include "editors/calculator/calc_editor.h"

#include "platform/win/focus.h"

IMPLEMENT_COMPONENT(TqvInplaceCalcEdit, TqvInplaceDropDownEdit, nullptr);

const TqvInplaceEditClass& TqvInplaceCalcEdit::StaticEditorClass() {
  static const TqvDropDownEditClass descriptor(StaticClass(), &TqvInplaceDropDownEdit::StaticEditorClass());
  return descriptor;
}

// The calculator takes the focus and handles its own keys.
TqvInplaceCalcEdit::TqvInplaceCalcEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceDropDownEdit(AOwner, EditorClass) {
  SetEditorKeepsFocus(false);
}

TqvInplaceCalcEdit::~TqvInplaceCalcEdit() = default;

void TqvInplaceCalcEdit::DropDown() {
  if (IsPopupVisible() || !IsWritable()) return;
  if (!FCalculator) FCalculator.reset(new TqvPopupCalculator(nullptr));
  else FCalculator->RecreateWnd();
  FCalculator->SetCalcEdit(this);
  SetPopupWindow(FCalculator.get());
  DoEditButtonClick();
  ConfigureCalculator();
  FCalculator->HandleNeeded();
  PositionPopup(FCalculator.get(), false);
  SetDroppedDownState(true);
  FCalculator->ShowPopup();
  ::SetFocus(FCalculator->Handle());
}

// A press on the calculator leaves the focus where it is, and "=" shows
// no focus rectangle.
void TqvInplaceCalcEdit::ConfigureCalculator() {
  TqvPopupCalculator* calculator = FCalculator.get();
  calculator->SetPopupBorder(GetPopupBorder());
  calculator->SetShadow(Style()->Shadow());
  calculator->SetClickFocusSuppressed(true);
  calculator->SetQuickClose(FQuickClose);
  calculator->SetFont(Font());
  calculator->SetShowFocusRect(false);
  calculator->BeepOnError = FBeepOnError;
  calculator->SetButtonStyle(FButtonStyle);
  calculator->SetShowButtonFrame(FShowButtonFrame);
  calculator->Precision = FPrecision;
  calculator->LayoutButtons();
}

void TqvInplaceCalcEdit::CloseUp(bool) {
  if (FCalculator && DroppedDown()) FCalculator->ClosePopup(false);
}
