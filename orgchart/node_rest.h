#pragma once
// What a chart node keeps apart from the fields its layout reads: its owner,
// its place among its siblings, its looks, data and text, and where an
// animation starts. The rests live in their chart's store, in blocks of their own
// (a few rests at first, then large ones), so the nodes stay small and a layout
// pass strides over little memory.
// Unit qvorgchr.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/color.h"

class TqvCustomOrgChart;
class TqvOcNode;

// Values shared with the node table's TYPE field.
enum TqvOcShape : uint8_t { shRectangle, shRoundRect, shEllipse, shDiamond };

// First letter: the side of the content area holding the image; second: the
// place along that side.
enum TqvOcImageAlign : uint8_t {
  iaNone, iaLT, iaLC, iaLB, iaRT, iaRC, iaRB, iaTL, iaTC, iaTR, iaBL, iaBC, iaBR
};

struct TqvOcNodeRest {
  TqvCustomOrgChart* Owner = nullptr;
  TqvOcNode* Parent = nullptr;
  int32_t Index = 0;
  int32_t StartX = 0;
  int32_t StartY = 0;
  uint32_t Data = 0;
  TColor Color = clNone;
  int16_t ImageIndex = -1;
  TqvOcShape Shape = shRectangle;
  TqvOcImageAlign ImageAlign = iaNone;
  bool Deleting = false;
  std::string Text;
};

// Hands out rests and takes them back for reuse.
class TqvOcNodeRestStore {
public:
  TqvOcNodeRest* Take();
  // Never raises: nodes give their rests back from their destructors.
  void Give(TqvOcNodeRest* Rest);

private:
  // The size blocks grow to: large enough that a block is mapped apart from
  // the nodes' memory.
  static constexpr std::size_t BlockSize = 4096;
  std::vector<std::unique_ptr<TqvOcNodeRest[]>> FBlocks;
  std::size_t FUsedInLast = 0;
  std::vector<TqvOcNodeRest*> FFree;
};
