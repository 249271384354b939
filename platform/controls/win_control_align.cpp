// TWinControl: aligning the children.

#include <algorithm>

#include "platform/controls/win_control.h"
#include "platform/win/paint.h"

namespace {
// Where among the controls already placed with the same alignment a control
// goes: in the order of their current positions.
bool AlignsBefore(const TControl* A, const TControl* B, TAlign Align) {
  // Sides stack inward, so the control nearest the side goes first: for top, the smaller Top; a
  // tie leaves the newcomer after the placed one.
  switch (Align) {
    case alTop: return A->Top() < B->Top();
    // For bottom the lower bottom edge goes first, e.g. 300 before 280; here a tie puts the
    // newcomer first.
    case alBottom: return A->Top() + A->Height() >= B->Top() + B->Height();
    case alLeft: return A->Left() < B->Left();
    case alRight: return A->Left() + A->Width() >= B->Left() + B->Width();
    default: return false;
  }
}
}  // namespace

// A nesting count; alignment is deferred while it is above zero.
void TWinControl::DisableAlign() { ++FAlignLevel; }

void TWinControl::EnableAlign() {
  // Only the outermost call realigns, and only if an alignment was deferred.
  if (--FAlignLevel > 0) return;
  if (ControlState().Contains(csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* AControl) {
  bool reading = ComponentState().Contains(csReading) || ComponentState().Contains(csLoading);
  // Deferred until the outermost EnableAlign.
  if (FAlignLevel != 0 || reading) {
    SetControlState(ControlState() + csAlignmentNeeded);
    return;
  }
  if (ComponentState().Contains(csDestroying)) return;
  // So an AlignControl reached while children move only sets the flag, which is cleared below.
  DisableAlign();
  TRect r = GetClientRect();
  AlignControls(AControl, r);
  SetControlState(ControlState() - csAlignmentNeeded);
  // EnableAlign would realign again for the flag just cleared.
  --FAlignLevel;
}

void TWinControl::AdjustClientRect(TRect& Rect) {}

// The class library's order: top, bottom, left, right, then client; each
// group in the order of its controls' positions, the control that asked
// first among equals.
void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  // Taken before AdjustClientRect, so anchors use the whole client area.
  TSize parentSize{Rect.Width(), Rect.Height()};
  AdjustClientRect(Rect);
  // Each pass shrinks Rect; later groups, and the client control last, get what is left.
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) DoAlign(AControl, align, Rect);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* control = Controls(i);
    if (control->Align() == alNone && control != AControl) control->ApplyAnchorRules(parentSize);
  }
}

void TWinControl::DoAlign(TControl* AControl, TAlign AAlign, TRect& Rect) {
  std::vector<TControl*> list;
  // The asking control leads its group when it is a visible child with that alignment.
  if (AControl && AControl->Align() == AAlign && AControl->Visible() && AControl->Parent() == this)
    list.push_back(AControl);
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* control = Controls(i);
    if (control == AControl || control->Align() != AAlign || !control->Visible()) continue;
    auto at = std::find_if(list.begin(), list.end(), [&](TControl* placed) {
      return AlignsBefore(control, placed, AAlign);
    });
    list.insert(at, control);
  }
  for (TControl* control : list) {
    int width = Rect.Width();
    // Left and right controls keep their width; others span the free width unless it has gone
    // negative.
    if (width < 0 || AAlign == alLeft || AAlign == alRight) width = control->Width();
    int height = Rect.Height();
    if (height < 0 || AAlign == alTop || AAlign == alBottom) height = control->Height();
    int left = Rect.Left, top = Rect.Top;
    switch (AAlign) {
      case alTop: Rect.Top += height; break;
      // E.g. Bottom 150, height 20: Bottom becomes 130, and so does the control's top.
      case alBottom: Rect.Bottom -= height; top = Rect.Bottom; break;
      case alLeft: Rect.Left += width; break;
      case alRight: Rect.Right -= width; left = Rect.Right; break;
      default: break;
    }
    control->SetBounds(left, top, width, height);
    // A control its constraints kept from the size given leaves the rest
    // of the space to the others.
    switch (AAlign) {
      // E.g. given 30, kept to 25: Top moves back by 5.
      case alTop: Rect.Top -= height - control->Height(); break;
      case alBottom: Rect.Bottom += height - control->Height(); break;
      case alLeft: Rect.Left -= width - control->Width(); break;
      case alRight: Rect.Right += width - control->Width(); break;
      default: break;
    }
  }
}

void TWinControl::ReadState(TReader* Reader) {
  DisableAlign();
  try {
    TControl::ReadState(Reader);
  } catch (...) {
    // No EnableAlign here, so a failed read triggers no realign.
    --FAlignLevel;
    throw;
  }
  // Realigns if anything was deferred during the read.
  EnableAlign();
  FixupTabList();
  UpdateControlState();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

void TWinControl::ScrollBy(int DeltaX, int DeltaY) {
  DisableAlign();
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* control = Controls(i);
    // Windows with a handle are moved by ScrollWindow below, which with no rectangle also offsets
    // child windows.
    if (dynamic_cast<TWinControl*>(control) && static_cast<TWinControl*>(control)->HandleAllocated()) continue;
    control->UpdateBoundsFields(control->Left() + DeltaX, control->Top() + DeltaY, control->Width(),
                                control->Height());
  }
  if (FHandle) ScrollWindow(FHandle, DeltaX, DeltaY, nullptr, nullptr);
  for (TWinControl* child : FWinControls)
    if (child->FHandle) child->UpdateBounds();
  // Decrement without EnableAlign: scrolling triggers no realign.
  --FAlignLevel;
}
