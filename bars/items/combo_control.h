#pragma once
// The controls of combo items: an edit control with a drop-down button at
// its right end. TCustomqvBarComboControl opens and closes the item's
// drop-down window from the button, F4, Alt+Up and Alt+Down, and passes the
// keys the item accepts to the open window. TqvBarComboControl keeps the
// index of the string the edit shows and steps it with Up and Down.
// Unit qvBar.

#include "bars/items/edit_control.h"
#include "platform/win/hooks.h"

class TCustomqvBarCombo;
class TqvBarCustomCombo;

class TCustomqvBarComboControl : public TqvBarEditControl {
public:
  explicit TCustomqvBarComboControl(TqvBarItemLink* ALink);
  ~TCustomqvBarComboControl() override;

  TCustomqvBarCombo* Combo() const;
  bool DroppedDown() const { return FDroppedDown; }
  // Nothing for a read-only item; opening places the item's drop-down
  // window under the text part (beside the link in submenus and on
  // vertical bars).
  void SetDroppedDown(bool Value);
  // The rightmost part of the link inside its frame, as wide as two
  // digits.
  TRect DropDownButtonRect() const;

  void CloseUp(bool Immediately) override;
  // A press on the button, or (without editor) on the text part, that the
  // bar window passes on: it opens the list while it is up.
  void ControlActivate(bool ByMouse) override;
  // The release that ends such a press closes a list that was down.
  void ControlClick(bool ByMouse) override;
  void Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) override;
  // Without editor the edit is read-only and the control shows the text.
  void SetFocused(bool Value) override;
  void SetEditText(const std::string& Text) override;

protected:
  TRect EditPart(const TRect& Interior) const override;
  LRESULT EditWndProc(UINT Message, WPARAM WParam, LPARAM LParam) override;

private:
  int ButtonWidth() const;
  // A client point of the bar window in the part of the control that
  // toggles the list.
  bool InTogglePart(TPoint Point) const;
  TPoint CursorInWindow() const;
  // The key went to the drop-down window.
  bool PassKeyToDropDown(UINT Message, WPARAM WParam, LPARAM LParam);
  void WatchClicks();
  void StopWatchingClicks();
  bool IsOutside(const MOUSEHOOKSTRUCT& Press) const;
  void DrawButton(HDC DC, const TRect& Button);
  void DrawArrow(HDC DC, const TRect& Button);

  HHOOK FClickHook = nullptr;
  bool FDroppedDownAtPress = false;
  bool FDroppedDown = false;
};

class TqvBarComboControl : public TCustomqvBarComboControl {
public:
  explicit TqvBarComboControl(TqvBarItemLink* ALink);

  TqvBarCustomCombo* StringCombo() const;
  int ItemIndex() const { return FItemIndex; }
  // Shows the string at Value, or the item's text outside the list.
  void SetItemIndex(int Value);
  // Takes the index the item found for the edit text, showing nothing.
  void FollowItemIndex(int Value) { FItemIndex = Value; }

  void SetFocused(bool Value) override;

protected:
  LRESULT EditWndProc(UINT Message, WPARAM WParam, LPARAM LParam) override;
  // The string at the index through the item's DrawItem.
  void DrawInterior(HDC DC, const TRect& R) override;

private:
  // Up and Down with the list up step the index within the list.
  void StepIndex(WPARAM Key);
  // Enter and Tab choose the index while the edit still shows its string;
  // false when the edit closed meanwhile.
  bool ChooseIndex(WPARAM Key);

  int FItemIndex = -1;
};
