#pragma once
// TqvInplaceDropDownEdit: the base of the editors with buttons at an edge
// and a popup under them. Up to eight buttons are drawn in the non-client
// area by the class-level painting (so idle cells show them too), tracked
// hot and pressed there, and a press on one opens the popup through a
// posted message. Subclasses supply the popup (DropDown), the accept logic
// (CloseUp) and, for several buttons, their own button list (CalcButtons).
// Unit qvExEdtr.

#include <array>
#include <string>

#include "editors/framework/container.h"
#include "editors/framework/popup_control.h"
#include "editors/text/mask_editor.h"

class TBitmap;
class TControl;

enum TqvEditButtonKind { bkEllipsis, bkDown, bkGlyph };

struct TqvEditButtonViewInfo {
  TBitmap* Glyph = nullptr;  // not owned
  TqvEditButtonKind Kind = bkDown;
  bool LeftAligned = false;
  int Width = 0;
};

constexpr int MaxEditButtons = 8;

class TqvDropDownEditViewData : public TqvTextEditViewData {
public:
  int ButtonCount = 0;
  std::array<TqvEditButtonViewInfo, MaxEditButtons> Buttons;
  TBitmap* Glyph = nullptr;  // the drop-down button's glyph, not owned
  bool ButtonsHidden = false;
  int HotButton = -1;
  int PressedButton = -1;

  // Appends a button while there is room; answers its index, or -1.
  int AddButton(const TqvEditButtonViewInfo& Button);
};

class TqvDropDownEditClass : public TqvInplaceTextEditClass {
public:
  using TqvInplaceTextEditClass::TqvInplaceTextEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  void CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight, TqvEditViewInfo& Info) const override;
  void CalcButtons(TqvEditViewData& ViewData) const override;
  void PaintBorder(HDC DC, const TqvEditViewInfo& Info, TqvEditViewData& ViewData) const override;
  virtual int GetButtonWidth(const TqvDropDownEditViewData& ViewData, const TqvEditButtonViewInfo& Button) const;

  // Each button's rectangle in the cell, laid out from the last button to
  // the first inside the border.
  static std::array<TRect, MaxEditButtons> ButtonRects(const TqvEditViewInfo& Info,
                                                       const TqvDropDownEditViewData& ViewData);
};

using TqvPopupEditCloseUpEvent = TEvent<void(TObject* Sender, std::string& Text, bool& Accept)>;

class TqvInplaceDropDownEdit : public TqvInplaceMaskEdit {
  DECLARE_CLASS(TqvInplaceDropDownEdit, TqvInplaceMaskEdit)
public:
  explicit TqvInplaceDropDownEdit(TComponent* AOwner);
  ~TqvInplaceDropDownEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();

  int HotButton() const { return FHotButton; }
  int PressedButton() const { return FPressedButton; }
  TBitmap* ButtonGlyph() const { return FButtonGlyph.get(); }
  // Null or an empty bitmap removes the glyph; otherwise a copy is kept.
  void SetButtonGlyph(TBitmap* Value);
  int DropDownRows() const { return FDropDownRows; }
  void SetDropDownRows(int Value) { FDropDownRows = Value; }
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int Value) { FDropDownWidth = Value; }
  bool ImmediateDropDown() const { return FImmediateDropDown; }
  void SetImmediateDropDown(bool Value) { FImmediateDropDown = Value; }
  // Drops down as soon as the editor is shown.
  bool ImmediatePopup() const { return FImmediatePopup; }
  void SetImmediatePopup(bool Value) { FImmediatePopup = Value; }
  TAlignment PopupAlignment() const { return FPopupAlignment; }
  void SetPopupAlignment(TAlignment Value) { FPopupAlignment = Value; }
  TqvPopupBorder PopupBorder() const { return FPopupBorder; }
  void SetPopupBorder(TqvPopupBorder Value) { FPopupBorder = Value; }
  // The border the popup gets: PopupBorder, or the container's choice.
  TqvPopupBorder GetPopupBorder();
  TWinControl* PopupWindow() const { return FPopupWindow; }
  bool DroppedDown() const { return FDroppedDown; }
  // True posts the opening message; false closes without accepting.
  void SetDroppedDown(bool Value);
  // The popup never takes the focus: the editor handles the drop-down keys
  // and hands navigation keys to the popup.
  bool EditorKeepsFocus() const { return FEditorKeepsFocus; }
  // Typing stays in the editor while the popup follows the text.
  bool PopupFollowsText() const { return FPopupFollowsText; }
  // A click in the text area presses button 0.
  bool ClickOpensPopup() const { return FClickOpensPopup; }
  // Set while an editor changes its own value from typed characters or its
  // list, so a completion in progress survives the change and whoever
  // reloads editors leaves this one alone meanwhile.
  bool KeepingPrefix() const { return FKeepingPrefix; }
  void SetKeepingPrefix(bool Value) { FKeepingPrefix = Value; }

  bool IsPopupVisible();
  // Gives the editor the focus back after its list closed.
  void RefocusEditor();
  // The mouse-up handler of list popups: the left button closes, accepting
  // inside the list.
  void PopupListMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  virtual void PositionPopup(TControl* Popup, bool AdjustWidth);
  virtual void CloseUp(bool Accept) {}
  virtual void ButtonMouseDown(bool InText, int ButtonIndex);
  virtual void ButtonClick(int ButtonIndex) {}
  virtual void DoCloseUp(std::string& Text, bool& Accept);
  virtual void DropDownKeyDown(WORD& Key, TShiftState Shift);
  virtual void SelectNext(int Delta, bool Cycle) {}
  virtual void DropDown() {}
  virtual void DoEditButtonClick();
  virtual void PopupTextChanged(const std::string& Text) {}

  void EditorShown() override;
  bool IsFocused() override;
  void ShowEditor() override;
  void HideEditor() override;
  void MouseDownAfterActivation(int X, int Y) override;
  void ClickAfterActivation() override;
  bool WantsMouseWheel() override { return true; }
  std::unique_ptr<TqvEditViewData> BuildViewData() override;

  void Dispatch(TMessage& Message) override;

  TqvPopupEditCloseUpEvent OnCloseUp;
  TNotifyEvent OnEditButtonClick;
  TNotifyEvent OnButtonClickNotify;

protected:
  TqvInplaceDropDownEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  void SetPopupWindow(TWinControl* Value) { FPopupWindow = Value; }
  // Places the popup under the editor and shows it without activating it.
  void ShowPopupWindow();
  // Ends any mouse capture, gives the editor the focus back and hides the
  // popup.
  void HidePopupWindow();
  void SetDroppedDownState(bool Value) { FDroppedDown = Value; }
  void SetEditorKeepsFocus(bool Value) { FEditorKeepsFocus = Value; }
  void SetPopupFollowsText(bool Value) { FPopupFollowsText = Value; }
  void SetClickOpensPopup(bool Value) { FClickOpensPopup = Value; }
  void SetHotState(bool Value) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void WndProc(TMessage& Message) override;
  void WMMouseMove(TMessage& Message) override;

private:
  // Keys while the popup is open: answers true when the editor is done
  // with the message.
  bool RouteKeyToPopup(TMessage& Message);
  void WMNCHitTest(TMessage& Message);
  void WMNCLButtonDown(TMessage& Message);
  void WMLButtonUp(TMessage& Message);
  void WMMouseWheel(TMessage& Message);
  void WMKillFocusMessage(TMessage& Message);
  void CMCancelMode(TMessage& Message);
  // The button under a screen point, -1 for none.
  int ButtonAtScreenPoint(TPoint ScreenPoint);
  void SetHotButton(int Value);
  void StopTracking();
  void RedrawButtons();
  bool PopupContainsWindow(HWND Window);

  int FHotButton = -1;
  TOwned<TBitmap> FButtonGlyph;
  int FDropDownRows = 7;
  int FDropDownWidth = 0;
  bool FImmediateDropDown = true;
  bool FImmediatePopup = false;
  TAlignment FPopupAlignment = taLeftJustify;
  TqvPopupBorder FPopupBorder = pbDefault;
  int FPressedButton = -1;
  TWinControl* FPopupWindow = nullptr;
  bool FDroppedDown = false;
  bool FEditorKeepsFocus = true;
  bool FPopupFollowsText = false;
  bool FClickOpensPopup = false;
  bool FKeepingPrefix = false;
};

// Draws one edit button in R in the view data's button style.
void DrawEditButton(HDC DC, TRect R, const TqvEditButtonViewInfo& Button, bool Pressed, bool Transparent, bool Hot,
                    const TqvDropDownEditViewData& ViewData);
