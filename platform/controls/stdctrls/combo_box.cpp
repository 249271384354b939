/*
 * Carries out a combo box the control paints itself. A popup list box holds the items, and the
 * editable styles add a child edit for the text. Items, sorting and item height are kept in the
 * popup list, while the combo box keeps its own chosen index and copies it into the edit. Keys
 * reach HandleComboKey from both the combo box and the edit. A mouse-up in the list and Enter in
 * the open list both end in ChooseByUser, which fires OnSelect and then OnChange. Losing focus, or
 * a cancel-mode message from another control, closes the list.
 */
#include "platform/controls/stdctrls/combo_box.h"

#include <algorithm>

#include "platform/controls/edit.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/frame_control.h"
#include "platform/gfx/text.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"

// Names follow the order of TComboBoxStyle's values.
const TEnumInfo ComboBoxStyleInfo{"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                  "csOwnerDrawVariable"};

// The text part of an editable combo box: its keys for the list go to the
// combo box, and its changes are the combo box's.
class TComboEdit : public TCustomEdit {
  DECLARE_CLASS(TComboEdit, TCustomEdit)
public:
  TComboEdit(TComponent* AOwner, TCustomComboBox* Combo) : TCustomEdit(AOwner), FCombo(Combo) {
    SetBorderStyle(bsNone);
    SetTabStop(false);
  }

  void Dispatch(TMessage& Message) override {
    switch (Message.Msg) {
      case WM_GETDLGCODE:
        TCustomEdit::Dispatch(Message);
        // While the list is open the edit asks for every key, so Enter, Escape and arrows reach
        // KeyDown instead of moving through the dialog.
        if (FCombo->DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
        return;
      // The combo box decides whether the press closes the list.
      case CM_CANCELMODE: FCombo->Perform(CM_CANCELMODE, Message.WParam, Message.LParam); return;
      default: TCustomEdit::Dispatch(Message);
    }
  }

protected:
  void KeyDown(WORD& Key, TShiftState Shift) override {
    TCustomEdit::KeyDown(Key, Shift);
    // The edit sees the key first; anything it leaves is offered to the combo box and cleared if
    // used.
    if (Key && FCombo->HandleComboKey(Key, Shift)) Key = 0;
  }
  void WMKillFocus(TMessage& Message) override {
    TCustomEdit::WMKillFocus(Message);
    // Focus leaving the text closes the list.
    FCombo->SetDroppedDown(false);
  }

private:
  TCustomComboBox* FCombo;
};

IMPLEMENT_CLASS_WITH(TComboEdit, TCustomEdit, nullptr, nullptr, false);
IMPLEMENT_CLASS_WITH(TComboListBox, TCustomListBox, nullptr, nullptr, false);
IMPLEMENT_ABSTRACT(TCustomComboBox, TCustomControl, nullptr);
IMPLEMENT_COMPONENT(TComboBox, TCustomComboBox, [](TMetaClass& cls) {
  TPropertyBuilder<TCustomComboBox> p(cls);
  p.Enum("Style", &TCustomComboBox::Style, &TCustomComboBox::SetStyle, ComboBoxStyleInfo, csDropDown);
  p.Integer("Color", &TCustomComboBox::Color, &TCustomComboBox::SetColor, clWindow, &ColorIdentMap());
  p.Integer("DropDownCount", &TCustomComboBox::DropDownCount, &TCustomComboBox::SetDropDownCount, 8);
  p.Integer("ItemHeight", &TCustomComboBox::ItemHeight, &TCustomComboBox::SetItemHeight, std::nullopt);
  p.Object<TStrings>("Items", &TCustomComboBox::Items);
  p.Integer("ItemIndex", &TCustomComboBox::ItemIndex, &TCustomComboBox::SetItemIndex, -1);
  p.Bool("ParentColor", &TCustomComboBox::ParentColor, &TCustomComboBox::SetParentColor, false);
  p.Bool("Sorted", &TCustomComboBox::Sorted, &TCustomComboBox::SetSorted, false);
  p.String("Text", &TCustomComboBox::Text, &TCustomComboBox::SetText);
  p.Event("OnChange", &TCustomComboBox::OnChange);
  p.Event("OnCloseUp", &TCustomComboBox::OnCloseUp);
  p.Event("OnDrawItem", &TCustomComboBox::OnDrawItem);
  p.Event("OnDropDown", &TCustomComboBox::OnDropDown);
  p.Event("OnMeasureItem", &TCustomComboBox::OnMeasureItem);
  p.Event("OnSelect", &TCustomComboBox::OnSelect);
  cls.Publish({"Anchors", "Constraints", "Ctl3D", "DragCursor", "DragMode", "Enabled",
               "Font", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",
               "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick",
               "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown",
               "OnKeyPress", "OnKeyUp", "OnStartDrag"});
});

// --- the drop-down list -------------------------------------------------------------

TComboListBox::TComboListBox(TComponent* AOwner, TCustomComboBox* Combo) : TCustomListBox(AOwner), FCombo(Combo) {
  // Hidden until ShowBelow opens it.
  SetVisible(false);
  SetTabStop(false);
  SetDrawFocused(true);
}

void TComboListBox::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  // The style is replaced, not added to: a bordered top-level popup with a scroll bar.
  Params.Style = WS_POPUP | WS_BORDER | WS_VSCROLL;
  // WS_EX_NOACTIVATE keeps activation, and with it the keyboard, with the form while the list is
  // open.
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  // Having no parent window, the popup is not clipped by the form.
  Params.WndParent = nullptr;
}

void TComboListBox::ShowBelow(const TRect& ScreenRect, int Rows) {
  // Starts at 2 for the one-pixel border at top and bottom. With Rows 8 and three rows of 16 it
  // comes to 50; an empty list still gets one ItemHeight.
  int height = 2;
  for (int i = 0; i < std::min(Rows, Items()->Count()); ++i) height += RowHeight(i);
  if (Items()->Count() == 0) height += ItemHeight();
  int top = ScreenRect.Bottom;
  // Opens above the combo box when it would go past the bottom of the screen.
  if (top + height > GetSystemMetrics(SM_CYSCREEN)) top = ScreenRect.Top - height;
  SetBounds(ScreenRect.Left, top, ScreenRect.Width(), height);
  SetWindowPos(Handle(), HWND_TOPMOST, ScreenRect.Left, top, ScreenRect.Width(), height,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  FListVisible = true;
  // Scrolls so the selected item is the last visible row: ItemIndex 10 with 8 rows gives top index
  // 3.
  SetTopIndex(ItemIndex() - Rows + 1);
}

void TComboListBox::HideList() {
  if (!FListVisible) return;
  FListVisible = false;
  ShowWindow(Handle(), SW_HIDE);
}

// The program's drawing goes through the combo box and its canvas.
void TComboListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  bool ownerDraw = FCombo->Style() == csOwnerDrawFixed || FCombo->Style() == csOwnerDrawVariable;
  // Default drawing is used unless the style is owner-drawn and OnDrawItem is set.
  if (!ownerDraw || !FCombo->OnDrawItem) {
    TCustomListBox::DrawItem(Index, Rect, State);
    return;
  }
  TCanvas* target = FCombo->Canvas();
  // The combo box's canvas borrows the list's device context, brush and font, so a handler drawing
  // on the combo canvas paints the list row. The handle is detached afterwards.
  target->SetHandle(Canvas()->Handle());
  target->SetBrush(Canvas()->Brush());
  target->SetFont(Canvas()->Font());
  FCombo->OnDrawItem(FCombo, Index, Rect, State);
  target->SetHandle(nullptr);
}

void TComboListBox::MeasureItem(int Index, int& Height) {
  // Height stays as given when there is no handler.
  if (FCombo->OnMeasureItem) FCombo->OnMeasureItem(FCombo, Index, Height);
}

void TComboListBox::MouseMove(TShiftState Shift, int X, int Y) {
  int index = ItemAtPos({X, Y}, true);
  // Hovering moves the highlight, as in a menu.
  if (index >= 0) SetItemIndex(index);
  TCustomListBox::MouseMove(Shift, X, Y);
}

void TComboListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWeakRef watch(this);
  TCustomListBox::MouseUp(Button, Shift, X, Y);
  if (!watch.Alive() || Button != mbLeft) return;
  int index = ItemAtPos({X, Y}, true);
  // The list is closed before the choice, so OnSelect and OnChange see it closed.
  FCombo->SetDroppedDown(false);
  if (index >= 0) FCombo->ChooseByUser(index);
}

// --- the combo box ------------------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner)
    : TCustomControl(AOwner), FList(new TComboListBox(nullptr, this)) {
  SetControlStyle({csCaptureMouse, csSetCaption, csDoubleClicks, csOpaque});
  SetBounds(0, 0, 145, 21);
  SetTabStop(true);
  SetColor(clWindow);
  SetParentColor(false);
  // Builds the edit if the starting style is editable.
  UpdateEdit();
}

TCustomComboBox::~TCustomComboBox() = default;

TStrings* TCustomComboBox::Items() const { return FList->Items(); }

void TCustomComboBox::SetItems(TStrings* Value) { FList->Items()->Assign(Value); }

void TCustomComboBox::SetStyle(TComboBoxStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  // Indexed by the style's value, so the table follows TComboBoxStyle's order.
  static constexpr TListBoxStyle ListStyles[] = {lbStandard, lbStandard, lbStandard, lbOwnerDrawFixed,
                                                 lbOwnerDrawVariable};
  FList->SetStyle(ListStyles[Value]);
  UpdateEdit();
  Invalidate();
}

int TCustomComboBox::ItemHeight() const { return FList->ItemHeight(); }

void TCustomComboBox::SetItemHeight(int Value) { FList->SetItemHeight(Value); }

bool TCustomComboBox::Sorted() const { return FList->Sorted(); }

void TCustomComboBox::SetSorted(bool Value) { FList->SetSorted(Value); }

void TCustomComboBox::SetItemIndex(int Value) {
  // Any index outside the items means no choice: with 3 items, 5 becomes -1. Setting it from code
  // fires neither OnSelect nor OnChange.
  if (Value < -1 || Value >= Items()->Count()) Value = -1;
  if (FItemIndex == Value) return;
  FItemIndex = Value;
  ShowChoiceText();
  Invalidate();
}

void TCustomComboBox::ShowChoiceText() {
  if (!FEdit) return;
  // FSettingText makes EditChanged ignore this text change, so it does not show up as OnChange.
  FSettingText = true;
  FEdit->SetText(FItemIndex >= 0 ? Items()->Strings(FItemIndex) : std::string());
  FSettingText = false;
  if (FEdit->HandleAllocated()) FEdit->SelectAll();
}

// The list's visibility is the one record of whether the combo box is open.
bool TCustomComboBox::DroppedDown() const { return FList->ListVisible(); }

void TCustomComboBox::SetDroppedDown(bool Value) {
  if (DroppedDown() == Value) return;
  if (Value) DropDown();
  else CloseUp();
  Invalidate();
}

// The list opens on the current choice, or on the item the text names.
void TCustomComboBox::DropDown() {
  // OnDropDown can destroy the control, so the weak reference is checked before going on.
  TWeakRef watch(this);
  if (OnDropDown) OnDropDown(this);
  if (!watch.Alive()) return;
  int selected = FItemIndex;
  // An editable box opens on the item equal to its text, or on none (-1).
  if (Editable()) selected = Items()->IndexOf(Text());
  FList->SetItemIndex(selected);
  TRect r;
  // The list is placed in screen coordinates, under the combo box's window.
  GetWindowRect(Handle(), &r);
  FList->ShowBelow(r, FDropDownCount);
}

void TCustomComboBox::CloseUp() {
  FList->HideList();
  if (OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::ChooseByUser(int Index) {
  // Choosing the current item, or an invalid one, fires nothing.
  if (Index < 0 || Index >= Items()->Count() || Index == FItemIndex) return;
  SetItemIndex(Index);
  TWeakRef watch(this);
  // Select is fired before Change, and Change only if the control outlived OnSelect.
  Select();
  if (watch.Alive()) Change();
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::Select() {
  if (OnSelect) OnSelect(this);
}

bool TCustomComboBox::HandleComboKey(WORD Key, TShiftState Shift) {
  // F4, Alt+Up or Alt+Down opens or closes the list, open or not.
  bool toggle = Key == VK_F4 || ((Key == VK_DOWN || Key == VK_UP) && Shift.Contains(ssAlt));
  if (toggle) {
    SetDroppedDown(!DroppedDown());
    return true;
  }
  int count = Items()->Count();
  if (DroppedDown()) {
    int current = FList->ItemIndex();
    // A page is one less than the visible rows, and at least 1: 8 rows give 7.
    int page = std::max(FDropDownCount - 1, 1);
    switch (Key) {
      case VK_RETURN: {
        SetDroppedDown(false);
        // Enter on no highlighted item (-1) just closes.
        ChooseByUser(current);
        return true;
      }
      case VK_ESCAPE: SetDroppedDown(false); return true;
      case VK_UP: FList->SetItemIndex(std::max(current - 1, 0)); return true;
      case VK_DOWN: FList->SetItemIndex(std::min(current + 1, count - 1)); return true;
      case VK_PRIOR: FList->SetItemIndex(std::max(current - page, 0)); return true;
      case VK_NEXT: FList->SetItemIndex(std::min(current + page, count - 1)); return true;
      default: return false;
    }
  }
  // With the list closed and no items the key goes on unused.
  if (count == 0) return false;
  switch (Key) {
    // From no choice (-1), Up and Down both pick the first item.
    case VK_UP: ChooseByUser(std::max(FItemIndex - 1, 0)); return true;
    case VK_DOWN: ChooseByUser(std::min(FItemIndex + 1, count - 1)); return true;
    case VK_HOME:
      // An editable box leaves Home and End to the edit's caret.
      if (Editable()) return false;
      ChooseByUser(0);
      return true;
    case VK_END:
      if (Editable()) return false;
      ChooseByUser(count - 1);
      return true;
    default: return false;
  }
}

// --- window and painting ------------------------------------------------------------

void TCustomComboBox::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomComboBox::CreateWnd() {
  TCustomControl::CreateWnd();
  // PlaceEdit needs the window, so the edit is placed again once it exists.
  PlaceEdit();
}

void TCustomComboBox::UpdateEdit() {
  if (Editable() && !FEdit) {
    // The combo box is both owner and parent of the edit; the edit is freed when the style stops
    // being editable.
    FEdit = new TComboEdit(this, this);
    FEdit->SetParent(this);
    FEdit->OnChange = TNotifyEvent(this, &TCustomComboBox::EditChanged);
    PlaceEdit();
    ShowChoiceText();
  } else if (!Editable() && FEdit) {
    FreeAndNil(FEdit);
  }
}

void TCustomComboBox::EditChanged(TObject*) {
  if (!FSettingText) Change();
}

TRect TCustomComboBox::ButtonRect() const {
  TRect client = ClientRect();
  // The button is as wide as a vertical scroll bar.
  int width = GetSystemMetrics(SM_CXVSCROLL);
  return {client.Right - width, client.Top, client.Right, client.Bottom};
}

TRect TCustomComboBox::TextRect() const {
  TRect client = ClientRect();
  return {client.Left + 1, client.Top + 1, ButtonRect().Left - 1, client.Bottom - 1};
}

void TCustomComboBox::PlaceEdit() {
  if (!FEdit || !HandleAllocated()) return;
  TRect text = TextRect();
  // One line plus 2 pixels, centred and never taller than the text area. A 17-pixel area and a
  // 15-pixel line give a top offset of 1.
  int lineHeight = FontLineHeight(Font()) + 2;
  FEdit->SetBounds(text.Left + 1, text.Top + std::max((text.Height() - lineHeight) / 2, 0), text.Width() - 1,
                   std::min(lineHeight, text.Height()));
}

void TCustomComboBox::Paint() {
  TRect client = ClientRect();
  // A disabled combo box is filled with the button face colour.
  Canvas()->Brush()->SetColor(Enabled() ? Color() : clBtnFace);
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(client);
  unsigned state = DFCS_SCROLLCOMBOBOX;
  if (DroppedDown()) state |= DFCS_PUSHED | DFCS_FLAT;
  if (!Enabled()) state |= DFCS_INACTIVE;
  DrawFrameControl(Canvas()->Handle(), ButtonRect(), DFC_SCROLL, state);
  // When editable, the child edit shows the text, so only the button is painted here.
  if (Editable()) return;
  TRect text = TextRect();
  // The highlight and focus rectangle appear only while focused with the list closed.
  bool focused = Focused() && !DroppedDown();
  TOwnerDrawState drawState = {odComboBoxEdit};
  Canvas()->SetFont(Font());
  if (focused) {
    drawState += odSelected;
    drawState += odFocused;
    Canvas()->Brush()->SetColor(clHighlight);
    Canvas()->Font()->SetColor(clHighlightText);
  }
  if (!Enabled()) Canvas()->Font()->SetColor(clGrayText);
  bool ownerDraw = FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable;
  // OnDrawItem is called only for a valid chosen item; otherwise the text is drawn by default.
  if (ownerDraw && OnDrawItem && FItemIndex >= 0 && FItemIndex < Items()->Count()) {
    OnDrawItem(this, FItemIndex, text, drawState);
  } else {
    Canvas()->FillRect(text);
    TRect caption = text;
    caption.Left += 2;
    DrawCanvasText(Canvas(), Text(), caption, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  if (focused) Canvas()->DrawFocusRect(text);
}

// --- input ----------------------------------------------------------------------

void TCustomComboBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWeakRef watch(this);
  // With an edit, a left press focuses the edit instead of the combo box.
  if (Button == mbLeft && CanFocus()) {
    if (FEdit) FEdit->SetFocus();
    else if (!Focused()) SetFocus();
  }
  if (!watch.Alive()) return;
  bool onButton = PtInRect(ButtonRect(), {X, Y});
  // An editable box opens only from its button; a non-editable one opens from anywhere.
  if (Button == mbLeft && (onButton || !Editable())) SetDroppedDown(!DroppedDown());
  if (watch.Alive()) TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomComboBox::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  if (Key && HandleComboKey(Key, Shift)) Key = 0;
}

// A letter chooses the next item that starts with it.
void TCustomComboBox::KeyPress(char32_t& Key) {
  TCustomControl::KeyPress(Key);
  // Control characters, and any key when editable, are left alone.
  if (Key < 32 || Editable()) return;
  std::string letter;
  Utf8Append(letter, Key);
  // The search starts from the highlighted list item when open, or from the choice when closed.
  int start = DroppedDown() ? FList->ItemIndex() : FItemIndex;
  int found = FList->FindPrefix(start, letter);
  // The letter is used up even when nothing matches.
  Key = 0;
  if (found < 0) return;
  if (DroppedDown()) FList->SetItemIndex(found);
  else ChooseByUser(found);
}

void TCustomComboBox::WMSize(TMessage& Message) {
  TCustomControl::WMSize(Message);
  PlaceEdit();
}

// The editable combo box passes the focus on to its text.
void TCustomComboBox::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  // The edit can be focused by WMSetFocus here.
  if (FEdit && FEdit->CanFocus()) FEdit->SetFocus();
  Invalidate();
}

void TCustomComboBox::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  // An editable box hands focus to its edit, which sends it through this handler, so closing is
  // left to the edit's own loss of focus.
  if (!FEdit) SetDroppedDown(false);
  Invalidate();
}

void TCustomComboBox::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  if (FEdit) FEdit->SetEnabled(Enabled());
  Invalidate();
}

void TCustomComboBox::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  // The list always takes the combo box's font.
  FList->SetFont(Font());
  PlaceEdit();
}

// A press anywhere else on the form closes the list.
void TCustomComboBox::CMCancelMode(TMessage& Message) {
  auto* sender = RecordOf<CM_CANCELMODE>(Message.LParam);
  // Presses on the combo box, its edit or its list keep the list open.
  if (sender == this || sender == FEdit || sender == FList.get()) return;
  SetDroppedDown(false);
}

void TCustomComboBox::WMGetDlgCode(TMessage& Message) {
  Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
  // Arrows and characters always come here; every key does while the list is open.
  if (DroppedDown()) Message.Result |= DLGC_WANTALLKEYS;
}

void TCustomComboBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_CANCELMODE: CMCancelMode(Message); return;
    case WM_GETDLGCODE: WMGetDlgCode(Message); return;
    default: TCustomControl::Dispatch(Message);
  }
}

std::string TCustomComboBox::GetText() const {
  if (FEdit) return FEdit->Text();
  bool chosen = FItemIndex >= 0 && FItemIndex < Items()->Count();
  return chosen ? Items()->Strings(FItemIndex) : std::string();
}

void TCustomComboBox::SetTextValue(const std::string& Value) {
  if (FEdit) {
    FSettingText = true;
    FEdit->SetText(Value);
    FSettingText = false;
  } else {
    // Without an edit, text not among the items clears the choice (IndexOf gives -1).
    SetItemIndex(Items()->IndexOf(Value));
  }
}
