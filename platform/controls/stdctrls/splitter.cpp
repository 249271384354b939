/*
 * Resizes the aligned control next to the splitter by dragging. MouseDown finds that neighbour and
 * records the pointer and the neighbour's size. MouseMove turns the pointer into a size clamped
 * between MinSize and MaxSize and offers it to OnCanResize; it then redraws the inverted feedback
 * bar or, for rsUpdate, resizes at once. MouseUp removes the feedback, applies the final size and
 * fires OnMoved if the size changed. FNeighbour is set only for the length of a drag.
 */
#include "platform/controls/stdctrls/splitter.h"

#include <algorithm>

#include "platform/controls/cursors.h"
#include "platform/controls/win_control.h"
#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"
#include "platform/win/paint.h"

// Names follow TResizeStyle's order.
const TEnumInfo ResizeStyleInfo{"rsNone", "rsLine", "rsUpdate", "rsPattern"};

IMPLEMENT_COMPONENT(TSplitter, TGraphicControl, [](TMetaClass& cls) {
  TPropertyBuilder<TSplitter> p(cls);
  p.Bool("Beveled", &TSplitter::Beveled, &TSplitter::SetBeveled, false);
  p.Integer("MinSize", &TSplitter::MinSize, &TSplitter::SetMinSize, 30);
  p.Enum("ResizeStyle", &TSplitter::ResizeStyle, &TSplitter::SetResizeStyle, ResizeStyleInfo, rsPattern);
  p.Enum("Align", &TSplitter::Align, &TSplitter::SetAlign, AlignInfo, alLeft);
  // Every control publishes Cursor; a splitter's own default is the split arrow.
  p.Integer("Cursor", &TSplitter::Cursor, &TSplitter::SetCursor, crHSplit, &CursorIdentMap());
  p.Event("OnCanResize", &TSplitter::OnCanResize);
  p.Event("OnMoved", &TSplitter::OnMoved);
  cls.Publish({"Color", "Constraints", "ParentColor", "ParentShowHint", "ShowHint", "Visible"});
});

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  SetAlign(alLeft);
  SetBounds(0, 0, 3, 100);
  SetCursor(crHSplit);
}

void TSplitter::SetBeveled(bool Value) {
  if (FBeveled == Value) return;
  FBeveled = Value;
  Invalidate();
}

void TSplitter::SetMinSize(int Value) {
  // A MinSize below 1 becomes 1; nothing is repainted, as only later drags read it.
  Value = std::max(Value, 1);
  if (FMinSize == Value) return;
  FMinSize = Value;
}

TControl* TSplitter::FindNeighbour() const {
  TWinControl* parent = Parent();
  if (!parent) return nullptr;
  TPoint probe;
  switch (Align()) {
    // Each probe is the first pixel just outside the splitter on its aligned side; for alLeft that
    // is one pixel left of Left.
    case alLeft: probe = {Left() - 1, Top()}; break;
    case alRight: probe = {Left() + Width(), Top()}; break;
    case alTop: probe = {Left(), Top() - 1}; break;
    case alBottom: probe = {Left(), Top() + Height()}; break;
    default: return nullptr;
  }
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->Controls(i);
    // Only a visible control aligned the same way counts, and the first one whose bounds hold the
    // probe wins.
    if (control == this || !control->Visible() || control->Align() != Align()) continue;
    if (PtInRect(control->BoundsRect(), probe)) return control;
  }
  return nullptr;
}

int TSplitter::NeighbourSize() const { return Vertical() ? FNeighbour->Width() : FNeighbour->Height(); }

// What the aligned controls on this axis leave free, kept at MinSize.
int TSplitter::MaxSize() const {
  TWinControl* parent = Parent();
  int free = Vertical() ? parent->ClientWidth() : parent->ClientHeight();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->Controls(i);
    if (!control->Visible()) continue;
    // The splitter and its neighbour share this alignment and are subtracted here too, which is
    // why NeighbourSize is added back below.
    if (Vertical() && (control->Align() == alLeft || control->Align() == alRight)) free -= control->Width();
    if (!Vertical() && (control->Align() == alTop || control->Align() == alBottom)) free -= control->Height();
  }
  // Example, vertical: ClientWidth 500 less a 100 neighbour, the 3-wide splitter and a 50
  // right-aligned control leaves 347; adding 100 and taking MinSize 30 gives 417.
  return free + NeighbourSize() - FMinSize;
}

int TSplitter::SizeAt(int X, int Y) const {
  int delta = Vertical() ? X - FDownPos.X : Y - FDownPos.Y;
  // Dragging left grows a right-aligned neighbour, so the sign is flipped.
  if (Align() == alRight || Align() == alBottom) delta = -delta;
  int size = FDownSize + delta;
  // Example, alLeft: down at X 1 with size 100 and moved to X 41 gives 140; if MaxSize falls below
  // MinSize, MinSize wins.
  return std::max(std::min(size, MaxSize()), FMinSize);
}

void TSplitter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft) return;
  FNeighbour = FindNeighbour();
  // Without a neighbour no drag starts, since MouseMove and MouseUp both test FNeighbour.
  if (!FNeighbour) return;
  FDownPos = {X, Y};
  FDownSize = NeighbourSize();
  FNewSize = FDownSize;
  if (FResizeStyle == rsLine || FResizeStyle == rsPattern) ToggleFeedback();
}

void TSplitter::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!FNeighbour || !Shift.Contains(ssLeft)) return;
  int size = SizeAt(X, Y);
  // The handler may change size through its reference, and the changed value is the one kept.
  if (size == FNewSize || !CanResize(size)) return;
  bool feedback = FFeedbackShown;
  // The bar is drawn at FNewSize, so it is removed at the old size before FNewSize changes and
  // redrawn afterwards.
  if (feedback) ToggleFeedback();
  FNewSize = size;
  if (FResizeStyle == rsUpdate) ApplySize(size);
  if (feedback) ToggleFeedback();
}

void TSplitter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (FNeighbour && Button == mbLeft) StopSizing();
}

void TSplitter::RequestAlign() {
  SetCursor(Vertical() ? crHSplit : crVSplit);
  TGraphicControl::RequestAlign();
}

bool TSplitter::CanResize(int& NewSize) {
  bool accept = true;
  if (OnCanResize) OnCanResize(this, NewSize, accept);
  return accept;
}

void TSplitter::StopSizing() {
  if (FFeedbackShown) ToggleFeedback();
  // Compared before FNeighbour is cleared, which ends the drag.
  bool moved = FNewSize != FDownSize;
  ApplySize(FNewSize);
  FNeighbour = nullptr;
  if (moved && OnMoved) OnMoved(this);
}

// Right and bottom neighbours grow towards the splitter, so their far edge stays.
void TSplitter::ApplySize(int Size) {
  TRect r = FNeighbour->BoundsRect();
  switch (Align()) {
    case alLeft: r.Right = r.Left + Size; break;
    case alRight: r.Left = r.Right - Size; break;
    case alTop: r.Bottom = r.Top + Size; break;
    // Only alBottom reaches here, as FNeighbour is set only for the four side alignments.
    default: r.Top = r.Bottom - Size; break;
  }
  FNeighbour->SetBoundsRect(r);
  Parent()->Update();
}

TRect TSplitter::BarRectFor(int Size) const {
  int delta = Size - FDownSize;
  // Example: with FDownSize 100, Size 140 moves an alLeft bar 40 right and an alRight bar 40 left.
  if (Align() == alRight || Align() == alBottom) delta = -delta;
  TRect r = BoundsRect();
  if (Vertical()) OffsetRect(r, delta, 0);
  else OffsetRect(r, 0, delta);
  return r;
}

// Inverting twice restores the pixels, so the same call hides it again.
void TSplitter::ToggleFeedback() {
  HWND window = Parent()->Handle();
  HDC dc = GetDC(window);
  TRect r = BarRectFor(FNewSize);
  if (FResizeStyle == rsLine) {
    PatBlt(dc, r.Left, r.Top, r.Width(), r.Height(), DSTINVERT);
  } else {
    static const uint16_t Checker[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    HBITMAP pattern = CreateBitmap(8, 8, 1, 1, Checker);
    HBRUSH brush = CreatePatternBrush(pattern);
    HGDIOBJ old = SelectObject(dc, brush);
    PatBlt(dc, r.Left, r.Top, r.Width(), r.Height(), PATINVERT);
    // The previous object is selected back before the brush and its bitmap are deleted.
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(pattern);
  }
  ReleaseDC(window, dc);
  FFeedbackShown = !FFeedbackShown;
}

void TSplitter::Paint() {
  TRect r = ClientRect();
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(r);
  if (!FBeveled) return;
  // The bevel is inset one pixel on each side across the bar's thickness.
  if (Vertical()) InflateRect(r, -1, 0);
  else InflateRect(r, 0, -1);
  DrawEdge(Canvas()->Handle(), r, BDR_RAISEDINNER, BF_RECT);
}
