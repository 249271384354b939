/*
 * Implements a list box that the control draws itself. Rows come from a TListBoxStrings whose
 * items carry a cached height, a selected flag and an enabled flag. Geometry is computed from
 * FTopIndex by summing row heights, which are measured on demand in the variable owner-draw style.
 * Selection has one focus row (FItemIndex), an anchor for Shift ranges and, in multi-select mode,
 * per-item Selected flags. Mouse, keyboard and type-ahead search all go through SelectByUser,
 * which fires Click. The scroll bars are refreshed from the top index and horizontal offset after
 * changes, and LB_ messages are answered from the same state.
 */
#include "platform/controls/stdctrls/list_box.h"

#include <algorithm>

#include "platform/controls/scrolling_content.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/text.h"
#include "platform/win/clock.h"
#include "platform/win/message_codes.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/styles.h"

const TEnumInfo ListBoxStyleInfo{"lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable"};

void PublishListBoxProperties(TMetaClass& cls) {
  TPropertyBuilder<TCustomListBox> p(cls);
  p.Enum("BorderStyle", &TCustomListBox::BorderStyle, &TCustomListBox::SetBorderStyle, BorderStyleInfo, bsSingle);
  p.Integer("Color", &TCustomListBox::Color, &TCustomListBox::SetColor, clWindow, &ColorIdentMap());
  p.Bool("ExtendedSelect", &TCustomListBox::ExtendedSelect, &TCustomListBox::SetExtendedSelect, true);
  p.Integer("HorizontalExtent", &TCustomListBox::HorizontalExtent, &TCustomListBox::SetHorizontalExtent, 0);
  p.Bool("IntegralHeight", &TCustomListBox::IntegralHeight, &TCustomListBox::SetIntegralHeight, false);
  p.Integer("ItemHeight", &TCustomListBox::ItemHeight, &TCustomListBox::SetItemHeight, std::nullopt);
  p.Object<TStrings>("Items", &TCustomListBox::Items);
  p.Bool("MultiSelect", &TCustomListBox::MultiSelect, &TCustomListBox::SetMultiSelect, false);
  p.Bool("ParentColor", &TCustomListBox::ParentColor, &TCustomListBox::SetParentColor, false);
  p.Bool("Sorted", &TCustomListBox::Sorted, &TCustomListBox::SetSorted, false);
  p.Enum("Style", &TCustomListBox::Style, &TCustomListBox::SetStyle, ListBoxStyleInfo, lbStandard);
  p.Event("OnDrawItem", &TCustomListBox::OnDrawItem);
  p.Event("OnMeasureItem", &TCustomListBox::OnMeasureItem);
  cls.Publish({"Align", "Anchors", "Constraints", "Ctl3D", "DragCursor", "DragMode",
               "Enabled", "Font", "ParentCtl3D", "ParentFont", "ParentShowHint",
               "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick",
               "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit",
               "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
               "OnMouseUp", "OnStartDrag"});
}

IMPLEMENT_ABSTRACT(TCustomListBox, TCustomControl, nullptr);
IMPLEMENT_COMPONENT(TListBox, TCustomListBox, PublishListBoxProperties);

namespace {
constexpr int DefaultOwnerDrawHeight = 16;
// Pixels left blank before the text of a standard row.
constexpr int TextIndent = 2;
}  // namespace

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomControl(AOwner), FItems(new TListBoxStrings()) {
  SetControlStyle({csSetCaption, csDoubleClicks, csOpaque, csCaptureMouse});
  SetBounds(0, 0, 121, 97);
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  // Every change to the rows goes through ItemsChanged, which keeps the indices, scroll bars and
  // paint in step.
  FItems->OnChanged = [this] { ItemsChanged(); };
}

TCustomListBox::~TCustomListBox() = default;

// --- properties ---------------------------------------------------------------

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  // Clears the cached heights so that rows in the variable style are measured again under the new
  // style.
  for (int i = 0; i < FItems->Count(); ++i) FItems->Item(i).Height = 0;
  ItemsChanged();
}

int TCustomListBox::ItemHeight() const {
  if (FItemHeight > 0) return FItemHeight;
  // An explicit height wins; otherwise standard rows are one font line high and owner-drawn rows
  // are 16 pixels.
  return FStyle == lbStandard ? FontLineHeight(Font()) : DefaultOwnerDrawHeight;
}

void TCustomListBox::SetItemHeight(int Value) {
  // Zero or negative heights are ignored.
  if (Value <= 0 || FItemHeight == Value) return;
  FItemHeight = Value;
  // Applying the current bounds again lets IntegralHeight cut the height to the new row height.
  SetBounds(Left(), Top(), Width(), Height());
  ItemsChanged();
}

void TCustomListBox::SetIntegralHeight(bool Value) {
  if (FIntegralHeight == Value) return;
  FIntegralHeight = Value;
  SetBounds(Left(), Top(), Width(), Height());
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (FMultiSelect == Value) return;
  FMultiSelect = Value;
  // ClearSelection runs under the new mode.
  ClearSelection();
}

void TCustomListBox::SetBorderStyle(TBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomListBox::SetHorizontalExtent(int Value) {
  Value = std::max(Value, 0);
  if (FHorizontalExtent == Value) return;
  FHorizontalExtent = Value;
  // The offset returns to 0 so that it never lies beyond the new extent.
  FHorizontalOffset = 0;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListBox::SetDrawFocused(bool Value) {
  if (FDrawFocused == Value) return;
  FDrawFocused = Value;
  // When set, RowState draws the focus row as focused even while the control lacks the keyboard
  // focus.
  Invalidate();
}

// --- selection ------------------------------------------------------------------

void TCustomListBox::SetItemIndex(int Value) {
  // Any index outside the rows means no selection.
  if (Value < -1 || Value >= FItems->Count()) Value = -1;
  SetFocusIndex(Value);
  // The anchor follows, so a later Shift range starts from this row.
  FAnchor = Value;
}

bool TCustomListBox::Selected(int Index) const {
  if (Index < 0 || Index >= FItems->Count()) return false;
  // In single-selection mode only the focus row counts as selected; the per-item flags are used
  // only in multi-select mode.
  return FMultiSelect ? FItems->Item(Index).Selected : Index == FItemIndex;
}

void TCustomListBox::SetSelected(int Index, bool Value) {
  if (Index < 0 || Index >= FItems->Count()) return;
  if (!FMultiSelect) {
    if (Value) SetItemIndex(Index);
    else if (Index == FItemIndex) SetItemIndex(-1);
    return;
  }
  if (FItems->Item(Index).Selected == Value) return;
  FItems->Item(Index).Selected = Value;
  InvalidateItem(Index);
}

int TCustomListBox::SelCount() const {
  // Returns -1 in single-selection mode, which tells it apart from a multi-select list with
  // nothing selected.
  if (!FMultiSelect) return -1;
  int count = 0;
  for (int i = 0; i < FItems->Count(); ++i) count += FItems->Item(i).Selected ? 1 : 0;
  return count;
}

void TCustomListBox::ClearSelection() {
  if (!FMultiSelect) {
    SetItemIndex(-1);
    return;
  }
  for (int i = 0; i < FItems->Count(); ++i) SetSelected(i, false);
}

void TCustomListBox::SelectAll() {
  if (!FMultiSelect) return;
  for (int i = 0; i < FItems->Count(); ++i) SetSelected(i, true);
}

void TCustomListBox::SetFocusIndex(int Index) {
  // Moves only the focus row: the anchor and the Selected flags stay. The old and new rows are
  // repainted and the new one is scrolled into view.
  if (Index == FItemIndex) return;
  InvalidateItem(FItemIndex);
  FItemIndex = Index;
  InvalidateItem(Index);
  MakeVisible(Index);
}

void TCustomListBox::SelectRange(int From, int To) {
  if (From > To) std::swap(From, To);
  // Every row outside the range is deselected. For example, an anchor of 5 and an index of 2
  // select rows 2 to 5 only.
  for (int i = 0; i < FItems->Count(); ++i) SetSelected(i, i >= From && i <= To);
}

void TCustomListBox::SelectByUser(int Index, TShiftState Shift, bool Toggle) {
  if (Index < 0 || Index >= FItems->Count()) return;
  if (!FMultiSelect) {
    if (Index == FItemIndex) return;
    SetFocusIndex(Index);
  } else if (!FExtendedSelect || Toggle || (Shift.Contains(ssCtrl) && !Shift.Contains(ssShift))) {
    SetSelected(Index, !Selected(Index));
    FAnchor = Index;
    SetFocusIndex(Index);
  } else if (Shift.Contains(ssShift) && FAnchor >= 0) {
    // Shift extends from the anchor, and the anchor stays where it is.
    SelectRange(FAnchor, Index);
    SetFocusIndex(Index);
  } else {
    // A plain click selects only this row, and it becomes the anchor.
    SelectRange(Index, Index);
    FAnchor = Index;
    SetFocusIndex(Index);
  }
  // In single-selection mode a click on the current row returned early and fires no Click; in
  // multi-select mode every call reaches here.
  Click();
}

// --- geometry -------------------------------------------------------------------

int TCustomListBox::RowHeight(int Index) {
  if (FStyle != lbOwnerDrawVariable) return ItemHeight();
  TListBoxStrings::TItem& item = FItems->Item(Index);
  if (item.Height <= 0) {
    int height = ItemHeight();
    MeasureItem(Index, height);
    // Measured once and cached. A height of at least 1 keeps a zero from the handler from being
    // measured again on every call.
    item.Height = std::max(height, 1);
  }
  return item.Height;
}

void TCustomListBox::MeasureItem(int Index, int& Height) {
  if (OnMeasureItem) OnMeasureItem(this, Index, Height);
}

TRect TCustomListBox::ItemRect(int Index) const {
  auto* self = const_cast<TCustomListBox*>(this);
  int y = 0;
  // Y is relative to the top row, so rows above it get negative values. With 16-pixel rows and a
  // top of 3, row 5 starts at 32 and row 1 at -32.
  if (Index >= FTopIndex)
    for (int i = FTopIndex; i < Index; ++i) y += self->RowHeight(i);
  else
    for (int i = Index; i < FTopIndex; ++i) y -= self->RowHeight(i);
  // Each row is at least as wide as the horizontal extent and is shifted left by the horizontal
  // offset.
  int width = std::max(ClientWidth(), FHorizontalExtent);
  // An index outside the rows gets the default height.
  int height = Index >= 0 && Index < FItems->Count() ? self->RowHeight(Index) : ItemHeight();
  return Bounds(-FHorizontalOffset, y, width, height);
}

int TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  auto* self = const_cast<TCustomListBox*>(this);
  if (Pos.Y >= 0) {
    int y = 0;
    for (int i = FTopIndex; i < FItems->Count(); ++i) {
      y += self->RowHeight(i);
      if (Pos.Y < y) return i;
    }
  }
  // A point above the window or below the last row gives -1 when Existing is set, or Count (one
  // past the end) otherwise.
  return Existing ? -1 : FItems->Count();
}

int TCustomListBox::VisibleRows() {
  int rows = 0, y = 0, client = ClientHeight();
  for (int i = FTopIndex; i < FItems->Count(); ++i) {
    y += RowHeight(i);
    if (y > client) break;
    ++rows;
  }
  // When the rows end inside the window, the empty space below them is counted in default-height
  // rows. For example, with a client height of 100 and three 16-pixel rows left, y is 48 and
  // (100-48)/16 adds 3, giving 6.
  if (FTopIndex + rows >= FItems->Count()) rows += std::max(0, (client - y) / ItemHeight());
  return std::max(rows, 1);
}

int TCustomListBox::MaxTopIndex() {
  int client = ClientHeight(), y = 0, top = FItems->Count();
  while (top > 0 && y + RowHeight(top - 1) <= client) y += RowHeight(--top);
  // When every row fits, the loop reaches 0; an empty list also gives 0.
  return std::min(top, std::max(FItems->Count() - 1, 0));
}

void TCustomListBox::SetTopIndex(int Value) {
  Value = std::clamp(Value, 0, MaxTopIndex());
  if (FTopIndex == Value) return;
  FTopIndex = Value;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListBox::MakeVisible(int Index) {
  if (Index < 0) return;
  if (Index < FTopIndex) {
    SetTopIndex(Index);
    return;
  }
  int client = ClientHeight();
  while (FTopIndex < Index && ItemRect(Index).Bottom > client) SetTopIndex(FTopIndex + 1);
}

int TCustomListBox::FindPrefix(int Start, const std::string& Prefix) const {
  int count = FItems->Count();
  if (count == 0 || Prefix.empty()) return -1;
  if (Start < -1 || Start >= count) Start = -1;
  for (int n = 1; n <= count; ++n) {
    // The search begins after Start and wraps around, and Start -1 begins at row 0. For example,
    // with 5 rows and Start 3 the rows are tried in the order 4, 0, 1, 2, 3.
    int i = (Start + n) % count;
    if (AnsiStartsText(Prefix, FItems->Strings(i))) return i;
  }
  return -1;
}

// --- window ---------------------------------------------------------------------

void TCustomListBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // The bars hide while the page covers their range.
  Params.Style |= WS_VSCROLL | WS_HSCROLL;
  if (FBorderStyle == bsSingle) {
    // A 3D border uses the client edge; otherwise a plain border is used.
    if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
    else Params.Style |= WS_BORDER;
  }
}

void TCustomListBox::CreateWnd() {
  TCustomControl::CreateWnd();
  // The scroll bars need a window handle, so they are set only after it exists.
  UpdateScrollBars();
}

// Whole rows only: the client height is cut to a multiple of the row height.
void TCustomListBox::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // The variable style is left alone, because its rows have no common height; the rule is also
  // skipped while loading.
  if (FIntegralHeight && FStyle != lbOwnerDrawVariable && !ComponentState().Contains(csLoading)) {
    int frame = HandleAllocated() ? Height() - ClientHeight() : (FBorderStyle == bsSingle ? 4 : 0);
    int row = ItemHeight();
    // For example, with a frame of 4 and 16-pixel rows, a request for 100 stays 100 (6 rows),
    // while 90 becomes 84 (5 rows). At least one row is always kept.
    AHeight = frame + std::max((AHeight - frame) / row, 1) * row;
  }
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

void TCustomListBox::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  // Showing or hiding a bar resizes the window, which comes back here.
  if (FUpdatingScrollBars) return;
  FUpdatingScrollBars = true;
  SCROLLINFO vertical;
  vertical.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The vertical bar counts rows, with a page of VisibleRows and the top index as its position.
  vertical.nMax = std::max(FItems->Count() - 1, 0);
  vertical.nPage = UINT(VisibleRows());
  vertical.nPos = FTopIndex;
  SetScrollInfo(Handle(), SB_VERT, &vertical, true);
  SCROLLINFO horizontal;
  horizontal.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The horizontal bar counts pixels across the extent, with the client width as its page.
  horizontal.nMax = std::max(FHorizontalExtent - 1, 0);
  horizontal.nPage = UINT(std::max(ClientWidth(), 1));
  horizontal.nPos = FHorizontalOffset;
  SetScrollInfo(Handle(), SB_HORZ, &horizontal, true);
  FUpdatingScrollBars = false;
}

// Typing after the rows changed searches the new rows from scratch.
void TCustomListBox::ItemsChanged() {
  FSearch.clear();
  // Indices left past the end after rows are removed drop to no selection and no anchor.
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  if (FAnchor >= FItems->Count()) FAnchor = -1;
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  UpdateScrollBars();
  Invalidate();
}

void TCustomListBox::InvalidateItem(int Index) {
  if (Index < 0 || Index >= FItems->Count() || !HandleAllocated()) return;
  TRect r = ItemRect(Index);
  // No erase is needed, because painting a row covers its whole rectangle.
  InvalidateRect(Handle(), &r, false);
}

// --- painting -------------------------------------------------------------------

TOwnerDrawState TCustomListBox::RowState(int Index) {
  TOwnerDrawState state;
  if (Selected(Index)) state += odSelected;
  if (Index == FItemIndex && (FDrawFocused || Focused())) state += odFocused;
  if (!Enabled() || !FItems->Item(Index).Enabled) state += odDisabled;
  return state;
}

void TCustomListBox::Paint() {
  TRect client = ClientRect();
  int y = 0;
  // Stops once a row's bottom reaches the client bottom.
  for (int i = FTopIndex; i < FItems->Count() && y < client.Bottom; ++i) {
    TRect row = ItemRect(i);
    y = row.Bottom;
    // Only rows that meet the clipping region are painted.
    if (RectVisible(Canvas()->Handle(), row)) PaintRow(i, row);
  }
  if (y >= client.Bottom) return;
  Canvas()->Brush()->SetColor(Color());
  Canvas()->Brush()->SetStyle(bsSolid);
  // Fills the area below the last row with the background colour.
  Canvas()->FillRect({client.Left, y, client.Right, client.Bottom});
}

// The canvas takes the selection colours before the row is drawn, so an
// owner-drawn row only fills and writes.
void TCustomListBox::PaintRow(int Index, TRect Rect) {
  TOwnerDrawState state = RowState(Index);
  Canvas()->SetFont(Font());
  Canvas()->Brush()->SetStyle(bsSolid);
  if (state.Contains(odSelected)) {
    Canvas()->Brush()->SetColor(clHighlight);
    Canvas()->Font()->SetColor(clHighlightText);
  } else {
    Canvas()->Brush()->SetColor(Color());
  }
  if (state.Contains(odDisabled)) Canvas()->Font()->SetColor(clGrayText);
  // A draw handler may destroy the control, so the canvas is touched again only while the weak
  // reference is still alive.
  TWeakRef watch(this);
  // OnDrawItem is used only in the owner-draw styles and only when it is assigned; otherwise the
  // virtual DrawItem draws the row.
  if (FStyle != lbStandard && OnDrawItem) OnDrawItem(this, Index, Rect, state);
  else DrawItem(Index, Rect, state);
  if (!watch.Alive()) return;
  // The focus rectangle is drawn over the focus row unless the state carries odNoFocusRect.
  if (state.Contains(odFocused) && !state.Contains(odNoFocusRect)) Canvas()->DrawFocusRect(Rect);
}

void TCustomListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  // Fills with the brush that PaintRow prepared for the row's state.
  Canvas()->FillRect(Rect);
  TRect text = Rect;
  text.Left += TextIndent;
  // DT_NOPREFIX shows "&" in row text as a plain character.
  DrawCanvasText(Canvas(), FItems->Strings(Index), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// --- messages -------------------------------------------------------------------

void TCustomListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_VSCROLL: WMVScroll(Message); return;
    case WM_HSCROLL: WMHScroll(Message); return;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    case LB_GETCOUNT: Message.Result = FItems->Count(); return;
    case LB_GETCURSEL: Message.Result = FItemIndex; return;
    case LB_SETCURSEL:
      SetItemIndex(int(Message.WParam));
      // Returns the index actually set, which is -1 when WParam was out of range.
      Message.Result = FItemIndex;
      return;
    case LB_GETTOPINDEX: Message.Result = FTopIndex; return;
    case LB_SETTOPINDEX: SetTopIndex(int(Message.WParam)); return;
    case LB_SETHORIZONTALEXTENT: SetHorizontalExtent(int(Message.WParam)); return;
    case LB_FINDSTRING:
    case LB_SELECTSTRING: {
      // WParam is the row after which the search starts, and LParam carries the prefix.
      // LB_SELECTSTRING also makes the found row current.
      int found = FindPrefix(int(Message.WParam), *RecordOf<LB_FINDSTRING>(Message.LParam));
      if (found >= 0 && Message.Msg == LB_SELECTSTRING) SetItemIndex(found);
      Message.Result = found >= 0 ? found : LB_ERR;
      return;
    }
    default: TCustomControl::Dispatch(Message);
  }
}

// Asks the dialog to pass arrow keys and characters to the list rather than using them itself.
void TCustomListBox::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS; }

void TCustomListBox::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  // The focus row is repainted because its focus rectangle depends on having the focus.
  InvalidateItem(FItemIndex);
}

void TCustomListBox::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  InvalidateItem(FItemIndex);
}

void TCustomListBox::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  // A resize may let more rows fit, which lowers MaxTopIndex, so the top index is clamped again.
  FTopIndex = std::clamp(FTopIndex, 0, MaxTopIndex());
  UpdateScrollBars();
}

// Rows down, from the top index to the last one that fills the window;
// pixels across the horizontal extent.
void TCustomListBox::WMVScroll(TMessage& Message) {
  int count = FItems->Count();
  // The axis is given the row count, the number of rows from MaxTopIndex to the end, a step of 1,
  // a page of one row less than VisibleRows (at least 1) and the current top. When no target comes
  // back, nothing scrolls.
  TScrollAxis rows{count, count - MaxTopIndex(), 1, std::max(VisibleRows() - 1, 1), FTopIndex};
  if (std::optional<int> top = rows.Target(LOWORD(Message.WParam), Handle(), SB_VERT)) SetTopIndex(*top);
}

void TCustomListBox::WMHScroll(TMessage& Message) {
  TScrollAxis pixels{FHorizontalExtent, ClientWidth(), 8, ClientWidth(), FHorizontalOffset};
  // When no target comes back, the current offset is kept, and the result is clamped to the
  // extent.
  int offset = pixels.Clamped(pixels.Target(LOWORD(Message.WParam), Handle(), SB_HORZ).value_or(FHorizontalOffset));
  if (offset == FHorizontalOffset) return;
  FHorizontalOffset = offset;
  UpdateScrollBars();
  Invalidate();
}

void TCustomListBox::WMMouseWheel(TMessage& Message) {
  // Each WHEEL_DELTA notch scrolls three rows, and a positive delta moves up. For example, a delta
  // of 240 moves the top up 6. The integer division drops smaller deltas.
  SetTopIndex(FTopIndex - GET_WHEEL_DELTA_WPARAM(Message.WParam) / WHEEL_DELTA * 3);
  Message.Result = 0;
}

// --- input ----------------------------------------------------------------------

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // SetFocus can run handlers that destroy the control, so the weak reference is checked before
  // going on.
  TWeakRef watch(this);
  if (Button == mbLeft && CanFocus() && !Focused()) SetFocus();
  if (!watch.Alive()) return;
  if (Button == mbLeft) {
    int index = ItemAtPos({X, Y}, true);
    // A double click calls DblClick and leaves the selection as it is.
    if (Shift.Contains(ssDouble)) {
      DblClick();
    } else if (index >= 0) {
      // Marks a drag that MouseMove follows until the left button is released.
      FMouseSelecting = true;
      SelectByUser(index, Shift, false);
    }
    if (!watch.Alive()) return;
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// Dragging in a single-selection list moves the selection along.
void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
  if (FMouseSelecting && !FMultiSelect && Shift.Contains(ssLeft)) {
    // A point below the last row (Count) clamps to the last row. A point above the window picks
    // the row above the top, which MakeVisible then scrolls into view; at top 0 that is -1 and is
    // skipped.
    int index = std::clamp(ItemAtPos({X, Y}, false), FTopIndex, FItems->Count() - 1);
    if (Y < 0) index = FTopIndex - 1;
    if (index >= 0) SelectByUser(index, Shift, false);
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) FMouseSelecting = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TCustomListBox::KeyDown(WORD& Key, TShiftState Shift) {
  // The base handler runs first, so an OnKeyDown handler can zero Key and stop the navigation
  // below.
  TCustomControl::KeyDown(Key, Shift);
  int count = FItems->Count();
  if (Key == 0 || count == 0) return;
  int current = FItemIndex;
  int page = std::max(VisibleRows() - 1, 1);
  int target;
  switch (Key) {
    // With no current row, both Up and Down go to row 0.
    case VK_UP: target = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: target = current + 1; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_PRIOR: target = current - page; break;
    case VK_NEXT: target = current + page; break;
    case VK_SPACE:
      // Space toggles the focus row in multi-select mode and is used up in every mode.
      if (FMultiSelect && current >= 0) SelectByUser(current, Shift, true);
      Key = 0;
      return;
    default: return;
  }
  Key = 0;
  target = std::clamp(target, 0, count - 1);
  bool extend = FMultiSelect && FExtendedSelect && Shift.Contains(ssShift);
  // In multi-select mode, Ctrl with an arrow, or any arrow when extended selection is off, moves
  // only the focus row.
  if (FMultiSelect && !extend && (Shift.Contains(ssCtrl) || !FExtendedSelect)) {
    SetFocusIndex(target);  // moves the focus only; Space selects
    return;
  }
  // Passes only Shift, or no keys at all, so a held Ctrl cannot turn the move into a toggle.
  SelectByUser(target, extend ? TShiftState{ssShift} : TShiftState{}, false);
}

// Letters typed within a second of each other form the prefix searched for.
void TCustomListBox::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  // Control characters take no part in the search.
  if (Key < 32) return;
  DWORD now = GetTickCount();
  // DWORD subtraction stays correct when the tick count wraps around.
  if (now - FSearchTime > 1000) FSearch.clear();
  FSearchTime = now;
  bool fresh = FSearch.empty();
  Utf8Append(FSearch, Key);
  // A new search starts after the current row. A longer prefix starts just before it, so the
  // current row is tried first and stays chosen while it still matches. For example, after "b"
  // finds "Bear", "be" keeps "Bear".
  int start = fresh ? FItemIndex : FItemIndex - 1;
  int found = FindPrefix(start, FSearch);
  // The character is used up even when no row matches.
  Key = 0;
  if (found >= 0) SelectByUser(found, {}, false);
}
