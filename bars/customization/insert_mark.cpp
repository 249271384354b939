// Unit qvBar.
#include "bars/customization/insert_mark.h"

#include "bars/windows/link_window.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "platform/gfx/dc.h"
#include "platform/win/paint.h"

namespace {
constexpr int MarkSize = 6;

// Step -1 gives the previous shown link's control and +1 the next one. It returns null when there
// is no owner list or the index falls outside the shown links.
TqvBarItemControl* ShownNeighbour(TqvBarItemControl* Control, int Step) {
  TqvBarItemLinks* links = Control->ItemLink()->Owner();
  int index = Control->ItemLink()->ShownIndex() + Step;
  if (!links || index < 0 || index >= links->ShownItemCount()) return nullptr;
  return links->ShownItems(index)->Control();
}
}  // namespace

TqvInsertMarkPlace InsertMarkPlace(TqvBarItemControl* Control, bool InGap, bool Before) {
  // With no previous shown link, the mark falls back to the start of Control itself.
  if (InGap && Before) {
    TqvBarItemControl* previous = ShownNeighbour(Control, -1);
    return previous ? TqvInsertMarkPlace{previous, true} : TqvInsertMarkPlace{Control, false};
  }
  if (InGap || Before) return {Control, false};
  TqvBarItemControl* next = ShownNeighbour(Control, 1);
  // A next link that begins a group keeps the mark at this link's end, on this side of the group's
  // start.
  if (!next || next->ItemLink()->BeginGroup()) return {Control, true};
  return {next, false};
}

std::array<TqvMarkLine, 6> InsertMarkLines(const TRect& R, bool Vertical, bool AtEnd) {
  const int L = R.Left, T = R.Top, Rt = R.Right, B = R.Bottom;
  if (Vertical) {
    // Example: a vertical mark at the end of a rect with Top 100 and Bottom 120 gets y = 114, so
    // its end lines run from 114 to 120.
    const int y = AtEnd ? B - MarkSize : T;
    return {{{{L, y}, {L, y + 6}},
             {{L + 1, y + 1}, {L + 1, y + 5}},
             {{L + 2, y + 2}, {Rt - 2, y + 2}},
             {{L + 2, y + 3}, {Rt - 2, y + 3}},
             {{Rt - 2, y + 1}, {Rt - 2, y + 5}},
             {{Rt - 1, y}, {Rt - 1, y + 6}}}};
  }
  const int x = AtEnd ? Rt - MarkSize : L;
  return {{{{x, T}, {x + 6, T}},
           {{x + 1, T + 1}, {x + 5, T + 1}},
           {{x + 2, T + 2}, {x + 2, B - 2}},
           {{x + 3, T + 2}, {x + 3, B - 2}},
           {{x + 1, B - 2}, {x + 5, B - 2}},
           {{x, B - 1}, {x + 6, B - 1}}}};
}

void DrawInsertMark(TqvBarItemControl* Control, bool InGap, bool Vertical, bool Before) {
  TqvInsertMarkPlace place = InsertMarkPlace(Control, InGap, Before);
  // No control, bar window or DC means nothing is drawn; without one the mark could not be erased
  // the same way either.
  if (!place.Control || !place.Control->BarControl()) return;
  HWND window = place.Control->BarControl()->WindowHandle();
  HDC dc = window ? GetDC(window) : nullptr;
  if (!dc) return;
  // R2_NOT inverts the pixels under each line. The pen mode is set back to R2_COPYPEN before the
  // DC is released.
  SetROP2(dc, R2_NOT);
  for (const TqvMarkLine& line : InsertMarkLines(place.Control->ItemLink()->ItemRect(), Vertical, place.AtEnd)) {
    TPoint points[2] = {line.From, line.To};
    Polyline(dc, points, 2);
  }
  SetROP2(dc, R2_COPYPEN);
  ReleaseDC(window, dc);
}
