#pragma once
// The drop shadow of a flat floating bar or submenu: up to five thin popup
// windows along its right and bottom edges. A submenu and the item that
// opened it cast one joint shadow, so the shape comes from two rectangles.
// Where layered windows show per-pixel alpha (and the screen has more than
// 256 colours) the parts are 4 pixels thick and fade out; otherwise they are
// 2-pixel strips in the button-shadow colour. The parts' windows outlive
// each showing: hidden, they wait in the manager's store for the next.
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

// What a part's alpha image depends on.
struct TqvBarShadowShape {
  TSize Size;
  bool Vertical = false;
  int Corners = 0;
  int Thickness = 0;
  bool operator==(const TqvBarShadowShape&) const = default;
};

class TqvBarShadowPart : public TCustomControl {
  DECLARE_CLASS(TqvBarShadowPart, TCustomControl)
public:
  TqvBarShadowPart();

  // Serves Shadow as the part Plan describes: owned by Shadow's window,
  // its window made again only when its styles no longer fit that owner.
  void Serve(TqvBarShadow* Shadow, const TqvBarShadowPlan& Plan);
  // Takes the screen bounds, makes the alpha image again when its size or
  // shape changed, and shows the part when the shadow is visible.
  void SetPartBounds(const TRect& Bounds);
  // Hidden and let go by its shadow: it waits, owned by no window, for the
  // next shadow to take it.
  void HidePart();
  bool Vertical() const { return FVertical; }
  int Corners() const { return FCorners; }
  const TSurface& Image() const { return FImage; }
  // Its bounds and image serve Plan as they are.
  bool Fits(const TqvBarShadowPlan& Plan) const;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void Paint() override;

private:
  HWND OwnerWindow() const;
  // The window was made with the layered and topmost styles its owner asks now.
  bool StylesFitOwner() const;
  void MakeImage(TSize Size);
  // Placed at Bounds directly below the owner window, without activation.
  void ShowBelowOwner(const TRect& Bounds);

  TqvBarShadow* FShadow = nullptr;
  int FCorners = 0;
  bool FVertical = false;
  TSurface FImage;
  TqvBarShadowShape FImageShape;
  // The layered window holds the image already.
  bool FImageShown = false;
};

// The parts a manager keeps while no shadow shows them, so that opening a
// menu again takes windows and images already made.
class TqvBarShadowStore {
public:
  // A kept part, one that fits Plan as it is when there is one; null when
  // none is kept.
  TOwned<TqvBarShadowPart> Take(const TqvBarShadowPlan& Plan);
  void Keep(TOwned<TqvBarShadowPart> Part);

private:
  std::vector<TOwned<TqvBarShadowPart>> FParts;
};

class TqvBarShadow {
public:
  explicit TqvBarShadow(TCustomqvBarControl* Owner);
  ~TqvBarShadow();
  TqvBarShadow(const TqvBarShadow&) = delete;
  TqvBarShadow& operator=(const TqvBarShadow&) = delete;

  TCustomqvBarControl* Owner() const { return FOwner; }
  // Called on every move or size of the owner: the rectangles are kept
  // upper (or left) first and the parts are placed again.
  void SetBounds(const TRect& ExcludedRect, const TRect& WindowRect);
  bool Visible() const { return FVisible; }
  // Takes its parts and shows them below the owner, or hides them and gives
  // them back to the manager's store.
  void SetVisible(bool Value);
  // Hides the parts and shows them again, repainted and with the styles the
  // display asks now (a colour or display change).
  void Update();

  // Per-pixel alpha can be shown: layered windows and more than 8 bits
  // per pixel.
  static bool Transparent();
  static int ShadowSize() { return Transparent() ? 4 : 2; }

  // The parts that exist now, in table order.
  std::vector<TqvBarShadowPart*> Parts() const;

private:
  // The parts the plan asks, the ones it had serving first where they fit.
  void PlaceParts();
  TOwned<TqvBarShadowPart> PartFor(const TqvBarShadowPlan& Plan, std::vector<TOwned<TqvBarShadowPart>>& Former);
  void GiveBack(TOwned<TqvBarShadowPart> Part);
  void GiveBackParts();
  TqvBarShadowStore* Store() const;

  TCustomqvBarControl* FOwner;
  std::array<TOwned<TqvBarShadowPart>, 5> FParts;
  bool FVisible = false;
  TRect FExcludedRect;
  TRect FWindowRect;
};
