/*
 * Records, per top-level window, whether it asked to keep its pixels while hidden
 * (KeepsPixelsHidden) and whether it holds them now (PixelsKept). KeepPixelsOnHide decides this at
 * hide time, and ForgetKeptPixels clears it.
 */
#include "platform/win/kept_pixels.h"

#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_system.h"

void KeepPixelsWhileHidden(HWND Window, bool Keep) {
  TWindowRecord* rec = FindWindowRecord(Window);
  // Only top-level windows take the setting.
  if (!rec || !rec->IsTopLevel()) return;
  rec->KeepsPixelsHidden = Keep;
  // Turning the setting off also drops pixels already kept.
  if (!Keep) rec->PixelsKept = false;
}

namespace {
bool PaintWaits(const TWindowRecord& Rec) {
  // A pending update region, a pending frame or disabled redrawing all count as a waiting paint.
  // Visible children are checked recursively.
  if (!Rec.UpdateRegion.Empty() || Rec.FrameNeeded || !Rec.RedrawEnabled) return true;
  for (HWND child : Rec.Children)
    if (const TWindowRecord* rec = FindWindowRecord(child); rec && rec->Visible() && PaintWaits(*rec)) return true;
  return false;
}
}  // namespace

void KeepPixelsOnHide(TWindowRecord& Rec) {
  Rec.PixelsKept = Rec.KeepsPixelsHidden && Rec.IsTopLevel() && !Rec.ShowsLayeredImage && Rec.Surface &&
                   !Rec.Surface->Empty() && !PaintWaits(Rec);
}

void ForgetKeptPixels(HWND Window) {
  if (TWindowRecord* top = FindWindowRecord(TopLevelOf(Window))) top->PixelsKept = false;
}
