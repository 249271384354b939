// What the value editors' unit makes at start-up: the hand cursor, the
// toolbar and blob image lists in their orders, the texts from the string
// table, the shared canvas and the check editors' style controller.

#include <gtest/gtest.h>

#include "editors/check/check_style.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/controls/screen.h"
#include "platform/core/property_info.h"
#include "platform/core/string_table.h"
#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/image_list.h"
#include "platform/win/cursor.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/resource_cursor.h"
#include "platform/win/window_system.h"

namespace {

// Every pixel of the resource picture that is not its mask colour stands
// in image Index of the list, and a mask-coloured pixel is transparent.
void ExpectImageFromResource(TCustomImageList* List, int Index, const std::string& Name, uint32_t MaskPixel) {
  // Loads the picture by resource name into one bitmap and asks the list for image Index in
  // another, so the two can be compared pixel by pixel.
  TOwned<TBitmap> expected(new TBitmap);
  expected->LoadFromResourceName(Name);
  TOwned<TBitmap> image(new TBitmap);
  List->GetBitmap(Index, image.get());
  // The loop below walks the expected picture's columns and reads the same columns of the image,
  // so the widths must agree before any pixel is compared.
  ASSERT_EQ(image->Width(), expected->Width()) << Name;
  // The image's bottom-left pixel is taken as the colour the list shows for transparent parts, and
  // every mask-coloured pixel of the picture must come out as it.
  uint32_t transparent = image->Pixels().Pixel(0, image->Height() - 1);
  int opaque = 0;
  for (int y = 0; y < expected->Height(); ++y)
    for (int x = 0; x < expected->Width(); ++x) {
      // Only the low 24 bits, the RGB part, are compared, so how either bitmap sets its top byte
      // has no effect on the result.
      uint32_t want = expected->Pixels().Pixel(x, y) & 0xFFFFFF;
      uint32_t got = image->Pixels().Pixel(x, y) & 0xFFFFFF;
      // The mask is cut to 24 bits as well, so a caller may pass it with or without a top byte:
      // 0xFF00FF and 0xFFFF00FF pick the same pixels.
      if (want == (MaskPixel & 0xFFFFFF)) {
        ASSERT_EQ(got, transparent & 0xFFFFFF) << Name << " at " << x << "," << y;
      } else {
        ASSERT_EQ(got, want) << Name << " at " << x << "," << y;
        ++opaque;
      }
    }
  // A picture made only of mask colour would pass every check above, so more than 20 compared
  // non-mask pixels are required.
  EXPECT_GT(opaque, 20) << Name << " shows a picture";
}

}  // namespace

// The hand must be the very handle that loading QV_HANDPOINT gives, with its hot spot at (9, 0).
TEST(ValueEditorsUnitTest, ScreenCursorMinus1140IsTheHandFromTheResources) {
  // The picture is read when the number is first asked for, at the
  // system's cursor size.
  THeadlessBackend::Install();
  HCURSOR hand = Screen->Cursors(crqvHandPoint);
  EXPECT_NE(hand, nullptr);
  EXPECT_EQ(hand, LoadResourceCursor("QV_HANDPOINT"));
  const TCursorShape* shape = FindCursorShape(hand);
  EXPECT_TRUE(shape && shape->HotSpot == (TPoint{9, 0}));
  // Closes the window system again, as the environment does after starting the units, so later
  // tests start from the same state.
  DoneWindowSystem();
}

TEST(ValueEditorsUnitTest, TheToolbarListHoldsSixImagesInCommandOrderWithTheCornerColourTransparent) {
  TCustomImageList* list = EditorToolImages();
  ASSERT_NE(list, nullptr);
  // Six images of 16 by 16, in the order given by the names below.
  ASSERT_EQ(list->Count(), 6);
  EXPECT_EQ(list->Width(), 16);
  EXPECT_EQ(list->Height(), 16);
  const char* names[] = {"QVTOOL_CUT", "QVTOOL_COPY", "QVTOOL_PASTE", "QVTOOL_DELETE", "QVTOOL_LOAD", "QVTOOL_SAVE"};
  // Magenta, 0xFF00FF, is the resource pictures' mask colour.
  for (int i = 0; i < 6; ++i) ExpectImageFromResource(list, i, names[i], 0xFF00FF);
}

TEST(ValueEditorsUnitTest, TheImageListsAreReadWhenFirstAskedForNotWhenTheUnitStarts) {
  // The units are stopped first so that the read count can be taken before a fresh start.
  FinalizeUnits();
  THeadlessBackend::Install();
  const int atStart = EditorImageListsRead();
  InitializeUnits();
  EXPECT_EQ(EditorImageListsRead(), atStart) << "a start reads no list";
  TCustomImageList* tools = EditorToolImages();
  EXPECT_EQ(EditorImageListsRead(), atStart + 1);
  // The second call must return the same list; the count checked after BlobImages shows it read no
  // list again.
  EXPECT_EQ(EditorToolImages(), tools) << "read once while the unit runs";
  EXPECT_NE(BlobImages(), nullptr);
  // The blob list is a second read, so the count is now exactly two above its start value.
  EXPECT_EQ(EditorImageListsRead(), atStart + 2);
  FinalizeUnits();
  EXPECT_EQ(EditorToolImages(), nullptr) << "none outside the unit's run";
  // The units are started again and the window system closed, leaving the state the environment
  // set up.
  InitializeUnits();
  DoneWindowSystem();
}

TEST(ValueEditorsUnitTest, TheBlobListHoldsEightImagesInOrderWithOliveTransparent) {
  TCustomImageList* list = BlobImages();
  ASSERT_NE(list, nullptr);
  // The names come in pairs, the NULL picture before the filled one, for blob, memo, picture and
  // OLE.
  ASSERT_EQ(list->Count(), 8);
  const char* names[] = {"QVINPLACE_BLOB_NULL", "QVINPLACE_BLOB", "QVINPLACE_MEMO_NULL", "QVINPLACE_MEMO",
                         "QVINPLACE_PICT_NULL", "QVINPLACE_PICT", "QVINPLACE_OLE_NULL",  "QVINPLACE_OLE"};
  for (int i = 0; i < 8; ++i) ExpectImageFromResource(list, i, names[i], 0x808000);
}

TEST(ValueEditorsUnitTest, TextsComeFromTheStringTableSoATranslatedTableTranslatesThem) {
  EXPECT_EQ(GraphicCommandText(gcCut).Caption, "Cu&t");
  EXPECT_EQ(GraphicCommandText(gcLoad).Hint, "Load from file...");
  EXPECT_EQ(GraphicCommandText(gcSave).Caption, "&Save To...");
  // gcCustom has no text in the table, so both its caption and its hint are empty.
  EXPECT_EQ(GraphicCommandText(gcCustom).Caption, "");
  EXPECT_EQ(GraphicCommandText(gcCustom).Hint, "");
  EXPECT_EQ(BlobButtonCaption(bbOK), "&OK");
  EXPECT_EQ(BlobButtonCaption(bbClose), "&Close");

  // The string with this id is the one gcLoad's caption is read from, as the checks after the
  // restart show; it is kept so that it can be put back.
  std::string former = LoadStr(38918);
  THeadlessBackend::Install();
  SetResourceString(38918, "&Laden...");
  // The texts are read when the unit starts, so the units are restarted before the new text can
  // show.
  FinalizeUnits();
  InitializeUnits();
  EXPECT_EQ(GraphicCommandText(gcLoad).Caption, "&Laden...");
  // The old string is put back and the units restarted, so later tests see the original texts.
  SetResourceString(38918, former);
  FinalizeUnits();
  InitializeUnits();
  DoneWindowSystem();
  EXPECT_EQ(GraphicCommandText(gcLoad).Caption, former);
}

TEST(ValueEditorsUnitTest, TheSharedCanvasHasNoContextOfItsOwn) {
  ASSERT_NE(SharedEditorCanvas(), nullptr);
  // The canvas has no device context until one is asked for.
  EXPECT_FALSE(SharedEditorCanvas()->HandleAllocated());
}

TEST(ValueEditorsUnitTest, TimeConstantsAreFractionsOfADay) {
  // Times are fractions of a day: 24 hours make 1.0, and 60 minutes make an hour.
  EXPECT_DOUBLE_EQ(qvOneHour * 24, 1.0);
  EXPECT_DOUBLE_EQ(qvOneMinute * 60, qvOneHour);
  EXPECT_DOUBLE_EQ(qvMaxTime, EncodeTime(23, 59, 59, 0));
  EXPECT_EQ(qvMinTime, 0.0);
  // The check box size is 13 by 13 under the headless backend.
  EXPECT_EQ(SystemCheckBoxSize(), (TSize{13, 13}));
}

TEST(ValueEditorsUnitTest, TheCheckControllerHasNoBorderAnd3DBoxesAndRestoresThem) {
  TqvCheckEditStyleController* controller = CheckEditStyleController();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->BorderStyle(), xbsNone);
  EXPECT_EQ(controller->ButtonStyle(), bts3D);
  EXPECT_EQ(controller->BorderColor(), TColor(clWindowFrame));

  // The controller is built with no owner and is freed by TOwned; it is changed on three
  // properties before RestoreDefaults resets them.
  TOwned<TqvCheckEditStyleController> own(new TqvCheckEditStyleController(nullptr));
  own->SetBorderStyle(xbsFlat);
  own->SetButtonStyle(btsFlat);
  own->SetShadow(true);
  own->RestoreDefaults();
  EXPECT_EQ(own->BorderStyle(), xbsNone);
  EXPECT_EQ(own->ButtonStyle(), bts3D);
  EXPECT_FALSE(own->Shadow());
  // IsDefault being true means that xbsNone is BorderStyle's declared default, so the restored
  // value matches it.
  const TPropInfo* border = own->ClassType()->FindProperty("BorderStyle");
  ASSERT_NE(border, nullptr);
  EXPECT_TRUE(border->IsDefault(own.get())) << "the check look is its default";
}
