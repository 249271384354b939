/*
 * Keeps faces in least-recently-used order: FRecent lists entries most recent first, and FIndex
 * maps each request to its list node, so lookup, promotion and eviction need no scan.
 */
#include "platform/gfx/font_face_cache.h"

std::shared_ptr<TFontFace> TFaceCache::Find(const TFaceRequest& Request) {
  auto found = FIndex.find(Request);
  if (found == FIndex.end()) return nullptr;
  FRecent.splice(FRecent.begin(), FRecent, found->second);
  return found->second->second;
}

void TFaceCache::Add(const TFaceRequest& Request, std::shared_ptr<TFontFace> Face) {
  auto found = FIndex.find(Request);
  if (found != FIndex.end()) {
    // A request added again drops its old node first, so each request owns one node.
    FRecent.erase(found->second);
    FIndex.erase(found);
  }
  FRecent.emplace_front(Request, std::move(Face));
  FIndex[Request] = FRecent.begin();
  while (FRecent.size() > FCapacity) {
    FIndex.erase(FRecent.back().first);
    FRecent.pop_back();
  }
}

void TFaceCache::Clear() {
  FIndex.clear();
  FRecent.clear();
}
