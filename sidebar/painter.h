#pragma once
// The side bar's painters, one per paint style. A paint fills the
// background first and paints each part over what comes before it, so the
// clip never changes during a paint; a tiled picture or a gradient stays
// aligned to the client origin however little is repainted.
// Unit qvsbar.

#include <memory>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"
#include "sidebar/button_faces.h"
#include "sidebar/caption_shots.h"
#include "sidebar/caption_sizes.h"
#include "sidebar/side_bar.h"

class TCanvas;
class TqvSideGroupViewInfo;
class TqvSideItemViewInfo;
class TqvSideBarViewInfo;

// The button face lightened by 16 % of each component's distance to 255.
TColor GetLightColor();
// Button face, highlight and window colours mixed by percentages, each
// component limited to 0..255; the highlight colour itself when the button
// face is pure black or white.
TColor BlendSysColors(int FacePercent, int HighlightPercent, int WindowPercent);
// The XP style's fill of hot and selected items.
TColor GetHotColor();
// Fills Rect with bands Step pixels wide from Begin to End over the whole
// client extent (Size), so a partial fill matches a full one.
void FillGradient(TCanvas* Canvas, TColor Begin, TColor End, const TRect& Rect, bool Horizontal, int Step,
                  int Size);

class TqvSideBarPainter {
public:
  explicit TqvSideBarPainter(TqvSideBar* ASideBar);
  virtual ~TqvSideBarPainter();

  TqvSideBar* SideBar() const { return FSideBar; }
  // The layout, computed first when it is not valid.
  TqvSideBarViewInfo* ViewInfo();
  void InvalidateLayout();
  // The canvas being painted; the side bar's outside a paint.
  TCanvas* Canvas() const;

  // Paints the side bar on ACanvas, clipped to what needs painting.
  void Paint(TCanvas* ACanvas);
  void DrawBackground(const TRect& Rect);
  void TileBitmap(const TRect& Rect);
  // Scrolls the items of the newly active group in from the side of its
  // header.
  void AnimateGroupChange();

  // Invalidation of the parts that change.
  void InvalidateGroupHeader(TqvSideGroup* Group);
  virtual void InvalidateItem(TqvSideBarItem* Item);
  virtual void InvalidateItemEdge(TqvSideBarItem* Item);
  void InvalidateItems();
  void InvalidateScrollButtons();
  void InvalidateMark(TqvSideBarItem* Item, int Position);
  virtual bool HotTrackGroups() { return false; }

  // The style's parts, in painting order: each covers what it owns over
  // the parts before it.
  virtual void DrawBorder() {}
  virtual void DrawGroupHeader(TqvSideGroupViewInfo* Header) {}
  virtual void DrawItem(TqvSideItemViewInfo* Item);
  virtual void DrawItemCaption(TqvSideItemViewInfo* Item);
  virtual void DrawItemBackground(TqvSideItemViewInfo* Item, const TRect& Rect);
  virtual void DrawItemImage(TqvSideItemViewInfo* Item);
  virtual void DrawItemEdge(TqvSideItemViewInfo* Item);
  virtual void DrawScrollButtons();
  virtual void DrawDragMark();

protected:
  virtual std::unique_ptr<TqvSideBarViewInfo> CreateViewInfo();
  // Whether a part painted before the current item (the drop mark, or
  // the item's own edge) reaches Rect: the item then paints the
  // background under it first.
  bool ItemCovers(const TRect& Rect) const;
  bool IsHot(const TqvSideBarItem* Item) const;
  // The flat header shared by the Flat, W2K and XP styles.
  void DrawFlatGroupHeader(TqvSideGroupViewInfo* Header, bool ActiveLine);
  void DrawSunkenFrame();
  void InvalidateInItemsArea(TRect Rect);
  // A group caption cut to what fits Width in the group font, kept while
  // the caption, the font and the width stay the same.
  const TqvSideFittedCaption& FittedHeaderCaption(const std::string& Caption, int Width);

private:
  // No picture and no gradient: the background is one colour.
  bool PlainBackground() const;
  void DrawHeaderCaption(const TRect& Inside, const std::string& Caption);
  void DrawMarkTriangle(TPoint Tip, int Side, int Top, int Bottom);
  // Where the drop mark stands, and whether before the first item or after
  // the last; false when no mark shows.
  bool DragMarkPlace(TRect& Band, bool& First, bool& Last);
  // The drop mark's band, empty when no mark shows.
  TRect DragMarkBand();

  TqvSideBar* FSideBar;
  std::unique_ptr<TqvSideBarViewInfo> FViewInfo;
  TCanvas* FCanvas = nullptr;
  TqvSideCaptionSizes FHeaderCaptions;
  TqvSideCaptionShots FCaptionShots;
  TqvSideButtonFaces FButtonFaces;
  // What the current paint has drawn that items must cover: the drop
  // mark's band, and the frame of the edge the current item has drawn
  // when it is not its image's frame.
  TRect FMarkBand;
  TRect FEdgeFrame;
};

class TqvSideBarStandardPainter : public TqvSideBarPainter {
public:
  using TqvSideBarPainter::TqvSideBarPainter;
  void DrawGroupHeader(TqvSideGroupViewInfo* Header) override;

protected:
  std::unique_ptr<TqvSideBarViewInfo> CreateViewInfo() override;
};

class TqvSideBarFlatPainter : public TqvSideBarPainter {
public:
  using TqvSideBarPainter::TqvSideBarPainter;
  void DrawBorder() override { DrawSunkenFrame(); }
  void DrawGroupHeader(TqvSideGroupViewInfo* Header) override { DrawFlatGroupHeader(Header, true); }
  bool HotTrackGroups() override { return true; }

protected:
  std::unique_ptr<TqvSideBarViewInfo> CreateViewInfo() override;
};

class TqvSideBarW2KPainter : public TqvSideBarFlatPainter {
public:
  using TqvSideBarFlatPainter::TqvSideBarFlatPainter;

protected:
  std::unique_ptr<TqvSideBarViewInfo> CreateViewInfo() override;
};

class TqvSideBarXPPainter : public TqvSideBarPainter {
public:
  using TqvSideBarPainter::TqvSideBarPainter;
  void DrawBorder() override { DrawSunkenFrame(); }
  void DrawGroupHeader(TqvSideGroupViewInfo* Header) override { DrawFlatGroupHeader(Header, false); }
  void DrawItemBackground(TqvSideItemViewInfo* Item, const TRect& Rect) override;
  void DrawItemEdge(TqvSideItemViewInfo* Item) override;
  void InvalidateItemEdge(TqvSideBarItem* Item) override;
  bool HotTrackGroups() override { return true; }

protected:
  std::unique_ptr<TqvSideBarViewInfo> CreateViewInfo() override;
};
