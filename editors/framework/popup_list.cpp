// Unit qvExEdtr.
#include "editors/framework/popup_list.h"

#include <algorithm>

#include "editors/framework/popup_control.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/form.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"

IMPLEMENT_ABSTRACT(TCustomqvPopupListBox, TCustomListBox, nullptr);
IMPLEMENT_COMPONENT(TqvPopupImageListBox, TCustomqvPopupListBox, nullptr);

TCustomqvPopupListBox::TCustomqvPopupListBox(TComponent* AOwner) : TCustomListBox(AOwner) {
  // No border, because the frame is drawn in the non-client area by the popup helpers; variable
  // owner-draw means each item is measured through MeasureItem.
  SetBorderStyle(bsNone);
  SetStyle(lbOwnerDrawVariable);
  SetTabStop(false);
  SetDrawFocused(true);
}

void TCustomqvPopupListBox::SetPopupBorder(TqvPopupBorder Value) {
  if (FPopupBorder == Value) return;
  FPopupBorder = Value;
  RecreateWnd();
}

void TCustomqvPopupListBox::SetShadow(bool Value) {
  if (FShadow == Value) return;
  FShadow = Value;
  RecreateWnd();
}

int TCustomqvPopupListBox::WidestItemWidth() {
  int widest = 0;
  // Each string is measured on one line in the list's font; an empty list gives 0.
  for (int i = 0; i < Items()->Count(); ++i)
    widest = std::max(widest, MeasureText(Font(), Items()->Strings(i), Rect(0, 0, 0, 0),
                                          DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT).Width());
  return widest;
}

void TCustomqvPopupListBox::SetPopupClientSize(int Width, int Height) {
  // For example, pbSingle without a shadow turns 100x80 into 102x82, and with a shadow of 2 into
  // 104x84. The position 0,0 is left for the caller to move.
  int frame = 2 * PopupBorderWidth(FPopupBorder);
  int shadow = FShadow ? FShadowSize : 0;
  SetBounds(0, 0, Width + frame + shadow, Height + frame + shadow);
}

// A window of its own above everything, owned by the editor's form, that
// the window system never activates.
void TCustomqvPopupListBox::CreateParams(TCreateParams& Params) {
  TCustomListBox::CreateParams(Params);
  // Keeps the base styles except the child style and the border; the extended style is replaced
  // completely.
  Params.Style = (Params.Style & ~(WS_CHILD | WS_BORDER)) | WS_POPUP;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
  // CS_SAVEBITS has the system save the screen under the window and restore it when the list
  // hides.
  Params.WindowClass.style |= CS_SAVEBITS;
  // When the owner is not a control, or has no form with a handle, the list has no owner window.
  auto* editor = dynamic_cast<TControl*>(Owner());
  TCustomForm* form = editor ? GetParentForm(editor) : nullptr;
  Params.WndParent = form && form->HandleAllocated() ? form->HandleOrNull() : nullptr;
}

void TCustomqvPopupListBox::MeasureItem(int Index, int& Height) {
  // Each row is as tall as "Wg" in the list's font, and that height is also stored as the item
  // height.
  Height = MeasureText(Font(), "Wg", Rect(0, 0, 0, 0), DT_SINGLELINE | DT_CALCRECT).Height();
  SetItemHeight(Height);
}

void TCustomqvPopupListBox::MouseMove(TShiftState Shift, int X, int Y) {
  if (FHotTrack) {
    int index = ItemAtPos({X, Y}, true);
    // A point outside every item gives a negative index, so the selection stays.
    if (index >= 0) SetItemIndex(index);
  }
  TCustomListBox::MouseMove(Shift, X, Y);
}

void TCustomqvPopupListBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_NCCALCSIZE: WMNCCalcSize(Message); return;
    case WM_NCPAINT: WMNCPaint(Message); return;
    case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
    // Answered with 1 without passing to the base handler.
    case CM_HINTSHOW: Message.Result = 1; return;
    default: TCustomListBox::Dispatch(Message);
  }
}

void TCustomqvPopupListBox::WMNCCalcSize(TMessage& Message) {
  TCustomListBox::Dispatch(Message);
  ExcludePopupFrame(RecordOf<WM_NCCALCSIZE>(Message.LParam)->rgrc[0], FPopupBorder, FShadow, FShadowSize);
}

void TCustomqvPopupListBox::WMNCPaint(TMessage& Message) {
  TCustomListBox::Dispatch(Message);
  // Unlike the popup control, the list always paints its own frame.
  PaintWindowPopupFrame(HandleOrNull(), FPopupBorder, HasBothScrollBars(HandleOrNull()), FShadowSize, FShadow);
}

void TCustomqvPopupListBox::WMSize(TMessage& Message) {
  TCustomListBox::WMSize(Message);
  // The shadow region depends on the size, so it is rebuilt on every resize.
  ApplyShadowRegion(HandleOrNull(), FShadow, FShadowSize);
}

// --- the image list box ---------------------------------------------------------

TqvPopupImageListBox::TqvPopupImageListBox(TComponent* AOwner) : TCustomqvPopupListBox(AOwner) {}

// Row heights follow the images, so the window is made again.
void TqvPopupImageListBox::SetImages(TCustomImageList* Value) {
  if (FImages == Value) return;
  // The old list stops notifying this box, and the new one will report its removal to
  // Notification.
  if (FImages) FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (FImages) FImages->FreeNotification(this);
  RecreateWnd();
}

void TqvPopupImageListBox::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomqvPopupListBox::Notification(AComponent, Operation);
  if (Operation != opRemove || AComponent != FImages) return;
  FImages = nullptr;
  // With the images gone, the window is made again so the rows are measured without them.
  RecreateWnd();
}

void TqvPopupImageListBox::SetImageItems(const std::vector<TqvImageListItem>& Value) {
  // Items and FImageIndexes are filled in the same loop, so each image index sits at its item's
  // position.
  Items()->BeginUpdate();
  Items()->Clear();
  FImageIndexes.clear();
  for (const TqvImageListItem& item : Value) {
    Items()->Add(item.Text);
    FImageIndexes.push_back(item.ImageIndex);
  }
  Items()->EndUpdate();
}

int TqvPopupImageListBox::ImageIndexOf(int Index) const {
  // An index out of range gives -2, the same as an item without an image, so DrawItem draws no
  // image for it.
  return Index >= 0 && Index < int(FImageIndexes.size()) ? FImageIndexes[Index] : -2;
}

void TqvPopupImageListBox::MeasureItem(int Index, int& Height) {
  TCustomqvPopupListBox::MeasureItem(Index, Height);
  // For example, a 15-pixel font and 16-pixel images give rows 18 pixels tall.
  if (FImages) Height = std::max(Height, FImages->Height() + 2);
}

// The canvas holds the row's colours already; the text goes over the fill.
void TqvPopupImageListBox::DrawItem(int Index, TRect Rect, TOwnerDrawState State) {
  Canvas()->FillRect(Rect);
  int imageWidth = FImages ? FImages->Width() : 0;
  int image = ImageIndexOf(Index);
  // An image index outside the image list is skipped, and the text still draws.
  if (FImages && image >= 0 && image < FImages->Count())
    FImages->Draw(Canvas(), Rect.Left + 1, (Rect.Top + Rect.Bottom - FImages->Height()) / 2, image);
  TRect text = Rect;
  if (FMultiLine) {
    InflateRect(text, -2, -2);
    // Insets the text 2 pixels, then shifts the whole rectangle right by the image width plus 1,
    // so its right edge moves as well.
    OffsetRect(text, imageWidth + 1, 0);
    DrawCanvasText(Canvas(), Items()->Strings(Index), text,
                   DT_WORDBREAK | DT_END_ELLIPSIS | DT_EXPANDTABS | DT_NOPREFIX);
  } else {
    // Single-line text starts 3 pixels after the image: a 16-pixel image moves the left edge by
    // 19.
    text.Left += imageWidth + 3;
    DrawCanvasText(Canvas(), Items()->Strings(Index), text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}
