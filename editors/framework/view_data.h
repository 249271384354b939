#pragma once
// Everything one editor cell needs to be painted without a window: the
// editor classes fill it (BuildViewData), containers keep one per cell kind
// and fill it themselves, and the class-level painting reads it.
// Unit qvCntner.

#include <cstdint>
#include <string>

#include "editors/framework/edit_style_types.h"
#include "platform/controls/cursors.h"
#include "platform/controls/edit.h"
#include "platform/core/variant.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/geometry.h"

// LineMode values: the line layouts of DrawCellText.
enum : uint8_t { lmTop = 0, lmVCenter = 1, lmBottom = 2, lmWordBreak = 3 };

class TqvEditViewData {
public:
  virtual ~TqvEditViewData() = default;

  bool IsEnabled = true;
  bool IsFocused = false;
  bool IsHot = false;
  TColor BorderColor = clWindowFrame;
  TqvEditBorderStyle BorderStyle = xbsNone;
  TqvEditButtonViewStyle ButtonStyle = btsDefault;
  bool ButtonsTransparent = false;
  TqvEditEdges Edges = AllEdges;
  bool Shadow = false;
  bool KeepBkMode = false;
  bool IsTransparent = false;
  TRect TextOffsets;
  TRect Bounds;
  TAlignment Alignment = taLeftJustify;
  uint8_t LineMode = lmTop;
  HBRUSH Brush = nullptr;
  COLORREF BkColor = 0xFFFFFF;
  HFONT Font = nullptr;
  COLORREF TextColor = 0;
  bool HasTextWindow = false;
  TVariant Value;
  int ValueLength = 0;
  bool MeasureOnly = false;
  int LineCount = 0;
  int TextHeight = 0;
  int LineHeight = 0;
  TCursor Cursor = 0;
};

class TqvTextEditViewData : public TqvEditViewData {
public:
  TEditCharCase CharCase = ecNormal;
  bool EndEllipsis = false;
  std::string PasswordChar;  // one character, or empty for none
  bool SelectionBar = false;
};

// The rectangles of one cell, computed from its view data.
struct TqvEditViewInfo {
  int BorderWidth = 0;
  int ShadowSize = 0;
  TRect Bounds;
  TRect ContentRect;
  bool LeftEdge = false;
  bool TopEdge = false;
  bool RightEdge = false;
  bool BottomEdge = false;
  TRect BorderRect;
  TRect ShadowRect;
};
