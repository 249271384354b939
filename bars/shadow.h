#pragma once
// The drop shadow of a flat floating bar or submenu: up to five thin popup
// windows along its right and bottom edges. A submenu and the item that
// opened it cast one joint shadow, so the shape comes from two rectangles.
// Where layered windows show per-pixel alpha (and the screen has more than
// 256 colours) the parts are 4 pixels thick and fade out; otherwise they are
// 2-pixel strips in the button-shadow colour.
// Unit qvBar.

#include <array>
#include <vector>

#include "platform/controls/custom_control.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/surface.h"

class TCustomqvBarControl;
class TqvBarShadow;

// Fading bits of a part: the left and right ends of a part along a bottom
// edge, the top end of a part along a right edge.
enum : int { sfFadeLeft = 1, sfFadeRight = 2, sfFadeTop = 4 };

struct TqvBarShadowPlan {
  TRect Bounds;
  bool Vertical = false;  // along a right edge
  int Corners = 0;
  bool operator==(const TqvBarShadowPlan&) const = default;
};

// The parts for an excluded (opener) rectangle and a window rectangle in
// screen coordinates, Size pixels thick; Excluded is empty for a window
// that hangs from nothing.
std::vector<TqvBarShadowPlan> PlanShadowParts(const TRect& Excluded, const TRect& Window, int Size);

// A part's alpha image: top-down, colour channels 0, alpha 15 per pixel of
// distance to the outer edge, the faded ends scaled down towards the corner.
// Empty when a part with faded ends is shorter than Size.
TSurface ShadowPartImage(TSize PartSize, bool Vertical, int Corners, int Size);

class TqvBarShadowPart : public TCustomControl {
  DECLARE_CLASS(TqvBarShadowPart, TCustomControl)
public:
  TqvBarShadowPart(TqvBarShadow* Shadow, int Corners, bool Vertical);

  // Takes the screen bounds, makes the alpha image again and shows the part
  // when the shadow is visible.
  void SetPartBounds(const TRect& Bounds);
  // Placed directly below the owner window, without activation.
  void ShowBelowOwner();
  // Hidden, and its window goes.
  void HidePart();
  bool Vertical() const { return FVertical; }
  int Corners() const { return FCorners; }
  const TSurface& Image() const { return FImage; }

protected:
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void Paint() override;

private:
  TqvBarShadow* FShadow;
  int FCorners;
  bool FVertical;
  TSurface FImage;
};

class TqvBarShadow {
public:
  explicit TqvBarShadow(TCustomqvBarControl* Owner);
  ~TqvBarShadow();
  TqvBarShadow(const TqvBarShadow&) = delete;
  TqvBarShadow& operator=(const TqvBarShadow&) = delete;

  TCustomqvBarControl* Owner() const { return FOwner; }
  // Called on every move or size of the owner: the rectangles are kept
  // upper (or left) first and the parts are made again.
  void SetBounds(const TRect& ExcludedRect, const TRect& WindowRect);
  bool Visible() const { return FVisible; }
  // Shows every part below the owner, or hides them and lets their windows go.
  void SetVisible(bool Value);
  // Frees the parts and makes them again (a colour or display change).
  void Update();

  // Per-pixel alpha can be shown: layered windows and more than 8 bits
  // per pixel.
  static bool Transparent();
  static int ShadowSize() { return Transparent() ? 4 : 2; }

  // The parts that exist now, in table order.
  std::vector<TqvBarShadowPart*> Parts() const;

private:
  void FreeParts();

  TCustomqvBarControl* FOwner;
  std::array<TOwned<TqvBarShadowPart>, 5> FParts;
  bool FVisible = false;
  TRect FExcludedRect;
  TRect FWindowRect;
};
