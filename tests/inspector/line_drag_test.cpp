// Dragging lines, the customize form's side and row hints, driven through
// the headless system's mouse and keys with its virtual clock.

#include <set>
#include <string>
#include <vector>

#include "inspector/core/unit.h"
#include "platform/controls/drag_manager.h"
#include "platform/controls/screen.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/inspector/control_fixture.h"

namespace {

// A customize form as the inspector knows it: it records what the inspector
// tells it and hands drops over it to the inspector.
class TCustomizeForm : public TForm {
  DECLARE_CLASS(TCustomizeForm, TForm)
public:
  explicit TCustomizeForm(TComponent* AOwner) : TForm(AOwner, TCreation::New) {}
  // DragDrop uses this, so it must be set before anything is dropped on the form.
  TCustomqvInspector* Inspector = nullptr;
  // Notifications from the inspector, in the order they arrived.
  std::vector<std::string> Heard;

  void DragDrop(TObject* Source, int X, int Y) override {
    // Converts the form's client point to screen coordinates and then into the inspector's client
    // coordinates, so the inspector places the drop as if it were over itself.
    const TPoint p = Inspector->ScreenToClient(ClientToScreen({X, Y}));
    Inspector->DragDrop(Source, p.X, p.Y);
  }

protected:
  // Accepts every source, so a drop over the form reaches DragDrop.
  void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override { Accept = true; }
  void WndProc(TMessage& Message) override {
    // The drag-start WParam is logged too; a category row gives 1.
    if (Message.Msg == WM_INSPECTOR_DRAG_START) Heard.push_back("start " + std::to_string(Message.WParam));
    if (Message.Msg == WM_INSPECTOR_CHANGED) Heard.push_back("changed");
    // Passes every message on, so the form behaves normally.
    TForm::WndProc(Message);
  }
};

}  // namespace

IMPLEMENT_COMPONENT(TCustomizeForm, TForm, nullptr);

namespace {

class DragTest : public ControlTest {
public:
  void SetUp() override {
    ControlTest::SetUp();
    A = AddText("A", "a");
    B = AddText("B", "b");
    B->SetIsCategory(true);
    B1 = AddText("B1", "b1");
    B2 = AddText("B2", "b2");
    C = AddText("C", "c");
    // Moving B1 and then B2 under B with mode 1 gives B(B1 B2), the order the expected trees show.
    B1->Node()->MoveTo(B->Node(), 1);
    B2->Node()->MoveTo(B->Node(), 1);
    // B's children need visible lines for PointOf to hit them.
    B->Node()->Expand(false);
    // Keyboard input such as Esc must reach the inspector.
    Insp->SetFocus();
    Process();
  }
  // Runs the queued messages, so mouse moves, timers and posted notifications take effect before
  // the next check.
  void Process() { Application->ProcessMessages(); }
  void Customize() {
    Customizer = TCustomForm::Create<TCustomizeForm>(Application);
    Customizer->Inspector = Insp;
    // This gives the bounds 700, 50, 850, 250 that a later test expects.
    Customizer->SetBounds(700, 50, 150, 200);
    Customizer->Show();
    Insp->AttachCustomizeForm(Customizer);
    Process();
    // Drops whatever was posted while attaching, so tests see only their own notifications.
    Customizer->Heard.clear();
  }
  // A screen point of Row's line where the hit test answers Kind.
  TPoint PointOf(TqvInspectorRow* Row, TqvInspectorHitKind Kind) {
    // Probes each x along a row 3 pixels below the line's top and returns the first match. The
    // result is in screen coordinates because the headless mouse takes screen points.
    TRect line;
    FindLineRect(Insp->BuildViewInfo(), Row->Node(), line);
    for (int x = line.Left; x < line.Right; ++x)
      if (Insp->GetHitInfo({x, line.Top + 3}).Kind == Kind) return Insp->ClientToScreen({x, line.Top + 3});
    ADD_FAILURE() << "no such part";
    return {};
  }
  // Near the client area's bottom, below all the lines, where the hit test answers ihEmpty.
  TPoint Below() { return Insp->ClientToScreen({60, Insp->ClientHeight() - 5}); }
  // Presses Row's caption and moves far enough for the drag to run.
  void StartDrag(TqvInspectorRow* Row) {
    const TPoint p = PointOf(Row, ihCaption);
    Headless->MoveMouse(p);
    Headless->ButtonDown();
    Process();
    // 8 pixels is past the more-than-5-pixel threshold that starts a drag.
    Headless->MoveMouse({p.X + 8, p.Y});
    Process();
  }
  void MoveTo(TPoint P) {
    // Passing one pixel beside P first makes the final move a real motion, even if the mouse
    // already rests at P.
    Headless->MoveMouse({P.X + 1, P.Y});
    Process();
    Headless->MoveMouse(P);
    Process();
  }
  void Drop() {
    Headless->ButtonUp();
    Process();
  }

  TqvInspectorTextRow *A, *B, *B1, *B2, *C;
  TCustomizeForm* Customizer = nullptr;
};

// Where a line goes when dropped on each part of another line, the cursor
// that says so, and the parts that refuse it.
struct DropCase {
  // Name becomes the test's suffix. Cursor is the one shown while hovering. Tree is the outline
  // after the drop.
  const char* Name;
  const char* Dragged;
  const char* Target;  // none: the empty area below the lines
  TqvInspectorHitKind Kind;
  TCursor Cursor;
  const char* Tree;
};

class DropTest : public DragTest, public ::testing::WithParamInterface<DropCase> {
protected:
  TqvInspectorRow* Row(const char* Caption) {
    // Linear search by caption; gives null if no row has that caption.
    for (int i = 0; i < Insp->RowCount(); ++i)
      if (Insp->Rows(i)->Caption() == Caption) return Insp->Rows(i);
    return nullptr;
  }
};

TEST_P(DropTest, MovesTheLineAsTheCursorSays) {
  const DropCase& c = GetParam();
  Customize();
  StartDrag(Row(c.Dragged));
  ASSERT_EQ(Insp->State(), imsDragging);
  EXPECT_EQ(Insp->DragNode(), Row(c.Dragged)->Node());
  // With no target, the point over the empty area below the lines is used.
  MoveTo(c.Target ? PointOf(Row(c.Target), c.Kind) : Below());
  EXPECT_EQ(Headless->LastCursor(), Screen->Cursors(c.Cursor));
  Drop();
  // A refused drop leaves the tree exactly as SetUp built it.
  EXPECT_EQ(Tree(Insp), c.Tree);
  EXPECT_EQ(Insp->State(), imsNone);
  EXPECT_EQ(Insp->DragNode(), nullptr);
}

// For example, A dropped on B's caption becomes B's last child, giving B(B1 B2 A) C. B dropped
// into its own child B1 still shows the add-child cursor, but the tree is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Parts, DropTest,
    ::testing::Values(DropCase{"EmptyAreaMakesTheLastRoot", "A", nullptr, ihEmpty, crqvInspectorAdd, "B(B1 B2) C A"},
                      DropCase{"ButtonInsertsBefore", "C", "B", ihButton, crqvInspectorInsert, "A C B(B1 B2)"},
                      DropCase{"IndentInsertsBefore", "A", "B2", ihIndent, crqvInspectorInsert, "B(B1 A B2) C"},
                      DropCase{"CaptionAddsAChild", "A", "B", ihCaption, crqvInspectorAddChild, "B(B1 B2 A) C"},
                      DropCase{"ValueAddsAChild", "B", "C", ihValue, crqvInspectorAddChild, "A C(B(B1 B2))"},
                      DropCase{"OwnSubtreeIsRefused", "B", "B1", ihCaption, crqvInspectorAddChild, "A B(B1 B2) C"},
                      DropCase{"DividerRefuses", "A", "C", ihDivider, crqvInspectorNoDrag, "A B(B1 B2) C"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(DragTest, TheDragCursorsAreLoadedEachWithItsOwnPicture) {
  std::set<HCURSOR> pictures{Screen->Cursors(crDefault)};
  for (TCursor cursor : {crqvInspectorInsert, crqvInspectorAddChild, crqvInspectorAdd, crqvInspectorHide,
                         crqvInspectorNoDrag})
    EXPECT_TRUE(pictures.insert(Screen->Cursors(cursor)).second) << cursor;
}

TEST_F(DragTest, DroppingOnTheCustomizeFormHidesTheRow) {
  Customize();
  StartDrag(B);
  // B is a category, so the start message carries 1.
  EXPECT_EQ(Customizer->Heard, std::vector<std::string>{"start 1"}) << "a category starts";
  MoveTo(Customizer->ClientToScreen({20, 20}));
  EXPECT_EQ(Headless->LastCursor(), Screen->Cursors(crqvInspectorHide));
  Drop();
  EXPECT_FALSE(B->Visible());
  EXPECT_TRUE(B->Inspector() == Insp) << "the row stays in the inspector";
  // Hidden rows are left out of Tree, so B and its children vanish from the outline.
  EXPECT_EQ(Tree(Insp), "A C");
}

TEST_F(DragTest, AHiddenRowDraggedBackFromTheFormIsShownWhereItIsDropped) {
  Customize();
  C->SetVisible(false);
  // With a customize row set, BeginDragNode(nullptr) drags that row, starting over the form.
  Insp->SetCustomizeRow(C);
  Headless->MoveMouse(Customizer->ClientToScreen({20, 20}));
  Insp->BeginDragNode(nullptr);
  MoveTo(PointOf(B, ihCaption));
  Drop();
  EXPECT_TRUE(C->Visible());
  // Dropped on B's caption, the hidden C comes back as B's last child.
  EXPECT_EQ(Tree(Insp), "A B(B1 B2 C)");
  EXPECT_EQ(Insp->CustomizeRow(), nullptr) << "forgotten after the drag";
}

TEST_F(DragTest, EscEndsTheDragWithTheTreeUnchangedAndTheEditorBack) {
  // No customize form here; the drag starts because of dmAutomatic.
  Insp->SetDragMode(dmAutomatic);
  StartDrag(A);
  MoveTo(PointOf(C, ihCaption));
  // The editor is hidden, or absent, while the drag runs.
  EXPECT_EQ(Insp->Editor() ? Insp->Editor()->Visible() : false, false);
  Headless->PressKey(VK_ESCAPE);
  Process();
  EXPECT_FALSE(Insp->Dragging());
  EXPECT_EQ(Insp->State(), imsNone);
  // The button release after Esc must not drop A onto C.
  Drop();
  EXPECT_EQ(Tree(Insp), "A B(B1 B2) C");
  ASSERT_NE(Insp->Editor(), nullptr);
  EXPECT_TRUE(Insp->Editor()->Visible());
  // Once the drag has ended, the editor returns on the focused line.
  EXPECT_EQ(Insp->EditedNode(), Insp->FocusedNode());
}

// Without a customize form: dmAutomatic drags after more than 5 pixels,
// dmManual lets the focus follow the mouse instead.
TEST_F(DragTest, WithoutACustomizeFormTheDragModeDecides) {
  Insp->SetDragMode(dmAutomatic);
  const TPoint p = PointOf(A, ihCaption);
  Headless->MoveMouse(p);
  Headless->ButtonDown();
  Process();
  Headless->MoveMouse({p.X + 5, p.Y});
  Process();
  // 5 pixels is not more than 5, so the press has not become a drag.
  EXPECT_EQ(Insp->State(), imsPressed) << "5 pixels are not enough";
  Headless->MoveMouse({p.X + 6, p.Y});
  Process();
  EXPECT_TRUE(Insp->Dragging());
  Drop();

  Insp->SetDragMode(dmManual);
  Headless->AdvanceClock(2000);
  Headless->MoveMouse(p);
  Headless->ButtonDown();
  Process();
  Headless->MoveMouse(PointOf(C, ihCaption));
  Process();
  EXPECT_FALSE(Insp->Dragging());
  // In dmManual, moving with the button down moves the focus to the line under the mouse.
  EXPECT_EQ(Insp->FocusedNode(), C->Node());
  Drop();
}

// The drag image: the caption column and 32 pixels, one text line high,
// the inverted checkerboard of the button shadow and the background.
TEST_F(DragTest, TheDragImageIsTheInvertedCheckerboardWithTheCaption) {
  Customize();
  StartDrag(A);
  TDragObject* object = DragManager().DragObject();
  ASSERT_NE(object, nullptr);
  TDragImageList* images = object->GetDragImages();
  ASSERT_NE(images, nullptr);
  // The image spans the caption column plus 32 pixels and is one text line high.
  EXPECT_EQ(images->Width(), Insp->DividerPos() + 32);
  EXPECT_EQ(images->Height(), Insp->Metrics().TextHeight);
  EXPECT_EQ(images->DrawingStyle(), dsSelected);
  TBitmap* bitmap = InspectorDragBitmap();
  // Inverting keeps the low 24 colour bits flipped, so 0x808080 becomes 0x7F7F7F.
  const TColor inverted[] = {TColor(~ColorToRGB(clBtnShadow) & 0xFFFFFF), TColor(~ColorToRGB(Insp->Color()) & 0xFFFFFF)};
  const TColor corner = bitmap->Canvas()->Pixels(0, 0);
  EXPECT_TRUE(corner == inverted[0] || corner == inverted[1]);
  // Neighbouring pixels differ, as a checkerboard's must.
  EXPECT_NE(bitmap->Canvas()->Pixels(1, 0), corner) << "a checkerboard";

  // Hidden while the lines paint, so it is not painted into them.
  MoveTo(PointOf(C, ihCaption));
  ASSERT_TRUE(images->Dragging());
  // Records, at each value drawn, whether the drag window is showing.
  struct TProbe : TObject {
    TDragImageList* Images;
    std::vector<bool> Shown;
    void Draw(TObject*, TCanvas*, const TRect&, std::string&, TFont*, TColor&, bool&) {
      Shown.push_back(IsWindowVisible(Images->DragWindow()));
    }
  } probe;
  probe.Images = images;
  Insp->OnDrawValue = {&probe, &TProbe::Draw};
  Insp->Repaint();
  ASSERT_FALSE(probe.Shown.empty());
  // The first draw sees the drag image hidden; after the repaint it shows again.
  EXPECT_FALSE(probe.Shown.front());
  EXPECT_TRUE(IsWindowVisible(images->DragWindow()));
  // The handler points at the local probe, so it is cleared before the probe goes out of scope.
  Insp->OnDrawValue = {};
  Headless->PressKey(VK_ESCAPE);
  Process();
  // Esc also destroys the drag object.
  EXPECT_EQ(DragManager().DragObject(), nullptr);
  Drop();
}

TEST_F(DragTest, ABurstOfChangesPostsOneNotification) {
  Customize();
  for (int i = 0; i < 5; ++i) AddText("More", "");
  B->SetVisible(false);
  Insp->SetDividerPos(90);
  Process();
  // Five additions, a hidden row and a divider move before processing yield a single notification.
  EXPECT_EQ(Customizer->Heard, std::vector<std::string>{"changed"});
  AddText("Later", "");
  Process();
  // A change after processing posts a fresh one.
  EXPECT_EQ(Customizer->Heard, (std::vector<std::string>{"changed", "changed"}));
}

TEST_F(DragTest, TheCustomizeFormGetsItsBoundsBackWhenShownAgain) {
  Customize();
  std::vector<std::string> events;
  struct TLog : TObject {
    std::vector<std::string>* Events;
    void Hide(TObject*) { Events->push_back("hide"); }
    void Show(TObject*) { Events->push_back("show"); }
  } log;
  log.Events = &events;
  Insp->OnHideCustomizeForm = {&log, &TLog::Hide};
  Insp->OnShowCustomizeForm = {&log, &TLog::Show};
  Insp->DoShowCustomizeForm();
  // Nothing has been kept yet, so the form keeps its 150 × 200 bounds from Customize.
  EXPECT_EQ(Customizer->BoundsRect(), Rect(700, 50, 850, 250)) << "nothing kept yet";
  Customizer->SetBounds(300, 60, 170, 210);
  Insp->DoHideCustomizeForm();
  Customizer->SetBounds(0, 0, 100, 100);
  Insp->DoShowCustomizeForm();
  // The bounds kept at hide time, 300, 60 with 170 × 210, return even though the form was moved in
  // between.
  EXPECT_EQ(Customizer->BoundsRect(), Rect(300, 60, 470, 270));
  EXPECT_EQ(events, (std::vector<std::string>{"show", "hide", "show"}));
}

// --- row hints ---------------------------------------------------------------------

class RowHintTest : public DragTest {
public:
  void SetUp() override {
    DragTest::SetUp();
    Insp->SetShowRowHint(true);
    // Too long to fit the caption column, so the row hint shows the whole caption.
    A->SetCaption("A caption far too long for its column");
    C->SetHint("C's own hint");
    C->SetShowHint(true);
  }
  // Hidden means either no hint window or a window that is not visible.
  bool HintShown() { return Insp->RowHintWindow() && IsWindowVisible(Insp->RowHintWindow()->Handle()); }
  std::string HintText() { return HintShown() ? Insp->RowHintWindow()->Caption() : ""; }
  void Hover(TPoint P) {
    Headless->MoveMouse(P);
    Process();
  }
  void Wait(DWORD Milliseconds) {
    Headless->AdvanceClock(Milliseconds);
    Process();
  }
};

TEST_F(RowHintTest, ACutOffCaptionShowsAtOnceForFiveSeconds) {
  Hover(PointOf(A, ihCaption));
  EXPECT_EQ(HintText(), A->Caption());
  Hover({PointOf(A, ihCaption).X + 3, PointOf(A, ihCaption).Y});
  // 3000 + 2000 = 5000 ms: still shown at 3 seconds, gone at 5.
  Wait(3000);
  EXPECT_TRUE(HintShown()) << "moving inside the cell asks for no new hint";
  Wait(2000);
  EXPECT_FALSE(HintShown());
}

TEST_F(RowHintTest, ARowsOwnHintWaitsASecond) {
  Hover(PointOf(C, ihCaption));
  // A row's own hint is not shown at once.
  EXPECT_FALSE(HintShown());
  Wait(1000);
  EXPECT_EQ(HintText(), "C's own hint");
  Hover(Form->ClientToScreen({500, 400}));
  EXPECT_FALSE(HintShown()) << "the mouse left the control";
}

TEST_F(RowHintTest, AValueThatFitsShowsNoneAndAnotherCellHidesTheShownOne) {
  Hover(PointOf(A, ihCaption));
  ASSERT_TRUE(HintShown());
  Hover(PointOf(B1, ihValue));
  // "b1" fits its cell, so hovering it asks for no hint and the shown one closes.
  EXPECT_FALSE(HintShown());
  Wait(1000);
  EXPECT_FALSE(HintShown());
}

TEST_F(RowHintTest, RowHintsAndTheControlsOwnHintExcludeEachOther) {
  Insp->SetShowHint(true);
  // Turning the control's hint on turns row hints off, and the reverse holds too.
  EXPECT_FALSE(Insp->ShowRowHint());
  Insp->SetShowRowHint(true);
  EXPECT_FALSE(Insp->ShowHint());
  Insp->SetShowRowHint(false);
  EXPECT_FALSE(Insp->ShowHint()) << "turning row hints off changes nothing else";
}

}  // namespace
