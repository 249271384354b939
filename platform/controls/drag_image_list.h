#pragma once
// TDragImageList: an image list whose image follows the pointer while a
// drag runs. A control that displays drag images hands one out from
// GetDragImages; the drag manager shows it over targets that display drag
// images (and over no control at all) and hides it elsewhere. The image is
// a topmost window of its own that the pointer passes through, shaped to
// the image's opaque pixels.

#include "platform/gfx/image_list.h"
#include "platform/win/types.h"

class TDragImageList : public TCustomImageList {
  DECLARE_CLASS(TDragImageList, TCustomImageList)
public:
  explicit TDragImageList(TComponent* AOwner);
  ~TDragImageList() override;

  // The image shown while dragging and its point held under the pointer;
  // false for an index outside the list.
  bool SetDragImage(int Index, int HotSpotX, int HotSpotY);
  int DragIndex() const { return FDragIndex; }
  TPoint GetHotSpot() const { return FHotSpot; }

  // Shows the drag image with its hot spot at screen point (X, Y), moves
  // it there, and takes it away. False when there is nothing to show.
  bool BeginDrag(int X, int Y);
  bool DragMove(int X, int Y);
  bool EndDrag();
  bool Dragging() const { return FWindow != nullptr; }
  // A control hides the image around painting what lies below it.
  void HideDragImage();
  void ShowDragImage();
  // The window showing the image while dragging (tests look at it).
  HWND DragWindow() const { return FWindow; }

private:
  friend LRESULT DragImageWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

  void PlaceWindow(UINT Flags);
  void PaintImage(HDC DC);
  HRGN ImageRegion();

  int FDragIndex = 0;
  TPoint FHotSpot;
  TPoint FPos;
  HWND FWindow = nullptr;
};
