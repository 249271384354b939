// A dock: its rows of bar windows, where a point falls among them, placing
// and removing windows, and laying the rows out.
// Unit qvBar.
#include "bars/docking/dock_control.h"

#include <algorithm>
#include <vector>

#include "bars/windows/bar.h"
#include "bars/docking/bar_drag.h"
#include "bars/windows/link_window.h"
#include "bars/docking/dock_target.h"
#include "bars/docking/dockable_window.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "bars/customization/quick_window.h"
#include "bars/docking/row_layout.h"
#include "bars/customization/toolbars_popup.h"
#include "platform/controls/form.h"
#include "platform/gfx/draw_edge.h"
#include "platform/win/focus.h"
#include "platform/win/message_record.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window_pos.h"

namespace {

// Room kept for the more-buttons mark on a window that may shrink.
constexpr int MarkRoom = 11;

// The window measures its frame again, staying where it is.
void RecalcWindowFrame(TWinControl* Window) {
  if (!Window->HandleAllocated()) return;
  // SWP_FRAMECHANGED sends the window WM_NCCALCSIZE again so its non-client frame is measured
  // anew; the other flags leave its position, size, z-order and activation as they are.
  SetWindowPos(Window->Handle(), nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Any style but left, right or bottom, dsNone included, aligns to the top, which DockingStyle
// reads back as dsTop.
TAlign AlignFor(TqvBarDockingStyle Style) {
  switch (Style) {
    case dsLeft: return alLeft;
    case dsRight: return alRight;
    case dsBottom: return alBottom;
    default: return alTop;
  }
}

}  // namespace

IMPLEMENT_COMPONENT(TqvDockControl, TCustomControl, nullptr);

TqvDockControl::TqvDockControl(TComponent* AOwner) : TCustomControl(AOwner) { SetParentColor(true); }

TqvDockControl* TqvDockControl::CreateForManager(TqvBarDockingStyle Style, TqvBars* Bars) {
  auto* dock = new TqvDockControl(nullptr);
  dock->FManagerDockStyle = Style;
  dock->FBars = Bars;
  dock->FBarManager = Bars->BarManager();
  dock->FPlaces.SetVertical(Style == dsLeft || Style == dsRight);
  dock->SetAlign(AlignFor(Style));
  // The dock starts at zero size; UpdateSize later gives it the summed thickness of its rows.
  dock->SetBounds(0, 0, 0, 0);
  // The designer shows the manager's docks through the manager alone.
  dock->SetControlStyle(dock->ControlStyle() + csNoDesignVisible);
  // Only the top dock becomes an action client, so InitiateAction's update of every shown bar runs
  // once per manager and not once per dock.
  if (Style == dsTop) dock->SetControlStyle(dock->ControlStyle() + csActionClient);
  return dock;
}

// Joining no manager tells the former manager's bars that this dock is gone and clears both
// pointers.
TqvDockControl::~TqvDockControl() { JoinManager(nullptr); }

void TqvDockControl::JoinManager(TqvBarManager* Value) {
  // The old manager's bars are told before FBars is replaced, since afterwards the dock no longer
  // reaches them.
  if (FBars) FBars->DockGone(this);
  FBarManager = Value;
  FBars = Value ? Value->Bars() : nullptr;
}

void TqvDockControl::AlignmentChanged() {
  // The places take the new direction first, so the windows that redock and the layout that
  // follows both see rows running the new way.
  FPlaces.SetVertical(IsVertical());
  for (TqvDockableBarWindow* window : BarWindows()) window->Redock(this);
  UpdateDock();
}

TqvBarDockingStyle TqvDockControl::DockingStyle() const {
  switch (Align()) {
    case alLeft: return dsLeft;
    case alRight: return dsRight;
    case alBottom: return dsBottom;
    default: return dsTop;
  }
}

bool TqvDockControl::IsVertical() const { return DockingStyle() == dsLeft || DockingStyle() == dsRight; }

bool TqvDockControl::IsNearSide() const { return DockingStyle() == dsLeft || DockingStyle() == dsTop; }

void TqvDockControl::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style |= WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  Params.WindowClass.style = CS_DBLCLKS;
}

// --- geometry ------------------------------------------------------------------

bool TqvDockControl::BarDragRunning() const { return FBarManager && FBars->Drag()->Active(); }

int TqvDockControl::RowThickness(int Row) const {
  int thick = 0;
  for (const TqvDockCol& col : FPlaces.Rows(Row).Cols)
    if (TqvDockableBarWindow* window = col.Bar->Control()) {
      TWinControl* control = window->Window();
      // On a left or right dock the rows are columns, so thickness is width there and height on
      // top and bottom docks.
      thick = std::max(thick, IsVertical() ? control->Width() : control->Height());
    }
  return thick;
}

int TqvDockControl::ContentSize() const {
  // While the bars load, rows are still filling, so the present client thickness is kept and the
  // dock does not collapse.
  if (FBarManager && FBars->Loading()) return IsVertical() ? ClientWidth() : ClientHeight();
  int size = 0;
  for (int row = 0; row < RowCount(); ++row) size += RowThickness(row);
  return size;
}

int TqvDockControl::ContentSizeWithBorder() const {
  const int size = ContentSize();
  // The border takes one pixel on each side (see CalcSunkenFrame): rows of 22 and 26 give 48, or
  // 50 with the border; an empty dock stays at 0 and shows no border.
  return size > 0 && GetSunkenBorder() ? size + 2 : size;
}

bool TqvDockControl::GetSunkenBorder() const { return FBarManager && FBarManager->SunkenBorder(); }

void TqvDockControl::UpdateColor() {
  if (!FBarManager || FBarManager->AutoDockColor()) SetParentColor(true);
  else SetColor(FBarManager->DockColor());
}

TqvDockRowGeometry TqvDockControl::Geometry() const {
  std::vector<int> thicknesses;
  for (int row = 0; row < RowCount(); ++row) thicknesses.push_back(RowThickness(row));
  return TqvDockRowGeometry(std::move(thicknesses), IsVertical() ? ClientWidth() : ClientHeight(), IsNearSide(),
                            BarDragRunning());
}

TqvRowTarget TqvDockControl::RowAtPoint(TPoint ScreenPoint) const {
  // Only the across coordinate picks the row; the along one does not matter here.
  return Geometry().RowAt(Across(ScreenToClient(ScreenPoint)));
}

TPoint TqvDockControl::InsertionPointForRow(int Row, bool NewRow, TPoint ScreenPoint) const {
  TPoint point = ScreenToClient(ScreenPoint);
  int across = Geometry().InsertionPointForRow(Row, NewRow);
  (IsVertical() ? point.X : point.Y) = across;
  return ClientToScreen(point);
}

TRect TqvDockControl::DockingZone() const {
  TPoint origin = ClientToScreen({0, 0});
  return ::DockingZone(Bounds(origin.X, origin.Y, Width(), Height()), DockingStyle());
}

// --- places --------------------------------------------------------------------

TqvDockCol* TqvDockControl::PlaceOf(const TqvDockableBarWindow* Window) {
  // The pointer returned points into FPlaces and is good only until a place is inserted or
  // removed.
  int row = FPlaces.RowOf(Window->Bar());
  if (row < 0) return nullptr;
  for (TqvDockCol& col : FPlaces.Rows(row).Cols)
    if (col.Bar == Window->Bar()) return &col;
  return nullptr;
}

void TqvDockControl::InsertBarControl(TqvDockableBarWindow* Window, TPoint ScreenPoint, bool Relayout) {
  if (!FBarManager) return;
  TqvDockInsertion how;
  // A locked window keeps its bar's stored row, so the row under the point is looked up only for
  // an unlocked one.
  how.KeepsStoredRow = Window->Locked();
  how.Loading = FBars->Loading();
  TPoint point = ScreenToClient(ScreenPoint);
  if (!how.KeepsStoredRow) how.Target = RowAtPoint(ScreenPoint);
  TqvBarDrag* drag = FBars->Drag();
  how.Along = Along(point);
  // Taking away the grab offset makes the window's leading edge, not the pointer, pick its place
  // among the row's bars: a pointer at along 150 with a grab offset of 30 sorts as 120.
  if (drag->Active() && !drag->Window()->Locked()) how.Along -= Along(drag->Window()->GrabOffset(DockingStyle()));
  TqvDockCol& col = FPlaces.Insert(Window->Bar(), how);
  if (!Window->Locked()) {
    TPoint dragOffset = drag->Active() ? drag->DragOffset() : TPoint{};
    TPoint grab = Window->GrabOffset(DockingStyle());
    // The window's top-left is the pointer less the drag and grab offsets, then clamped so it
    // never starts before the dock; on a top dock a point (40, 10) with grab (50, 5) gives (-10,
    // 5), and X becomes 0.
    point = {point.X - dragOffset.X - grab.X, point.Y - dragOffset.Y - grab.Y};
    if (IsVertical()) point.Y = std::max(point.Y, 0);
    else point.X = std::max(point.X, 0);
  }
  col.Pos = point;
  // Without Relayout only the place is recorded; the caller lays the dock out later.
  if (!Relayout) return;
  TqvBar* bar = Window->Bar();
  TWinControl* control = Window->Window();
  // A window that FollowsDrag is not moved here.
  if (!Window->FollowsDrag()) control->SetBounds(point.X, point.Y, control->Width(), control->Height());
  UpdateDock();
  if (FBars->Loading()) return;
  // Skipped while loading, or when the bar's current window is another one.
  if (bar->Control() != Window) return;
  // The place is looked up again and takes the window's laid-out position as the one it asks for
  // next time.
  if (TqvDockCol* placed = PlaceOf(Window)) placed->Pos = {control->Left(), control->Top()};
}

void TqvDockControl::RemoveBarControl(TqvDockableBarWindow* Window, bool Relayout) {
  if (!FBarManager) return;
  FPlaces.Remove(Window->Bar());
  if (Relayout) UpdateDock();
}

void TqvDockControl::MoveBarControl(TqvDockableBarWindow* Window, TPoint ScreenPoint) {
  // Removing without a layout leaves a single layout, done by the insert.
  RemoveBarControl(Window, false);
  InsertBarControl(Window, ScreenPoint, true);
}

void TqvDockControl::SetBarPosition(TqvDockableBarWindow* Window, TPoint Pos) {
  // Does nothing when Window has no place in this dock.
  if (TqvDockCol* col = PlaceOf(Window)) col->Pos = Pos;
}

void TqvDockControl::SaveBarPositions() {
  for (int row = 0; row < RowCount(); ++row)
    for (TqvDockCol& col : FPlaces.Rows(row).Cols)
      if (TqvDockableBarWindow* window = col.Bar->Control()) col.Pos = {window->Window()->Left(), window->Window()->Top()};
}

// --- layout --------------------------------------------------------------------

bool TqvDockControl::CanLayOut() const {
  // A manager being read lays its docks out once, when it is loaded.
  if (!FBarManager || FBars->Loading() || FBarManager->IsLoading()) return false;
  TCustomForm* form = FBarManager->OwnerForm();
  // No layout happens while the owning form is being destroyed.
  return !(form && form->ComponentState().Contains(csDestroying));
}

namespace {
std::size_t RowLayoutCount = 0;
}  // namespace

std::size_t TqvDockControl::RowLayouts() { return RowLayoutCount; }

void TqvDockControl::LayoutRows() {
  // A call that comes while the rows are already being laid out returns at once.
  if (!CanLayOut() || FLayingOut) return;
  ++RowLayoutCount;
  FLayingOut = true;
  // Raises the dock above its siblings without activating it; skipped at design time.
  if (HandleAllocated() && !ComponentState().Contains(csDesigning))
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Alignment is held off while the bar windows move, then let go once after every row is placed.
  DisableAlign();
  const int length = IsVertical() ? ClientHeight() : ClientWidth();
  for (int row = 0; row < RowCount(); ++row) LayoutRow(row, length);
  EnableAlign();
  FLayingOut = false;
  Invalidate();
}

void TqvDockControl::LayoutRow(int Row, int Length) {
  const bool vertical = IsVertical();
  const TqvBarDockingStyle style = DockingStyle();
  const bool standard = FBarManager->Style() == bmsStandard;
  std::vector<TqvDockCol*> cols;
  std::vector<TqvRowWindow> windows;
  for (TqvDockCol& col : FPlaces.Rows(Row).Cols) {
    TqvDockableBarWindow* window = col.Bar->Control();
    if (!window) continue;
    TqvBar* bar = col.Bar;
    // Links are placed untruncated before measuring, so the lengths read below are of the whole
    // bar.
    bar->ItemLinks()->SetRecentItemCount(-1);
    window->PlaceLinks(false);
    const int frameAlong = vertical ? bar->FrameSizeVert(style) : bar->FrameSizeHorz(style);
    const int frameAcross = vertical ? bar->FrameSizeHorz(style) : bar->FrameSizeVert(style);
    TqvRowWindow w;
    w.Pos = Along(col.Pos);
    w.MinLen = window->MinLength(vertical) + frameAlong;
    w.FullLen = window->LineLength(vertical) + frameAlong;
    // A window that can shrink but has no mark yet gets room for one: MinLen 40 and FullLen 120
    // make MinLen 51.
    if (!window->MarkExists() && w.MinLen != w.FullLen) w.MinLen += MarkRoom;
    w.Wraps = bar->MultiLine();
    w.WholeRow = bar->WholeRow();
    w.UseRestSpace = bar->UseRestSpace();
    w.Dragged = window->FollowsDrag();
    w.LineThick = window->LineThickness(vertical) + frameAcross;
    w.ThickFor = [=](int Len, bool Truncated) {
      // The lambda copies the frames and the window. Example: a truncated row of length 100 in the
      // standard style with a 4-pixel frame leaves 100 - 4 - 11 = 85 for the window's client area.
      int client = Len - frameAlong - (Truncated && standard ? MarkRoom : 0);
      TSize size = window->SizeForLength(client, vertical);
      return (vertical ? size.cx : size.cy) + frameAcross;
    };
    cols.push_back(&col);
    windows.push_back(std::move(w));
  }
  PlanDockRow(windows, Length);
  // During a drag on a far-side dock this start is shifted to the dock's far edge (see RowBounds).
  const int across = Geometry().RowBounds(Row).Lo;
  for (size_t i = 0; i < windows.size(); ++i) {
    const TqvRowWindow& w = windows[i];
    (vertical ? cols[i]->Pos.Y : cols[i]->Pos.X) = w.Pos;
    TRect bounds = vertical ? Bounds(across, w.PlanLeft, w.PlanThick, w.PlanLen)
                            : Bounds(w.PlanLeft, across, w.PlanLen, w.PlanThick);
    TqvDockableBarWindow* window = cols[i]->Bar->Control();
    // Bounds are set only when they differ, so an unchanged window is not moved.
    if (window->Window()->BoundsRect() != bounds) window->Window()->SetBoundsRect(bounds);
    // After its final size is set, the window places its links again, truncated if the plan cut it
    // short.
    window->PlaceLinks(w.Truncated);
  }
}

void TqvDockControl::UpdateSize() {
  const int thick = ContentSizeWithBorder();
  TRect bounds = BoundsRect();
  switch (DockingStyle()) {
    // A left dock keeps its left edge and a right one its right: a bottom dock spanning 400 to 450
    // that needs 30 becomes 420 to 450.
    case dsLeft: bounds.Right = bounds.Left + thick; break;
    case dsRight: bounds.Left = bounds.Right - thick; break;
    case dsBottom: bounds.Top = bounds.Bottom - thick; break;
    default: bounds.Bottom = bounds.Top + thick; break;
  }
  // An unchanged size neither resizes the dock nor closes any menu.
  if (bounds == BoundsRect()) return;
  if (Parent()) Parent()->DisableAlign();
  SetBoundsRect(bounds);
  if (Parent()) Parent()->EnableAlign();
  CloseMenusMovedByResize();
}

// The bars moved with the dock's new thickness, so an open menu would hang
// away from its item; one that holds the mouse is being worked and stays,
// as does the quick customization window, whose check list changes the bars.
void TqvDockControl::CloseMenusMovedByResize() {
  TCustomqvBarControl* active = ActiveBarControl();
  if (!active || RootBarControl(active) == CurrentQuickControl()) return;
  // A menu whose window holds the mouse capture stays open.
  if (active->HandleAllocated() && GetCapture() == active->Handle()) return;
  active->HideAll();
}

void TqvDockControl::UpdateDock() {
  // While the manager's updates are locked nothing is laid out.
  if (!CanLayOut() || FBarManager->UpdateLocked()) return;
  // Rows come first because the dock's size is read from the row thicknesses they leave.
  LayoutRows();
  UpdateSize();
}

void TqvDockControl::RecalcFrame() {
  RecalcWindowFrame(this);
  for (TqvDockableBarWindow* window : BarWindows()) RecalcWindowFrame(window->Window());
  UpdateDock();
}

std::vector<TqvDockableBarWindow*> TqvDockControl::BarWindows() const {
  std::vector<TqvDockableBarWindow*> windows;
  for (int row = 0; row < RowCount(); ++row)
    for (const TqvDockCol& col : FPlaces.Rows(row).Cols)
      if (TqvDockableBarWindow* window = col.Bar->Control()) windows.push_back(window);
  return windows;
}

// A borderless bottom bar shows its size grip only while it sits on the
// form's bottom edge, so the frames follow the dock's moves.
void TqvDockControl::RecalcBorderlessBottomFrames() {
  if (!FBarManager || DockingStyle() != dsBottom) return;
  // The update lock is held while each borderless bottom window recalculates its frame.
  TqvBarUpdateLock lock(FBarManager);
  for (TqvDockableBarWindow* window : BarWindows())
    if (window->Bar()->IsBorderlessBottom()) window->RecalcFrame();
}

void TqvDockControl::AlignControls(TControl* AControl, TRect& Rect) {
  // With a manager, and once loading is over, the dock places its bar windows itself and skips the
  // default alignment.
  if (FBarManager && !FBars->Loading()) {
    UpdateDock();
    return;
  }
  TCustomControl::AlignControls(AControl, Rect);
}

// --- messages ------------------------------------------------------------------

void TqvDockControl::CalcSunkenFrame(TMessage& Message) {
  TRect& rect = RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0];
  rect.Left += 1;
  rect.Top += 1;
  // The max keeps the client rectangle from turning inside out: a window one pixel wide gets Left
  // 1 and Right max(1, 0) = 1.
  rect.Right = std::max(rect.Left, rect.Right - 1);
  rect.Bottom = std::max(rect.Top, rect.Bottom - 1);
}

void TqvDockControl::PaintSunkenFrame() {
  // The window DC covers the non-client area, where the sunken edge is drawn.
  HDC dc = GetWindowDC(Handle());
  TRect frame{0, 0, Width(), Height()};
  DrawEdge(dc, frame, BDR_SUNKENOUTER, BF_RECT);
  ReleaseDC(Handle(), dc);
}

void TqvDockControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE:
      TCustomControl::Dispatch(Message);
      if (GetSunkenBorder()) CalcSunkenFrame(Message);
      return;
    case WM_NCPAINT:
      TCustomControl::Dispatch(Message);
      if (GetSunkenBorder()) PaintSunkenFrame();
      return;
    case WM_WINDOWPOSCHANGED: {
      // The flags are read before the default handler runs; the frames are recalculated only when
      // the dock moved or changed size.
      const UINT flags = RecordOf<WM_WINDOWPOSCHANGED>(Message.LParam)->flags;
      TCustomControl::Dispatch(Message);
      if ((flags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) RecalcBorderlessBottomFrames();
      return;
    }
  }
  // A double click on a dock starts customizing where the manager allows it.
  if (Message.Msg == WM_LBUTTONDBLCLK && FBarManager && FBarManager->CanCustomize()) {
    FBarManager->SetCustomizing(true);
    return;
  }
  if (Message.Msg == WM_RBUTTONDOWN && FBarManager && !FBarManager->IsCustomizing()) {
    // A right click shows the toolbars popup at the pointer's screen position, except while
    // customizing.
    ShowToolbarsPopup(FBarManager, ClientToScreen(LParamToPoint(Message.LParam)));
    return;
  }
  // A press on a dock leaves the form active.
  if (Message.Msg == WM_MOUSEACTIVATE && FBarManager && !ComponentState().Contains(csDesigning)) {
    if (TCustomForm* form = FBarManager->OwnerForm(); form && form->HandleAllocated())
      SetWindowPos(form->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // MA_NOACTIVATE leaves the dock's form inactive; it is only raised in the z-order just above.
    Message.Result = MA_NOACTIVATE;
    return;
  }
  TCustomControl::Dispatch(Message);
}
