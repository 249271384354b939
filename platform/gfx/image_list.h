#pragma once
// TCustomImageList: a component holding images of one size, drawn by index
// with the platform's image-list drawing. Controls that show its images
// listen to it through a TChangeLink; the list tells every link of each
// change (once per BeginUpdate/EndUpdate pair) and clears their Sender when
// it goes. The images are stored in form descriptions as the binary
// property "Bitmap" (image_list_data.h).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/events.h"
#include "platform/gfx/color.h"
#include "platform/gfx/image_strip.h"

class TBitmap;
class TStream;
class TCanvas;
class TCustomImageList;

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };
using TImageIndex = int;

class TChangeLink : public TObject {
public:
  TChangeLink() = default;
  ~TChangeLink() override;

  // The list this link listens to; null once that list is gone.
  TCustomImageList* Sender() const { return FSender; }
  void SetSender(TCustomImageList* Value) { FSender = Value; }
  // Calls OnChange with the list as Sender.
  virtual void Change();

  TNotifyEvent OnChange;

private:
  TCustomImageList* FSender = nullptr;
};

class TCustomImageList : public TComponent {
  DECLARE_CLASS(TCustomImageList, TComponent)
public:
  explicit TCustomImageList(TComponent* AOwner);
  ~TCustomImageList() override;
  // Copies the images and settings of another image list.
  void Assign(TPersistent* Source) override;

  // A new size empties the list.
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value);
  int Count() const { return FStrip ? FStrip->Count() : 0; }
  // How many images the list grows by; kept for forms, storage grows as needed.
  int AllocBy() const { return FAllocBy; }
  void SetAllocBy(int Value) { FAllocBy = Value; }
  TColor BkColor() const { return FBkColor; }
  void SetBkColor(TColor Value);
  TColor BlendColor() const { return FBlendColor; }
  void SetBlendColor(TColor Value);
  TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
  void SetDrawingStyle(TDrawingStyle Value);
  TImageType ImageType() const { return FImageType; }
  void SetImageType(TImageType Value);
  bool Masked() const { return FMasked; }
  void SetMasked(bool Value);
  // The platform's image list behind this one, made on first use.
  HIMAGELIST Handle();
  bool HandleAllocated() const { return FStrip != nullptr; }

  // Adds the bitmap (cut into Width-wide images when wider) with Mask's
  // white pixels transparent; answers the first new index, -1 for none.
  int Add(TBitmap* Image, TBitmap* Mask);
  // MaskColor's pixels become transparent; clDefault stands for the
  // bitmap's bottom-left pixel, clNone for no transparency.
  int AddMasked(TBitmap* Image, TColor MaskColor);
  // Adds every image of Value (cut or padded to this list's size).
  void AddImages(TCustomImageList* Value);
  // These raise EInvalidOperation for an index outside the list.
  void Replace(int Index, TBitmap* Image, TBitmap* Mask);
  void ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor);
  void Delete(int Index);
  void Move(int CurIndex, int NewIndex);
  void Clear();
  // Image becomes a Width x Height copy of image Index; the transparent
  // pixels of a masked list get a colour the image does not use, which is
  // made the bitmap's transparent colour.
  void GetBitmap(int Index, TBitmap* Image);
  // Replaces the images with the resource bitmap Name (bitmaps/Name.bmp or
  // .png) cut into Width-wide images (0: square images of its height),
  // MaskColor as in AddMasked. False when there is no such resource.
  bool GetResource(const std::string& Name, int Width, TColor MaskColor);

  // Draws image Index with the list's drawing style and image type; a
  // disabled image is drawn embossed in grey. An index outside the list
  // draws nothing.
  void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);
  void Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle, TImageType AImageType,
            bool Enabled = true);

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  void RegisterChanges(TChangeLink* Value);
  void UnRegisterChanges(TChangeLink* Value);

  void DefineProperties(TFiler* Filer) override;

  TNotifyEvent OnChange;

protected:
  // Tells the links and OnChange, or notes the change while updating.
  virtual void Change();
  virtual void DoDraw(int Index, TCanvas* Canvas, int X, int Y, unsigned Style, bool Enabled);

private:
  void ChangeSize(int AWidth, int AHeight);
  void CheckIndex(int Index) const;
  void ReadData(TStream* Stream);
  void WriteData(TStream* Stream);

  std::unique_ptr<TImageStrip> FStrip;
  std::vector<TChangeLink*> FLinks;
  int FWidth = 16;
  int FHeight = 16;
  int FAllocBy = 4;
  TColor FBkColor = clNone;
  TColor FBlendColor = clNone;
  TDrawingStyle FDrawingStyle = dsNormal;
  TImageType FImageType = itImage;
  bool FMasked = true;
  int FUpdateCount = 0;
  bool FChanged = false;
};

// The image list forms hold: publishes the settings above.
class TImageList : public TCustomImageList {
  DECLARE_CLASS(TImageList, TCustomImageList)
public:
  using TCustomImageList::TCustomImageList;
};
