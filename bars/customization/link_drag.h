#pragma once
// One drag of a link (or of a command from the customization dialog) while
// customizing: the loop that holds the capture, the target under the
// pointer with its insertion mark, and the drop.
// Unit qvBar.

#include "bars/windows/link_window.h"
#include "bars/types.h"
#include "platform/controls/cursors.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

class TqvBarItemDrag {
public:
  // Link is the dragged link, or null for a command from the dialog.
  TqvBarItemDrag(TqvBarManager* Manager, TqvBarItem* Item, TqvBarItemLink* Link);
  void Run();

  // Whether dropping at Target would change anything for Source (null: a
  // new command) with Ctrl held or not: not onto the source itself, nor
  // just after its predecessor or just before its successor.
  static bool DropChanges(const TqvDropTarget& Target, TqvBarItemLink* Source, bool CtrlDown);

private:
  void RunLoop(HWND CaptureWindow);
  void Finish();
  // The dragged link while it still exists.
  TqvBarItemLink* Source() const;
  TPoint CursorPos() const;

  // The pointer moved (or Ctrl changed): target, cursor, mark, selection.
  void PointerMoved();
  // At design time a command dragged from the dialog may go to another
  // category: over the dialog's category list it selects the row under
  // the pointer. True while the list takes the pointer.
  bool FollowCategoryList(TPoint ScreenPoint);
  TCustomqvBarControl* TargetWindowAt(TPoint ScreenPoint) const;
  void ShowCursor(const TqvDropTarget& Target);
  void FollowTarget(const TqvDropTarget& Target);
  void SelectTarget(TqvBarItemControl* Control);
  void DrawMark();
  void EraseMark();
  void ClearTarget();

  // After a release that followed a move.
  void Drop();
  // The item joins the selected category, after that category's last item.
  void DropOnCategory();
  bool TargetAlive() const;
  void InsertLink(TqvBarItemLink* Source);
  void StartGroupOnOwnPlace(TqvBarItemLink* Source);
  void Deselect();

  TqvBarManager* FManager;
  TqvBarItem* FItem;
  TqvBarItemLink* FLink;
  TPoint FGrabOffset;
  TWeakRef<TCustomqvBarControl> FTargetWindow;
  TqvDropTarget FTarget;
  // The target's and the mark's controls go with their windows as menus close.
  TWeakRef<TqvBarItemControl> FTargetControl;
  // The mark as drawn, to erase it where it is.
  bool FMarkShown = false;
  TqvDropTarget FMark;
  TWeakRef<TqvBarItemControl> FMarkControl;
  bool FCtrlDown = false;
  bool FCtrlToggled = false;
  bool FMoved = false;
  bool FReleased = false;
  bool FOverCategory = false;
  TCursor FSavedCursor = 0;
};
