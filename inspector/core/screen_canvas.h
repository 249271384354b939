#pragma once
// A canvas on a memory DC compatible with the screen, for measuring text
// and matching colours while the inspector has no window.
// Unit qvInspct.

#include "platform/gfx/canvas.h"
#include "platform/gfx/dc.h"

class TScreenCanvas {
public:
  TScreenCanvas() : FDC(CreateCompatibleDC(nullptr)) { FCanvas->SetHandle(FDC); }
  ~TScreenCanvas() {
    FCanvas->SetHandle(nullptr);
    DeleteDC(FDC);
  }
  TScreenCanvas(const TScreenCanvas&) = delete;
  TScreenCanvas& operator=(const TScreenCanvas&) = delete;

  TCanvas* Canvas() const { return FCanvas.get(); }
  HDC DC() const { return FDC; }

private:
  HDC FDC;
  TOwned<TCanvas> FCanvas{new TCanvas};
};
