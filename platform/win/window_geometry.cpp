#include "platform/win/window_geometry.h"

#include <optional>

#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

HWND TopLevelOf(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec ? rec->Top : nullptr;
}

bool InSubtree(HWND Root, HWND Window) { return Window && (Window == Root || IsChild(Root, Window)); }

namespace {
TPoint Plus(TPoint A, TPoint B) { return {A.X + B.X, A.Y + B.Y}; }
TPoint Minus(TPoint A, TPoint B) { return {A.X - B.X, A.Y - B.Y}; }

// Where the parent's window rectangle starts, measured as Child's is.
TPoint ParentWindowOrigin(const TWindowRecord& Child, TPoint ChildOrigin, const TWindowRecord& Parent) {
  return Minus(Minus(ChildOrigin, Child.WindowRect.TopLeft()), Parent.ClientRect.TopLeft());
}

// The window's top-left measured from its top-level window's, each
// ancestor looked up once; Top is that top-level window.
TPoint SurfaceOriginOf(const TWindowRecord& Record, const TWindowRecord** Top = nullptr) {
  TPoint origin{};
  const TWindowRecord* level = &Record;
  while (level->Parent) {
    const TWindowRecord* parent = FindWindowRecord(level->Parent);
    origin = Plus(Plus(origin, level->WindowRect.TopLeft()), parent->ClientRect.TopLeft());
    level = parent;
  }
  if (Top) *Top = level;
  return origin;
}
}  // namespace

TPoint WindowScreenOrigin(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return {};
  const TWindowRecord* top = nullptr;
  TPoint origin = SurfaceOriginOf(*rec, &top);
  return Plus(origin, top->WindowRect.TopLeft());
}

TPoint ClientScreenOrigin(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return {};
  return Plus(WindowScreenOrigin(Window), rec->ClientRect.TopLeft());
}

TPoint WindowSurfaceOrigin(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec ? SurfaceOriginOf(*rec) : TPoint{};
}

TPoint ClientSurfaceOrigin(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec ? Plus(SurfaceOriginOf(*rec), rec->ClientRect.TopLeft()) : TPoint{};
}

namespace {
bool AncestorsShown(const TWindowRecord& Record) {
  for (const TWindowRecord* rec = &Record; rec; rec = FindWindowRecord(rec->Parent))
    if (!(rec->Style & WS_VISIBLE)) return false;
  return true;
}
}  // namespace

// Painting asks this many times a message, and shown states rarely change.
bool IsShownOnScreen(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  uint64_t now = WindowSystem().ShownGeneration;
  if (rec->ShownWorkedOutAt != now) {
    rec->ShownOnScreen = AncestorsShown(*rec);
    rec->ShownWorkedOutAt = now;
  }
  return rec->ShownOnScreen;
}

void ShownStatesChanged() { ++WindowSystem().ShownGeneration; }

TRect ClientArea(const TWindowRecord& Record) {
  return {0, 0, Record.ClientRect.Width(), Record.ClientRect.Height()};
}

namespace {
TRect WindowRectAt(const TWindowRecord& Record, TPoint Origin) {
  return Bounds(Origin.X, Origin.Y, Record.WindowRect.Width(), Record.WindowRect.Height());
}

TRect ClientRectAt(const TWindowRecord& Record, TPoint Origin) {
  return Bounds(Origin.X + Record.ClientRect.Left, Origin.Y + Record.ClientRect.Top, Record.ClientRect.Width(),
                Record.ClientRect.Height());
}

// The pixels of the window's rectangle, its window's top-left at Origin,
// that its window region keeps.
TRegion AreaAt(const TWindowRecord& Record, TPoint Origin) {
  TRegion area(WindowRectAt(Record, Origin));
  if (Record.WindowRegion) {
    TRegion shape = *Record.WindowRegion;
    shape.Offset(Origin.X, Origin.Y);
    area.Intersect(shape);
  }
  return area;
}

// A plain rectangle is cut as one, without a region made for it.
void SubtractArea(TRegion& Region, const TWindowRecord& Record, TPoint Origin) {
  if (Record.WindowRegion)
    Region.Subtract(AreaAt(Record, Origin));
  else
    Region.Subtract(WindowRectAt(Record, Origin));
}

void SubtractVisible(TRegion& Region, HWND Window, TPoint ParentClientOrigin) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (rec && (rec->Style & WS_VISIBLE)) SubtractArea(Region, *rec, Plus(ParentClientOrigin, rec->WindowRect.TopLeft()));
}

void SubtractHigherSiblings(TRegion& Region, const TWindowRecord& Record, const TWindowRecord& Parent,
                            TPoint ParentClientOrigin) {
  for (HWND sibling : Parent.Children) {
    if (sibling == Record.Handle) break;
    SubtractVisible(Region, sibling, ParentClientOrigin);
  }
}

// What the ancestors' client areas leave of Clip, a rectangle measured with
// the window's top-left at 0, 0; answers where the window stands in the
// surface, or nothing when the window or an ancestor is hidden.
std::optional<TPoint> ClipByAncestors(const TWindowRecord& Record, TRect& Clip) {
  TPoint origin{};
  for (const TWindowRecord* level = &Record;; ) {
    if (!(level->Style & WS_VISIBLE)) return std::nullopt;
    if (!level->Parent) break;
    const TWindowRecord* parent = FindWindowRecord(level->Parent);
    origin = ParentWindowOrigin(*level, origin, *parent);
    IntersectRect(Clip, Clip, ClientRectAt(*parent, origin));
    level = parent;
  }
  return Minus({}, origin);
}

// Cuts the region by the ancestors' window regions and by the higher
// siblings of the levels that clip them.
void CutByAncestors(TRegion& Region, const TWindowRecord& Record, TPoint Origin) {
  for (const TWindowRecord* level = &Record; level->Parent;) {
    const TWindowRecord* parent = FindWindowRecord(level->Parent);
    TPoint parentOrigin = ParentWindowOrigin(*level, Origin, *parent);
    if (parent->WindowRegion) Region.Intersect(AreaAt(*parent, parentOrigin));
    if (level->Style & WS_CLIPSIBLINGS)
      SubtractHigherSiblings(Region, *level, *parent, Plus(parentOrigin, parent->ClientRect.TopLeft()));
    level = parent;
    Origin = parentOrigin;
  }
}
}  // namespace

// The ancestors' client areas clip to one rectangle, taken as a rectangle
// before the region is cut: intersections and subtractions may come in any
// order, and the region stays small. Each ancestor is looked up once for
// the clip and once for the cuts.
TRegion VisibleSurfaceRegion(HWND Window, bool ClientOnly, bool ClipChildren) {
  TRegion region;
  VisibleSurfaceRegion(Window, ClientOnly, ClipChildren, region);
  return region;
}

void VisibleSurfaceRegion(HWND Window, bool ClientOnly, bool ClipChildren, TRegion& Into) {
  Into.Clear();
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return;
  TRect clip = ClientOnly ? ClientRectAt(*rec, {}) : WindowRectAt(*rec, {});
  std::optional<TPoint> origin = ClipByAncestors(*rec, clip);
  if (!origin) return;
  OffsetRect(clip, origin->X, origin->Y);
  IntersectRect(clip, clip, WindowRectAt(*rec, *origin));
  Into.SetRect(clip);
  if (rec->WindowRegion) Into.Intersect(AreaAt(*rec, *origin));
  CutByAncestors(Into, *rec, *origin);
  if (ClipChildren)
    for (HWND child : rec->Children) SubtractVisible(Into, child, Plus(*origin, rec->ClientRect.TopLeft()));
}
