#pragma once
// TCustomqvCalculator: a pocket calculator drawn entirely by itself, 27
// buttons in a grid that scales with the control, on the calculator's
// engine. It keeps no display of its own: GetDisplay and SetDisplay, empty
// here, connect it to a host's text (the calculator editor's popup).
// Unit qvCalc.

#include <array>
#include <string>

#include "editors/calculator/calculator_engine.h"
#include "editors/framework/popup_control.h"
#include "platform/controls/form.h"

enum TqvButtonStyle { bsStandard, bsFlat, bsExtraFlat };

struct TqvCalcButtonRecord {
  std::string Caption;
  TColor Color = clBlack;
  TRect Bounds;
  bool Down = false;
  // Only MC and MR, while the memory is 0.
  bool Disabled = false;
};

using TqvCalcButtonClickEvent = TEvent<void(TObject* Sender, uint8_t& Button)>;

class TCustomqvCalculator : public TqvInplacePopupControl, public TqvCalcEngine {
  DECLARE_CLASS(TCustomqvCalculator, TqvInplacePopupControl)
public:
  explicit TCustomqvCalculator(TComponent* AOwner);

  bool AutoFontSize() const { return FAutoFontSize; }
  void SetAutoFontSize(bool Value);
  TqvButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TqvButtonStyle Value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  bool ShowButtonFrame() const { return FShowButtonFrame; }
  void SetShowButtonFrame(bool Value);
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool Value);
  // A click leaves the focus where it is (the calculator editor's popup).
  bool ClickFocusSuppressed() const { return FClickFocusSuppressed; }
  void SetClickFocusSuppressed(bool Value) { FClickFocusSuppressed = Value; }

  const TqvCalcButtonRecord& Button(uint8_t Index) const { return FButtons[Index]; }
  // The first button whose rectangle holds the point, else cbNone.
  uint8_t ButtonAtPoint(int X, int Y) const;
  // The font size the buttons' captions take with AutoFontSize.
  int ButtonFontSize() const { return FFontSize; }
  // Places the buttons for the present metrics and resets the engine; the
  // display stays.
  void LayoutButtons();

  void Copy();
  // Shows the clipboard's text as a number, when it holds text.
  void PasteFromClipboard();

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnDisplayChange;
  TqvCalcButtonClickEvent OnButtonClick;
  TNotifyEvent OnError;
  TNotifyEvent OnResult;

protected:
  std::string GetDisplay() const override { return {}; }
  void SetDisplay(const std::string&) override {}
  void ButtonClicking(uint8_t& Button) override;
  void DisplayChanged() override;
  void Beep() override;
  void ErrorShown() override;
  void ResultShown() override;
  void MemoryChanged() override;

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }

private:
  void FitToClient();
  void UpdateMemoryButtons();
  void InvalidateButton(uint8_t Index);
  void PaintButton(HDC DC, uint8_t Index);
  void PaintButtonFace(HDC DC, const TRect& R, const TqvCalcButtonRecord& Record, bool Hot) const;
  void PaintCaption(HDC DC, TRect R, const TqvCalcButtonRecord& Record) const;
  // Runs a key's button, once per press; Repeats runs it again while the
  // same key is held.
  void PressKeyButton(uint8_t Index, bool Repeats);
  void ReleaseKeyButton();
  void SetButtonDown(uint8_t Index, bool Down);
  void SetHotButton(uint8_t Index);

  bool FAutoFontSize = true;
  TqvButtonStyle FButtonStyle = bsStandard;
  TFormBorderStyle FBorderStyle = bsNone;
  bool FShowButtonFrame = false;
  bool FShowFocusRect = true;
  int FFontSize = 8;
  int FButtonWidth = 28;
  int FButtonHeight = 22;
  int FWideButtonWidth = 47;
  int FGapX = 4;
  int FGapY = 4;
  std::array<TqvCalcButtonRecord, qvCalcButtonCount> FButtons;
  uint8_t FHotButton = cbNone;
  uint8_t FMousePressed = cbNone;
  uint8_t FKeyPressed = cbNone;
  bool FTracking = false;
  bool FClickFocusSuppressed = false;
  bool FFitting = false;
};

// The off-screen bitmap every calculator paints its buttons through (unit
// qvCalc).
class TBitmap;
TBitmap* CalculatorButtonBitmap();
