#pragma once
// TPngImage: a PNG picture with its alpha, drawn blended over what is below.

#include "platform/gfx/graphic.h"
#include "platform/gfx/surface.h"

class TPngImage : public TGraphic {
  DECLARE_CLASS(TPngImage, TGraphic)
public:
  TPngImage() = default;
  // Takes a PNG image's or a bitmap's pixels.
  void Assign(TPersistent* Source) override;

  bool Empty() const override { return FPixels.Empty(); }
  int Width() const override { return FPixels.Width(); }
  void SetWidth(int Value) override { SetSize(Value, Height()); }
  int Height() const override { return FPixels.Height(); }
  void SetHeight(int Value) override { SetSize(Width(), Value); }
  // Keeps the top-left part; new pixels are transparent.
  void SetSize(int AWidth, int AHeight);
  const TSurface& Pixels() const { return FPixels; }

  // Reads up to the image's end chunk, so that data after it stays in the stream.
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  void Draw(TCanvas* Canvas, const TRect& R) override;

private:
  TSurface FPixels;
};
