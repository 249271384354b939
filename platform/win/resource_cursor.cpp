/*
 * Loads named cursors from the program's resources and caches the handles by name. The first call
 * for a name decodes its .cur file, takes the image nearest the system cursor width, creates the
 * cursor and stores it. A missing resource answers null and is not cached, so every later call
 * checks again. CursorsRead counts only real decodes.
 */
#include "platform/win/resource_cursor.h"

#include <cstdlib>
#include <map>
#include <string>

#include "platform/core/resources.h"
#include "platform/gfx/ico_codec.h"
#include "platform/win/cursor.h"
#include "platform/win/metrics.h"

namespace {

int CursorsRead = 0;

const TIconImage& NearestToCursorSize(const std::vector<TIconImage>& Images) {
  int wanted = GetSystemMetrics(SM_CXCURSOR);
  // Images must not be empty. Ties keep the earlier image, e.g. with a wanted width of 32 and
  // widths 16 and 48, the 16 stays.
  const TIconImage* best = &Images.front();
  for (const TIconImage& image : Images)
    if (std::abs(image.Pixels.Width() - wanted) < std::abs(best->Pixels.Width() - wanted)) best = &image;
  return *best;
}

}  // namespace

HCURSOR LoadResourceCursor(std::string_view Name) {
  static std::map<std::string, HCURSOR, std::less<>> loaded;
  if (auto it = loaded.find(Name); it != loaded.end()) return it->second;
  std::string path = "cursors/" + std::string(Name) + ".cur";
  if (!ResourceExists(path)) return nullptr;
  ++CursorsRead;
  std::vector<TIconImage> images = DecodeIco(FindResource(path), path, TIcoType::Cursor);
  const TIconImage& image = NearestToCursorSize(images);
  HCURSOR cursor = CreateCursor(image.HotSpot, image.Pixels);
  loaded.emplace(std::string(Name), cursor);
  return cursor;
}

int ResourceCursorsRead() { return CursorsRead; }
