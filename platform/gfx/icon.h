#pragma once
// TIcon: an ICO picture. The file may hold several images; the one nearest
// the size asked for (32 x 32 unless SetSize says otherwise) is the one
// measured and drawn. Saving writes every image back as ICO. Handle gives
// that image as an icon handle, which the TIcon keeps until it changes.

#include <vector>

#include "platform/gfx/graphic.h"
#include "platform/gfx/ico_codec.h"
#include "platform/gfx/icon_handle.h"

class TIcon : public TGraphic {
  DECLARE_CLASS(TIcon, TGraphic)
public:
  TIcon() = default;
  ~TIcon() override;
  void Assign(TPersistent* Source) override;

  bool Empty() const override { return FImages.empty(); }
  int Width() const override;
  void SetWidth(int Value) override { SetSize(Value, FRequested.cy); }
  int Height() const override;
  void SetHeight(int Value) override { SetSize(FRequested.cx, Value); }
  // Chooses the image nearest this size.
  void SetSize(int AWidth, int AHeight);
  bool Transparent() const override { return true; }

  void LoadFromStream(TStream* Stream) override;
  void SaveToStream(TStream* Stream) override;
  void Draw(TCanvas* Canvas, const TRect& R) override;

  // Null while the icon is empty.
  HICON Handle();

protected:
  void Changed() override;

private:
  const TIconImage* Current() const;
  void ReleaseHandle();

  std::vector<TIconImage> FImages;
  TSize FRequested{32, 32};
  HICON FHandle = nullptr;
};
