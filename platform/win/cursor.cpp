/*
 * Keeps a table of cursor shapes for the whole program. Standard cursors use their number as
 * handle and are added when first loaded. Custom cursors get handles counting up from 0x100001.
 * SetCursor and ShowCursor keep the window system's current cursor and show count, and tell the
 * backend only when what it should show changes.
 */
#include "platform/win/cursor.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/win/backend.h"
#include "platform/win/window_system.h"

namespace {
constexpr int StandardIds[] = {IDC_ARROW,    IDC_IBEAM,  IDC_WAIT,   IDC_CROSS,   IDC_UPARROW,
                               IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL,
                               IDC_NO,       IDC_HAND,   IDC_APPSTARTING, IDC_HELP};

// Cursor shapes live for the program, like the platform's shared cursors;
// standard cursors have their number as handle.
struct TCursorTable {
  std::map<HCURSOR, TCursorShape> Shapes;
  uintptr_t LastCustom = 0x100000;
};

TCursorTable& Table() {
  static TCursorTable table;
  return table;
}

bool IsStandard(int Id) {
  for (int id : StandardIds)
    if (id == Id) return true;
  return false;
}
}  // namespace

HCURSOR LoadCursor(int StandardId) {
  if (!IsStandard(StandardId)) return nullptr;
  HCURSOR handle = HandleFromParam<HCURSOR>(uintptr_t(StandardId));
  // try_emplace keeps an existing entry, so repeated loads answer the same handle.
  Table().Shapes.try_emplace(handle, TCursorShape{UINT(StandardId), {}, {}});
  return handle;
}

HCURSOR CreateCursor(TPoint HotSpot, const TSurface& Image) {
  HCURSOR handle = HandleFromParam<HCURSOR>(++Table().LastCustom);
  Table().Shapes.emplace(handle, TCursorShape{0, Image, HotSpot});
  return handle;
}

bool DestroyCursor(HCURSOR Cursor) {
  const TCursorShape* shape = FindCursorShape(Cursor);
  // Standard cursors, and handles not in the table, cannot be destroyed.
  if (!shape || shape->StandardId) return false;
  // The current cursor is cleared first, so the backend is never left showing a shape that is
  // about to be erased.
  if (TWindowSystem* sys = WindowSystemOrNull(); sys && sys->CurrentCursor == Cursor) SetCursor(nullptr);
  Table().Shapes.erase(Cursor);
  return true;
}

const TCursorShape* FindCursorShape(HCURSOR Cursor) {
  auto it = Table().Shapes.find(Cursor);
  return it == Table().Shapes.end() ? nullptr : &it->second;
}

HCURSOR SetCursor(HCURSOR Cursor) {
  TWindowSystem& sys = WindowSystem();
  HCURSOR former = sys.CurrentCursor;
  // An unknown non-null handle is ignored and the current cursor stays; a null handle is allowed.
  if (Cursor && !FindCursorShape(Cursor)) return former;
  sys.CurrentCursor = Cursor;
  // At a negative show count the cursor stays hidden: the new handle is only recorded until
  // ShowCursor brings the count back to 0.
  if (Cursor != former && sys.CursorShowCount >= 0) sys.Backend().SetCursorShape(Cursor);
  return former;
}

HCURSOR GetCursor() { return WindowSystem().CurrentCursor; }

int ShowCursor(bool Show) {
  TWindowSystem& sys = WindowSystem();
  // Only a crossing between 0 and -1 reaches the backend: going down to -1 hides the cursor, and
  // coming back up to 0 shows the current one.
  int count = sys.CursorShowCount += Show ? 1 : -1;
  if (count == -1 && !Show) sys.Backend().SetCursorShape(nullptr);
  if (count == 0 && Show) sys.Backend().SetCursorShape(sys.CurrentCursor);
  return count;
}

bool GetCursorPos(TPoint* Point) {
  if (!Point) return false;
  *Point = WindowSystem().CursorPos;
  return true;
}

bool SetCursorPos(int X, int Y) {
  TInputEvent move;
  move.Kind = TInputEvent::TKind::PointerMove;
  move.Point = {X, Y};
  // CursorPos is not written here; the queued move event carries the new point through normal
  // input handling.
  WindowSystem().Backend().WarpPointer(move.Point);
  QueueInputEvent(move);
  return true;
}
