// The insertion mark inverts the window's pixels, so drawing it again
// erases it; while a link is dragged the window shows its own paint with
// the mark where the drop would go and nothing else, and once the drag is
// over not a pixel of any mark is left.
#include "tests/bars/customizing_fixture.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/customization/insert_mark.h"
#include "bars/customization/link_drag.h"
#include "platform/gfx/surface.h"
#include "platform/win/cursor.h"
#include "platform/win/paint.h"
#include "platform/win/virtual_keys.h"
#include "tests/support/press_and_drag.h"

namespace {

class InsertMarkTest : public CustomizingTest {
protected:
  void SetUp() override {
    CustomizingTest::SetUp();
    Toolbar = Bar("Toolbar");
    for (const char* name : {"A", "B", "C", "D"}) Buttons.push_back(Button(name));
    SetLinks();
    ShowAndCustomize({Toolbar});
  }
  // The links A, B, C and D, C beginning a group.
  void SetLinks() {
    Toolbar->ItemLinks()->Clear();
    for (TqvBarButton* button : Buttons) Link(Toolbar->ItemLinks(), button, button->Name() == "C");
    Headless->RunUntilIdle();
  }
  TqvBarControl* Window() const { return dynamic_cast<TqvBarControl*>(Toolbar->Control()); }
  TSurface Pixels() const { return Headless->Snapshot(Window()->Handle()); }

  // The window painted afresh, as it is now.
  TSurface Repainted() const {
    InvalidateRect(Window()->Handle(), nullptr, false);
    UpdateWindow(Window()->Handle());
    return Pixels();
  }

  // The screen point Dx from the centre of the link named Name.
  TPoint At(const std::string& Name, int Dx = 0) const {
    const TRect r = RectOf(Name);
    return Window()->ClientToScreen(TPoint{(r.Left + r.Right) / 2 + Dx, (r.Top + r.Bottom) / 2});
  }
  // The screen point Dx from the left edge of the link named Name.
  TPoint FromLeft(const std::string& Name, int Dx) const {
    const TRect r = RectOf(Name);
    return Window()->ClientToScreen(TPoint{r.Left + Dx, (r.Top + r.Bottom) / 2});
  }
  TRect RectOf(const std::string& Name) const {
    TqvBarItemLinks* links = Toolbar->ItemLinks();
    for (int i = 0; i < links->Count(); ++i)
      if (links->Items(i)->Item()->Name() == Name) return links->Items(i)->ItemRect();
    ADD_FAILURE() << "no link " << Name;
    return {};
  }

  // Where two pictures differ, for the failure message.
  static std::string Difference(const TSurface& Shown, const TSurface& Expected) {
    if (Shown.Width() != Expected.Width() || Shown.Height() != Expected.Height()) return "sizes differ";
    TRect box{Shown.Width(), Shown.Height(), -1, -1};
    int count = 0;
    for (int y = 0; y < Shown.Height(); ++y)
      for (int x = 0; x < Shown.Width(); ++x)
        if (Shown.Pixel(x, y) != Expected.Pixel(x, y)) {
          ++count;
          box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
        }
    std::ostringstream text;
    text << count << " pixels differ in (" << box.Left << ", " << box.Top << ")-(" << box.Right << ", " << box.Bottom
         << ")";
    return text.str();
  }

  // Inside the drag of Source: the window is its own fresh paint with the
  // mark drawn once where a drop at the pointer would change something.
  // The mark is left drawn, as the drag believes it is.
  void ExpectOnlyTheMark(TqvBarItemLink* Source, const std::string& Step) {
    const TSurface shown = Pixels();
    TPoint cursor;
    GetCursorPos(&cursor);
    const TPoint inWindow = Window()->ScreenToClient(cursor);
    TqvDropTarget target;
    if (PtInRect(Window()->ClientRect(), inWindow)) target = Window()->DropTargetAt(inWindow);
    TSurface expected = Repainted();
    if (TqvBarItemDrag::DropChanges(target, Source, false)) {
      DrawInsertMark(target.Control, target.InGap, target.Vertical, target.Before);
      const TSurface marked = Pixels();
      EXPECT_FALSE(marked == expected) << Step << ": the mark shows";
      expected = marked;
    }
    EXPECT_TRUE(shown == expected) << Step << ": " << Difference(shown, expected);
  }

  // Presses on From and runs Steps inside the drag, which ends with the
  // release, or with Esc while the button is still held (the window
  // repaints before the release comes).
  void Drag(TPoint From, std::vector<std::function<void()>> Steps, bool Escape) {
    if (Escape) Steps.push_back([this] { Headless->PressKey(VK_ESCAPE); });
    PressAndDrag(*Headless, From, {From.X + 3, From.Y}, std::move(Steps), !Escape);
  }

  TqvBar* Toolbar = nullptr;
  std::vector<TqvBarButton*> Buttons;
};

TEST_F(InsertMarkTest, DrawingTheMarkTwiceRestoresThePixels) {
  TqvBarItemControl* control = Toolbar->ItemLinks()->Items(1)->Control();
  for (bool inGap : {false, true}) {
    for (bool before : {false, true}) {
      SCOPED_TRACE(std::string(inGap ? "in the gap" : "on the link") + (before ? ", before" : ", after"));
      const TSurface clean = Pixels();
      DrawInsertMark(control, inGap, false, before);
      EXPECT_FALSE(Pixels() == clean) << "the mark shows";
      DrawInsertMark(control, inGap, false, before);
      EXPECT_TRUE(Pixels() == clean);
    }
  }
}

// The mark moves over every place along the bar: after a link, into the
// gap of a group, onto the last link and past it, and back. Checking at
// each move repaints the window, as an exposure would.
TEST_F(InsertMarkTest, WhileItMovesOnlyTheMarkDiffersAndTheDragLeavesNoPixelOfIt) {
  for (TqvBarManagerStyle style : {bmsEnhanced, bmsFlat})
    for (bool checkEachMove : {true, false})
      for (bool escape : {false, true}) {
        SCOPED_TRACE(std::string(style == bmsFlat ? "flat" : "enhanced") + (checkEachMove ? ", checked at each move" : "") +
                     (escape ? ", Esc" : ", dropped"));
        Manager->SetStyle(style);
        SetLinks();
        TqvBarItemLink* source = Toolbar->ItemLinks()->Items(0);
        const std::vector<std::pair<std::string, TPoint>> places = {
            {"after B", At("B", 4)},
            {"in C's gap", FromLeft("C", -2)},
            {"before C", At("C", -4)},
            {"after C", At("C", 4)},
            {"before D", At("D", -4)},
            {"after the last link", At("D", 4)},
            {"past the last link", FromLeft("D", RectOf("D").Width() + 2)},
            {"back before D", At("D", -4)},
            {"back after B", At("B", 4)},
            {"on the last link again", At("D", 4)}};
        std::vector<std::function<void()>> steps;
        for (const auto& [step, point] : places) {
          steps.push_back([this, point] { Headless->MoveMouse(point); });
          if (checkEachMove) steps.push_back([this, source, step] { ExpectOnlyTheMark(source, step); });
        }
        Drag(At("A"), steps, escape);
        EXPECT_FALSE(Manager->DraggingItem());
        const TSurface shown = Pixels();
        const TSurface fresh = Repainted();
        EXPECT_TRUE(shown == fresh) << "after the drag: " << Difference(shown, fresh);
      }
}

}  // namespace
