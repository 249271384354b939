// The popup data list: its record window, the marked record, painting the
// rows and choosing a record with the mouse and the keys.

#include "platform/dbcontrols/popup_data_list.h"

#include <algorithm>

#include "platform/controls/shift_state.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/data/data_link.h"
#include "platform/data/data_source.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"
#include "platform/win/message_codes.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/virtual_keys.h"

// Keeps a data set's cursor, the data link's window of FRowCount buffered records and a chosen key
// in step. The link's notifications either look the two field objects up again or repaint.
// Painting and RowText point the link's active record at each row in turn to read its fields, then
// put it back. Choosing moves the cursor with MoveBy to the row under the pointer or as a key
// asks, then ChooseCurrent copies the key field into FKeyValue. Scrolling only moves the cursor,
// and the window follows it.
IMPLEMENT_COMPONENT(TPopupDataList, TCustomControl, nullptr);

// Tells the list of every change of the records it shows.
class TPopupDataListLink : public TDataLink {
public:
  explicit TPopupDataListLink(TPopupDataList* List) : FList(List) {}

protected:
  void ActiveChanged() override { FList->LinkChanged(); }
  void DataSetChanged() override {
    FList->UpdateScrollBar();
    FList->Invalidate();
  }
  void RecordChanged(TField*) override { FList->Invalidate(); }
  void LayoutChanged() override { FList->LinkChanged(); }

private:
  TPopupDataList* FList;
};

TPopupDataList::TPopupDataList(TComponent* AOwner) : TCustomControl(AOwner), FLink(new TPopupDataListLink(this)) {
  FKeyValue = Null();
  SetControlStyle(ControlStyle() + csCaptureMouse);
  SetTabStop(true);
  FLink->SetBufferCount(FRowCount);
  UpdateHeight();
}

// FLink is the first member declared, so it would otherwise be destroyed last; releasing it here
// ends the link while the fields and key it notifies about are still alive.
TPopupDataList::~TPopupDataList() { FLink.reset(); }

TDataSource* TPopupDataList::ListSource() const { return FLink->DataSource(); }

TDataSet* TPopupDataList::ListDataSet() const { return FLink->Active() ? FLink->DataSet() : nullptr; }

void TPopupDataList::SetListSource(TDataSource* Value) {
  try {
    FLink->SetDataSource(Value);
    UpdateFields();
  } catch (...) {
    FLink->SetDataSource(nullptr);
    UpdateFields();
    throw;
  }
}

void TPopupDataList::SetKeyField(const std::string& Value) {
  FKeyField = Value;
  UpdateFields();
}

void TPopupDataList::SetListField(const std::string& Value) {
  FListField = Value;
  UpdateFields();
}

// The list's cursor goes to the key's record, or to the first record when
// no record holds the key.
void TPopupDataList::SetKeyValue(const TVariant& Value) {
  FKeyValue = Value;
  TDataSet* dataSet = ListDataSet();
  // No move when the cursor's record already holds the value, so the record window stays where it
  // is.
  if (dataSet && FKeyFieldObject && !VarEqual(FKeyFieldObject->Value(), Value)) {
    if (Value.IsNull() || !dataSet->Locate(FKeyField, Value, {})) dataSet->First();
  }
  Invalidate();
}

void TPopupDataList::SetRowCount(int Value) {
  // Zero or negative counts become 1, so the height and the link's buffer never go empty.
  FRowCount = std::max(Value, 1);
  FLink->SetBufferCount(FRowCount);
  UpdateHeight();
  UpdateScrollBar();
}

int TPopupDataList::RowHeight() {
  // Measuring "Wg" covers both ascender and descender; the floor of 1 keeps RecordAt's division
  // from dividing by zero.
  return std::max(1, MeasureText(Font(), "Wg", Rect(0, 0, 0, 0), DT_SINGLELINE | DT_CALCRECT).Height());
}

// With 7 rows of 16 pixels and the 2 border pixels, the height is 114.
void TPopupDataList::UpdateHeight() { SetHeight(FRowCount * RowHeight() + GetBorderSize()); }

// A popup of its own above everything, owned by the form of the window
// given as its parent window, that is never activated.
void TPopupDataList::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // Dropping WS_CHILD makes the window top-level, so it can reach past its owner's edges.
  Params.Style = (Params.Style & ~DWORD(WS_CHILD)) | WS_POPUP | WS_BORDER | WS_VSCROLL;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  // CS_SAVEBITS has the system keep the pixels under the popup, so hiding it needs no repaint of
  // what lay beneath.
  Params.WindowClass.style |= CS_SAVEBITS;
}

void TPopupDataList::CreateWnd() {
  TCustomControl::CreateWnd();
  UpdateScrollBar();
}

void TPopupDataList::LinkChanged() {
  UpdateFields();
  UpdateScrollBar();
  Invalidate();
}

void TPopupDataList::UpdateFields() {
  // Both pointers are cleared first, so a closed data set or a lookup that throws leaves neither
  // of them dangling.
  FKeyFieldObject = FListFieldObject = nullptr;
  TDataSet* dataSet = ListDataSet();
  if (dataSet) {
    if (!FKeyField.empty()) FKeyFieldObject = dataSet->FieldByName(FKeyField);
    if (!FListField.empty()) FListFieldObject = dataSet->FieldByName(FListField);
  }
  Invalidate();
}

// --- rows ---------------------------------------------------------------------------------

int TPopupDataList::RecordAt(int Y) {
  if (Y < 0) return -1;
  // With 16-pixel rows, Y 40 gives row 2, but only when the window holds at least 3 records;
  // otherwise the answer is -1.
  int row = Y / RowHeight();
  return row < FLink->RecordCount() ? row : -1;
}

std::string TPopupDataList::RowText(int Row) {
  if (!FListFieldObject || Row < 0 || Row >= FLink->RecordCount()) return {};
  int active = FLink->ActiveRecord();
  // Reading a field follows the link's active record, so it is moved to the row and then restored.
  FLink->SetActiveRecord(Row);
  std::string text = FListFieldObject->DisplayText();
  FLink->SetActiveRecord(active);
  return text;
}

// Whether the record the fields read now holds KeyValue.
bool TPopupDataList::IsKeyRow() { return FKeyFieldObject && VarEqual(FKeyFieldObject->Value(), FKeyValue); }

void TPopupDataList::Paint() {
  TCanvas* canvas = Canvas();
  canvas->Font()->Assign(Font());
  int height = RowHeight();
  int active = FLink->ActiveRecord();
  int rows = FLink->RecordCount();
  for (int row = 0; row < rows; ++row) {
    FLink->SetActiveRecord(row);
    bool marked = IsKeyRow();
    canvas->Brush()->SetColor(marked ? clHighlight : Color());
    canvas->Font()->SetColor(marked ? clHighlightText : Font()->Color());
    TRect r = Rect(0, row * height, ClientWidth(), (row + 1) * height);
    canvas->TextRect(r, r.Left + 2, r.Top, FListFieldObject ? FListFieldObject->DisplayText() : std::string());
  }
  // The active record is put back after the loop, so code run after painting reads the cursor's
  // record again.
  FLink->SetActiveRecord(active);
  canvas->Brush()->SetColor(Color());
  // Rows the window has no record for are filled with the background.
  canvas->FillRect(Rect(0, rows * height, ClientWidth(), ClientHeight()));
}

// --- choosing -------------------------------------------------------------------------------

void TPopupDataList::ChooseCurrent() {
  if (!FKeyFieldObject) return;
  FKeyValue = FKeyFieldObject->Value();
  Invalidate();
}

void TPopupDataList::SelectRow(int Row) {
  TDataSet* dataSet = ListDataSet();
  if (!dataSet || Row < 0) return;
  // From active row 3, a press on row 5 gives MoveBy(2); RecordAt's -1 has already been rejected
  // above.
  dataSet->MoveBy(Row - FLink->ActiveRecord());
  ChooseCurrent();
}

void TPopupDataList::ScrollBy(int Distance) {
  if (TDataSet* dataSet = ListDataSet()) dataSet->MoveBy(Distance);
}

void TPopupDataList::ScrollTo(int Top) {
  TDataSet* dataSet = ListDataSet();
  if (!dataSet) return;
  // RecNo counts from 1, so current is 0-based, and current - row is the window's first record.
  int current = dataSet->RecNo() - 1;
  int row = FLink->ActiveRecord();
  // The top is clamped so that the last window is still full: with 100 records and 7 rows,
  // INT32_MAX becomes 93.
  int top = std::clamp(Top, 0, std::max(dataSet->RecordCount() - FRowCount, 0));
  if (top == current - row) return;
  // The cursor reaching the window's new edge brings the window there; it
  // then steps back to its row inside it.
  int edge = top < current - row ? top : top + FRowCount - 1;
  // Example: 100 records, 7 rows, cursor 10 at row 3, so the window starts at 7. ScrollTo(20)
  // gives edge 26; MoveBy(16) takes the cursor there and the window to 20, then MoveBy(-3) brings
  // the cursor to 23, back at row 3.
  dataSet->MoveBy(edge - current);
  dataSet->MoveBy(top + row - edge);
}

// The range is every record, the page the record window and the position
// the window's first record.
void TPopupDataList::UpdateScrollBar() {
  if (!HandleAllocated()) return;
  TDataSet* dataSet = ListDataSet();
  SCROLLINFO info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMax = dataSet ? dataSet->RecordCount() - 1 : 0;
  info.nPage = UINT(FRowCount);
  // The position is the window's first record, floored at 0.
  info.nPos = dataSet ? std::max(dataSet->RecNo() - 1 - FLink->ActiveRecord(), 0) : 0;
  SetScrollInfo(HandleOrNull(), SB_VERT, &info, true);
}

void TPopupDataList::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) SelectRow(RecordAt(Y));
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// A drag with the button held chooses the row under the pointer, scrolling
// past the ends.
void TPopupDataList::MouseMove(TShiftState Shift, int X, int Y) {
  if (Shift.Contains(ssLeft) && ListDataSet()) {
    if (Y < 0) {
      // From active row 2, MoveBy(-3) puts the cursor one record above the window, so the window
      // scrolls up by one.
      ScrollBy(-1 - FLink->ActiveRecord());
      ChooseCurrent();
    } else if (Y >= FLink->RecordCount() * RowHeight()) {
      // From row 2 of 7 rows, MoveBy(5) puts the cursor one record past the window's last row,
      // pulling the window down by one.
      ScrollBy(FLink->RecordCount() - FLink->ActiveRecord());
      ChooseCurrent();
    } else {
      SelectRow(RecordAt(Y));
    }
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TPopupDataList::KeyDown(WORD& Key, TShiftState Shift) {
  // The base handler runs first. Alt combinations and unlisted keys return without choosing and
  // leave Key as it was.
  TCustomControl::KeyDown(Key, Shift);
  TDataSet* dataSet = ListDataSet();
  if (!dataSet || Shift.Contains(ssAlt)) return;
  switch (Key) {
    case VK_UP: dataSet->MoveBy(-1); break;
    case VK_DOWN: dataSet->MoveBy(1); break;
    case VK_PRIOR: dataSet->MoveBy(-FRowCount); break;
    case VK_NEXT: dataSet->MoveBy(FRowCount); break;
    case VK_HOME: dataSet->First(); break;
    case VK_END: dataSet->Last(); break;
    default: return;
  }
  ChooseCurrent();
  // Clearing Key marks the key as handled.
  Key = 0;
}

void TPopupDataList::WMVScroll(TMessage& Message) {
  switch (LOWORD(Message.WParam)) {
    case SB_LINEUP: ScrollBy(-1); break;
    case SB_LINEDOWN: ScrollBy(1); break;
    case SB_PAGEUP: ScrollBy(-FRowCount); break;
    case SB_PAGEDOWN: ScrollBy(FRowCount); break;
    case SB_TOP: ScrollTo(0); break;
    case SB_BOTTOM: ScrollTo(INT32_MAX); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message carries 16 bits of the position; the bar holds all 32.
      SCROLLINFO info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(HandleOrNull(), SB_VERT, &info);
      ScrollTo(info.nTrackPos);
      break;
    }
  }
  Message.Result = 0;
}

void TPopupDataList::WMMouseWheel(TMessage& Message) {
  // Only the sign of the delta counts: each wheel message moves the cursor one record, whatever
  // its size.
  ScrollBy(GET_WHEEL_DELTA_WPARAM(Message.WParam) > 0 ? -1 : 1);
  Message.Result = 1;
}

void TPopupDataList::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_VSCROLL: WMVScroll(Message); return;
    case WM_MOUSEWHEEL: WMMouseWheel(Message); return;
    // The list asks for the arrow keys so that they reach KeyDown instead of moving focus within a
    // dialog.
    case WM_GETDLGCODE: Message.Result = DLGC_WANTARROWS; return;
    // A click does not activate the popup, so the window that opened it keeps activation.
    case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
  }
  TCustomControl::Dispatch(Message);
}
