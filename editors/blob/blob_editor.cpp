// The blob editor: its value, the popup it opens for memos and pictures,
// and what comes back when the popup accepts.
// Unit qvExEdtr.

#include "editors/blob/blob_editor.h"

#include "editors/pictures/picture_text.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/gfx/graphic_reference.h"
#include "platform/gfx/picture.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/picture_clipboard.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

IMPLEMENT_COMPONENT(TqvInplaceBlobEdit, TqvInplaceDropDownEdit, nullptr);

const TqvInplaceEditClass& TqvInplaceBlobEdit::StaticEditorClass() {
  // Built once, on the first call, and chained to the drop-down editor's descriptor.
  static const TqvBlobEditClass descriptor(StaticClass(), &TqvInplaceDropDownEdit::StaticEditorClass());
  return descriptor;
}

// The popup takes the focus, and a click anywhere on the cell opens it.
TqvInplaceBlobEdit::TqvInplaceBlobEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceDropDownEdit(AOwner, EditorClass), FClipboardFormat(PictureClipboardFormat()) {
  SetEditorKeepsFocus(false);
  SetClickOpensPopup(true);
}

TqvInplaceBlobEdit::~TqvInplaceBlobEdit() = default;

bool TqvInplaceBlobEdit::IsBlobNull(const TVariant& Value) {
  // A null, an empty variant and an empty string all count as no blob; an empty value of any other
  // type does not.
  return Value.IsNull() || Value.IsEmpty() || (Value.VarType() == varString && Value.AsString().empty());
}

// --- the value ------------------------------------------------------------------------

void TqvInplaceBlobEdit::AssignEditValue(const TVariant& Value) {
  // Null and empty become an empty text, and everything else goes through VarToStr.
  FBlobText = Value.IsNull() || Value.IsEmpty() ? std::string() : VarToStr(Value);
  Repaint();
}

void TqvInplaceBlobEdit::FocusChanged(bool Focused) {
  TqvInplaceDropDownEdit::FocusChanged(Focused);
  // The snapshot is taken on both focus gain and focus loss, after the base has handled the
  // change.
  FSavedBlobText = FBlobText;
}

void TqvInplaceBlobEdit::RestoreSavedText() {
  // Does nothing unless modified; the blob text is put back first, then the base restores its own
  // text.
  if (!GetModified()) return;
  AssignEditValue(TVariant(FSavedBlobText));
  TqvInplaceDropDownEdit::RestoreSavedText();
}

// The edit value is the mask value, meaning the display text, not the blob text.
void TqvInplaceBlobEdit::FetchEditValue(TVariant& Value) { Value = TVariant(GetMaskValue()); }

void TqvInplaceBlobEdit::FetchTextValue(TVariant& Value) {
  if (FBlobEditKind != bekPict) {
    // Memo, object and raw kinds return their text, or Null when it is empty.
    Value = FBlobText.empty() ? Null() : TVariant(FBlobText);
    return;
  }
  // Made once and reused, and reloaded from the text on every fetch, so the returned reference
  // stays valid only until the next fetch.
  if (!FPicture) FPicture.reset(new TPicture());
  LoadPictureFromValue(FPicture.get(), GetGraphicClass(), TVariant(FBlobText));
  TPicture* picture = FPicture.get();
  // The handler may swap the pointer, even to null, which yields a reference to no graphic.
  DoAssignPicture(picture);
  Value = GraphicReference(picture ? picture->Graphic() : nullptr);
}

void TqvInplaceBlobEdit::SetBlobText(const std::string& Value) {
  if (FBlobText == Value) return;
  TCustomqvContainer* container = GetContainer();
  // While the container loads, the text is taken without the editability check and without
  // EditChanged; otherwise a non-editable editor ignores it. An equal text returns early without a
  // repaint.
  if (container && container->EditorLoading()) {
    FBlobText = Value;
  } else {
    if (!IsEditable()) return;
    FBlobText = Value;
    EditChanged();
  }
  Repaint();
}

void TqvInplaceBlobEdit::SetBlobEditKind(TqvBlobEditKind Value) {
  if (FBlobEditKind == Value) return;
  FBlobEditKind = Value;
  // The kind also decides the buttons and the icon, so it goes through StyleChanged rather than a
  // plain repaint.
  StyleChanged();
}

void TqvInplaceBlobEdit::SetBlobPaintStyle(TqvBlobPaintStyle Value) {
  if (FBlobPaintStyle == Value) return;
  FBlobPaintStyle = Value;
  Repaint();
}

void TqvInplaceBlobEdit::SetDisplayText(const std::string& Value) {
  bool former = AssigningValue();
  // AssigningValue is raised around SetMaskValue and then set back to its previous state, so
  // nested assignments keep their flag.
  SetAssigningValue(true);
  SetMaskValue(Value);
  SetAssigningValue(former);
  Repaint();
}

void TqvInplaceBlobEdit::Repaint() {
  // Before a window handle exists there is nothing to invalidate.
  if (HandleAllocated()) Invalidate();
}

std::unique_ptr<TqvEditViewData> TqvInplaceBlobEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceDropDownEdit::BuildViewData();
  // Relies on the editor class's CreateViewData producing a TqvBlobEditViewData.
  auto& view = static_cast<TqvBlobEditViewData&>(*data);
  view.BlobEditKind = FBlobEditKind;
  view.BlobPaintStyle = FBlobPaintStyle;
  view.Images = FBlobPaintStyle == bpsIcon ? BlobImages() : nullptr;
  view.IsNull = FBlobText.empty();
  view.IsFocused = false;
  return data;
}

void TqvInplaceBlobEdit::DoAssignPicture(TPicture*& Picture) {
  if (OnAssignPicture) OnAssignPicture(this, Picture);
}

TGraphicClass TqvInplaceBlobEdit::GetGraphicClass() {
  // Starts from the kept class, and the handler may replace it.
  TGraphicClass graphicClass = FGraphicClass;
  if (OnGetGraphicClass) OnGetGraphicClass(this, graphicClass);
  return graphicClass;
}

// --- the popup ------------------------------------------------------------------------

void TqvInplaceBlobEdit::DropDown() {
  // Returns when the popup is already showing or holds the focus, so a second click does not
  // reload its content.
  if (IsPopupVisible() || (FPopup && FPopup->HandleAllocated() && GetFocus() == FPopup->HandleOrNull())) return;
  DoEditButtonClick();
  // The button click is reported for every kind, but only memo and picture go on to open the
  // popup.
  if (FBlobEditKind != bekMemo && FBlobEditKind != bekPict) return;
  if (!FPopup) FPopup.reset(new TCustomqvBlobPopup(nullptr));
  SetPopupWindow(FPopup.get());
  FPopup->SetEditor(this);
  ConfigurePopup();
  LoadPopupContent();
  // Rebound on each drop-down because PopupAccepted clears OnAccept.
  FPopup->OnAccept = {this, &TqvInplaceBlobEdit::PopupAccepted};
  FPopup->OnResized = {this, &TqvInplaceBlobEdit::PopupResized};
  TRect r;
  GetWindowRect(Handle(), &r);
  // Initial bounds sit under the editor's bottom-left corner, at the stored size.
  FPopup->SetPopupBounds({r.Left, r.Bottom}, FPopupWidth, FPopupHeight);
  // The size is the popup's own; the place under the border is the base's.
  PositionPopup(FPopup.get(), false);
  SetDroppedDownState(true);
  FPopup->ShowPopup();
  ::SetFocus(FPopup->Handle());
}

void TqvInplaceBlobEdit::ConfigurePopup() {
  TCustomqvBlobPopup* popup = FPopup.get();
  popup->SetColor(Color());
  popup->SetFont(Font());
  popup->ResetDone();
  popup->SetKind(FBlobEditKind == bekPict ? bpkPicture : bpkMemo);
  popup->SetPopupBorder(GetPopupBorder());
  popup->SetShadow(Style()->Shadow());
  popup->SetSizeable(FSizeablePopup);
  popup->SetAlwaysSaveText(FAlwaysSaveText);
  popup->SetMemo(FMemo);
  popup->SetPictureAutoSize(FPictureAutoSize);
  popup->SetClipboardFormat(FClipboardFormat);
  popup->SetPictureTransparency(FPictureTransparency);
  popup->SetPictureFilter(FPictureFilter);
  popup->SetShowPicturePopup(FShowPicturePopup);
  popup->SetShowExPopupItems(FShowExPopupItems);
  popup->SetReadOnly(!IsWritable());
}

// A picture that cannot be read leaves the popup empty and is reported.
void TqvInplaceBlobEdit::LoadPopupContent() {
  if (FBlobEditKind == bekPict) {
    TPicture* picture = FPopup->Picture();
    try {
      // When the load throws, the picture is cleared and the exception passes on, so DropDown
      // stops before the popup is marked dropped down or shown.
      LoadPictureFromValue(picture, GetGraphicClass(), TVariant(FBlobText));
    } catch (...) {
      picture->Assign(nullptr);
      FPopup->SetModified(false);
      throw;
    }
  } else {
    FPopup->SetMemoText(FBlobText);
  }
  FPopup->SetModified(false);
}

void TqvInplaceBlobEdit::PopupResized(TObject*, int Width, int Height) {
  // Stored so that the next drop-down opens at the size the user left.
  FPopupWidth = Width;
  FPopupHeight = Height;
  if (OnPopupResized) OnPopupResized(this);
}

void TqvInplaceBlobEdit::PopupAccepted(TObject*) {
  // Cleared first so that one drop-down yields at most one accept; DropDown binds it again.
  FPopup->OnAccept = {};
  // A non-editable editor throws away the popup's content.
  if (!IsEditable()) return;
  if (FBlobEditKind == bekPict) {
    AcceptPicture();
  } else {
    SetBlobText(FPopup->MemoText());
    if (FBlobPaintStyle == bpsText) SetDisplayText(FBlobText);
  }
  // Set after any accept by an editable editor, even when SetBlobText skipped an unchanged text.
  SetModified(true);
}

// The class of an accepted picture is kept, so it reads back as itself.
void TqvInplaceBlobEdit::AcceptPicture() {
  TPicture* picture = FPopup->Picture();
  // An empty picture clears both the text and the kept class.
  if (IsPictureEmpty(picture)) {
    SetBlobText("");
    FGraphicClass = nullptr;
    return;
  }
  FGraphicClass = picture->Graphic()->ClassType();
  SetBlobText(SavePictureToText(picture));
}

// --- keys -----------------------------------------------------------------------------

void TqvInplaceBlobEdit::KeyDown(WORD& Key, TShiftState Shift) {
  if (Key == VK_LEFT || Key == VK_RIGHT) {
    // Left and right go to AskContainer, with true for left, and then on to the base; Delete is
    // swallowed and never reaches the base.
    AskContainer(Key == VK_LEFT);
  } else if (Key == VK_DELETE) {
    Key = 0;
    return;
  }
  TqvInplaceDropDownEdit::KeyDown(Key, Shift);
}

// Nothing is typed into the cell; the character that opened an empty
// popup starts its memo.
void TqvInplaceBlobEdit::KeyPress(char32_t& Key) {
  bool popupFocused = FPopup && FPopup->HandleAllocated() && GetFocus() == FPopup->HandleOrNull();
  if (popupFocused && Key >= ' ' && FPopup->Kind() == bpkMemo && FPopup->MemoText().empty())
    PostMessage(FPopup->HandleOrNull(), WM_CHAR, WPARAM(Key), 0);
  Key = 0;
}

void TqvInplaceBlobEdit::Dispatch(TMessage& Message) {
  TqvInplaceDropDownEdit::Dispatch(Message);
  // Added after the base has set its result, so dialog navigation hands arrows and every other key
  // to the editor.
  if (Message.Msg == WM_GETDLGCODE) Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS;
}
