#pragma once
// TqvBarButtonControl: a button on a bar or a command line in a submenu,
// with the arrow part of a drop-down button that opens its menu.
// Unit qvBar.

#include "bars/items/item_control.h"

class TqvBarButton;

class TqvBarButtonControl : public TqvBarItemControl {
public:
  using TqvBarItemControl::TqvBarItemControl;

  TqvBarButton* Button() const;
  // On a bar a standard button without a glyph shows its caption.
  TqvBarPaintStyle EffectivePaintStyle() const;
  bool DropDownMenuOpen() const { return FDropDownMenuOpen; }
  // Set by the window around ControlActivate for a mouse press.
  void SetActivatedByMouse(bool Value) { FActivatedByMouse = Value; }
  bool ActivatedByMouse() const { return FActivatedByMouse; }
  // The popup menu closed.
  void DropDownMenuClosed() override;
  virtual void ShowDropDownMenu(bool ByMouse);

  virtual int GetDropDownArrowWidth() const;
  // Across the bar, then along it.
  virtual int CalcGlyphButtonSize() const;
  virtual int CalcCaptionButtonSize() const;
  virtual void ButtonStyleChanged() { RebuildBar(); }
  virtual void DownChanged() { Repaint(); }
  virtual void DropDownEnabledChanged() { Repaint(); }
  virtual void PaintStyleChanged() { RebuildBar(); }

  void GlyphChanged() override;
  void ControlActivate(bool ByMouse) override;
  void ControlClick(bool ByMouse) override;
  bool IsDrawnSelected() const override;
  void KeyDown(WORD Key) override;
  bool WantsKey(WORD Key) const override;
  int GetDefaultHeight() const override;
  int GetDefaultWidth() const override;
  bool ClosesMenusOnClick() const override;
  bool TracksPress() const override { return !FDropDownMenuOpen; }
  void Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) override;
  bool DrawsInsideMenuLine() const override { return true; }
  // As a submenu line, only its caption, shortcut, selection and enabled
  // state tell it from another: no glyph, check, press or drop-down part.
  bool DrawsPlainMenuLine() const;

protected:
  bool UnclickAfterDoing() const override;

private:
  bool IsDropDownButton() const;
  bool CursorOverArrowPart() const;
  bool ShowsCaptionOnBar() const;
  TPoint DropDownMenuPoint() const;
  bool MouseHeldOnButtonPart() const;
  bool ShowsPressed() const;
  void DrawMenuCommand(HDC DC, const TRect& R);
  void DrawOnBar(HDC DC, const TRect& Part, TqvBarDrawKind Kind);
  void DrawArrowPart(HDC DC, TRect Arrow, TqvBarDrawKind Kind);

  bool FDropDownMenuOpen = false;
  bool FActivatedByMouse = false;
};
