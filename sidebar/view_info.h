#pragma once
// The side bar's layout: the group headers, the items area of the active
// group, one record per laid-out item and the two scroll buttons, computed
// for the painter to draw and the mouse handling to hit-test. Each paint
// style has its own class that changes a few measures.
// Unit qvsbar.

#include <memory>
#include <vector>

#include "platform/gfx/geometry.h"
#include "sidebar/caption_sizes.h"
#include "sidebar/side_bar.h"

class TCanvas;
class TqvSideBarViewInfo;

class TqvSideGroupViewInfo {
public:
  TqvSideGroupViewInfo(TqvSideBarViewInfo* AViewInfo, TqvSideGroup* AGroup, const TRect& ARect)
      : ViewInfo(AViewInfo), Group(AGroup), Rect(ARect) {}

  TqvSideBarViewInfo* ViewInfo;
  TqvSideGroup* Group;
  TRect Rect;
};

class TqvSideItemViewInfo {
public:
  TqvSideItemViewInfo(TqvSideBarViewInfo* AViewInfo, TqvSideBarItem* AItem, const TRect& AImageRect,
                      const TRect& ACaptionRect)
      : ViewInfo(AViewInfo), Item(AItem), ImageRect(AImageRect), CaptionRect(ACaptionRect) {}
  virtual ~TqvSideItemViewInfo() = default;

  // The image rectangle inflated by the style's inset.
  TRect BaseFrameRect() const;
  // Where the hot and pressed edges go.
  virtual TRect GetFrameRect() const { return BaseFrameRect(); }
  int ItemTop() const;
  int ItemBottom() const;
  // The item reaches below the items area.
  bool CutOff() const;
  // The caption extended to the image.
  TRect CaptionHitRect() const;
  bool Contains(TPoint P) const;
  int ImageIndex() const;
  TCustomImageList* ImageList() const;
  bool SmallIcons() const;

  TqvSideBarViewInfo* ViewInfo;
  TqvSideBarItem* Item;
  TRect ImageRect;
  TRect CaptionRect;
};

// Spans the items area's width and the gaps around the item.
class TqvSideItemW2KViewInfo : public TqvSideItemViewInfo {
public:
  using TqvSideItemViewInfo::TqvSideItemViewInfo;
  TRect GetFrameRect() const override;
};

class TqvSideBarViewInfo {
public:
  explicit TqvSideBarViewInfo(TqvSideBarPainter* APainter);
  virtual ~TqvSideBarViewInfo();

  TqvSideBarPainter* Painter() const { return FPainter; }
  TqvSideBar* SideBar() const;

  void Calculate();
  void Invalidate() { FLayoutValid = false; }
  bool LayoutValid() const { return FLayoutValid; }

  // Upper headers top-down, then lower headers bottom-up.
  const std::vector<std::unique_ptr<TqvSideGroupViewInfo>>& Groups() const { return FGroups; }
  const std::vector<std::unique_ptr<TqvSideItemViewInfo>>& Items() const { return FItems; }
  const TRect& ItemsArea() const { return FItemsArea; }
  const TRect& UpButtonRect() const { return FUpButtonRect; }
  const TRect& DownButtonRect() const { return FDownButtonRect; }
  const TqvSideCaptionSizes& CaptionSizes() const { return FCaptionSizes; }
  bool UpButtonShown() const { return !IsRectEmpty(FUpButtonRect); }
  bool DownButtonShown() const { return !IsRectEmpty(FDownButtonRect); }

  // Hit testing; an item answers only inside the items area.
  TqvSideBarItem* GetItemAt(TPoint P) const;
  TqvSideItemViewInfo* FindItem(const TqvSideBarItem* Item) const;
  TqvSideGroup* GetGroupAt(TPoint P) const;
  TqvSideGroupViewInfo* FindGroup(const TqvSideGroup* Group) const;
  // The drop mark's rectangle for an item and a position.
  TRect MarkRect(const TqvSideItemViewInfo* Item, int Position) const;
  // The item a drop at P goes before, after or onto.
  int GetDropPosition(TPoint P, TqvSideBarItem*& Item) const;

  // Style measures.
  virtual int GroupHeaderHeight();
  virtual TRect GetClientRect();
  virtual int GroupSpacing() { return 1; }
  virtual int ImageFrameInset() { return 1; }
  int FontLineHeight(TFont* Font);

protected:
  virtual std::unique_ptr<TqvSideItemViewInfo> CreateItemViewInfo(TqvSideBarItem* Item, const TRect& ImageRect,
                                                                  const TRect& CaptionRect);

private:
  void CalcGroups();
  void CalcItemsArea();
  void CalcItems();
  void CalcScrollButtons();
  std::unique_ptr<TqvSideItemViewInfo> CalcItem(TqvSideBarItem* Item, int Y, bool Small);
  TRect ImageSize(bool Small) const;

  TqvSideBarPainter* FPainter;
  std::vector<std::unique_ptr<TqvSideGroupViewInfo>> FGroups;
  std::vector<std::unique_ptr<TqvSideItemViewInfo>> FItems;
  bool FLayoutValid = false;
  TRect FItemsArea;
  TRect FUpButtonRect;
  TRect FDownButtonRect;
  TqvSideCaptionSizes FCaptionSizes;
};

class TqvSideBarStandardViewInfo : public TqvSideBarViewInfo {
public:
  using TqvSideBarViewInfo::TqvSideBarViewInfo;
  TRect GetClientRect() override;
};

class TqvSideBarFlatViewInfo : public TqvSideBarViewInfo {
public:
  using TqvSideBarViewInfo::TqvSideBarViewInfo;
  int GroupHeaderHeight() override;
  TRect GetClientRect() override;
};

class TqvSideBarXPViewInfo : public TqvSideBarFlatViewInfo {
public:
  using TqvSideBarFlatViewInfo::TqvSideBarFlatViewInfo;
  TRect GetClientRect() override;
  int GroupSpacing() override { return 0; }
  int ImageFrameInset() override { return 5; }
};

class TqvSideBarW2KViewInfo : public TqvSideBarFlatViewInfo {
public:
  using TqvSideBarFlatViewInfo::TqvSideBarFlatViewInfo;

protected:
  std::unique_ptr<TqvSideItemViewInfo> CreateItemViewInfo(TqvSideBarItem* Item, const TRect& ImageRect,
                                                          const TRect& CaptionRect) override;
};
