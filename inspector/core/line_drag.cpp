// Dragging lines: with a customize form attached a drag rearranges the
// tree (the cursor tells where the line goes) or, dropped on the form,
// hides the line; otherwise the control's own drag events decide.
// Unit qvInspct.
#include "inspector/core/inspector.h"
#include "inspector/core/line_drag_object.h"
#include "inspector/core/painter.h"
#include "inspector/core/unit.h"
#include "platform/controls/drag_manager.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/text.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

IMPLEMENT_CLASS_WITH(TqvInspectorDragControlObject, TDragControlObject, nullptr, nullptr, false);

namespace {

// How far a pressed line must move before it drags.
constexpr int DragStartDistance = 5;

TRect WindowBounds(TCustomForm* Form) {
  TRect bounds;
  if (Form && Form->HandleAllocated()) GetWindowRect(Form->Handle(), &bounds);
  return bounds;
}

}  // namespace

TqvInspectorDragControlObject::TqvInspectorDragControlObject(TCustomqvInspector* Inspector)
    : TDragControlObject(Inspector) {}

TCursor TqvInspectorDragControlObject::GetDragCursor(bool Accepted, int X, int Y) {
  auto* inspector = static_cast<TCustomqvInspector*>(Control());
  if (inspector && PtInRect(WindowBounds(inspector->CustomizeForm()), {X, Y})) return crqvInspectorHide;
  return Accepted ? TDragControlObject::GetDragCursor(true, X, Y) : crqvInspectorNoDrag;
}

bool TCustomqvInspector::CanDragNodes() { return IsCustomizing() || DragMode() == dmAutomatic; }

// A press that may start a drag is handled here, not by the class library,
// which would start an automatic drag at once.
void TCustomqvInspector::PressLeftToDrag(TMessage& Message) {
  SetControlState(ControlState() + csLButtonDown);
  Dispatch(Message);
}

// Called while pressed: drags the pressed line (or the one under the
// mouse) once the mouse is far enough from the press.
void TCustomqvInspector::MoveToDrag(TPoint Point, TqvInspectorNode* HitNode) {
  if (std::abs(Point.X - FPressedPoint.X) <= DragStartDistance &&
      std::abs(Point.Y - FPressedPoint.Y) <= DragStartDistance)
    return;
  TqvInspectorNode* node = FPressedNode ? FPressedNode : HitNode;
  if (!node) return;
  if (!node->Focused()) node->SetFocused(true);
  EndPress(false);
  BeginDragNode(node);
}

void TCustomqvInspector::BeginDragNode(TqvInspectorNode* Node) {
  FDragNode = Node;
  BeginDrag(false);
}

bool TCustomqvInspector::CancelDragOnEscape(WORD Key) {
  if (Key != VK_ESCAPE || !Dragging() || !CanDragNodes()) return false;
  EndDrag(false);
  return true;
}

void TCustomqvInspector::DoStartDrag(TDragObject*& DragObject) {
  if (IsCustomizing())
    FSavedDragCursor = DragCursor();
  else
    TCustomqvContainer::DoStartDrag(DragObject);
  BuildDragImage();
  FState = imsDragging;
  HideEditor();
  if (HandleAllocated()) ::SetFocus(Handle());
  TPoint p;
  GetCursorPos(&p);
  DragOverPoint(ScreenToClient(p));
  if (!IsCustomizing()) return;
  FDragObject.reset(new TqvInspectorDragControlObject(this));
  DragObject = FDragObject.get();
  if (FDragNode && FCustomizeForm && FCustomizeForm->HandleAllocated())
    SendMessage(FCustomizeForm->Handle(), WM_INSPECTOR_DRAG_START, IsCategoryNode(FDragNode) ? 1 : 0, 0);
}

bool TCustomqvInspector::IsOwnDrag(TObject* Source) const {
  return Source == this || (Source && Source == FDragObject.get());
}

void TCustomqvInspector::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  if (IsCustomizing()) {
    // Only this inspector's own lines are arranged here.
    Accept = IsOwnDrag(Source);
    if (Accept) {
      switch (GetHitInfo({X, Y}).Kind) {
        case ihEmpty: SetDragCursor(crqvInspectorAdd); break;
        case ihIndent:
        case ihButton:
        case ihImage: SetDragCursor(crqvInspectorInsert); break;
        case ihCaption:
        case ihValue:
        case ihComplexSeparator: SetDragCursor(crqvInspectorAddChild); break;
        default: Accept = false; break;
      }
    }
  } else {
    TCustomqvContainer::DragOver(Source, X, Y, State, Accept);
  }
  if (Dragging()) DragOverPoint({X, Y});
}

// The line under the point takes the focus; above or below the lines the
// scroll timer moves it on.
void TCustomqvInspector::DragOverPoint(TPoint Point) {
  FHitInfo = GetHitInfo(Point);
  switch (FHitInfo.Kind) {
    case ihDivider:
    case ihIndent:
    case ihButton:
    case ihImage:
    case ihCaption:
    case ihValue:
    case ihComplexSeparator:
      if (FHitInfo.Node) FHitInfo.Node->SetFocused(true);
      break;
    case ihOutside: SetTimer(Handle(), InspectorScrollTimer, InspectorScrollTimerPeriod); break;
    default: break;
  }
}

void TCustomqvInspector::DragDrop(TObject* Source, int X, int Y) {
  if (!IsCustomizing()) {
    TCustomqvContainer::DragDrop(Source, X, Y);
    return;
  }
  const TqvInspectorHitInfo hit = GetHitInfo({X, Y});
  TqvInspectorNode* target = hit.Node;
  int mode = 1;
  switch (hit.Kind) {
    case ihEmpty:
      target = Items(0);
      mode = 0;
      break;
    case ihIndent:
    case ihButton:
    case ihImage: mode = 2; break;
    case ihDivider:
    case ihCaption:
    case ihValue:
    case ihComplexSeparator: break;
    default:
      if (FDragNode && PtInRect(WindowBounds(FCustomizeForm), ClientToScreen({X, Y}))) HideDroppedNode(FDragNode);
      return;
  }
  PrepareDrop(FDragNode, target, mode);
  if (FDragNode && target) FDragNode->MoveTo(target, mode);
}

void TCustomqvInspector::DoEndDrag(TObject* Target, int X, int Y) {
  if (IsCustomizing())
    SetDragCursor(FSavedDragCursor);
  else
    TCustomqvContainer::DoEndDrag(Target, X, Y);
  FDragNode = nullptr;
  FState = imsNone;
  if (HandleAllocated()) KillTimer(Handle(), InspectorScrollTimer);
  UpdateEditor(true, false);
  FDragImages.reset();
  // The drag object asks for this as the last thing it does.
  FDragObject.reset();
}

// A bar as wide as the caption column and 32 pixels more, the line's
// caption in bold on a checkerboard of the button shadow and the
// background, inverted.
void TCustomqvInspector::BuildDragImage() {
  TBitmap* bitmap = InspectorDragBitmap();
  if (!bitmap) return;
  bitmap->SetSize(FDividerPos + 32, FMetrics.TextHeight);
  TCanvas* canvas = bitmap->Canvas();
  const TRect r = Rect(0, 0, bitmap->Width(), bitmap->Height());
  FillCheckerboard(canvas->Handle(), r, clBtnShadow, Color());
  canvas->SetFont(Font());
  canvas->Font()->SetStyle(canvas->Font()->Style() + fsBold);
  std::string caption;
  GetNodeCaption(FDragNode, caption);
  TRect text = r;
  InflateRect(text, -1, -1);
  text.Left += 30;
  canvas->Brush()->SetStyle(bsClear);
  DrawText(canvas->Handle(), caption, text, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX);
  InvertRect(canvas->Handle(), r);
  if (!FDragImages) {
    FDragImages.reset(new TDragImageList(nullptr));
    FDragImages->SetWidth(bitmap->Width());
    FDragImages->SetHeight(bitmap->Height());
  }
  FDragImages->SetDrawingStyle(dsSelected);
  FDragImages->AddMasked(bitmap, canvas->Pixels(1, 0));
}
