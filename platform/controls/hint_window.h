#pragma once
// Hints: THintWindow, the small topmost popup that shows a control's hint
// without taking the activation or the mouse, and the record the
// application fills for CM_HINTSHOW and OnShowHint.

#include <string>

#include "platform/controls/custom_control.h"

class THintWindow;

struct THintInfo {
  TControl* HintControl = nullptr;
  TPoint HintPos;            // screen point of the window's top-left corner
  int HintMaxWidth = 0;
  TColor HintColor = clInfoBk;
  TRect CursorRect;          // the hint stays while the pointer is inside (HintControl's client coordinates)
  TPoint CursorPos;          // HintControl's client coordinates
  int ReshowTimeout = 0;     // milliseconds; 0: no reshow
  int HideTimeout = 0;       // milliseconds; 0: no automatic hiding
  std::string HintStr;
  void* HintData = nullptr;
};

// The part before "|" and the part after it ("Open|Opens a file"); a hint
// without "|" is both.
std::string GetShortHint(const std::string& Hint);
std::string GetLongHint(const std::string& Hint);

class THintWindow : public TCustomControl {
  DECLARE_CLASS(THintWindow, TCustomControl)
public:
  explicit THintWindow(TComponent* AOwner);

  // The bounds (at 0, 0) the hint needs, lines broken at MaxWidth.
  virtual TRect CalcHintRect(int MaxWidth, const std::string& AHint, void* AData);
  // Shows the hint at Rect (screen), kept on the desktop.
  virtual void ActivateHint(TRect Rect, const std::string& AHint);
  virtual void ActivateHintData(TRect Rect, const std::string& AHint, void* AData);
  // Hides the hint by destroying its window.
  void ReleaseHandle();
  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  virtual void WMNCHitTest(TMessage& Message);
};
