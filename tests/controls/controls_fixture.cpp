/*
 * Registers the test controls' classes and their published properties, and implements their
 * constructors, message and key hooks, the button's modal result and the ShownForm helper used by
 * the controls tests.
 */
#include "controls_fixture.h"

#include "platform/core/properties.h"

IMPLEMENT_COMPONENT(TTestPanel, TCustomControl, [](TMetaClass& cls) {
  cls.Publish({"Align", "Anchors", "Color", "Constraints", "Font", "ParentFont", "Visible",
               "TabOrder", "TabStop", "OnClick"});
});
IMPLEMENT_COMPONENT(TTestEdit, TCustomControl, [](TMetaClass& cls) {
  cls.Publish({"TabOrder", "TabStop", "OnExit", "OnEnter"});
});
IMPLEMENT_COMPONENT(TTestButton, TCustomControl, nullptr);
IMPLEMENT_COMPONENT(TTestGraphic, TGraphicControl, nullptr);

TTestPanel::TTestPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // csAcceptsControls lets other controls be parented to the panel.
  SetControlStyle(ControlStyle() + csAcceptsControls);
}

TTestEdit::TTestEdit(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }

void TTestEdit::Dispatch(TMessage& Message) {
  // WM_GETDLGCODE is answered here without the base class, so a test decides which keys the
  // control asks for by setting DlgCode.
  if (Message.Msg == WM_GETDLGCODE) {
    Message.Result = DlgCode;
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TTestEdit::KeyDown(WORD& Key, TShiftState Shift) {
  KeysDown.push_back(Key);
  TCustomControl::KeyDown(Key, Shift);
}

TTestButton::TTestButton(TComponent* AOwner) : TCustomControl(AOwner) { SetTabStop(true); }

void TTestButton::Click() {
  // A non-mrNone ModalResult is handed to the parent form before the base Click runs the OnClick
  // handler.
  if (TCustomForm* form = GetParentForm(this); form && ModalResult != mrNone) form->SetModalResult(ModalResult);
  TCustomControl::Click();
}

TForm* ControlsTest::ShownForm() {
  TForm* form = TForm::CreateNew(Application);
  form->SetBounds(100, 100, 500, 400);
  // The client size is set after the bounds, so it decides the final window size; Process then
  // handles the show messages before the form is returned.
  form->SetClientSize(400, 300);
  form->Show();
  Process();
  return form;
}
