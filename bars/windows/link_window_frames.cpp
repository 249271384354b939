// The frames a bar or submenu window draws around its links: the flat frame
// joining an open item to its popup, and the customizing frame.
// Unit qvBar.
#include "bars/windows/link_window.h"
#include "bars/items/item_control.h"
#include "bars/items/item_link.h"
#include "bars/menus/joint.h"
#include "bars/manager/manager.h"
#include "platform/gfx/color.h"
#include "platform/win/message_codes.h"

// Bounds are in the parent's client coordinates, so a child window shifts them by the parent's
// client origin to get screen coordinates; a window without a parent keeps its bounds as they are.
// JointLine then takes this screen rectangle, the opener's FParentRect and Offset.
TRect TCustomqvBarControl::JointRect(bool Offset) const {
  TRect window = Bounds(Left(), Top(), Width(), Height());
  if (Parent()) {
    TPoint origin = Parent()->ClientToScreen(TPoint{0, 0});
    OffsetRect(window, origin.X, origin.Y);
  }
  return JointLine(window, FParentRect, Offset);
}

void TCustomqvBarControl::FillJoint(HDC DC) {
  // An empty joint strip paints nothing.
  TRect joint = JointRect(false);
  if (!IsRectEmpty(joint) && FBarManager) FillRect(DC, joint, FBarManager->FlatBrush(TqvBarManager::fbBackground));
}

// The popup's joint strip, one pixel into the item, stays open in the frame.
void TCustomqvBarControl::DrawJoinedFrame(HDC DC, TqvBarItemControl* Control, const TRect& R) {
  if (!FBarManager) return;
  // The whole frame is drawn first; the popup's strip is painted over it afterwards, so the frame
  // stays open on the popup's side.
  FrameRect(DC, R, FBarManager->FlatBrush(TqvBarManager::fbFrame));
  TCustomqvBarControl* popup = Control ? Control->GetChildSubMenu() : nullptr;
  // A handle is needed to convert coordinates below.
  if (!popup || !HandleAllocated()) return;
  TRect joint = popup->JointRect(true);
  TPoint origin = ClientToScreen(TPoint{0, 0});
  // Subtracting this window's client origin turns the popup's screen strip into this window's
  // client coordinates.
  OffsetRect(joint, -origin.X, -origin.Y);
  TRect strip;
  if (IntersectRect(strip, joint, R)) FillRect(DC, strip, FBarManager->FlatBrush(TqvBarManager::fbBackground));
}

void TCustomqvBarControl::DrawCustomizingFrame(HDC DC, TqvBarItemControl* Control) {
  if (!Control || !FBarManager || !IsCustomizing()) return;
  TqvBarItemLink* dragged = FBarManager->DragLink();
  // With a drag under way, only the control showing the dragged link is framed; otherwise the
  // control must be both this window's selection and the manager's selected item control.
  bool framed = dragged ? Control->ItemLink() == dragged
                        : Control == FSelectedControl && FBarManager->SelectedItemControl() == Control;
  if (!framed) return;
  TRect r = Control->ItemLink()->ItemRect();
  HBRUSH brush = GetSysColorBrush(COLOR_WINDOWTEXT);
  FrameRect(DC, r, brush);
  // The second frame sits one pixel inside the first.
  InflateRect(r, -1, -1);
  FrameRect(DC, r, brush);
}

void TCustomqvBarControl::EraseBackground(TMessage& Message) {
  // A result of 1 marks the background as erased even when nothing is filled here.
  Message.Result = 1;
  if (FItemLinks && FItemLinks->VisibleItemCount() > 0) return;
  TRect client = ClientRect();
  FillRect(reinterpret_cast<HDC>(Message.WParam), client, Brush(bkBackground));
}
