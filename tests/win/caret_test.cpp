#include "platform/win/caret.h"
#include "platform/win/focus.h"
#include "platform/win/paint.h"
#include "win_fixture.h"

class CaretTest : public WinTest {
protected:
  void SetUp() override {
    WinTest::SetUp();
    Window = MakeTopLevel(Bounds(0, 0, 100, 100));
    Headless->RunUntilIdle();
  }
  uint32_t PixelAt(TPoint P) { return Headless->Snapshot(Window).Pixel(P.X, P.Y); }
  HWND Window = nullptr;
};

TEST_F(CaretTest, ACaretIsHiddenUntilShownAndHidingNests) {
  uint32_t background = PixelAt({10, 10});
  ASSERT_TRUE(CreateCaret(Window, 2, 12));
  EXPECT_EQ(GetCaretOwner(), Window);
  SetCaretPos(10, 5);
  EXPECT_FALSE(CaretVisibleNow());
  ShowCaret(Window);
  EXPECT_TRUE(CaretVisibleNow());
  EXPECT_NE(PixelAt({10, 10}), background);  // drawn inverted at its place
  EXPECT_EQ(PixelAt({12, 10}), background);  // two pixels wide
  HideCaret(Window);
  HideCaret(Window);
  ShowCaret(Window);
  EXPECT_FALSE(CaretVisibleNow());  // one hide still to undo
  ShowCaret(Window);
  EXPECT_TRUE(CaretVisibleNow());
  EXPECT_FALSE(ShowCaret(Window));  // shown already: no level above zero
  HWND other = MakeTopLevel(Bounds(200, 0, 10, 10));
  EXPECT_FALSE(HideCaret(other));  // not its caret
  TPoint pos;
  GetCaretPos(&pos);
  EXPECT_EQ(pos, (TPoint{10, 5}));
}

TEST_F(CaretTest, MovingTheCaretTakesItAwayFromItsOldPlace) {
  uint32_t background = PixelAt({10, 10});
  CreateCaret(Window, 2, 12);
  SetCaretPos(10, 5);
  ShowCaret(Window);
  SetCaretPos(40, 5);
  EXPECT_EQ(PixelAt({10, 10}), background);
  EXPECT_NE(PixelAt({40, 10}), background);
}

TEST_F(CaretTest, TheCaretBlinksByTheClock) {
  CreateCaret(Window, 2, 12);
  ShowCaret(Window);
  std::vector<bool> phases;
  for (int i = 0; i < 4; ++i) {
    Headless->AdvanceClock(GetCaretBlinkTime());
    Headless->RunUntilIdle();
    phases.push_back(CaretVisibleNow());
  }
  EXPECT_EQ(phases, (std::vector<bool>{false, true, false, true}));
  Headless->AdvanceClock(GetCaretBlinkTime() / 2);
  Headless->RunUntilIdle();
  EXPECT_TRUE(CaretVisibleNow());  // not due yet
}

TEST_F(CaretTest, TheCaretDiesWithItsOwnerAndWithANewCaret) {
  uint32_t background = PixelAt({10, 10});
  HWND child = MakeChild(Window, Bounds(0, 0, 50, 50));
  CreateCaret(child, 2, 12);
  ShowCaret(child);
  CreateCaret(Window, 1, 1);  // one caret per thread: the former one goes
  EXPECT_EQ(GetCaretOwner(), Window);
  EXPECT_EQ(PixelAt({0, 5}), background);
  DestroyWindow(Window);
  EXPECT_EQ(GetCaretOwner(), nullptr);
  EXPECT_FALSE(DestroyCaret());
  EXPECT_FALSE(CreateCaret(Window, 1, 1));
}

// An edit window puts its caret at every selection message, mostly where
// it stands already: that draws nothing, and only starts the blink over.
TEST_F(CaretTest, PuttingTheCaretWhereItStandsDrawsNothing) {
  uint32_t background = PixelAt({10, 10});
  CreateCaret(Window, 2, 12);
  SetCaretPos(10, 5);
  ShowCaret(Window);
  int presents = Headless->Native(Window)->Presents;
  SetCaretPos(10, 5);
  EXPECT_EQ(Headless->Native(Window)->Presents, presents);
  EXPECT_NE(PixelAt({10, 10}), background);
  Headless->AdvanceClock(GetCaretBlinkTime());
  Headless->RunUntilIdle();
  ASSERT_FALSE(CaretVisibleNow());
  SetCaretPos(10, 5);
  EXPECT_TRUE(CaretVisibleNow()) << "the blink starts over, shown";
}

// Moved while its owner waits to paint, the caret is taken from its old
// place at once and drawn in its new one by that paint, not drawn there
// first for the paint to take it away and draw it again; a paint that
// covers all of it shows it with its own pixels, in one present.
TEST_F(CaretTest, ACaretMovedBeforeAPaintIsDrawnByThatPaint) {
  uint32_t background = PixelAt({40, 10});
  CreateCaret(Window, 2, 12);
  SetCaretPos(10, 5);
  ShowCaret(Window);
  InvalidateRect(Window, nullptr, true);
  int presents = Headless->Native(Window)->Presents;
  SetCaretPos(40, 5);
  EXPECT_EQ(Headless->Native(Window)->Presents, presents + 1) << "taken away only";
  UpdateWindow(Window);
  EXPECT_EQ(Headless->Native(Window)->Presents, presents + 2) << "the paint with the caret";
  EXPECT_TRUE(CaretVisibleNow());
  EXPECT_NE(PixelAt({40, 10}), background);
}

// Before a paint, a shown caret is taken away (inverted back) unless its
// owner said its paint redraws every pixel and the caret lies wholly inside
// the region painted, or it lies wholly outside that region, which the
// paint cannot touch; after the paint it shows on the new pixels.
TEST_F(CaretTest, APaintThatCoversTheCaretLeavesItsRemovalToThePaint) {
  struct Case {
    bool PaintedOver;
    TRect Invalid;
    uint64_t Inversions;
  } cases[] = {
      {true, Bounds(0, 0, 100, 100), 1},
      {false, Bounds(0, 0, 100, 100), 2},
      {true, Bounds(0, 0, 11, 100), 2},
      {false, Bounds(12, 0, 88, 100), 0},
      {false, Bounds(0, 17, 100, 83), 0},
  };
  uint32_t background = PixelAt({10, 10});
  for (const Case& c : cases) {
    CreateCaret(Window, 2, 12);
    SetCaretPaintedOver(c.PaintedOver);
    SetCaretPos(10, 5);
    ShowCaret(Window);
    uint64_t before = CaretInversionCount();
    InvalidateRect(Window, &c.Invalid, true);
    UpdateWindow(Window);
    EXPECT_EQ(CaretInversionCount() - before, c.Inversions) << c.PaintedOver << " " << c.Invalid.Right;
    EXPECT_TRUE(CaretVisibleNow());
    EXPECT_EQ(PixelAt({10, 10}), background ^ 0x00FFFFFFu);
    EXPECT_EQ(PixelAt({11, 10}), background ^ 0x00FFFFFFu);
    DestroyCaret();
  }
}

// A caret whose owner's paint redraws every pixel, moved off pixels that a
// due paint covers, is left there for the paint: no inversion and no
// present of its own. Whatever keeps that paint from covering them (the
// region validated, the caret hidden or destroyed) inverts them back first.
TEST_F(CaretTest, AMovedCaretLeavesItsOldPlaceToTheDuePaint) {
  enum class TThen { Paint, Validate, Hide, Destroy };
  for (TThen then : {TThen::Paint, TThen::Validate, TThen::Hide, TThen::Destroy}) {
    uint32_t background = PixelAt({10, 10});
    CreateCaret(Window, 2, 12);
    SetCaretPaintedOver(true);
    SetCaretPos(10, 5);
    ShowCaret(Window);
    InvalidateRect(Window, nullptr, true);
    int presents = Headless->Native(Window)->Presents;
    uint64_t inversions = CaretInversionCount();
    SetCaretPos(40, 5);
    EXPECT_EQ(Headless->Native(Window)->Presents, presents) << int(then);
    EXPECT_EQ(CaretInversionCount(), inversions) << int(then);
    switch (then) {
      case TThen::Paint: UpdateWindow(Window); break;
      case TThen::Validate: ValidateRect(Window, nullptr); break;
      case TThen::Hide: HideCaret(Window); break;
      case TThen::Destroy: DestroyCaret(); break;
    }
    EXPECT_EQ(PixelAt({10, 10}), background) << int(then);
    EXPECT_EQ(PixelAt({40, 10}) != background, then == TThen::Paint) << int(then);
    DestroyCaret();
    UpdateWindow(Window);
  }
}
