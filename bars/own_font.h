#pragma once
// The font of a bar or a popup menu beside its manager's: a copy of the
// manager's font until something changes it, which makes it the owner's
// own, with a font handle made from it; given up, the owner takes the
// manager's font back. The owner routes the font's change event to Changed.
// Unit qvBar.

#include "platform/core/object.h"
#include "platform/gfx/gdi_object.h"

class TFont;
class TqvBarManager;

class TqvBarOwnFont {
public:
  TqvBarOwnFont();
  ~TqvBarOwnFont();
  TqvBarOwnFont(const TqvBarOwnFont&) = delete;
  TqvBarOwnFont& operator=(const TqvBarOwnFont&) = delete;

  TFont* Font() const { return FFont.get(); }
  bool InUse() const { return FInUse; }
  // False copies Manager's font back.
  void SetInUse(bool Value, const TqvBarManager* Manager);
  // A change from outside makes the font the owner's own; true then.
  bool Changed();
  // Copies Manager's font without making it the owner's own.
  void TakeManagerFont(const TqvBarManager* Manager);
  // The own handle while in use, else null.
  HFONT OwnHandle() const { return FInUse ? FHandle : nullptr; }
  // The handle the owner's lines use: its own, or else the manager's.
  HFONT Handle(const TqvBarManager* Manager) const;

private:
  TOwned<TFont> FFont;
  HFONT FHandle = nullptr;
  bool FInUse = false;
  bool FSetting = false;
};
