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

// How a hint window is framed: a one-pixel border (the application's
// hints) or a raised edge (the hints that controls show for themselves).
enum THintFrame { hfBorder, hfRaisedEdge };

class THintWindow : public TCustomControl {
  DECLARE_CLASS(THintWindow, TCustomControl)
public:
  explicit THintWindow(TComponent* AOwner);

  THintFrame Frame() const { return FFrame; }
  void SetFrame(THintFrame Value);

  // The bounds (at 0, 0) the hint needs, lines broken at MaxWidth.
  virtual TRect CalcHintRect(int MaxWidth, const std::string& AHint, void* AData);
  // Shows the hint at Rect (screen), kept on the desktop.
  virtual void ActivateHint(TRect Rect, const std::string& AHint);
  virtual void ActivateHintData(TRect Rect, const std::string& AHint, void* AData);
  // The screen bounds AHint shown with its top-left corner at Point needs,
  // lines broken at MaxWidth.
  TRect HintBoundsAt(TPoint Point, int MaxWidth, const std::string& AHint);
  // Shows AHint at Bounds (screen), moved left and up as far as it takes to
  // stay inside Area, but never past Area's left or top edge.
  void ShowHintInside(TRect Bounds, const std::string& AHint, const TRect& Area);
  bool HintShowing() const;
  // Hides the hint and keeps the window for the next one.
  void HideHint();
  // Hides the hint by destroying its window.
  void ReleaseHandle();
  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  virtual void WMNCHitTest(TMessage& Message);

private:
  THintFrame FFrame = hfBorder;
};
