#include "controls_fixture.h"

#include "platform/controls/drag_manager.h"
#include "platform/controls/screen.h"
#include "platform/win/cursor.h"
#include "platform/win/virtual_keys.h"

class DragTest : public ControlsTest {
protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Form = ShownForm();
    Source = Add<TTestPanel>(Form, 10, 10, 50, 50);
    Target = Add<TTestPanel>(Form, 200, 10, 50, 50);
    Source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Source->BeginDrag(false); };
    Source->OnStartDrag = [this](TObject*, TDragObject*&) { Log.push_back("start"); };
    Source->OnEndDrag = [this](TObject*, TObject* To, int X, int Y) {
      Log.push_back(std::string("end ") + (!To ? "nowhere " : To == Target ? "on target " : "elsewhere ") + std::to_string(X) + "," +
                    std::to_string(Y));
    };
    Target->OnDragOver = [this](TObject*, TObject* From, int X, int Y, TDragState State, bool& Accept) {
      static const char* names[] = {"enter", "leave", "move"};
      Log.push_back(std::string(names[State]) + (From == Source ? " from source" : " from ?"));
      Accept = true;
    };
    Target->OnDragDrop = [this](TObject*, TObject* From, int X, int Y) {
      Log.push_back("drop " + std::to_string(X) + "," + std::to_string(Y));
    };
  }

  void PressOnSourceAndMoveToTarget() {
    Headless->MoveMouse(At(Source, 5, 5));
    Headless->ButtonDown();
    Process();
    Headless->MoveMouse(At(Source, 6, 6));  // under the threshold: nothing yet
    Process();
    Headless->MoveMouse(At(Target, 10, 12));
    Process();
  }

  TForm* Form = nullptr;
  TTestPanel* Source = nullptr;
  TTestPanel* Target = nullptr;
};

TEST_F(DragTest, DropOnAnotherControlFiresTheEventsInOrder) {
  PressOnSourceAndMoveToTarget();
  EXPECT_TRUE(Source->Dragging());
  EXPECT_EQ(GetCursor(), Screen->Cursors(crDrag));
  Headless->MoveMouse(At(Target, 20, 22));
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Log, (std::vector<std::string>{"start", "enter from source", "move from source", "move from source",
                                           "leave from source", "drop 20,22", "end on target 20,22"}));
  EXPECT_FALSE(Source->Dragging());
  EXPECT_EQ(DragManager().DragControl(), nullptr);
}

TEST_F(DragTest, EscapeCancelsTheDrag) {
  PressOnSourceAndMoveToTarget();
  Press(VK_ESCAPE);
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Log, (std::vector<std::string>{"start", "enter from source", "move from source", "leave from source",
                                           "end nowhere 0,0"}));
  EXPECT_FALSE(Source->Dragging());
}

TEST_F(DragTest, RefusedDropAndReleaseOutsideEndWithoutDrop) {
  Target->OnDragOver = [this](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = false; };
  PressOnSourceAndMoveToTarget();
  EXPECT_EQ(GetCursor(), Screen->Cursors(crNoDrop));
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Log, (std::vector<std::string>{"start", "end nowhere 0,0"}));
}

TEST_F(DragTest, ClickWithoutMovingNeverStartsTheDragProper) {
  Headless->Click(At(Source, 5, 5));
  Process();
  EXPECT_EQ(Log, (std::vector<std::string>{"start", "end nowhere 0,0"}));
}

TEST_F(DragTest, TargetFreedDuringTheDragIsForgotten) {
  PressOnSourceAndMoveToTarget();
  Target->Free();
  Target = nullptr;
  Headless->MoveMouse(At(Form, 300, 200));
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Log.back(), "end nowhere 0,0");
}
