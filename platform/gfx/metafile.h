#pragma once
// TMetafile: an enhanced (.emf) or placeable Windows (.wmf) metafile kept as
// its bytes. It is not played: it measures itself from its header, saves
// its bytes unchanged and draws a framed placeholder with a cross.

#include <string>

#include "platform/gfx/graphic.h"

class TMetafile : public TGraphic {
  DECLARE_CLASS(TMetafile, TGraphic)
public:
  TMetafile() = default;
  void Assign(TPersistent* Source) override;

  bool Empty() const override { return FData.empty(); }
  // Pixels at 96 per inch; setting them changes the size drawn and measured.
  int Width() const override { return FWidth; }
  void SetWidth(int Value) override;
  int Height() const override { return FHeight; }
  void SetHeight(int Value) override;
  bool Enhanced() const { return FEnhanced; }
  bool Transparent() const override { return true; }

  // Reads exactly the metafile's length as its header gives it.
  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  void Draw(TCanvas* Canvas, const TRect& R) override;

private:
  std::string FData;
  bool FEnhanced = false;
  int FWidth = 0;
  int FHeight = 0;
};
