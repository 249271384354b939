/*
 * Adds a check box column in front of each list box row. Each item's check state and enabled flag
 * are kept in the list's item records. A left click inside the column, or Space on the current
 * item, goes through ToggleState, which moves the state on and fires ClickCheck. PaintRow draws
 * the box, then lets the base list box draw the rest of the row shifted past the column.
 */
#include "platform/controls/stdctrls/check_list_box.h"

#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/frame_control.h"

IMPLEMENT_COMPONENT(TCheckListBox, TCustomListBox, [](TMetaClass& cls) {
  PublishListBoxProperties(cls);
  TPropertyBuilder<TCheckListBox> p(cls);
  p.Bool("AllowGrayed", &TCheckListBox::AllowGrayed, &TCheckListBox::SetAllowGrayed, false);
  p.Event("OnClickCheck", &TCheckListBox::OnClickCheck);
});

namespace {
// The column is the box plus a 4-pixel gap.
constexpr int CheckColumn = CheckBoxGlyphSize + 4;
}  // namespace

TCheckListBox::TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}

// Index must name an existing item.
TCheckBoxState TCheckListBox::State(int Index) const { return ItemList()->Item(Index).State; }

void TCheckListBox::SetState(int Index, TCheckBoxState Value) {
  TListBoxStrings::TItem& item = ItemList()->Item(Index);
  if (item.State == Value) return;
  item.State = Value;
  // Setting the state from code repaints but fires no OnClickCheck; only ToggleState does.
  Invalidate();
}

bool TCheckListBox::ItemEnabled(int Index) const { return ItemList()->Item(Index).Enabled; }

void TCheckListBox::SetItemEnabled(int Index, bool Value) {
  TListBoxStrings::TItem& item = ItemList()->Item(Index);
  if (item.Enabled == Value) return;
  item.Enabled = Value;
  Invalidate();
}

void TCheckListBox::ClickCheck() {
  if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::ToggleState(int Index) {
  // No current item (-1), an index past the end, or a disabled item gives no change and no event.
  if (Index < 0 || Index >= Items()->Count() || !ItemEnabled(Index)) return;
  switch (State(Index)) {
    case cbUnchecked: SetState(Index, cbChecked); break;
    case cbChecked: SetState(Index, FAllowGrayed ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(Index, cbUnchecked); break;
  }
  ClickCheck();
}

void TCheckListBox::PaintRow(int Index, TRect Rect) {
  TRect column{Rect.Left, Rect.Top, Rect.Left + CheckColumn, Rect.Bottom};
  Canvas()->Brush()->SetColor(Color());
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(column);
  unsigned state = DFCS_BUTTONCHECK | DFCS_FLAT;
  if (State(Index) == cbChecked) state |= DFCS_CHECKED;
  if (State(Index) == cbGrayed) state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
  if (!Enabled() || !ItemEnabled(Index)) state |= DFCS_INACTIVE;
  DrawFrameControl(Canvas()->Handle(), column, DFC_BUTTON, state);
  // The base drawing starts after the check column.
  Rect.Left += CheckColumn;
  TCustomListBox::PaintRow(Index, Rect);
}

void TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The base handler can run program events, so the weak reference shows whether the control still
  // exists afterwards.
  TWeakRef watch(this);
  TCustomListBox::MouseDown(Button, Shift, X, Y);
  if (!watch.Alive() || Button != mbLeft) return;
  int index = ItemAtPos({X, Y}, true);
  // Only a press inside the check column of the row under the mouse toggles; the rest of the row
  // just selects.
  if (index >= 0 && X >= ItemRect(index).Left && X < ItemRect(index).Left + CheckColumn) ToggleState(index);
}

void TCheckListBox::KeyPress(char32_t& Key) {
  if (Key == U' ') {
    ToggleState(ItemIndex());
    // Clearing the key keeps the base list box from also handling the Space.
    Key = 0;
    return;
  }
  TCustomListBox::KeyPress(Key);
}
