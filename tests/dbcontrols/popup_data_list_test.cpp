// The popup data list over an in-memory data set: the rows of its record
// window, the marked record, choosing with the mouse and the keys,
// scrolling without choosing, and a list field the data set lacks.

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
#include "platform/win/virtual_keys.h"
#include "platform/win/window_pos.h"
#include "tests/support/headless_app.h"

class PopupDataListTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    FillColors(Colors);
    Source.SetDataSet(&Colors);
    List = new TPopupDataList(nullptr);
    List->SetRowCount(3);
    List->SetBounds(200, 200, 120, List->Height());
    List->SetKeyField("CODE");
    List->SetListField("NAME");
    List->SetListSource(&Source);
    List->OnMouseUp = {this, &PopupDataListTest::MouseUp};
    SetWindowPos(List->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Application->ProcessMessages();
  }
  void TearDown() override {
    List->Free();
    HeadlessAppTest::TearDown();
  }
  void MouseUp(TObject*, TMouseButton, TShiftState, int X, int Y) { ++Releases; }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int row = 0; row < 3; ++row) rows.push_back(List->RowText(row));
    return rows;
  }
  TPoint RowPoint(int Row) { return List->ClientToScreen({10, Row * List->RowHeight() + 2}); }
  uint32_t PixelOfRow(int Row) {
    Application->ProcessMessages();
    TRect window;
    GetWindowRect(List->Handle(), &window);
    TPoint p = RowPoint(Row);
    return Headless->Snapshot(List->Handle()).Pixel(p.X - window.Left + 80, p.Y - window.Top) & 0xFFFFFF;
  }
  static uint32_t PixelOf(TColor Color) { return PixelFromColorRef(ColorToRGB(Color)) & 0xFFFFFF; }
  std::string Current() { return Colors.FieldByName("NAME")->AsString(); }

  TMemoryDataSet Colors{nullptr};
  TDataSource Source{nullptr};
  TPopupDataList* List = nullptr;
  int Releases = 0;
};

TEST_F(PopupDataListTest, ShowsItsRowsAndMarksTheRecordOfTheKey) {
  EXPECT_EQ(List->Height(), 3 * List->RowHeight() + 2) << "rows and borders";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Black", "Blue", "Brown"}));
  List->SetKeyValue(2);
  EXPECT_EQ(PixelOfRow(1), PixelOf(clHighlight));
  EXPECT_EQ(PixelOfRow(0), PixelOf(clWindow));
  EXPECT_EQ(Current(), "Blue") << "the cursor goes to the key's record";
  List->SetKeyValue(99);
  EXPECT_EQ(Current(), "Black") << "a key no record holds goes to the first";
  List->SetKeyValue(Null());
  EXPECT_EQ(PixelOfRow(1), PixelOf(clWindow)) << "Null marks no record";
  Colors.MoveBy(4);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Brown", "Green", "Red"})) << "the window follows the cursor";
  EXPECT_EQ(List->RecordAt(2 * List->RowHeight()), 2);
  EXPECT_EQ(Current(), "Red") << "painting reads other rows without moving the cursor";
}

TEST_F(PopupDataListTest, APressOrADragChoosesTheRowAndMovesTheCursor) {
  Headless->MoveMouse(RowPoint(2));
  Headless->ButtonDown();
  Application->ProcessMessages();
  EXPECT_EQ(Current(), "Brown");
  EXPECT_EQ(List->KeyValue(), TVariant(3));
  Headless->MoveMouse(RowPoint(1));
  Application->ProcessMessages();
  EXPECT_EQ(List->KeyValue(), TVariant(2));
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
  for (const auto& k : keys) {
    SendMessage(List->Handle(), WM_KEYDOWN, k.Key, 0);
    EXPECT_EQ(Current(), k.Want) << k.Key;
    EXPECT_EQ(List->KeyValue(), Colors.FieldByName("CODE")->Value()) << k.Key;
  }
  TVariant chosen = List->KeyValue();
  SendMessage(List->Handle(), WM_VSCROLL, SB_LINEUP, 0);
  SendMessage(List->Handle(), WM_MOUSEWHEEL, WPARAM(-WHEEL_DELTA) << 16, 0);
  SendMessage(List->Handle(), WM_MOUSEWHEEL, WPARAM(WHEEL_DELTA) << 16, 0);
  EXPECT_EQ(Current(), "Red");
  EXPECT_EQ(List->KeyValue(), chosen);
}

TEST_F(PopupDataListTest, AFieldTheDataSetLacksRaisesAndLeavesNoSource) {
  List->SetListSource(nullptr);
  List->SetListField("COLOUR");
  EXPECT_THROW(List->SetListSource(&Source), EDatabaseError);
  EXPECT_EQ(List->ListSource(), nullptr);
  EXPECT_EQ(List->RowText(0), "");
}
