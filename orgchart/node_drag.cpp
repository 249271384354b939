// Dragging a node to a new place in the tree: acceptance, the dotted
// feedback, the drop, and scrolling while the pointer rests near an edge.
// Unit qvorgchr.
#include "orgchart/chart.h"
#include "platform/gfx/canvas.h"
#include "platform/win/cursor.h"
#include "platform/win/timers.h"

namespace {

// Pointers within AutoScrollEdge pixels of an edge scroll the chart AutoScrollStep pixels every
// AutoScrollInterval milliseconds.
constexpr int AutoScrollEdge = 16;
constexpr int AutoScrollStep = 16;
constexpr UINT AutoScrollInterval = 220;
constexpr uintptr_t AutoScrollTimer = 1;

// The far edge is tested first, so it wins in an extent of 32 or less. With Extent 500, Position
// 490 gives 16, 10 gives -16 and 200 gives 0.
int AutoScrollStepFor(int Position, int Extent) {
  if (Position >= Extent - AutoScrollEdge) return AutoScrollStep;
  if (Position <= AutoScrollEdge) return -AutoScrollStep;
  return 0;
}

// Rounds toward minus infinity: 3 gives 1, and -3 gives -2 where plain division gives -1.
int HalfDown(int Value) { return Value >= 0 ? Value / 2 : -((-Value + 1) / 2); }

TqvOcNode* DraggedNode(TObject* Source) {
  auto* chart = dynamic_cast<TqvCustomOrgChart*>(Source);
  return chart ? chart->Selected() : nullptr;
}

}  // namespace

// --- drag over ---------------------------------------------------------------------

void TqvCustomOrgChart::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // An OnDragDrop handler does the drop itself, so with one any chart may be the source; without
  // one only this chart may.
  Accept = OnDragDrop ? dynamic_cast<TqvCustomOrgChart*>(Source) != nullptr : Source == this;
  // The pen is pmNotXor, so this call erases the previous feedback and the later call draws the
  // new one; a cleared FFeedbackParent leaves it erased.
  DrawDragFeedback(Source);
  bool scrolling = CheckAutoScroll(X, Y, State);

  TqvOcNode* node = nullptr;
  TqvOcNode* dragged = DraggedNode(Source);
  if (Accept) {
    node = GetNodeAt(X, Y);
    // Onto itself is fine (it stays); into its own subtree is not.
    Accept = node && dragged && !node->HasAsParent(dragged);
  }
  if (scrolling || !Accept || !FOptions.Contains(ocShowDrag) || State != dsDragMove)
    FFeedbackParent = nullptr;
  else
    UpdateDragFeedback(node, dragged, X, Y);
  DrawDragFeedback(Source);
  if (OnDragOver) OnDragOver(this, Source, X, Y, State, Accept);
}

void TqvCustomOrgChart::UpdateDragFeedback(TqvOcNode* Node, TqvOcNode* Dragged, int X, int Y) {
  FFeedbackPoint = {X, Y};
  // Below a node other than the dragged one, the outline joins that node; otherwise it joins the
  // node's parent.
  TqvOcNode* parent = FHitFlags.Contains(htBelow) && Node != Dragged ? Node : Node->FRest->Parent;
  // An unchanged parent keeps its anchor and only the point moves; the root gets no anchor, as no
  // connector is drawn to it.
  if (parent == FFeedbackParent) return;
  FFeedbackParent = parent;
  if (parent == FRoot) return;
  TRect rect = GetDisplayRect(parent);
  FFeedbackAnchor = FRotated ? TPoint{rect.Right, rect.Top + rect.Height() / 2}
                             : TPoint{rect.Left + rect.Width() / 2, rect.Bottom};
}

void TqvCustomOrgChart::DrawDragFeedback(TObject* Source) {
  TqvOcNode* dragged = DraggedNode(Source);
  if (!FFeedbackParent || !dragged) return;
  int x = FFeedbackPoint.X, y = FFeedbackPoint.Y, w = dragged->Width(), h = dragged->Height();
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetMode(pmNotXor);
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(psDot);
  canvas->Pen()->SetColor(clBlack);
  canvas->Brush()->SetStyle(bsClear);
  ShowCursor(false);
  canvas->Rectangle(x, y, x + w, y + h);
  if (FFeedbackParent != FRoot) {
    TPoint a = FFeedbackAnchor;
    if (FRotated) {
      // m is the midpoint of x and a.X rounded down on either side: with a.X 100 it is 125 for x
      // 151 and 74 for x 49.
      int m = a.X + HalfDown(x - a.X);
      canvas->Polyline({{x, y + h / 2}, {m, y + h / 2}, {m, a.Y}, a});
    } else {
      int m = a.Y + HalfDown(y - a.Y);
      canvas->Polyline({{x + w / 2, y}, {x + w / 2, m}, {a.X, m}, a});
    }
  }
  ShowCursor(true);
}

// --- drop and cancel ---------------------------------------------------------------

void TqvCustomOrgChart::DragDrop(TObject* Source, int X, int Y) {
  StopAutoScroll();
  if (OnDragDrop) {
    OnDragDrop(this, Source, X, Y);
    return;
  }
  if (Source != this || !FSelected) return;
  TqvOcNode* node = GetNodeAt(X, Y);
  if (!node) return;
  // On a box or right of it: after it; left of or above it: before it;
  // below a collapsed node: its last child.
  TqvOcNode* target = node;
  // For a last child GetNextSibling is null, so the node is added to the parent as its last child,
  // which puts it after that node.
  if (FHitFlags.Contains(htRight) || FHitFlags.Contains(htOnRect)) target = node->GetNextSibling();
  TqvOcNodeAttachMode mode = FHitFlags.Contains(htBelow) ? naAddChild : naInsert;
  if (!target) {
    target = node->Parent();
    mode = naAddChild;
  }
  TqvOcNode* moving = FSelected;
  moving->MoveTo(target, mode);
  moving->MakeVisible();
}

void TqvCustomOrgChart::DragCanceled() {
  inherited::DragCanceled();
  StopAutoScroll();
  FMouseDown = false;
}

// --- auto-scroll -------------------------------------------------------------------

// Answers whether the pointer rests where the chart scrolls; a step that
// found the chart's end scrolls no more until the pointer changes zones.
bool TqvCustomOrgChart::CheckAutoScroll(int X, int Y, TDragState State) {
  bool scrolling = false;
  if (State == dsDragMove) {
    int stepX = AutoScrollStepFor(X, ClientWidth()), stepY = AutoScrollStepFor(Y, ClientHeight());
    // A new pair of steps clears FStuck; the same pair while stuck keeps scrolling off, so
    // feedback returns while the pointer rests at the chart's end.
    if (!FStuck || stepX != FStepX || stepY != FStepY) {
      FStepX = stepX;
      FStepY = stepY;
      FStuck = false;
      scrolling = stepX != 0 || stepY != 0;
    }
  }
  if (scrolling)
    StartAutoScroll();
  else
    StopAutoScroll();
  return scrolling;
}

void TqvCustomOrgChart::StartAutoScroll() {
  if (FTimerId != 0) return;
  // The capture-free lambda converts to a timer procedure and finds the chart through the window
  // handle.
  FTimerId = SetTimer(Handle(), AutoScrollTimer, AutoScrollInterval, [](HWND Window, UINT, uintptr_t, DWORD) {
    if (auto* chart = dynamic_cast<TqvCustomOrgChart*>(FindControl(Window))) chart->AutoScrollTick();
  });
}

void TqvCustomOrgChart::StopAutoScroll() {
  if (FTimerId == 0) return;
  if (HandleAllocated()) KillTimer(Handle(), FTimerId);
  FTimerId = 0;
}

void TqvCustomOrgChart::AutoScrollTick() {
  int oldX = ScrollX(), oldY = ScrollY();
  ScrollTo(oldX + FStepX, oldY + FStepY);
  // If neither position moved, the chart has reached its end in this direction, and FStuck keeps
  // the timer off until the zone changes. Otherwise Update repaints at once.
  if (ScrollX() == oldX && ScrollY() == oldY) {
    FStuck = true;
    StopAutoScroll();
  } else {
    Update();
  }
}
