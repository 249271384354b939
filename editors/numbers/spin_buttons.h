#pragma once
// The spin editor's cell look: its view data and the up and down buttons
// stacked in a column at the right of the cell, inside the border.
// Unit qvExEdtr.

#include <cstdint>

#include "editors/framework/view_data.h"

// Buttons: 0 none, 1 up, 2 down.
constexpr uint8_t sbNone = 0, sbUp = 1, sbDown = 2;

class TqvSpinEditViewData : public TqvTextEditViewData {
public:
  // The editor is hot or focused, or its buttons never hide.
  bool ShowButton = false;
  uint8_t HotButton = sbNone;
  uint8_t PressedButton = sbNone;
};

// The width of the button column: the system's vertical scroll bar width,
// made odd, at least 13, one less in the flat and simple looks; 0 when the
// view data shows no buttons.
int SpinButtonWidth(const TqvEditViewData& ViewData);

// Paints the two buttons into Column, the up button in its upper half.
void PaintSpinButtons(HDC DC, const TRect& Column, const TqvSpinEditViewData& ViewData);
