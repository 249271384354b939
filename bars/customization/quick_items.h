#pragma once
// The items of the quick customization window's "Add or Remove Buttons"
// list. TqvBarQuickCustItem: one check line per link of the bar the window
// opened from; each of its links carries in Data the bar link it shows and
// switches. TqvBarQuickCustExtButton: a command below the list ("Reset
// Toolbar", "Customize..."). Both controls keep a check column free at the
// left of their lines.
// Unit qvBar.

#include "bars/items/button_control.h"
#include "bars/items/item.h"

class TqvBarQuickCustItem : public TqvBarButton {
  DECLARE_CLASS(TqvBarQuickCustItem, TqvBarButton)
public:
  explicit TqvBarQuickCustItem(TComponent* AOwner);

  // The collection whose links the check lines switch.
  void SetTargetLinks(TqvBarItemLinks* Value) { FTargetLinks = Value; }
  // A check line for Target.
  TqvBarItemLink* AddLinkFor(TqvBarItemLinks* Links, TqvBarItemLink* Target);
  // The bar link Link shows; null when it is no longer in TargetLinks.
  TqvBarItemLink* TargetLink(const TqvBarItemLink* Link) const;
  // After the click, the clicked line's bar link shows or hides.
  void DirectClick() override;

private:
  TqvBarItemLinks* FTargetLinks = nullptr;
};

class TqvBarQuickCustExtButton : public TqvBarButton {
  DECLARE_CLASS(TqvBarQuickCustExtButton, TqvBarButton)
public:
  explicit TqvBarQuickCustExtButton(TComponent* AOwner);
};

// A check line: the bar link's caption, glyph, hint and shortcut after a
// check square that shows whether the link is visible. A click keeps the
// list open.
class TqvBarQuickCustItemControl : public TqvBarButtonControl {
public:
  using TqvBarButtonControl::TqvBarButtonControl;

  TqvBarItemLink* TargetLink() const;
  std::string GetCaption() const override;
  TBitmap* GetGlyph() const override;
  int GetImageIndex() const override;
  TCustomImageList* GetImages() const override;
  std::string GetHint() const override;
  uint16_t GetShortCut() const override;
  int GetDefaultWidth() const override;
  bool ClosesMenusOnClick() const override { return false; }
  void ControlClick(bool ByMouse) override;
  void Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) override;

private:
  void DrawCheckSquare(HDC DC, const TRect& Square);
};

class TqvBarQuickCustExtButtonControl : public TqvBarButtonControl {
public:
  using TqvBarButtonControl::TqvBarButtonControl;

  int GetGlyphColumnWidth() const override;
  int CalcCaptionButtonSize() const override;
  void Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) override;
};
