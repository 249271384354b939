// The blob editor's cells of each kind and style, idle and in editing,
// with a memo open in its popup, and a graphic editor with its tool window. With ORGCHART_SCREENSHOTS naming a folder
// the picture is written there as editors-blob.png (docs/screenshots holds
// the committed one).

#include <gtest/gtest.h>

#include "editors/blob/blob_editor.h"
#include "editors/pictures/graphic_editor.h"
#include "editors/pictures/tool_window.h"
#include "platform/core/streams.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "gallery_fixture.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {

// A small picture held as text: a frame around a filled square.
std::string PictureText() {
  TBitmap bitmap;
  bitmap.SetSize(48, 36);
  TCanvas* canvas = bitmap.Canvas();
  canvas->Brush()->SetColor(TColor(0xE0C080));
  canvas->FillRect(Rect(0, 0, 48, 36));
  canvas->Brush()->SetColor(TColor(0x2050C0));
  canvas->FillRect(Rect(12, 8, 36, 28));
  TStringStream stream;
  bitmap.SaveToStream(&stream);
  return stream.DataString();
}

class EditorsBlobScreenshotTest : public GalleryTest {
protected:
  TqvInplaceBlobEdit* AddBlobRow(const std::string& Name, TqvBlobEditKind Kind, TqvBlobPaintStyle Style,
                                 const TVariant& Idle, const TVariant& Editing) {
    auto* editor = static_cast<TqvInplaceBlobEdit*>(Gallery->GetEditor(TqvInplaceBlobEdit::StaticEditorClass()));
    editor->SetBlobEditKind(Kind);
    editor->SetBlobPaintStyle(Style);
    editor = AddValueRow<TqvInplaceBlobEdit>(Name, FNextTop, 22, Idle, Editing);
    if (Style == bpsText) editor->SetDisplayText(VarToStr(Editing));
    FNextTop += 34;
    return editor;
  }

private:
  int FNextTop = 12;
};

TEST_F(EditorsBlobScreenshotTest, BlobCellsOfEveryKindWithAMemoOpenAndAGraphicEditorsToolWindow) {
  auto* graphic = AddValueRow<TqvInplaceGraphicEdit>("Graphic", 230, 44, TVariant(PictureText()),
                                                      TVariant(PictureText()));
  AddBlobRow("Blob", bekBlob, bpsIcon, Null(), TVariant("raw"));
  AddBlobRow("Object", bekOle, bpsIcon, Null(), TVariant("object"));
  AddBlobRow("Picture", bekPict, bpsIcon, Null(), TVariant("picture"));
  AddBlobRow("Text", bekMemo, bpsText, TVariant(""), TVariant("Notes"));
  Gallery->Rows.back().Data->Value = TVariant("Quarterly review notes");
  auto* memo = AddBlobRow("Memo", bekMemo, bpsIcon, Null(), TVariant("Reports to the board\rtwice a year."));
  memo->SetPopupWidth(220);
  memo->SetPopupHeight(130);

  memo->DropDown();
  Process();
  TCustomqvBlobPopup* popup = memo->Popup();
  ASSERT_NE(popup, nullptr);
  TPoint at = PopupColumn();
  popup->SetBounds(at.X, at.Y, popup->Width(), popup->Height());
  Headless->KeyDown(VK_CONTROL);
  Headless->PressKey(VK_END);
  Headless->KeyUp(VK_CONTROL);
  Headless->TypeText(" Chairs the review.");
  Gallery->Invalidate();
  Process();

  graphic->PopupToolBar()->SetIsPopupMenu(false);
  graphic->ShowPopupToolbar();
  Process();

  ASSERT_TRUE(IsWindowVisible(popup->Handle()));
  ASSERT_TRUE(IsWindowVisible(graphic->ToolBar()->Handle()));
  EXPECT_TRUE(popup->GetModified()) << "OK shows enabled";
  Save("editors-blob.png");
}

}  // namespace
