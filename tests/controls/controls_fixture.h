#pragma once
// A fresh headless window system and application for each test, message
// boxes recorded instead of shown (HeadlessAppTest), and small controls to
// build forms from:
// a panel that holds children, an edit-like control that can ask for keys,
// a button that plugs into the form's default and cancel handling, and a
// windowless control.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/application.h"
#include "platform/controls/custom_control.h"
#include "platform/controls/dialog_button.h"
#include "platform/controls/form.h"
#include "platform/controls/graphic_control.h"
#include "tests/support/headless_app.h"

class TTestPanel : public TCustomControl {
  DECLARE_CLASS(TTestPanel, TCustomControl)
public:
  explicit TTestPanel(TComponent* AOwner);
};

// Answers WM_GETDLGCODE with DlgCode; records the keys it gets.
class TTestEdit : public TCustomControl {
  DECLARE_CLASS(TTestEdit, TCustomControl)
public:
  explicit TTestEdit(TComponent* AOwner);
  void Dispatch(TMessage& Message) override;

  LRESULT DlgCode = 0;
  std::vector<WORD> KeysDown;

protected:
  void KeyDown(WORD& Key, TShiftState Shift) override;
};

class TTestButton : public TCustomControl, public IDialogButton {
  DECLARE_CLASS(TTestButton, TCustomControl)
public:
  explicit TTestButton(TComponent* AOwner);

  bool IsDefaultButton() const override { return Default; }
  bool IsCancelButton() const override { return Cancel; }
  void PressForDialogKey() override { Click(); }

  bool Default = false;
  bool Cancel = false;
  TModalResult ModalResult = mrNone;

protected:
  void Click() override;
};

class TTestGraphic : public TGraphicControl {
  DECLARE_CLASS(TTestGraphic, TGraphicControl)
public:
  explicit TTestGraphic(TComponent* AOwner) : TGraphicControl(AOwner) {}
};

class ControlsTest : public HeadlessAppTest {
protected:
  // A visible form at (100, 100) with a 400 x 300 client area.
  TForm* ShownForm();
  template <class T>
  T* Add(TWinControl* Parent, int Left, int Top, int Width, int Height) {
    auto* control = new T(Parent);
    control->SetParent(Parent);
    control->SetBounds(Left, Top, Width, Height);
    return control;
  }
  // The screen point of a control's client point.
  TPoint At(TControl* Control, int X, int Y) const { return Control->ClientToScreen({X, Y}); }
  void Process() { Application->ProcessMessages(); }
  void Press(UINT Key) {
    Headless->PressKey(Key);
    Process();
  }

  // What handlers of forms that live until TearDown record.
  std::vector<std::string> Log;
};
