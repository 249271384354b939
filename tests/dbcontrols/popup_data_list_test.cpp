// The popup data list over an in-memory data set: the rows of its record
// window, the marked record, choosing with the mouse and the keys,
// scrolling without choosing (the wheel and the scroll bar), and a list
// field the data set lacks.

#include <gtest/gtest.h>

#include "platform/data/data_source.h"
#include "platform/data/fields/integer_fields.h"
#include "platform/data/fields/string_field.h"
#include "platform/data/memory_dataset.h"
#include "tests/support/colors_dataset.h"
#include "platform/dbcontrols/popup_data_list.h"
#include "platform/gfx/color.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"
#include "tests/support/headless_app.h"

// Each test starts from a three-row list over the colours data set, with CODE as the key and NAME
// as the text. The tests show six records in the order Black, Blue, Brown, Green, Red, White, and
// the first three have the keys 1, 2 and 3. The data set is filled and attached to the source
// before the list is given that source.
class PopupDataListTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    FillColors(Colors);
    Source.SetDataSet(&Colors);
    List = new TPopupDataList(nullptr);
    List->SetRowCount(3);
    // The height comes from the list after SetRowCount(3), so the bounds keep the row-based height
    // that the first test checks: three rows plus two border pixels.
    List->SetBounds(200, 200, 120, List->Height());
    List->SetKeyField("CODE");
    List->SetListField("NAME");
    List->SetListSource(&Source);
    List->OnMouseUp = {this, &PopupDataListTest::MouseUp};
    // The list is put on top and shown without being activated, so that snapshots and the headless
    // mouse reach it uncovered; ProcessMessages lets it paint before a test begins.
    SetWindowPos(List->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Application->ProcessMessages();
  }
  void TearDown() override {
    // The list was made with no owner, so the fixture frees it, and it does so before the base
    // teardown runs.
    List->Free();
    HeadlessAppTest::TearDown();
  }
  // Hooked to OnMouseUp in SetUp; the drag test expects exactly one release after a press, two
  // moves and a release.
  void MouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) { ++Releases; }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int row = 0; row < 3; ++row) rows.push_back(List->RowText(row));
    return rows;
  }
  // The point is 10 pixels in and 2 pixels below the row's top edge, so it falls inside the row.
  // For example, with rows 16 high, row 2 maps to client (10, 34) and is then converted to screen
  // coordinates.
  TPoint RowPoint(int Row) { return List->ClientToScreen({10, Row * List->RowHeight() + 2}); }
  // Pending messages are processed first so the snapshot shows the latest painting. The screen
  // point is made relative to the window, then moved 80 pixels right so it samples the row's fill
  // rather than its text near x 10. The mask keeps only the colour bytes.
  uint32_t PixelOfRow(int Row) {
    Application->ProcessMessages();
    TRect window;
    GetWindowRect(List->Handle(), &window);
    TPoint p = RowPoint(Row);
    return Headless->Snapshot(List->Handle()).Pixel(p.X - window.Left + 80, p.Y - window.Top) & 0xFFFFFF;
  }
  // A system colour is turned into RGB and then into the snapshot's pixel form, with the same
  // mask, so it compares directly with PixelOfRow.
  static uint32_t PixelOf(TColor Color) { return PixelFromColorRef(ColorToRGB(Color)) & 0xFFFFFF; }
  // The data set's current record, meaning the cursor, not the marked key.
  std::string Current() { return Colors.FieldByName("NAME")->AsString(); }

  // Declared before Source, so C++ destroys the source first and the data set afterwards.
  TMemoryDataSet Colors{nullptr};
  TDataSource Source{nullptr};
  TPopupDataList* List = nullptr;
  int Releases = 0;
};

TEST_F(PopupDataListTest, ShowsItsRowsAndMarksTheRecordOfTheKey) {
  EXPECT_EQ(List->Height(), 3 * List->RowHeight() + 2) << "rows and borders";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Black", "Blue", "Brown"}));
  // Key 2 is Blue, which sits on row 1 of the window Black, Blue, Brown; only that row takes the
  // highlight colour.
  List->SetKeyValue(2);
  EXPECT_EQ(PixelOfRow(1), PixelOf(clHighlight));
  EXPECT_EQ(PixelOfRow(0), PixelOf(clWindow));
  EXPECT_EQ(Current(), "Blue") << "the cursor goes to the key's record";
  List->SetKeyValue(99);
  EXPECT_EQ(Current(), "Black") << "a key no record holds goes to the first";
  List->SetKeyValue(Null());
  EXPECT_EQ(PixelOfRow(1), PixelOf(clWindow)) << "Null marks no record";
  // From Black (the first record), MoveBy(4) reaches Red. The window scrolls until Red is its last
  // row, which gives Brown, Green, Red.
  Colors.MoveBy(4);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Brown", "Green", "Red"})) << "the window follows the cursor";
  // The top of the third row answers 2, and reading it must not disturb the cursor, as the next
  // check confirms.
  EXPECT_EQ(List->RecordAt(2 * List->RowHeight()), 2);
  EXPECT_EQ(Current(), "Red") << "painting reads other rows without moving the cursor";
}

TEST_F(PopupDataListTest, APressOrADragChoosesTheRowAndMovesTheCursor) {
  // Pressing on row 2 of Black, Blue, Brown chooses Brown (key 3). Moving to row 1 while the
  // button is held chooses Blue (key 2).
  Headless->MoveMouse(RowPoint(2));
  Headless->ButtonDown();
  Application->ProcessMessages();
  EXPECT_EQ(Current(), "Brown");
  EXPECT_EQ(List->KeyValue(), TVariant(3));
  Headless->MoveMouse(RowPoint(1));
  Application->ProcessMessages();
  EXPECT_EQ(List->KeyValue(), TVariant(2));
  // Five pixels below the last row, Brown, the window scrolls one record on, so the cursor and the
  // key both go to Green (key 4).
  Headless->MoveMouse(List->ClientToScreen({10, 3 * List->RowHeight() + 5}));
  Application->ProcessMessages();
  EXPECT_EQ(Current(), "Green") << "a drag below the rows scrolls on";
  EXPECT_EQ(List->KeyValue(), TVariant(4));
  Headless->ButtonUp();
  Application->ProcessMessages();
  EXPECT_EQ(Releases, 1);
}

TEST_F(PopupDataListTest, KeysChooseWhileTheWheelAndScrollMessagesOnlyMove) {
  struct {
    WORD Key;
    const char* Want;
  } keys[] = {{VK_DOWN, "Blue"}, {VK_NEXT, "Red"}, {VK_UP, "Green"}, {VK_HOME, "Black"}, {VK_END, "White"}};
  // The cursor moves Black, then Blue, then Red (Page Down goes three on from Blue), then Green,
  // Black and finally White. After every key the chosen key equals the CODE of the cursor's
  // record.
  for (const auto& k : keys) {
    SendMessage(List->Handle(), WM_KEYDOWN, k.Key, 0);
    EXPECT_EQ(Current(), k.Want) << k.Key;
    EXPECT_EQ(List->KeyValue(), Colors.FieldByName("CODE")->Value()) << k.Key;
  }
  TVariant chosen = List->KeyValue();
  // From White, the line-up scroll gives Red, the wheel down (a negative delta in the high word)
  // gives White again, and the wheel up gives Red. The key chosen by End stays unchanged
  // throughout.
  SendMessage(List->Handle(), WM_VSCROLL, SB_LINEUP, 0);
  SendMessage(List->Handle(), WM_MOUSEWHEEL, WPARAM(-WHEEL_DELTA) << 16, 0);
  SendMessage(List->Handle(), WM_MOUSEWHEEL, WPARAM(WHEEL_DELTA) << 16, 0);
  EXPECT_EQ(Current(), "Red");
  EXPECT_EQ(List->KeyValue(), chosen);
}

// The bar stands for the six records and its thumb for the three rows; the
// cursor keeps its row when the thumb moves the window.
TEST_F(PopupDataListTest, TheScrollBarFollowsTheCursorAndMovesItWithoutChoosing) {
  // Returns the bar as {min, max, page, pos}; SIF_ALL fills all four.
  auto barPos = [&] {
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    GetScrollInfo(List->Handle(), SB_VERT, &info);
    return std::vector<int>{info.nMin, info.nMax, int(info.nPage), info.nPos};
  };
  // Six records give the range 0 to 5, three rows give a page of 3, and the window starts at
  // record 0.
  EXPECT_EQ(barPos(), (std::vector<int>{0, 5, 3, 0}));
  List->SetBounds(200, 200, 120, 120);  // room for the thumb between the arrows
  // With the cursor on Red, the window is Brown to Red, which is 2 in the bar.
  Colors.MoveBy(4);
  EXPECT_EQ(barPos()[3], 2) << "the window Brown to Red";
  Colors.First();
  // The cursor is back on Black and key 1 is chosen; every step below checks that key 1 is still
  // chosen.
  List->SetKeyValue(1);

  int barWidth = GetSystemMetrics(SM_CXVSCROLL), arrow = GetSystemMetrics(SM_CYVSCROLL);
  TPoint top = List->ClientToScreen({List->ClientWidth(), 0});
  // x is the middle of the bar, just right of the client area. bottom is the client's lower edge
  // on screen, so bottom - arrow/2 hits the down arrow and top.Y + arrow/2 hits the up arrow.
  int x = top.X + barWidth / 2, bottom = top.Y + List->ClientHeight();
  struct {
    const char* Name;
    std::function<void()> Act;
    const char* WantCurrent;
    int WantPos;
  } steps[] = {
      {"down arrow", [&] { Headless->Click({x, bottom - arrow / 2}); }, "Blue", 0},
      {"down arrow past the window", [&] {
         Headless->Click({x, bottom - arrow / 2});
         Headless->Click({x, bottom - arrow / 2});
       }, "Green", 1},
      {"page below the thumb", [&] { Headless->Click({x, bottom - arrow - 1}); }, "White", 3},
      {"up arrow", [&] { Headless->Click({x, top.Y + arrow / 2}); }, "Red", 3},
      {"thumb dragged to the top", [&] {
         Headless->MoveMouse({x, bottom - arrow - 2});
         Headless->ButtonDown();
         Headless->MoveMouse({x, top.Y});
         Headless->ButtonUp();
       }, "Blue", 0},
  };
  // A trace of the steps. The first down arrow moves the cursor to Blue inside the window. Two
  // more reach Green and push the window to 1 (Blue to Green). The page click moves the window to
  // 3, the highest position for six records with three rows, and Green's row 2 now holds White.
  // The up arrow moves the cursor to Red within that window. Dragging the thumb, which starts near
  // the down arrow, to the top gives window 0 with the cursor on row 1, which is Blue.
  for (const auto& step : steps) {
    step.Act();
    Application->ProcessMessages();
    EXPECT_EQ(Current(), step.WantCurrent) << step.Name;
    EXPECT_EQ(barPos()[3], step.WantPos) << step.Name;
    EXPECT_EQ(List->KeyValue(), TVariant(1)) << step.Name << ": scrolling chooses nothing";
  }
  // Three wheel-down messages take the cursor from Blue to Brown, Green and Red. Red sits below
  // window 0, so the window moves to 2 (Brown to Red).
  SendMessage(List->Handle(), WM_MOUSEWHEEL, WPARAM(-WHEEL_DELTA) << 16, 0);
  SendMessage(List->Handle(), WM_MOUSEWHEEL, WPARAM(-WHEEL_DELTA) << 16, 0);
  SendMessage(List->Handle(), WM_MOUSEWHEEL, WPARAM(-WHEEL_DELTA) << 16, 0);
  EXPECT_EQ(barPos()[3], 2) << "the wheel moves the cursor, the bar follows";
}

TEST_F(PopupDataListTest, TheScrollBarShowsOnlyWhileTheRecordsOutnumberTheRows) {
  // With six rows the six records all fit and the bar goes away; with five rows it comes back.
  List->SetRowCount(6);
  EXPECT_FALSE(GetWindowLongPtr(List->Handle(), GWL_STYLE) & WS_VSCROLL);
  List->SetRowCount(5);
  EXPECT_TRUE(GetWindowLongPtr(List->Handle(), GWL_STYLE) & WS_VSCROLL);
}

TEST_F(PopupDataListTest, AFieldTheDataSetLacksRaisesAndLeavesNoSource) {
  // The source is removed first, so setting a missing field raises nothing. Attaching the source
  // then checks the field, raises EDatabaseError, and leaves no source and empty rows.
  List->SetListSource(nullptr);
  List->SetListField("COLOUR");
  EXPECT_THROW(List->SetListSource(&Source), EDatabaseError);
  EXPECT_EQ(List->ListSource(), nullptr);
  EXPECT_EQ(List->RowText(0), "");
}
