#pragma once
// TqvDockableBarWindow: what a bar and the docks need of the window that
// shows the bar, docked in a dock or floating. A bar makes its window with
// the registered maker when it is shown and frees it when it is hidden; a
// dock freed with its form takes its windows along, and each tells its bar.
// Unit qvBar.

#include <functional>

#include "bars/types.h"
#include "platform/gfx/geometry.h"

class TWinControl;

class TqvDockableBarWindow {
public:
  explicit TqvDockableBarWindow(TqvBar* Bar) : FBar(Bar) {}
  virtual ~TqvDockableBarWindow();
  TqvDockableBarWindow(const TqvDockableBarWindow&) = delete;
  TqvDockableBarWindow& operator=(const TqvDockableBarWindow&) = delete;

  TqvBar* Bar() const { return FBar; }
  virtual TWinControl* Window() = 0;
  // The dock the window stands in; null while it floats.
  TqvDockControl* DockControl() const { return FDock; }
  virtual TqvBarDockingStyle DockingStyle() const;
  // Puts the window into Dock, or makes it float for none.
  void Redock(TqvDockControl* Dock);

  // Client measures along a dock's row (Vertical: a left or right dock):
  // the longest link, all links on one line, and one line's thickness.
  virtual int MinLength(bool Vertical) = 0;
  virtual int LineLength(bool Vertical) = 0;
  virtual int LineThickness(bool Vertical) = 0;
  // The client size the links take at a client length along the row.
  virtual TSize SizeForLength(int Length, bool Vertical) = 0;
  // The client size of the floating window.
  virtual TSize FloatingSize() = 0;
  // Whether the more-buttons mark shows.
  virtual bool MarkExists() const = 0;
  // Works the frame out again and rebuilds: a borderless bottom bar's size
  // grip depends on where the window stands, so its dock calls this when
  // it was moved or sized.
  virtual void RecalcFrame() {}
  // Lays the links out in the window's bounds; a truncated window shows
  // fewer links than it has.
  void PlaceLinks(bool Truncated);
  bool Truncated() const { return FTruncated; }
  // Where the pointer holds the window while it is dragged in Style,
  // from its top-left corner: in the style the drag started in, where it
  // was grabbed; in another, where the window's new shape puts it.
  TPoint GrabOffset(TqvBarDockingStyle Style);
  // The window follows a drag, or stops.
  virtual void SetDragging(bool Value) { FDragging = Value; }
  bool FollowsDrag() const { return FDragging; }

  // A locked window is being placed: it keeps its bar's row and is not
  // laid out.
  bool Locked() const { return FLocks > 0; }
  void Lock() { ++FLocks; }
  void Unlock() { --FLocks; }

  // The bar records where its window is: floating position and client
  // size, or dock, row and position in it.
  void StorePosition();

protected:
  virtual TPoint ReshapedGrabOffset(TqvBarDockingStyle Style) = 0;
  virtual void DockChanged() = 0;
  virtual void LinksPlaced() = 0;

private:
  TqvBar* FBar;
  TqvDockControl* FDock = nullptr;
  int FLocks = 0;
  bool FTruncated = false;
  bool FDragging = false;
};

// Locks a bar window for a scope.
class TqvBarWindowLock {
public:
  explicit TqvBarWindowLock(TqvDockableBarWindow* Window) : FWindow(Window) { Window->Lock(); }
  ~TqvBarWindowLock() { FWindow->Unlock(); }
  TqvBarWindowLock(const TqvBarWindowLock&) = delete;
  TqvBarWindowLock& operator=(const TqvBarWindowLock&) = delete;

private:
  TqvDockableBarWindow* FWindow;
};

using TqvBarWindowMaker = std::function<TqvDockableBarWindow*(TqvBar* Bar)>;
// Installs the maker of bar windows and answers the former one.
TqvBarWindowMaker SetBarWindowMaker(TqvBarWindowMaker Maker);
// A new window for Bar, or null while no maker is installed.
TqvDockableBarWindow* MakeBarWindow(TqvBar* Bar);
