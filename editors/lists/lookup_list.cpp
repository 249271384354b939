// Unit qvDBEdtr.
#include "editors/lists/lookup_list.h"

#include "editors/framework/popup_control.h"
#include "platform/controls/form.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_record.h"
#include "platform/win/styles.h"

// Draws the lookup list's popup frame itself instead of a window border: WM_NCCALCSIZE shrinks the
// client rectangle by the frame and the shadow, WM_NCPAINT paints them, and WM_SIZE reapplies the
// shadow region. Changing the border or the shadow recomputes the height and recreates the window,
// so the new frame reaches both the non-client metrics and the window style.
IMPLEMENT_COMPONENT(TPopupDBLookupListBox, TPopupDataList, nullptr);

TPopupDBLookupListBox::TPopupDBLookupListBox(TComponent* AOwner) : TPopupDataList(AOwner) { UpdateHeight(); }

void TPopupDBLookupListBox::FrameChanged() {
  UpdateHeight();
  RecreateWnd();
}

void TPopupDBLookupListBox::SetPopupBorder(TqvPopupBorder Value) {
  if (FPopupBorder == Value) return;
  FPopupBorder = Value;
  FrameChanged();
}

void TPopupDBLookupListBox::SetShadow(bool Value) {
  if (FShadow == Value) return;
  FShadow = Value;
  FrameChanged();
}

int TPopupDBLookupListBox::GetBorderSize() {
  int frame = PopupBorderWidth(FPopupBorder);
  // Example: a frame 1 wide with the shadow gives 2 + 2 = 4; a frame of width 0 falls back to the
  // base list's border size, still plus the shadow.
  return (frame ? 2 * frame : TPopupDataList::GetBorderSize()) + (FShadow ? FShadowSize : 0);
}

// The frame is the popup frame, drawn in the non-client area, not a window
// border.
void TPopupDBLookupListBox::CreateParams(TCreateParams& Params) {
  TPopupDataList::CreateParams(Params);
  Params.Style &= ~DWORD(WS_BORDER);
  auto* editor = dynamic_cast<TControl*>(Owner());
  TCustomForm* form = editor ? GetParentForm(editor) : nullptr;
  // The popup's parent window is the form of the owning control when that form has a handle; in
  // any other case the popup has no parent window.
  Params.WndParent = form && form->HandleAllocated() ? form->HandleOrNull() : nullptr;
}

void TPopupDBLookupListBox::WMNCCalcSize(TMessage& Message) {
  // The base computes the rectangle first, and only what it leaves is then reduced by the frame
  // and the shadow.
  TPopupDataList::Dispatch(Message);
  ExcludePopupFrame(RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0], FPopupBorder, FShadow, FShadowSize);
}

void TPopupDBLookupListBox::WMNCPaint(TMessage& Message) {
  TPopupDataList::Dispatch(Message);
  PaintWindowPopupFrame(HandleOrNull(), FPopupBorder, HasBothScrollBars(HandleOrNull()), FShadowSize, FShadow);
}

void TPopupDBLookupListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: WMNCCalcSize(Message); return;
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_SIZE:
      TPopupDataList::Dispatch(Message);
      ApplyShadowRegion(HandleOrNull(), FShadow, FShadowSize);
      return;
  }
  TPopupDataList::Dispatch(Message);
}
