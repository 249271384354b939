#pragma once
// The inspector's small types: options, paint styles, hit kinds, mouse
// states and the cell parts of one line.
// Unit qvInspct.

#include <cstdint>

#include "platform/core/set.h"
#include "platform/gfx/geometry.h"

enum TqvInspectorOption : uint8_t {
  ioAutoBandCount, ioAutoWidth, ioBandSizing, ioColumnSizing, ioDrawEndEllipsis, ioDynamicColumnSizing,
  ioEditing, ioEnterThrough, ioRowAutoHeight, ioRowSizing, ioStoreToRegistry, ioTabThrough, ioTabs
};
using TqvInspectorOptions = TSet<TqvInspectorOption>;

inline const TqvInspectorOptions DefaultInspectorOptions{ioAutoWidth, ioBandSizing, ioColumnSizing,
                                                         ioDynamicColumnSizing, ioEditing};

enum TqvInspectorPaintStyle : uint8_t { ipsStandard, ipsSimple, ipsExtended, ipsNET, ipsCategorized };

enum TqvInspectorHitKind : uint8_t {
  ihEmpty, ihDivider, ihIndent, ihButton, ihImage, ihCaption, ihValue, ihOutside, ihBandEdge,
  ihComplexSeparator, ihRowBottom
};

enum TqvInspectorState : uint8_t {
  imsNone, imsDividerSizing, imsPressed, imsDragging, imsBandSizing, imsRowSizing
};

// ExpandState of a line: no children, collapsed, expanded.
enum TqvExpandState : uint8_t { esNone, esCollapsed, esExpanded };

// A line split into its cells, left to right.
struct TqvInspectorCellParts {
  TRect Indent;
  TRect Button;
  TRect Image;
  TRect Caption;
  TRect Value;
  TqvExpandState ExpandState = esNone;
};
