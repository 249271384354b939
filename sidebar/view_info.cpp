// The side bar's layout and hit testing, and the measures that differ
// between the paint styles.
// Unit qvsbar.
#include "sidebar/view_info.h"

#include <algorithm>

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"
#include "sidebar/painter.h"

namespace {
// Side of the square scroll buttons. CalcScrollButtons puts them in the items area's top or bottom
// right corner, then moves them in by the bar's space height.
constexpr int ScrollButtonSize = 16;
// Height of the drop mark strip that MarkRect places just above or just below an item.
constexpr int MarkHeight = 8;
// Image sizes that ImageSize uses when the bar has no image list of the needed kind.
constexpr int DefaultLargeSize = 32;
constexpr int DefaultSmallSize = 16;
// CalcItems pairs these flags with the items area's width for large icons, where captions are
// centred and wrapped, and with 0 for small icons, which are measured on a single line.
constexpr unsigned LargeMeasureFlags = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL;
constexpr unsigned SmallMeasureFlags = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
}  // namespace

// --- item records ---------------------------------------------------------------------

TRect TqvSideItemViewInfo::BaseFrameRect() const {
  // The frame grows by the style's inset on every side. With the XP inset of 5, a 32x32 image gets
  // a 42x42 frame; with the other styles' inset of 1, it gets 34x34.
  TRect r = ImageRect;
  int inset = ViewInfo->ImageFrameInset();
  InflateRect(r, inset, inset);
  return r;
}

// An item spans from the higher of its frame top and caption top to the lower of their bottoms.
// CalcItems starts the next item from ItemBottom, and MarkRect and GetDropPosition use both edges.
int TqvSideItemViewInfo::ItemTop() const { return std::min(BaseFrameRect().Top, CaptionRect.Top); }

int TqvSideItemViewInfo::ItemBottom() const { return std::max(BaseFrameRect().Bottom, CaptionRect.Bottom); }

// CalcScrollButtons checks this on the last laid-out item, so the down button appears even when
// the group's last item is only partly visible.
bool TqvSideItemViewInfo::CutOff() const { return ItemBottom() > ViewInfo->ItemsArea().Bottom; }

// An item with no group counts as large-icon.
bool TqvSideItemViewInfo::SmallIcons() const {
  return Item->Group() && Item->Group()->IconType() == qvsgSmallIcon;
}

// Closes the gap between image and caption so a click there still hits. For small icons the
// caption's left edge moves back to the image's right edge; for large icons its top moves up to
// the image's bottom.
TRect TqvSideItemViewInfo::CaptionHitRect() const {
  TRect r = CaptionRect;
  if (SmallIcons())
    r.Left = ImageRect.Right;
  else
    r.Top = ImageRect.Bottom;
  return r;
}

// GetFrameRect is virtual, so for W2K records the whole row across the items area also answers.
bool TqvSideItemViewInfo::Contains(TPoint P) const { return PtInRect(CaptionHitRect(), P) || PtInRect(GetFrameRect(), P); }

// Uses the same SmallIcons test as ImageList, so the index always matches the list it is drawn
// from.
int TqvSideItemViewInfo::ImageIndex() const { return SmallIcons() ? Item->SmallImage() : Item->LargeImage(); }

TCustomImageList* TqvSideItemViewInfo::ImageList() const {
  TqvSideBar* bar = ViewInfo->SideBar();
  return SmallIcons() ? bar->GetSmallImageList() : bar->GetLargeImageList();
}

// Example: frame 100..140, caption bottom 150, space 4 gives the rows 96..153 across the items
// area's full width.
TRect TqvSideItemW2KViewInfo::GetFrameRect() const {
  TRect base = BaseFrameRect();
  int space = ViewInfo->SideBar()->SpaceHeight();
  const TRect& area = ViewInfo->ItemsArea();
  return {area.Left, base.Top - space, area.Right, std::max(base.Bottom, CaptionRect.Bottom) + space - 1};
}

// --- the layout -----------------------------------------------------------------------

TqvSideBarViewInfo::TqvSideBarViewInfo(TqvSideBarPainter* APainter) : FPainter(APainter) {}

TqvSideBarViewInfo::~TqvSideBarViewInfo() = default;

TqvSideBar* TqvSideBarViewInfo::SideBar() const { return FPainter->SideBar(); }

// The :: qualifier is needed because this member has the same name as the global helper. An
// unqualified call would resolve to the member itself.
int TqvSideBarViewInfo::FontLineHeight(TFont* Font) { return ::FontLineHeight(Font); }

// Twice the bar's offset plus the group font's line height, or 4 plus the line height when the
// offset is zero. Example: offset 3 with a 13-pixel line gives 19; offset 0 gives 17.
int TqvSideBarViewInfo::GroupHeaderHeight() {
  int offset = SideBar()->GroupHeightOffSet();
  return (offset ? 2 * offset : 4) + FontLineHeight(SideBar()->GroupFont());
}

// The base style lays out on the bar's client rect as it is; the style classes override this.
TRect TqvSideBarViewInfo::GetClientRect() { return SideBar()->ClientRect(); }

// The order matters. The items area is bounded by the headers, items are placed inside that area,
// and the scroll buttons read the laid-out items. Clearing first makes every Calculate a full
// rebuild.
void TqvSideBarViewInfo::Calculate() {
  FGroups.clear();
  FItems.clear();
  CalcGroups();
  CalcItemsArea();
  CalcItems();
  CalcScrollButtons();
  FLayoutValid = true;
}

// Groups hidden or no active group leaves FGroups empty, and CalcItemsArea then uses the whole
// inset client rect.
void TqvSideBarViewInfo::CalcGroups() {
  TqvSideBar* bar = SideBar();
  TqvSideGroup* active = bar->ActiveGroup();
  if (!bar->ShowGroups() || !active) return;
  TRect r = GetClientRect();
  int h = GroupHeaderHeight();
  int activeIndex = active->Index();
  TqvSideGroups* groups = bar->Groups();
  int y = r.Top;
  // Groups up to and including the active one stack from the top. Hidden groups are skipped
  // without leaving a gap.
  for (int i = 0; i <= activeIndex; ++i) {
    TqvSideGroup* group = groups->Items(i);
    if (!group->Visible()) continue;
    FGroups.push_back(std::make_unique<TqvSideGroupViewInfo>(this, group, TRect{r.Left, y, r.Right, y + h}));
    y += h + GroupSpacing();
  }
  // Groups after the active one stack upward from the bottom, the last one lowest. Example: bottom
  // 400, height 20, spacing 1 gives 380..400, then 359..379.
  y = r.Bottom;
  for (int i = groups->Count() - 1; i > activeIndex; --i) {
    TqvSideGroup* group = groups->Items(i);
    if (!group->Visible()) continue;
    FGroups.push_back(std::make_unique<TqvSideGroupViewInfo>(this, group, TRect{r.Left, y - h, r.Right, y}));
    y -= h + GroupSpacing();
  }
}

// Starts from the client rect less one pixel per side. When the active header is laid out, the
// area begins below it and ends at FGroups.back(), the topmost lower header. The end stays put
// when the active header is itself last.
void TqvSideBarViewInfo::CalcItemsArea() {
  FItemsArea = GetClientRect();
  InflateRect(FItemsArea, -1, -1);
  TqvSideGroupViewInfo* header = FindGroup(SideBar()->ActiveGroup());
  if (!header) return;
  FItemsArea.Top = header->Rect.Bottom;
  if (FGroups.back().get() != header) FItemsArea.Bottom = FGroups.back()->Rect.Top;
}

// Captions are measured with the item font before any item is placed. Each item is preceded by the
// space height, and placement stops once that start reaches the area's bottom. Because the next
// start is the previous item's bottom, the last item may overrun the area and become cut off.
void TqvSideBarViewInfo::CalcItems() {
  TqvSideGroup* group = SideBar()->ActiveGroup();
  if (!group) return;
  bool small = group->IconType() == qvsgSmallIcon;
  FCaptionSizes.UseFor(SideBar()->ItemFont(), small ? 0 : FItemsArea.Width(),
                       small ? SmallMeasureFlags : LargeMeasureFlags);
  int space = SideBar()->SpaceHeight();
  int y = FItemsArea.Top;
  TqvSideBarItems* items = group->Items();
  for (int i = std::max(group->TopVisibleItem(), 0); i < items->Count(); ++i) {
    y += space;
    if (y >= FItemsArea.Bottom) break;
    FItems.push_back(CalcItem(items->Items(i), y, small));
    y = FItems.back()->ItemBottom();
  }
}

// The image's size: the list's, or the default icon size without one.
TRect TqvSideBarViewInfo::ImageSize(bool Small) const {
  TCustomImageList* list = Small ? SideBar()->GetSmallImageList() : SideBar()->GetLargeImageList();
  int fallback = Small ? DefaultSmallSize : DefaultLargeSize;
  // The result sits at the origin, so CalcItem reads Right as the width and Bottom as the height.
  return {0, 0, list ? list->Width() : fallback, list ? list->Height() : fallback};
}

std::unique_ptr<TqvSideItemViewInfo> TqvSideBarViewInfo::CalcItem(TqvSideBarItem* Item, int Y, bool Small) {
  TqvSideBar* bar = SideBar();
  TRect client = bar->ClientRect();
  int space = bar->SpaceHeight();
  TRect size = ImageSize(Small);
  TRect image{client.Left, space, client.Right, client.Bottom};
  TRect caption;
  if (!Small) {
    image.Left += (image.Width() - size.Right) / 2;
    image.Right = image.Left + size.Right;
    image.Bottom = image.Top + size.Bottom;
    OffsetRect(image, 0, Y);
    caption = FItemsArea;
    caption.Top = image.Bottom + space;
    TSize measured = FCaptionSizes.Size(Item->Caption());
    int left = FItemsArea.Left + (FItemsArea.Width() - measured.cx) / 2;
    caption = {left, caption.Top, left + measured.cx, caption.Top + measured.cy};
  } else {
    image.Left += space;
    image.Right = image.Left + size.Right;
    int lineHeight = std::max(FCaptionSizes.LineHeight() + 2, size.Bottom);
    if (lineHeight > size.Bottom) image.Top += (lineHeight - size.Bottom) / 2;
    image.Bottom = image.Top + size.Bottom;
    OffsetRect(image, 0, Y);
    int top = Y + space;
    caption = {image.Right + space, top, image.Right + space + FCaptionSizes.Size(Item->Caption()).cx, top + lineHeight};
    caption.Right = std::min(caption.Right, FItemsArea.Right - space);
  }
  return CreateItemViewInfo(Item, image, caption);
}

// Hook for the style classes. The base version makes plain records, and the W2K style makes
// wide-frame records.
std::unique_ptr<TqvSideItemViewInfo> TqvSideBarViewInfo::CreateItemViewInfo(TqvSideBarItem* Item,
                                                                            const TRect& ImageRect,
                                                                            const TRect& CaptionRect) {
  return std::make_unique<TqvSideItemViewInfo>(this, Item, ImageRect, CaptionRect);
}

// Both rects are emptied first, so with no laid-out items neither button shows.
void TqvSideBarViewInfo::CalcScrollButtons() {
  SetRectEmpty(FUpButtonRect);
  SetRectEmpty(FDownButtonRect);
  if (FItems.empty()) return;
  TqvSideGroup* group = SideBar()->ActiveGroup();
  int space = SideBar()->SpaceHeight();
  // The items laid out follow each other from the top visible one: their
  // indexes need no search through the group.
  int first = std::max(group->TopVisibleItem(), 0);
  int last = first + int(FItems.size()) - 1;
  // The up button shows whenever the layout does not start at the group's first item.
  if (first != 0) {
    FUpButtonRect = Bounds(FItemsArea.Right - ScrollButtonSize, FItemsArea.Top, ScrollButtonSize, ScrollButtonSize);
    OffsetRect(FUpButtonRect, -space, space);
  }
  // The down button shows when items remain below, or when the last visible one is cut off.
  if (last != group->Items()->Count() - 1 || FItems.back()->CutOff()) {
    FDownButtonRect = Bounds(FItemsArea.Right - ScrollButtonSize, FItemsArea.Bottom - ScrollButtonSize,
                             ScrollButtonSize, ScrollButtonSize);
    OffsetRect(FDownButtonRect, -space, -space);
  }
}

// --- hit testing ----------------------------------------------------------------------

TqvSideBarItem* TqvSideBarViewInfo::GetItemAt(TPoint P) const {
  // Part of a cut-off item may lie under a lower group header.
  if (!PtInRect(FItemsArea, P)) return nullptr;
  // Items are tested in layout order and the first match wins.
  for (const auto& item : FItems)
    if (item->Contains(P)) return item->Item;
  return nullptr;
}

// Only laid-out items are found; items scrolled out of view give nullptr.
TqvSideItemViewInfo* TqvSideBarViewInfo::FindItem(const TqvSideBarItem* Item) const {
  for (const auto& item : FItems)
    if (item->Item == Item) return item.get();
  return nullptr;
}

// Only headers laid out by CalcGroups can be hit; with groups hidden this always gives nullptr.
TqvSideGroup* TqvSideBarViewInfo::GetGroupAt(TPoint P) const {
  for (const auto& group : FGroups)
    if (PtInRect(group->Rect, P)) return group->Group;
  return nullptr;
}

TqvSideGroupViewInfo* TqvSideBarViewInfo::FindGroup(const TqvSideGroup* Group) const {
  for (const auto& group : FGroups)
    if (group->Group == Group) return group.get();
  return nullptr;
}

// Example: an item spanning 100..150 gets the mark 92..100 before it, 150..158 after it, and
// 100..150 otherwise.
TRect TqvSideBarViewInfo::MarkRect(const TqvSideItemViewInfo* Item, int Position) const {
  int top = Item->ItemTop(), bottom = Item->ItemBottom();
  switch (Position) {
    case dpBefore: return {FItemsArea.Left, top - MarkHeight, FItemsArea.Right, top};
    case dpAfter: return {FItemsArea.Left, bottom, FItemsArea.Right, bottom + MarkHeight};
    default: return {FItemsArea.Left, top, FItemsArea.Right, bottom};
  }
}

int TqvSideBarViewInfo::GetDropPosition(TPoint P, TqvSideBarItem*& Item) const {
  Item = nullptr;
  if (!PtInRect(FItemsArea, P)) return dpNone;
  if (FItems.empty()) return dpBefore;
  for (const auto& item : FItems) {
    if (item->ItemBottom() < P.Y) continue;
    Item = item->Item;
    return P.Y < item->ItemTop() ? dpBefore : dpNone;
  }
  Item = FItems.back()->Item;
  return dpAfter;
}

// --- the styles -----------------------------------------------------------------------

TRect TqvSideBarStandardViewInfo::GetClientRect() {
  // Only with groups shown is the rect inset, by the bevel width plus the border width for a
  // single border, and then moved down one pixel. Example: bevel 1 and border 2 gives an inset of
  // 3.
  TqvSideBar* bar = SideBar();
  TRect r = bar->ClientRect();
  if (!bar->ShowGroups()) return r;
  int inset = bar->BevelWidth() + (bar->BorderStyle() == bsSingle ? bar->BorderWidth() : 0);
  InflateRect(r, -inset, -inset);
  OffsetRect(r, 0, 1);
  return r;
}

// Same as the base except that a zero offset adds 8 instead of 4.
int TqvSideBarFlatViewInfo::GroupHeaderHeight() {
  int offset = SideBar()->GroupHeightOffSet();
  return (offset ? 2 * offset : 8) + FontLineHeight(SideBar()->GroupFont());
}

// Leaves one pixel at each side, and one at the top only when groups are shown.
TRect TqvSideBarFlatViewInfo::GetClientRect() {
  TqvSideBar* bar = SideBar();
  return {1, bar->ShowGroups() ? 1 : 0, bar->ClientWidth() - 1, bar->ClientHeight()};
}

// Like the flat rect, but it also leaves the bottom pixel when groups are shown.
TRect TqvSideBarXPViewInfo::GetClientRect() {
  TqvSideBar* bar = SideBar();
  bool groups = bar->ShowGroups();
  return {1, groups ? 1 : 0, bar->ClientWidth() - 1, bar->ClientHeight() - (groups ? 1 : 0)};
}

// W2K items get frames that span the items area's width.
std::unique_ptr<TqvSideItemViewInfo> TqvSideBarW2KViewInfo::CreateItemViewInfo(TqvSideBarItem* Item,
                                                                              const TRect& ImageRect,
                                                                              const TRect& CaptionRect) {
  return std::make_unique<TqvSideItemW2KViewInfo>(this, Item, ImageRect, CaptionRect);
}
