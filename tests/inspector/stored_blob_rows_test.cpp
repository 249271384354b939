// The blob, popup, memo and picture twins in a stored form: read and
// written back unchanged, each setting stored only when it differs from
// its default, the tool window's settings inside the picture row's.

#include "inspector/rows/blob_row.h"
#include "inspector/rows/graphic_row.h"
#include "inspector/rows/memo_row.h"
#include "inspector/rows/popup_row.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

const char* const StoredRows = R"(object Insp: TStoredInspector
  Left = 10
  Top = 10
  Width = 240
  Height = 300
  DividerPos = 75
  Data = {
    4F000000040000000800000000000000050000004E6F74657308000000000000
    000600000043686F69636508000000000000000700000052656D61726B730800
    0000000000000500000050686F746F00000000}
  object Notes: TqvInspectorTextBlobRow
    Caption = 'Notes'
    AlwaysSaveText = True
    BlobPaintStyle = bpsText
    MaxDisplayLength = 80
    MemoCharCase = ecUpperCase
    MemoScrollBars = ssVertical
    MemoWantTabs = False
    PictureFilter = 'Icons|*.ico'
    PictureTransparency = gtTransparent
    PopupAlignment = taRightJustify
    PopupHeight = 180
    PopupWidth = 320
    ShowPicturePopup = True
    BlobEditKind = bekPict
    Text = 'line one'
  end
  object Choice: TqvInspectorTextPopupRow
    HideEditCursor = True
    PopupFormBorderStyle = pbsSysPanel
    PopupFormCaption = 'Choose'
    PopupMinHeight = 50
    PopupMinWidth = 40
    PopupHeight = 60
    PopupWidth = 70
    Text = 'B'
  end
  object Remarks: TqvInspectorTextMemoRow
    ScrollBars = ssBoth
    SelectionBar = True
    WantTabs = True
    WordWrap = False
    Text = 'first'#13'second'
  end
  object Photo: TqvInspectorTextGraphicRow
    Center = False
    CustomFilter = 'Bitmaps|*.bmp'
    GraphicTransparency = gtOpaque
    PopupToolBar.Alignment = ptaRight
    PopupToolBar.Buttons = [ptbCopy, ptbPaste, ptbCustom]
    PopupToolBar.CustomButtonCaption = 'Scan'
    PopupToolBar.IsPopupMenu = False
    PopupToolbarPosStored = False
    Stretch = False
  end
end
)";

// The popup sizes lie below the default minimums: read before their own
// minimums they would come back raised.
TEST_F(TypedRowTest, AStoredFormWithTheBlobPopupMemoAndPictureTwinsWritesBackUnchanged) {
  EXPECT_EQ(WrittenAgain(StoredRows), StoredRows);
}

TEST_F(TypedRowTest, TheBlobPopupMemoAndPictureTwinsAreFoundByName) {
  for (const TMetaClass* twin : {TqvInspectorTextBlobRow::StaticClass(), TqvInspectorTextPopupRow::StaticClass(),
                                 TqvInspectorTextMemoRow::StaticClass(), TqvInspectorTextGraphicRow::StaticClass()})
    EXPECT_EQ(FindClass(twin->ClassName()), twin);
}

}  // namespace
