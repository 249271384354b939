/*
 * Tests drag and drop between two panels on a shown form, moving the pointer and buttons through
 * the headless host. SetUp makes Source start a drag that is not immediate on mouse down, and
 * makes Target log and accept every drag-over. Log therefore records the full sequence from start
 * through the enter, move and leave states to drop and end. Helper classes supply a drag object
 * that picks its own cursor, and a panel that displays drag images, so the cursor choice and the
 * image window that follows the pointer can be tested too.
 */
#include "controls_fixture.h"

#include "platform/controls/drag_image_list.h"
#include "platform/controls/drag_manager.h"
#include "platform/controls/screen.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/win/cursor.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_region.h"

class DragTest : public ControlsTest {
protected:
  void SetUp() override {
    ControlsTest::SetUp();
    Form = ShownForm();
    Source = Add<TTestPanel>(Form, 10, 10, 50, 50);
    Target = Add<TTestPanel>(Form, 200, 10, 50, 50);
    // Calling BeginDrag(false) leaves the drag pending until the pointer passes the drag
    // threshold, so a click alone does not enter Target.
    Source->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { Source->BeginDrag(false); };
    Source->OnStartDrag = [this](TObject*, TDragObject*&) { Log.push_back("start"); };
    Source->OnEndDrag = [this](TObject*, TObject* To, int X, int Y) {
      Log.push_back(std::string("end ") + (!To ? "nowhere " : To == Target ? "on target " : "elsewhere ") + std::to_string(X) + "," +
                    std::to_string(Y));
    };
    Target->OnDragOver = [this](TObject*, TObject* From, int X, int Y, TDragState State, bool& Accept) {
      // This array is indexed by TDragState, so it relies on the enter, leave and move states
      // having the values 0, 1 and 2.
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
    // This move passes the threshold and enters Target, giving "start", "enter" and one "move"
    // before the test continues.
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
  // The second move comes from the step to 20,22. The leave is logged before the drop, and the
  // drop and end both carry Target's own coordinates.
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
  // After Escape the drop never happens and no target is passed to the end event, so it reports
  // nowhere at 0,0.
  EXPECT_EQ(Log, (std::vector<std::string>{"start", "enter from source", "move from source", "leave from source",
                                           "end nowhere 0,0"}));
  EXPECT_FALSE(Source->Dragging());
}

TEST_F(DragTest, RefusedDropAndReleaseOutsideEndWithoutDrop) {
  Target->OnDragOver = [this](TObject*, TObject*, int, int, TDragState, bool& Accept) { Accept = false; };
  PressOnSourceAndMoveToTarget();
  // Since the drag-over handler is replaced and logs nothing, the only sign of the refusal is the
  // no-drop cursor. The release then ends the drag with no target.
  EXPECT_EQ(GetCursor(), Screen->Cursors(crNoDrop));
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Log, (std::vector<std::string>{"start", "end nowhere 0,0"}));
}

TEST_F(DragTest, ClickWithoutMovingNeverStartsTheDragProper) {
  Headless->Click(At(Source, 5, 5));
  Process();
  // OnStartDrag fires on mouse down because BeginDrag is called there, but without any movement no
  // drag-over events follow.
  EXPECT_EQ(Log, (std::vector<std::string>{"start", "end nowhere 0,0"}));
}

TEST_F(DragTest, TargetFreedDuringTheDragIsForgotten) {
  PressOnSourceAndMoveToTarget();
  Target->Free();
  Target = nullptr;
  // The next move and the release must not reach the freed panel. The last entry shows the drag
  // ended with no target.
  Headless->MoveMouse(At(Form, 300, 200));
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Log.back(), "end nowhere 0,0");
}

TEST_F(DragTest, ImmediateDragStartsWithoutMovingAndEndDragDropsOrCancels) {
  struct Case {
    bool Drop;
    const char* End;
  } cases[] = {{true, "end on target 5,5"}, {false, "end nowhere 0,0"}};
  // Mouse down no longer starts a drag. The pointer is first placed over Target at 5,5 so that an
  // immediate drag enters it at once.
  Source->OnMouseDown = nullptr;
  Headless->MoveMouse(At(Target, 5, 5));
  Process();
  for (const Case& c : cases) {
    Log.clear();
    Source->BeginDrag(true);
    EXPECT_TRUE(Source->Dragging());
    EXPECT_EQ(Log, (std::vector<std::string>{"start", "enter from source", "move from source"}));
    // EndDrag(true) drops on the control under the pointer, and EndDrag(false) cancels. Log is
    // cleared before each pass, so the two cases do not mix.
    Source->EndDrag(c.Drop);
    EXPECT_FALSE(Source->Dragging());
    EXPECT_EQ(Log.back(), c.End);
  }
}

namespace {
// Chooses the multi-drag cursor where the drop is accepted.
class TCopyDragObject : public TDragControlObject {
public:
  using TDragControlObject::TDragControlObject;
  TCursor GetDragCursor(bool Accepted, int X, int Y) override { return Accepted ? crMultiDrag : crNoDrop; }
};
}  // namespace

TEST_F(DragTest, DragObjectOfTheSourceChoosesTheCursorAndTheDragCursorsArePictures) {
  for (TCursor cursor : {crDrag, crMultiDrag}) {
    const TCursorShape* shape = FindCursorShape(Screen->Cursors(cursor));
    ASSERT_NE(shape, nullptr);
    // A StandardId of 0 together with a non-empty image means both drag cursors are drawn
    // pictures, not system cursors.
    EXPECT_EQ(shape->StandardId, 0u) << cursor;
    EXPECT_FALSE(shape->Image.Empty()) << cursor;
  }
  EXPECT_NE(Screen->Cursors(crDrag), Screen->Cursors(crMultiDrag));
  TCopyDragObject object(Source);
  // The object is a local of the test, and it outlives the drag, which ends before the test
  // returns.
  Source->OnStartDrag = [&](TObject*, TDragObject*& DragObject) { DragObject = &object; };
  PressOnSourceAndMoveToTarget();
  EXPECT_EQ(GetCursor(), Screen->Cursors(crMultiDrag));
  Headless->MoveMouse(At(Form, 300, 200));
  Process();
  // Away from Target the drop is not accepted, so TCopyDragObject returns crNoDrop.
  EXPECT_EQ(GetCursor(), Screen->Cursors(crNoDrop));
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Log.back(), "end nowhere 0,0");
}

namespace {
// Shows its drag images while dragged over itself.
class TImagePanel : public TTestPanel {
public:
  explicit TImagePanel(TComponent* AOwner) : TTestPanel(AOwner) {
    // With csDisplayDragImage set, the drag image stays visible while the pointer is over this
    // panel.
    SetControlStyle(ControlStyle() + csDisplayDragImage);
  }
  TDragImageList* Images = nullptr;

protected:
  TDragImageList* GetDragImages() override { return Images; }
};

// An 8 x 6 red image whose one-pixel lime border is masked out.
TDragImageList* RedImages(TComponent* Owner) {
  auto* images = new TDragImageList(Owner);
  images->SetWidth(8);
  images->SetHeight(6);
  TBitmap bitmap;
  bitmap.SetSize(8, 6);
  bitmap.Canvas()->Brush()->SetColor(clLime);
  bitmap.Canvas()->FillRect(Rect(0, 0, 8, 6));
  bitmap.Canvas()->Brush()->SetColor(clRed);
  bitmap.Canvas()->FillRect(Rect(1, 1, 7, 5));
  // The lime border is masked out, leaving a 6 by 4 red block inside the 8 by 6 image.
  images->AddMasked(&bitmap, clLime);
  // The hot spot is at 3,2, so the image window's corner sits 3 pixels left of and 2 above the
  // pointer.
  images->SetDragImage(0, 3, 2);
  return images;
}

TRect WindowRect(HWND Window) {
  TRect r;
  GetWindowRect(Window, &r);
  return r;
}
}  // namespace

// The image follows the pointer over controls that display drag images and
// over no control, lets the pointer through to the targets below it, and
// goes away over other controls and at the drop.
TEST_F(DragTest, DragImagesFollowThePointerWhereTheyMayShow) {
  // This panel sits below Source at 10,100, and its image list is owned by Form.
  auto* source = Add<TImagePanel>(Form, 10, 100, 60, 60);
  source->Images = RedImages(Form);
  TDragImageList* images = source->Images;
  source->OnMouseDown = [source](TObject*, TMouseButton, TShiftState, int, int) { source->BeginDrag(false); };
  int overSource = 0;
  source->OnDragOver = [&](TObject*, TObject*, int, int, TDragState State, bool& Accept) {
    if (State == dsDragMove) ++overSource;
  };
  Headless->MoveMouse(At(source, 5, 5));
  Headless->ButtonDown();
  Process();
  EXPECT_FALSE(images->Dragging()) << "nothing shows before the threshold";
  Headless->MoveMouse(At(source, 29, 29));
  Process();
  // Moving from 5,5 to 29,29 passes the threshold, so the drag starts and the image begins to
  // show.
  ASSERT_TRUE(images->Dragging());
  TPoint over = At(source, 30, 30);
  Headless->MoveMouse(over);
  Process();
  HWND window = images->DragWindow();
  EXPECT_TRUE(IsWindowVisible(window));
  // For example, with the pointer at 100,200 the window's bounds are 97,198 with size 8 by 6.
  EXPECT_EQ(WindowRect(window), Bounds(over.X - 3, over.Y - 2, 8, 6));
  // That corner is image pixel 0,0, which is in the masked lime border. The pointer itself is at
  // 3,2, which is red, and so it lies inside the region.
  EXPECT_FALSE(InsideWindowRegion(window, {over.X - 3, over.Y - 2})) << "the masked border is not the window";
  EXPECT_TRUE(InsideWindowRegion(window, over));
  // Both moves past the threshold produce a move state on the source even though the image window
  // lies under the pointer.
  EXPECT_EQ(overSource, 2) << "the pointer passes through the image to the target below";

  // Hiding and showing the image only changes the window's visibility. The drag itself goes on.
  images->HideDragImage();
  EXPECT_FALSE(IsWindowVisible(window));
  images->ShowDragImage();
  EXPECT_TRUE(IsWindowVisible(window));

  Headless->MoveMouse(At(Target, 10, 10));
  Process();
  EXPECT_FALSE(images->Dragging()) << "the target does not display drag images";
  Headless->MoveMouse({20, 20});
  Process();
  EXPECT_TRUE(images->Dragging()) << "over no control at all";
  Headless->MoveMouse(At(Target, 12, 12));
  // Both moves are processed together, and the image reappears once the pointer is back over a
  // panel that displays drag images.
  Headless->MoveMouse(At(source, 20, 20));
  Process();
  ASSERT_TRUE(images->Dragging());
  Headless->ButtonUp();
  Process();
  EXPECT_FALSE(images->Dragging());
  // Ending the drag destroys the image window, not just hides it.
  EXPECT_FALSE(IsWindow(window));
}

// Bad input: the source frees its image list while the drag shows it.
TEST_F(DragTest, ImagesFreedDuringTheDragTakeTheirWindowAlong) {
  auto* source = Add<TImagePanel>(Form, 10, 100, 60, 60);
  // The list has no owner here, so the test frees it itself in the middle of the drag.
  source->Images = RedImages(nullptr);
  source->OnMouseDown = [source](TObject*, TMouseButton, TShiftState, int, int) { source->BeginDrag(true); };
  Headless->MoveMouse(At(source, 5, 5));
  Headless->ButtonDown();
  Process();
  HWND window = source->Images->DragWindow();
  ASSERT_TRUE(IsWindow(window));
  source->Images->Free();
  source->Images = nullptr;
  // Freeing the list destroys its drag window at once. The drag still finishes cleanly on release.
  EXPECT_FALSE(IsWindow(window));
  Headless->MoveMouse(At(source, 30, 30));
  Headless->ButtonUp();
  Process();
  EXPECT_FALSE(source->Dragging());
}
