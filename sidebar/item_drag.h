#pragma once
// Dragging side bar items: the drag running between side bars (one at a
// time) and the drag object the platform's drag manager carries for it,
// which picks the move, copy and delete cursors. While the drag runs, a
// keyboard hook replays the pointer's position to the capture window when
// Ctrl goes down or up, so the cursor follows Ctrl at once.
// Unit qvsbar.

#include "platform/controls/drag_object.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"
#include "sidebar/side_bar.h"

class TqvSideBarDragObject;

// Posted to a side bar the drag has left: its drop mark goes.
constexpr UINT QvSbDropMarkLeft = WM_USER + 1;

// What the drag manager carries: a drag of the source side bar.
class TtmpDragObject : public TDragControlObject {
  DECLARE_CLASS(TtmpDragObject, TDragControlObject)
public:
  TtmpDragObject(TqvSideBar* ASource, TqvSideBarDragObject* AOwner)
      : TDragControlObject(ASource), FOwner(AOwner) {}
  TqvSideBarDragObject* SideBarDrag() const { return FOwner; }
  TCursor GetDragCursor(bool Accepted, int X, int Y) override;

private:
  TqvSideBarDragObject* FOwner;
};

class TqvSideBarDragObject : public TObject {
  DECLARE_CLASS(TqvSideBarDragObject, TObject)
public:
  // A drag of Item (with its stored item), or of a stored item alone.
  TqvSideBarDragObject(TqvSideBar* ASource, TqvSideBarItem* AItem, TqvStoredSideItem* AStoredItem);
  ~TqvSideBarDragObject() override;

  // The drag running, if any.
  static TqvSideBarDragObject* Current();
  static bool Running() { return Current() != nullptr; }

  TqvSideBar* Source() const { return FSource; }
  TqvSideBarItem* Item() const { return FItem; }
  TqvStoredSideItem* StoredItem() const { return FStoredItem; }
  TtmpDragObject* DragObject() const { return FDragObject.get(); }
  // Shows the delete cursor at the next cursor choice (a target that would
  // delete what is dropped on it sets it while the pointer is over it).
  bool Deleting() const { return FDeleting; }
  void SetDeleting(bool Value) { FDeleting = Value; }
  // The dragged item went (its group or side bar was freed).
  void ItemDestroyed(TqvSideBarItem* AItem);

private:
  LRESULT KeyboardHook(int Code, WPARAM WParam, LPARAM LParam);

  TqvSideBar* FSource;
  TqvSideBarItem* FItem;
  TqvStoredSideItem* FStoredItem;
  TOwned<TtmpDragObject> FDragObject;
  HHOOK FHook = nullptr;
  bool FDeleting = false;
};
