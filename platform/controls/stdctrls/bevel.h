#pragma once
// TBevel: a lowered or raised box, frame or line drawn in the two-tone
// classic look; it takes no input.

#include "platform/controls/graphic_control.h"

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

extern const TEnumInfo BevelShapeInfo;
extern const TEnumInfo BevelStyleInfo;

class TBevel : public TGraphicControl {
  DECLARE_CLASS(TBevel, TGraphicControl)
public:
  explicit TBevel(TComponent* AOwner);

  TBevelShape Shape() const { return FShape; }
  void SetShape(TBevelShape Value);
  TBevelStyle Style() const { return FStyle; }
  void SetStyle(TBevelStyle Value);

protected:
  void Paint() override;

private:
  void PaintLine(TColor Light, TColor Dark);

  TBevelShape FShape = bsBox;
  TBevelStyle FStyle = bsLowered;
};
