/*
 * Tests for the radio group, speed buttons, scroll bar, splitter and image, built on the
 * standard-controls fixture. Each test makes controls on Form with Make, drives them with injected
 * keys, clicks and mouse moves, and then checks their state, their event counts or painted pixels.
 * Clicks serves as a shared event sink, wired to OnClick, OnChange or OnMoved as each test needs.
 */
#include "platform/controls/stdctrls/bevel.h"
#include "platform/controls/stdctrls/image.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/controls/stdctrls/radio_button.h"
#include "platform/controls/stdctrls/radio_group.h"
#include "platform/controls/stdctrls/scroll_bar_control.h"
#include "platform/controls/stdctrls/shape.h"
#include "platform/controls/stdctrls/speed_button.h"
#include "platform/controls/stdctrls/splitter.h"
#include "platform/core/properties.h"
#include "platform/core/strings.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/picture.h"
#include "std_fixture.h"

namespace {
// Both handlers raise the same Count, so a test reads the total number of events fired by whatever
// is wired to it.
class Clicks : public TObject {
public:
  void Clicked(TObject*) { ++Count; }
  void Moved(TObject*) { ++Count; }
  int Count = 0;
};

using RadioGroupTest = StdControlsTest;

TEST_F(RadioGroupTest, ItemsMakeButtonsInColumnsAndArrowsChoose) {
  Clicks clicks;
  auto* group = Make<TRadioGroup>(Form, {10, 10, 210, 110});
  group->SetColumns(2);
  for (const char* item : {"Left", "Center", "Right", "Top"}) group->Items()->Add(item);
  group->OnClick = TNotifyEvent(&clicks, &Clicks::Clicked);
  group->SetItemIndex(0);
  EXPECT_TRUE(group->Buttons(0)->Checked());
  EXPECT_EQ(clicks.Count, 0);  // only the user's changes click
  // Buttons fill column by column: items 0 and 1 share the first column's left edge, and item 2
  // starts the second column.
  EXPECT_EQ(group->Buttons(0)->Left(), group->Buttons(1)->Left());
  EXPECT_GT(group->Buttons(2)->Left(), group->Buttons(0)->Left());
  group->Buttons(0)->SetFocus();
  // With focus on button 0, the down arrow moves the choice to item 1.
  Press(VK_DOWN);
  EXPECT_EQ(group->ItemIndex(), 1);
  Click(group->Buttons(3), {5, 5});
  EXPECT_EQ(group->ItemIndex(), 3);
  EXPECT_FALSE(group->Buttons(1)->Checked());
  // Two clicks are counted, one from the arrow key and one from the mouse; the earlier
  // SetItemIndex added none.
  EXPECT_EQ(clicks.Count, 2);
  group->Items()->Delete(3);
  // Deleting the chosen last item moves the choice to the new last item, index 2.
  EXPECT_EQ(group->ItemIndex(), 2);
}

using SpeedButtonTest = StdControlsTest;

TEST_F(SpeedButtonTest, GroupKeepsOneDownAndAllowAllUpReleases) {
  Clicks clicks;
  TSpeedButton* buttons[2];
  for (int i = 0; i < 2; ++i) {
    buttons[i] = Make<TSpeedButton>(Form, Bounds(10 + i * 30, 10, 25, 25));
    buttons[i]->SetGroupIndex(1);
    buttons[i]->OnClick = TNotifyEvent(&clicks, &Clicks::Clicked);
  }
  Click(buttons[0], {5, 5});
  EXPECT_TRUE(buttons[0]->Down());
  Click(buttons[1], {5, 5});
  EXPECT_TRUE(buttons[1]->Down());
  EXPECT_FALSE(buttons[0]->Down());
  // A click on the down button of a group without AllowAllUp still fires OnClick.
  Click(buttons[1], {5, 5});
  EXPECT_TRUE(buttons[1]->Down());  // the last one cannot come up
  buttons[1]->SetAllowAllUp(true);
  // AllowAllUp set on one button shows up on the other button of group 1.
  EXPECT_TRUE(buttons[0]->AllowAllUp());
  Click(buttons[1], {5, 5});
  EXPECT_FALSE(buttons[1]->Down());
  // Four clicks give four OnClick events, including the click that left the state unchanged.
  EXPECT_EQ(clicks.Count, 4);
}

TEST_F(SpeedButtonTest, FlatShowsFaceOnlyUnderPointer) {
  auto* panel = Make<TPanel>(Form, {0, 0, 200, 100});
  panel->SetBevelOuter(bvNone);
  auto* button = Make<TSpeedButton>(panel, {10, 10, 35, 35});
  button->SetFlat(true);
  // Panel pixel (10, 10) is the button's top-left corner: it shows the plain face until the
  // pointer enters, then the highlight edge.
  EXPECT_EQ(PixelAt(panel, {10, 10}), PixelOf(clBtnFace));
  MouseMove(button, {5, 5});
  Run();
  EXPECT_TRUE(button->MouseInControl());
  EXPECT_EQ(PixelAt(panel, {10, 10}), PixelOf(clBtnHighlight));
}

using ScrollBarTest = StdControlsTest;

TEST_F(ScrollBarTest, KeysAndArrowClicksMoveWithinRange) {
  Clicks changes;
  auto* bar = Make<TScrollBar>(Form, {10, 10, 210, 26});
  // Position 5 within 0..10; a large change of 4 is set for the page keys.
  bar->SetParams(5, 0, 10);
  bar->SetLargeChange(4);
  bar->OnChange = TNotifyEvent(&changes, &Clicks::Clicked);
  bar->SetFocus();
  Press(VK_RIGHT);
  EXPECT_EQ(bar->Position(), 6);
  Press(VK_NEXT);
  // 6 + 4 = 10, the maximum; the next VK_NEXT is clamped there and leaves the position unchanged.
  EXPECT_EQ(bar->Position(), 10);
  Press(VK_NEXT);
  EXPECT_EQ(bar->Position(), 10);
  Press(VK_HOME);
  EXPECT_EQ(bar->Position(), 0);
  Click(bar, {bar->Width() - 5, 8});  // the right arrow
  EXPECT_EQ(bar->Position(), 1);
  // Four changes are counted (5→6, 6→10, 10→0, 0→1); the clamped press that changed nothing fired
  // no OnChange.
  EXPECT_EQ(changes.Count, 4);
}

using SplitterTest = StdControlsTest;

// Its cursor is published as every control's is, with the split arrow as default.
TEST_F(SplitterTest, PublishesItsPropertiesWithTheSplitCursorAsDefault) {
  auto* splitter = Make<TSplitter>(Form, {0, 0, 3, 100});
  EXPECT_TRUE(IsPublishedProp(TSplitter::StaticClass(), "MinSize"));
  EXPECT_TRUE(IsPublishedProp(TSplitter::StaticClass(), "ShowHint"));
  // A new splitter's cursor counts as the default; setting crDefault makes the property
  // non-default, and its text is the constant's name.
  EXPECT_TRUE(GetPropInfo(splitter, "Cursor").IsDefault(splitter));
  splitter->SetCursor(crDefault);
  EXPECT_EQ(GetPropInfo(splitter, "Cursor").GetText(splitter), "crDefault");
  EXPECT_FALSE(GetPropInfo(splitter, "Cursor").IsDefault(splitter));
}

TEST_F(SplitterTest, DragResizesNeighbourWithinMinSize) {
  // Each resize style gets a fresh panel, which is freed at the end of its pass so the passes do
  // not interfere.
  for (TResizeStyle style : {rsUpdate, rsPattern}) {
    Clicks moved;
    auto* panel = Make<TPanel>(Form, {0, 0, 400, 200});
    panel->SetBevelOuter(bvNone);
    auto* side = Make<TPanel>(panel, {0, 0, 124, 200});
    side->SetAlign(alLeft);
    auto* splitter = Make<TSplitter>(panel, {124, 0, 128, 200});
    splitter->SetMinSize(90);
    splitter->SetResizeStyle(style);
    splitter->OnMoved = TNotifyEvent(&moved, &Clicks::Moved);
    auto* client = Make<TPanel>(panel, {0, 0, 10, 10});
    client->SetAlign(alClient);
    MouseDown(splitter, {2, 50});
    MouseMove(splitter, {42, 50});
    // Dragging 40 pixels right makes rsUpdate resize at once to 124 + 40 = 164, while rsPattern
    // waits for the release.
    EXPECT_EQ(side->Width(), style == rsUpdate ? 164 : 124);
    MouseUp();
    EXPECT_EQ(side->Width(), 164);
    EXPECT_EQ(splitter->Left(), 164);
    MouseDown(splitter, {2, 50});
    MouseMove(splitter, {-200, 50});
    MouseUp();
    // A drag far to the left is stopped by MinSize, leaving the side panel 90 wide.
    EXPECT_EQ(side->Width(), 90);
    MouseDown(splitter, {2, 50});
    MouseMove(splitter, {400, 50});
    MouseUp();
    // A drag far to the right is stopped by MinSize on the client side: 400 - 4 (splitter) - 90 =
    // 306.
    EXPECT_EQ(side->Width(), 400 - 4 - 90);
    EXPECT_EQ(client->Width(), 90);
    // OnMoved fires once per release, three times in all.
    EXPECT_EQ(moved.Count, 3);
    panel->Free();
  }
}

using ImageTest = StdControlsTest;

TEST_F(ImageTest, CenterStretchAndTransparentPicture) {
  auto* panel = Make<TPanel>(Form, {0, 0, 200, 100});
  panel->SetBevelOuter(bvNone);
  auto* image = Make<TImage>(panel, {10, 10, 110, 60});
  TBitmap bitmap;
  // A 20 x 10 red bitmap whose single bottom-left pixel (0, 9) is blue.
  bitmap.SetSize(20, 10);
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect({0, 0, 20, 10});
  bitmap.Canvas()->Brush()->SetColor(clBlue);
  bitmap.Canvas()->FillRect({0, 9, 1, 10});
  image->Picture()->SetGraphic(&bitmap);
  // Undrawn, the bitmap sits at the image's top-left: panel (15, 15) is image (5, 5), which is
  // red, and panel (45, 15) is image (35, 5), past the 20-pixel width, so it shows the panel face.
  EXPECT_EQ(PixelAt(panel, {15, 15}), PixelOf(clRed));
  EXPECT_EQ(PixelAt(panel, {45, 15}), PixelOf(clBtnFace));
  image->SetCenter(true);
  // Centered in the 100 x 50 image, the 20 x 10 bitmap starts at ((100-20)/2, (50-10)/2) = (40,
  // 20).
  EXPECT_EQ(image->DestRect(), (TRect{40, 20, 60, 30}));
  EXPECT_EQ(PixelAt(panel, {60, 35}), PixelOf(clRed));
  image->SetStretch(true);
  // Stretched, each source pixel covers 5 x 5, so panel (100, 15), which is image (90, 5), is red.
  EXPECT_EQ(PixelAt(panel, {100, 15}), PixelOf(clRed));
  image->SetTransparent(true);  // the bottom-left colour lets the panel through
  // The blue pixel, stretched to image columns 0..4 and rows 45..49, becomes see-through; panel
  // (12, 57) is image (2, 47), inside that block.
  EXPECT_EQ(PixelAt(panel, {12, 57}), PixelOf(clBtnFace));
  EXPECT_EQ(PixelAt(panel, {100, 15}), PixelOf(clRed));
}
}  // namespace
