#pragma once
// Internal to the graphics library: the faces of the font descriptions used
// most recently, kept alive after their fonts are gone, so that a
// description seen before costs neither fontconfig nor FreeType.

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "platform/gfx/font_face.h"

// What of a description decides its face.
struct TFaceRequest {
  std::string Name;
  int Height = 0;
  bool Bold = false;
  bool Italic = false;
  bool Monochrome = false;
  auto operator<=>(const TFaceRequest&) const = default;
};

class TFaceCache {
public:
  explicit TFaceCache(std::size_t Capacity) : FCapacity(Capacity) {}

  // The face remembered for Request, now the most recent; null if none.
  std::shared_ptr<TFontFace> Find(const TFaceRequest& Request);
  // Remembers Face as the most recent, forgetting the least recent beyond
  // the capacity (a face still in use lives on with its fonts).
  void Add(const TFaceRequest& Request, std::shared_ptr<TFontFace> Face);
  void Clear();

private:
  using TEntry = std::pair<TFaceRequest, std::shared_ptr<TFontFace>>;

  std::size_t FCapacity;
  std::list<TEntry> FRecent;  // most recent first
  std::map<TFaceRequest, std::list<TEntry>::iterator> FIndex;
};
