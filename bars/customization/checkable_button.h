#pragma once
// TCheckableButton: the customization dialog's flat button with a caption
// that stays down while the bar popup menu attached to it is open below it.
// It does not capture the mouse: the menu takes it while open.
// Unit qvBarCustForm.

#include "platform/controls/graphic_control.h"

class TqvBarPopupMenu;

class TCheckableButton : public TGraphicControl {
  DECLARE_CLASS(TCheckableButton, TGraphicControl)
public:
  explicit TCheckableButton(TComponent* AOwner);

  bool Down() const { return FDown; }
  // Going down repaints and opens the attached menu just below the button;
  // the button comes up again when the menu closes.
  void SetDown(bool Value);
  TqvBarPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TqvBarPopupMenu* Value);

protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void TakePressRelease();
  void MenuClosed();
  bool FormActive() const;

  TqvBarPopupMenu* FDropDownMenu = nullptr;
  bool FDown = false;
  bool FMouseInControl = false;
  // The press that closed the menu over this button only closes it.
  bool FIgnoreNextPress = false;
};
