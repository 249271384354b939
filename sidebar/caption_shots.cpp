// Unit qvsbar.
#include "sidebar/caption_shots.h"

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/text.h"

namespace {
// A group shows a few dozen captions at most; scrolling through a long one
// starts again from none now and then rather than keeping them all.
constexpr std::size_t MaxShotsKept = 64;
}  // namespace

void TqvSideCaptionShots::UseFor(TFont* Font, TColor Background, unsigned Format) {
  TLooks looks{Font->Description(),
               DeterministicFonts(),
               ColorToRGB(Font->Color()),
               ColorToRGB(Background),
               GetSysColor(COLOR_BTNHIGHLIGHT),
               GetSysColor(COLOR_BTNSHADOW),
               Format};
  FFont = Font;
  if (looks == FLooks) return;
  FLooks = looks;
  FShots.clear();
}

TBitmap& TqvSideCaptionShots::Shot(const std::string& Caption, bool Disabled, int Width, int Height) {
  TShotKey key{Caption, Disabled, Width, Height};
  auto kept = FShots.find(key);
  if (kept != FShots.end()) return *kept->second;
  if (FShots.size() >= MaxShotsKept) FShots.clear();
  TOwned<TBitmap> shot(new TBitmap);
  shot->SetSize(Width, Height);
  TCanvas* canvas = shot->Canvas();
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(TColor(FLooks.Background));
  TRect r{0, 0, Width, Height};
  canvas->FillRect(r);
  canvas->Brush()->SetStyle(bsClear);
  canvas->Font()->Assign(FFont);
  DrawCanvasText(canvas, Caption, r, FLooks.Format, Disabled);
  ++FDrawn;
  return *FShots.emplace(std::move(key), std::move(shot)).first->second;
}
