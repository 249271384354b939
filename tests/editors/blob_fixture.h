/*
 * Supplies the blob editor fixture. Load takes the editor from the container, sets its kind, hooks
 * its button click to the Clicks counter, loads the value, shows it at the cell, and finally
 * clears Modified, so that loading never counts as a user's change. Drop opens the popup through
 * the editor and returns it after the queued messages have run. IsOpen, ButtonPoint and
 * ClickButton turn the popup's state and its window-relative button bounds into checks and screen
 * clicks. BitmapText gives the bytes a picture value holds.
 */
#pragma once
// The blob editor on a container, its popup dropped and its buttons
// clicked, and pictures held as text to load it with.

#include "container_fixture.h"
#include "editors/blob/blob_editor.h"
#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

// A bitmap's file bytes, as a picture is held as text.
inline std::string BitmapText(int Width, int Height, TColor Color) {
  TBitmap bitmap;
  bitmap.SetSize(Width, Height);
  bitmap.Canvas()->Brush()->SetColor(Color);
  bitmap.Canvas()->FillRect(Rect(0, 0, Width, Height));
  TStringStream stream;
  // The bitmap is written in its file form, and those bytes are returned as the string.
  bitmap.SaveToStream(&stream);
  return stream.DataString();
}

// Integer division rounds down: the rectangle (0, 0, 5, 3) has the centre (2, 1).
inline TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

class BlobEditTest : public ContainerTest {
protected:
  TqvInplaceBlobEdit* Load(const TVariant& Value, TqvBlobEditKind Kind = bekMemo, TRect Cell = Rect(20, 20, 140, 40)) {
    auto* editor = static_cast<TqvInplaceBlobEdit*>(Container->GetEditor(TqvInplaceBlobEdit::StaticEditorClass()));
    editor->SetBlobEditKind(Kind);
    editor->OnEditButtonClick = {this, &BlobEditTest::ButtonClicked};
    Container->LoadEditor(editor, Value);
    editor->ShowEditorAt(Cell);
    Process();
    editor->SetModified(false);
    return editor;
  }
  TCustomqvBlobPopup* Drop(TqvInplaceBlobEdit* Editor) {
    Editor->DropDown();
    Process();
    return Editor->Popup();
  }
  bool IsOpen(TqvInplaceBlobEdit* Editor) {
    // A popup that was never made, whose window was destroyed, or that is hidden all count as
    // closed.
    return Editor->Popup() && Editor->Popup()->HandleAllocated() && IsWindowVisible(Editor->Popup()->HandleOrNull());
  }
  TPoint ButtonPoint(TCustomqvBlobPopup* Popup, TqvBlobPopupButton Button) {
    TRect window;
    GetWindowRect(Popup->Handle(), &window);
    TPoint p = Centre(Popup->ButtonBounds(Button));
    // Button bounds are relative to the popup window's top-left, hence the window's offset is
    // added.
    return {window.Left + p.X, window.Top + p.Y};
  }
  void ClickButton(TCustomqvBlobPopup* Popup, TqvBlobPopupButton Button) {
    Headless->Click(ButtonPoint(Popup, Button));
    Process();
  }
  void ButtonClicked(TObject*) { ++Clicks; }

  int Clicks = 0;
};

