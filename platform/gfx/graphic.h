#pragma once
// TGraphic: a picture that can draw itself on a canvas and be stored in a
// stream or a file. Subclasses: TBitmap, TIcon, TPngImage.

#include <string>

#include "platform/core/events.h"
#include "platform/core/persistent.h"
#include "platform/gfx/geometry.h"

class TCanvas;
class TStream;

class TGraphic : public TPersistent {
  DECLARE_CLASS(TGraphic, TPersistent)
public:
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual void SetWidth(int Value) = 0;
  virtual int Height() const = 0;
  virtual void SetHeight(int Value) = 0;
  virtual bool Transparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);
  bool Modified() const { return FModified; }
  void SetModified(bool Value);

  // Reads from the stream's current position; raises EInvalidGraphic
  // naming "stream" for bad data.
  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;
  // As above, with the file's name in the error.
  virtual void LoadFromFile(const std::string& FileName);
  virtual void SaveToFile(const std::string& FileName);

  // Draws the picture scaled to R.
  virtual void Draw(TCanvas* Canvas, const TRect& R) = 0;

  TNotifyEvent OnChange;

protected:
  virtual void Changed();
  // The name bad data is reported under while loading.
  const std::string& LoadSource() const { return FLoadSource; }

private:
  bool FTransparent = false;
  bool FModified = false;
  std::string FLoadSource = "stream";
};

using TGraphicClass = const TMetaClass*;
