// Unit qvExEdtr.
#include "editors/lists/mru_editor.h"

#include "editors/framework/container.h"
#include "platform/core/weak_ref.h"
#include "platform/win/virtual_keys.h"

// Implements the most-recently-used editor: values that CheckValue finds modified go through
// AddItem to the top of Items, and TrimItems cuts Items from the bottom down to MaxItemCount. The
// view data carries ShowEllipsis from BuildViewData into CalcButtons, which adds the second button
// after the drop-down one. That button has the index EllipsisButton, and its press, its click and
// Ctrl+Enter all end in OnButtonClick rather than in the list.
IMPLEMENT_COMPONENT(TqvInplaceMRUEdit, TqvInplacePickEdit, nullptr);

const TqvInplaceEditClass& TqvInplaceMRUEdit::StaticEditorClass() {
  static const TqvMRUEditClass descriptor(TqvInplaceMRUEdit::StaticClass(), &TqvInplacePickEdit::StaticEditorClass());
  return descriptor;
}

std::unique_ptr<TqvEditViewData> TqvMRUEditClass::CreateViewData() const {
  return std::make_unique<TqvMRUEditViewData>();
}

// With a button glyph the drop-down button is a plain arrow and the glyph
// goes on the second button; otherwise the second is an ellipsis.
void TqvMRUEditClass::CalcButtons(TqvEditViewData& ViewData) const {
  TqvDropDownEditClass::CalcButtons(ViewData);
  auto& data = static_cast<TqvMRUEditViewData&>(ViewData);
  if (data.ButtonCount == 0 || !data.ShowEllipsis) return;
  TqvEditButtonViewInfo second;
  // The second button goes on the same side as the first.
  second.LeftAligned = data.Buttons[0].LeftAligned;
  second.Kind = bkEllipsis;
  if (data.Glyph) {
    data.Buttons[0].Kind = bkDown;
    data.Buttons[0].Glyph = nullptr;
    // The width is recomputed because the first button changed its kind and lost its glyph.
    data.Buttons[0].Width = GetButtonWidth(data, data.Buttons[0]);
    second.Kind = bkGlyph;
    second.Glyph = data.Glyph;
  }
  second.Width = GetButtonWidth(data, second);
  data.AddButton(second);
}

TqvInplaceMRUEdit::TqvInplaceMRUEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass) : TqvInplacePickEdit(AOwner, EditorClass) {
  // Typed characters complete the text without opening the list, since the pick editor drops down
  // on typing only when ImmediateDropDown is set.
  SetImmediateDropDown(false);
}

void TqvInplaceMRUEdit::SetMaxItemCount(int Value) {
  Value = std::max(Value, 0);
  if (FMaxItemCount == Value) return;
  FMaxItemCount = Value;
  // Lowering the count drops the surplus entries at once.
  TrimItems();
}

void TqvInplaceMRUEdit::SetShowEllipsis(bool Value) {
  if (FShowEllipsis == Value) return;
  FShowEllipsis = Value;
  StyleChanged();
}

std::unique_ptr<TqvEditViewData> TqvInplaceMRUEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplacePickEdit::BuildViewData();
  static_cast<TqvMRUEditViewData&>(*data).ShowEllipsis = FShowEllipsis;
  return data;
}

void TqvInplaceMRUEdit::TrimItems() {
  // The last entries go first, which in an unsorted list are the least recently used.
  if (FMaxItemCount == 0) return;
  while (Items()->Count() > FMaxItemCount) Items()->Delete(Items()->Count() - 1);
}

void TqvInplaceMRUEdit::AddItem(const std::string& Text) {
  if (Text.empty()) return;
  int position = Items()->IndexOf(Text);
  if (Sorted()) {
    // A sorted list only gains new texts; a text already present stays where it is.
    if (position == -1) Items()->Add(Text);
  } else if (position == -1) {
    Items()->Insert(0, Text);
  } else {
    // A text already present moves to the top instead of being added twice. Example: Items a, b, c
    // and AddItem("c") give c, a, b.
    Items()->Move(position, 0);
  }
  TrimItems();
}

void TqvInplaceMRUEdit::CheckValue() {
  // The editor is used after the base check only if the weak reference still holds it.
  TWeakRef self(this);
  TqvInplacePickEdit::CheckValue();
  if (self && Modified()) AddItem(GetValueText());
}

// The ellipsis is pressed and tracked like the drop-down button but
// never opens the list.
void TqvInplaceMRUEdit::ButtonMouseDown(bool InText, int ButtonIndex) {
  // The ellipsis reaches the base as -1, so its press is not taken for the drop-down button.
  TqvInplacePickEdit::ButtonMouseDown(InText, ButtonIndex == EllipsisButton ? -1 : ButtonIndex);
}

void TqvInplaceMRUEdit::ButtonClick(int ButtonIndex) {
  // Clicks on any other button end here without calling the base.
  if (ButtonIndex == EllipsisButton) DoButtonClick();
}

void TqvInplaceMRUEdit::DoButtonClick() {
  if (OnButtonClick) OnButtonClick(this);
}

// Ctrl+Enter is the ellipsis: its character is taken away, so no line
// break follows, and the container never sees the key.
void TqvInplaceMRUEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // Only Ctrl alone counts, and only while the ellipsis is shown and the editor is writable; any
  // other case goes to the pick editor.
  if (FShowEllipsis && Key == VK_RETURN && Shift == TShiftState{ssCtrl} && IsWritable()) {
    if (HandleAllocated()) RemovePendingMessage(HandleOrNull(), WM_CHAR);
    Key = 0;
    DoButtonClick();
    return;
  }
  TqvInplacePickEdit::KeyDown(Key, Shift);
}
