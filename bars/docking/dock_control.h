#pragma once
// TqvDockControl: a window along one side of a form that holds docked bar
// windows in rows (columns on left and right docks). Every manager has four
// of them, aligned to its form's sides. The dock plans each row with
// PlanDockRow, moves the windows there and takes the thickness of its rows.
// Unit qvBar.

#include <cstddef>
#include <vector>

#include "bars/docking/dock_places.h"
#include "bars/docking/dock_rows.h"
#include "bars/types.h"
#include "platform/controls/custom_control.h"

class TqvBars;
class TqvDockableBarWindow;

class TqvDockControl : public TCustomControl {
  DECLARE_CLASS(TqvDockControl, TCustomControl)
public:
  explicit TqvDockControl(TComponent* AOwner);
  // A manager's dock on the side of its form that Style names.
  static TqvDockControl* CreateForManager(TqvBarDockingStyle Style, TqvBars* Bars);
  ~TqvDockControl() override;

  TqvBarManager* BarManager() const { return FBarManager; }
  bool AllowDocking() const { return FAllowDocking; }
  void SetAllowDocking(bool Value) { FAllowDocking = Value; }
  virtual bool CanDockBar(TqvBar* Bar) const { return FAllowDocking; }
  TqvBarDockingStyle DockingStyle() const;
  bool IsVertical() const;
  bool IsNearSide() const;
  bool IsManagerDock() const { return FManagerDockStyle != dsNone; }

  int RowCount() const { return FPlaces.RowCount(); }
  const TqvDockRow& Rows(int Index) const { return FPlaces.Rows(Index); }
  // The thickest window of the row across the dock.
  int RowThickness(int Row) const;
  // The sum of the rows' thicknesses; the present thickness while the
  // manager applies what its form held.
  virtual int ContentSize() const;
  // ContentSize with the sunken border around content that shows.
  int ContentSizeWithBorder() const;
  // The manager's choice (none without a manager).
  virtual bool GetSunkenBorder() const;
  // The manager's dock colour, or the parent's while the manager follows
  // its form.
  virtual void UpdateColor();
  // The dock's look changed: a placed dock takes its colour and frame again.
  virtual void Changed() {}
  TqvRowTarget RowAtPoint(TPoint ScreenPoint) const;
  // The screen point, on Point's line along the dock, that targets Row.
  TPoint InsertionPointForRow(int Row, bool NewRow, TPoint ScreenPoint) const;
  // Where the dock catches a dragged bar, in screen coordinates.
  TRect DockingZone() const;

  // Places Window at a screen point: a locked window keeps its bar's row,
  // another takes the row the point targets.
  void InsertBarControl(TqvDockableBarWindow* Window, TPoint ScreenPoint, bool Relayout);
  void RemoveBarControl(TqvDockableBarWindow* Window, bool Relayout);
  void MoveBarControl(TqvDockableBarWindow* Window, TPoint ScreenPoint);
  // The place of Window asks for Pos, in client coordinates.
  void SetBarPosition(TqvDockableBarWindow* Window, TPoint Pos);
  // Every place asks for where its window now is.
  void SaveBarPositions();
  int RowOf(const TqvBar* Bar) const { return FPlaces.RowOf(Bar); }

  void LayoutRows();
  // Row layouts done by every dock so far: a test hook.
  static std::size_t RowLayouts();
  // Takes the thickness of its rows; right and bottom docks keep their far edge.
  void UpdateSize();
  void UpdateDock();
  // The dock and its bar windows measure their frames again, then the dock
  // lays out.
  void RecalcFrame();
  // The top manager dock alone is an action client, so the idle update
  // reaches it once: every shown bar's links update from their actions.
  void InitiateAction() override;

protected:
  // Leaves the former manager, whose bars forget the dock, and joins Value's.
  void JoinManager(TqvBarManager* Value);
  // The rows run the other way; the windows take the dock's new style.
  void AlignmentChanged();
  void CreateParams(TCreateParams& Params) override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void Dispatch(TMessage& Message) override;

private:
  void CloseMenusMovedByResize();
  // The windows of the dock's bars, row by row.
  std::vector<TqvDockableBarWindow*> BarWindows() const;
  void RecalcBorderlessBottomFrames();
  void CalcSunkenFrame(TMessage& Message);
  void PaintSunkenFrame();
  bool CanLayOut() const;
  bool BarDragRunning() const;
  TqvDockRowGeometry Geometry() const;
  int Across(TPoint Point) const { return IsVertical() ? Point.X : Point.Y; }
  int Along(TPoint Point) const { return IsVertical() ? Point.Y : Point.X; }
  void LayoutRow(int Row, int Length);
  TqvDockCol* PlaceOf(const TqvDockableBarWindow* Window);

  TqvBarManager* FBarManager = nullptr;
  TqvBars* FBars = nullptr;
  TqvBarDockingStyle FManagerDockStyle = dsNone;
  TqvDockPlaces FPlaces{false};
  bool FAllowDocking = true;
  bool FLayingOut = false;
};
