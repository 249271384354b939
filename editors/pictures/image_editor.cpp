// Unit qvExEdtr.
#include "editors/pictures/image_editor.h"

#include <algorithm>

#include "editors/framework/drawing.h"
#include "platform/core/numbers.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/text.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

IMPLEMENT_COMPONENT(TqvInplaceImageEdit, TqvInplaceDropDownEdit, nullptr);

const TqvInplaceEditClass& TqvInplaceImageEdit::StaticEditorClass() {
  // The descriptor is built on the first call and shared by every editor of this class; its parent
  // is the drop-down editor's descriptor.
  static const TqvImageEditClass descriptor(TqvInplaceImageEdit::StaticClass(),
                                            &TqvInplaceDropDownEdit::StaticEditorClass());
  return descriptor;
}

TqvImageEditIndexes GetImageEditIndexes(const std::string& Value, TStrings* ImageIndexes, bool DefaultImages,
                                        TStrings* Values, TStrings* Descriptions) {
  // Example: Values {"a","b","c"}, Descriptions {"A","B"}, ImageIndexes {"5","x"}, DefaultImages
  // false. "a" gives description 0 and image 5. "b" gives description 1 and image -1, since "x" is
  // no number. "c" gives description -1 but image 2, because the position is kept when
  // ImageIndexes has no entry there. A value missing from Values, or no Values list, gives -1 for
  // both.
  TqvImageEditIndexes found;
  int position = Values ? Values->IndexOf(Value) : -1;
  found.Image = position;
  if (position >= 0 && Descriptions && position < Descriptions->Count()) found.Description = position;
  if (!DefaultImages && position >= 0 && ImageIndexes && position < ImageIndexes->Count())
    found.Image = StrToIntDef(ImageIndexes->Strings(position), -1);
  return found;
}

// --- painting ------------------------------------------------------------------------

std::unique_ptr<TqvEditViewData> TqvImageEditClass::CreateViewData() const {
  return std::make_unique<TqvImageEditViewData>();
}

namespace {

bool IsValidImage(TCustomImageList* Images, int Index) { return Images && Index >= 0 && Index < Images->Count(); }

// The image centred vertically in Column, over the brush unless transparent.
void PaintImageColumn(HDC DC, const TRect& Column, int Image, const TqvImageEditViewData& View) {
  // The column is filled first so the image is drawn over the brush. A transparent cell leaves the
  // background as it is.
  if (!View.IsTransparent) FillRect(DC, Column, View.Brush);
  if (!IsValidImage(View.Images, Image)) return;
  // The image is centred by halving the free space. Example: a column from 10 to 40 with 16-pixel
  // images gives x = (10+40-16)/2 = 17.
  int x = (Column.Left + Column.Right - View.Images->Width()) / 2;
  int y = (Column.Top + Column.Bottom - View.Images->Height()) / 2;
  DrawImageListImage(DC, x, y, View.Images, Image);
}

}  // namespace

bool TqvImageEditClass::PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const {
  auto& view = static_cast<TqvImageEditViewData&>(ViewData);
  // An empty or null value becomes "" instead of being converted, so it matches no entry of
  // Values.
  std::string value = view.Value.IsEmpty() || view.Value.IsNull() ? std::string() : view.Value.AsString();
  TqvImageEditIndexes found =
      GetImageEditIndexes(value, view.ImageIndexes, view.DefaultImages, view.Values, view.Descriptions);
  int imageWidth = view.Images ? view.Images->Width() : 0;
  TRect textRect = R;
  std::string text;
  bool transparent = view.IsTransparent;
  if (view.ShowDescription) {
    // The text is the value's description, or the raw value when it has none. With images, the
    // text moves right of a column one image wide.
    text = found.Description != -1 ? view.Descriptions->Strings(found.Description) : value;
    if (imageWidth != 0) {
      TRect column = Rect(R.Left, R.Top, R.Left + imageWidth, R.Bottom);
      textRect.Left = column.Right;
      if (!view.MeasureOnly) PaintImageColumn(DC, column, found.Image, view);
    }
  } else if (imageWidth != 0) {
    if (!view.MeasureOnly) PaintImageColumn(DC, R, found.Image, view);
    view.IsTransparent = true;
  }
  // The base paints view.Value, so the chosen text replaces the value for this call. IsTransparent
  // is put back afterwards, but Value is not.
  view.Value = TVariant(text);
  view.ValueLength = 0;
  bool painted = TqvDropDownEditClass::PaintContent(DC, textRect, FromWindow, view);
  view.IsTransparent = transparent;
  return painted;
}

int TqvImageEditClass::MinimalHeight(TqvEditViewData& ViewData) const {
  auto& view = static_cast<TqvImageEditViewData&>(ViewData);
  int height = TqvDropDownEditClass::MinimalHeight(ViewData);
  // The row is at least one image high so images are not clipped.
  return view.Images ? std::max(height, view.Images->Height()) : height;
}

// --- the editor ------------------------------------------------------------------------

TqvInplaceImageEdit::TqvInplaceImageEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceDropDownEdit(AOwner, EditorClass),
      FDescriptions(new TStringList()),
      FImagesLink(new TChangeLink()),
      FImageIndexes(new TStringList()),
      FLargeImagesLink(new TChangeLink()),
      FValues(new TStringList()) {
  SetControlStyle(ControlStyle() + csCaptureMouse);
  // Both links call ImagesChanged, so a change in either list restyles the editor.
  FImagesLink->OnChange = {this, &TqvInplaceImageEdit::ImagesChanged};
  FLargeImagesLink->OnChange = {this, &TqvInplaceImageEdit::ImagesChanged};
  // The popup list belongs to this editor and stays hidden until DropDown shows it. Its mouse-up
  // goes to the drop-down base's handler.
  FPopupList = new TqvPopupImageListBox(this);
  FPopupList->SetVisible(false);
  FPopupList->SetControlStyle(FPopupList->ControlStyle() + csReplicatable);
  FPopupList->OnMouseUp = {this, &TqvInplaceDropDownEdit::PopupListMouseUp};
  SetClickOpensPopup(true);
}

// The links leave their lists before they go.
TqvInplaceImageEdit::~TqvInplaceImageEdit() {
  if (FImages) FImages->UnRegisterChanges(FImagesLink.get());
  if (FLargeImages) FLargeImages->UnRegisterChanges(FLargeImagesLink.get());
}

// The flag setters only repaint, while the list and image setters call StyleChanged. Setting the
// current value again does nothing.
void TqvInplaceImageEdit::SetDefaultImages(bool Value) {
  if (FDefaultImages == Value) return;
  FDefaultImages = Value;
  Invalidate();
}

void TqvInplaceImageEdit::SetShowDescription(bool Value) {
  if (FShowDescription == Value) return;
  FShowDescription = Value;
  Invalidate();
}

void TqvInplaceImageEdit::SetDescriptions(TStrings* Value) {
  // The editor's own list takes a copy of the strings; the caller keeps Value. The same applies to
  // ImageIndexes and Values.
  FDescriptions->Assign(Value);
  StyleChanged();
}

void TqvInplaceImageEdit::SetImageIndexes(TStrings* Value) {
  FImageIndexes->Assign(Value);
  StyleChanged();
}

void TqvInplaceImageEdit::SetValues(TStrings* Value) {
  FValues->Assign(Value);
  StyleChanged();
}

void TqvInplaceImageEdit::SetMultiLineText(bool Value) {
  if (FMultiLineText == Value) return;
  FMultiLineText = Value;
  StyleChanged();
}

// The old list is unregistered before the field changes, so it no longer calls ImagesChanged.
// FreeNotification makes the new list report its removal through Notification. A null Value only
// clears the field. Passing the current list again unregisters and then registers it once more.
void TqvInplaceImageEdit::ReplaceImageList(TCustomImageList*& Field, TChangeLink* Link, TCustomImageList* Value) {
  if (Field) Field->UnRegisterChanges(Link);
  Field = Value;
  if (Field) {
    Field->RegisterChanges(Link);
    Field->FreeNotification(this);
  }
  StyleChanged();
}

void TqvInplaceImageEdit::SetImages(TCustomImageList* Value) { ReplaceImageList(FImages, FImagesLink.get(), Value); }

void TqvInplaceImageEdit::SetLargeImages(TCustomImageList* Value) {
  ReplaceImageList(FLargeImages, FLargeImagesLink.get(), Value);
}

void TqvInplaceImageEdit::ImagesChanged(TObject*) { StyleChanged(); }

void TqvInplaceImageEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TqvInplaceDropDownEdit::Notification(AComponent, Operation);
  // Only removals matter here. One list used both as Images and LargeImages clears both fields.
  if (Operation != opRemove) return;
  // A list that goes has let its links go already.
  if (AComponent != FImages && AComponent != FLargeImages) return;
  if (AComponent == FImages) FImages = nullptr;
  if (AComponent == FLargeImages) FLargeImages = nullptr;
  StyleChanged();
}

std::unique_ptr<TqvEditViewData> TqvInplaceImageEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceDropDownEdit::BuildViewData();
  auto& view = static_cast<TqvImageEditViewData&>(*data);
  view.DefaultImages = FDefaultImages;
  // The view gets pointers to the editor's own lists, which stay valid while the editor lives.
  view.Descriptions = FDescriptions.get();
  view.ImageIndexes = FImageIndexes.get();
  view.Images = FImages;
  view.ShowDescription = FShowDescription;
  view.Values = FValues.get();
  // Word breaking is switched on only when MultiLineText is set; otherwise the base's line mode
  // stays.
  if (FMultiLineText) view.LineMode = lmWordBreak;
  // The cell never draws a focus rectangle.
  view.IsFocused = false;
  return data;
}

void TqvInplaceImageEdit::ChangeText(const std::string& Text) {
  // Nothing happens when the text equals the current value or the editor may not write or edit.
  // Otherwise the value is set first and then marked modified.
  if (Text == GetValueText() || !IsWritable() || !IsEditable()) return;
  SetMaskValue(Text);
  SetModified(true);
}

// --- stepping and typing -------------------------------------------------------------------

void TqvInplaceImageEdit::SelectNext(int Delta, bool) {
  if (ReadOnly() || FValues->Count() == 0) return;
  int position = FValues->IndexOf(GetValueText());
  // Stepping stops at either end and does not wrap. Example: Values {"a","b","c"}, current "b",
  // Delta 5 gives clamp(6, 0, 2) = 2, so "c". A current value not in Values goes to the first
  // value, whatever Delta is.
  int next = position < 0 ? 0 : std::clamp(position + Delta, 0, FValues->Count() - 1);
  ChangeText(FValues->Strings(next));
}

// The next value whose description starts with the character, wrapping
// around; only positions that have both a value and a description count.
void TqvInplaceImageEdit::TypeAhead(char32_t Ch) {
  // Example: Values {"a","b","c"}, Descriptions {"Red","Rose","Blue"}, current "a". Typing 'r'
  // starts at 1 and finds "Rose", so the value becomes "b". Typing 'r' again starts at 2, skips
  // "Blue", wraps to 0 and finds "Red", so it becomes "a". When the value is not found, current is
  // -1 and the search starts at 0. When only the current position matches, nothing changes.
  int count = std::min(FValues->Count(), FDescriptions->Count());
  if (FValues->Count() == 0 || count == 0) return;
  int current = FValues->IndexOf(GetValueText());
  int start = current + 1;
  std::string first;
  Utf8Append(first, Ch);
  for (int n = 0; n < count; ++n) {
    int i = (start + n) % count;
    // AnsiStartsText compares without regard to case.
    if (!AnsiStartsText(first, FDescriptions->Strings(i))) continue;
    if (i != current) ChangeText(FValues->Strings(i));
    return;
  }
}

void TqvInplaceImageEdit::KeyPress(char32_t& Key) {
  // The typed key is kept before the base handler runs, since the base may change or clear Key.
  // Control characters below 32, such as Enter (13) or Backspace (8), skip type-ahead.
  char32_t typed = Key;
  TqvInplaceDropDownEdit::KeyPress(Key);
  if (typed >= 32) TypeAhead(typed);
}

void TqvInplaceImageEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_LEFT) AskContainer(true);
  if (Key == VK_RIGHT) AskContainer(false);
  TqvInplaceDropDownEdit::KeyDown(Key, Shift);
}

void TqvInplaceImageEdit::Dispatch(TMessage& Message) {
  TqvInplaceDropDownEdit::Dispatch(Message);
  // DLGC_WANTARROWS is added to whatever the base answered, so a dialog does not take the arrow
  // keys away from the editor.
  if (Message.Msg == WM_GETDLGCODE) Message.Result |= DLGC_WANTARROWS;
}

// --- the list ------------------------------------------------------------------------------

void TqvInplaceImageEdit::FillPopupList() {
  std::vector<TqvImageListItem> items;
  for (int i = 0; i < FValues->Count(); ++i) {
    int image = i;
    // Example: three values, ImageIndexes {"4"}, DefaultImages false gives images 4, -1 and -1.
    // Each negative image is stored as -2.
    if (!FDefaultImages) image = i < FImageIndexes->Count() ? StrToIntDef(FImageIndexes->Strings(i), -1) : -1;
    std::string text = i < FDescriptions->Count() ? FDescriptions->Strings(i) : std::string();
    items.push_back({text, image < 0 ? -2 : image});
  }
  FPopupList->SetImageItems(items);
}

// DropDownRows rows high; DropDownWidth wide, or the widest text, the
// image and a margin.
void TqvInplaceImageEdit::SizePopupList() {
  // Example: widest text 50, images 16 wide: max(52, 10) + 16 + 4 = 72. The scroll bar's width is
  // added when there are more items than DropDownRows. Height: 12 items with 8 rows of 18 pixels
  // gives 8*18 = 144. With no images, the row height stands in for the image width.
  int count = FPopupList->Items()->Count();
  int rowHeight = FPopupList->RowHeight(0);
  int clientWidth = DropDownWidth();
  if (clientWidth == 0) {
    TCustomImageList* images = FPopupList->Images();
    int imageWidth = images ? images->Width() : rowHeight;
    clientWidth = std::max(FPopupList->WidestItemWidth() + 2, 10) + imageWidth + 4;
    if (count > DropDownRows()) clientWidth += GetSystemMetrics(SM_CXVSCROLL);
  }
  FPopupList->SetPopupClientSize(clientWidth, std::min(count, DropDownRows()) * rowHeight);
}

void TqvInplaceImageEdit::DropDown() {
  if (!IsWritable() || !HandleAllocated()) return;
  // The editor must have focus before the list opens. It tries to take focus once and gives up if
  // it still lacks it.
  if (!TqvInplaceEdit::IsFocused()) ::SetFocus(HandleOrNull());
  if (!TqvInplaceEdit::IsFocused()) return;
  DoEditButtonClick();
  // The edit-button event fires even when there are no values. In that case no list is shown.
  if (FValues->Count() == 0) return;
  SetPopupWindow(FPopupList);
  FPopupList->SetColor(Color());
  FPopupList->Font()->Assign(Font());
  // LargeImages, when set, replaces Images in the list only; the cell keeps Images.
  FPopupList->SetImages(FLargeImages ? FLargeImages : FImages);
  FPopupList->SetMultiLine(FMultiLineText);
  FPopupList->SetPopupBorder(GetPopupBorder());
  FPopupList->SetShadow(Style()->Shadow());
  FillPopupList();
  SizePopupList();
  // The current value is selected, or nothing (-1) when it is not among Values.
  FPopupList->SetItemIndex(FValues->IndexOf(GetValueText()));
  ShowPopupWindow();
}

void TqvInplaceImageEdit::CloseUp(bool Accept) {
  if (!DroppedDown()) return;
  // The list is hidden before the choice is read. With no valid choice, neither DoCloseUp nor
  // ChangeText runs. DoCloseUp is told Accept either way, and the value changes only on accept.
  HidePopupWindow();
  int chosen = FPopupList->ItemIndex();
  if (chosen < 0 || chosen >= FValues->Count()) return;
  std::string text = FValues->Strings(chosen);
  DoCloseUp(text, Accept);
  if (Accept) ChangeText(text);
}
