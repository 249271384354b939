// The program's bar window across hiding, showing and the recreation of
// the windows it lives in.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/docking/dock_control.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/font.h"
#include "platform/gfx/image_list.h"
#include "platform/gfx/surface.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/client_picture.h"
#include "tests/bars/docks_fixture.h"

namespace {

using BarWindowTest = DocksTest;

// What a bar's window shows: where it stands and its pixels.
struct TShownLook {
  // Bounds comes from GetWindowRect, so it is in screen coordinates. With the defaulted operator==
  // two looks match only when both the place and every pixel agree.
  TRect Bounds;
  TSurface Picture;
  bool operator==(const TShownLook&) const = default;
};

// gtest prints a failing TShownLook through this overload. Only the window rectangle is printed,
// not the picture.
void PrintTo(const TShownLook& Look, std::ostream* Out) {
  *Out << "window (" << Look.Bounds.Left << ", " << Look.Bounds.Top << ")-(" << Look.Bounds.Right << ", "
       << Look.Bounds.Bottom << ")";
}

// One case: the bar is made docked at Style, Prepare shapes it before the first look, and Change
// applies the setting under test.
struct TLiveChange {
  std::string Name;
  TqvBarDockingStyle Style;
  std::function<void(TqvBar*)> Prepare;
  std::function<void(TqvBarManager*, TqvBar*)> Change;
};

TEST_F(BarWindowTest, AChangeReachesTheShownWindowAsAWindowShownAnewWouldShowIt) {
  UseProgramWindows();
  auto look = [this](TqvBar* Bar) {
    // Runs until idle before reading, so pending moves and repaints land before the window is
    // measured and photographed.
    Headless->RunUntilIdle();
    TWinControl* window = Bar->Control()->Window();
    TShownLook shown;
    GetWindowRect(window->Handle(), &shown.Bounds);
    shown.Picture = Headless->Snapshot(window->Handle());
    return shown;
  };
  auto none = [](TqvBar*) {};
  // Makes the first link's item a drop-down button, so the arrow-width setting has an arrow to
  // widen.
  auto arrowButton = [this](TqvBar* Bar) {
    auto* button = static_cast<TqvBarButton*>(Bar->ItemLinks()->Items(0)->Item());
    button->SetButtonStyle(bsDropDown);
  };
  // Adds 40 more links so the multi-line and recent-item settings act on a long row.
  auto longRow = [this](TqvBar* Bar) {
    for (int i = 0; i < 40; ++i) Link(Bar->ItemLinks(), Button(Bar->Caption() + "More" + std::to_string(i)));
  };
  // Docks a second bar, then moves Tools to DockedLeft 300 while it is hidden, so the two share a
  // row. WholeRow then has to move one of them.
  auto besideAnother = [this](TqvBar* Bar) {
    ToolBar("Other", 2, dsTop);
    Bar->SetVisible(false);
    Bar->SetDockedLeft(300);
    Bar->SetVisible(true);
  };
  const std::vector<TLiveChange> cases = {
      {"large icons", dsTop, none, [](TqvBarManager* M, TqvBar*) { M->SetLargeIcons(true); }},
      {"standard style, docked", dsTop, none, [](TqvBarManager* M, TqvBar*) { M->SetStyle(bmsStandard); }},
      {"flat style, floating", dsNone, none, [](TqvBarManager* M, TqvBar*) { M->SetStyle(bmsFlat); }},
      {"button arrow width", dsTop, arrowButton, [](TqvBarManager* M, TqvBar*) { M->SetButtonArrowWidth(21); }},
      {"no close button", dsNone, none, [](TqvBarManager*, TqvBar* B) { B->SetAllowClose(false); }},
      {"no quick customizing", dsTop, none, [](TqvBarManager*, TqvBar* B) { B->SetAllowQuickCustomizing(false); }},
      {"multi-line", dsTop, longRow, [](TqvBarManager*, TqvBar* B) { B->SetMultiLine(true); }},
      {"not rotated", dsLeft, none, [](TqvBarManager*, TqvBar* B) { B->SetRotateWhenVertical(false); }},
      {"no mark", dsTop, none, [](TqvBarManager*, TqvBar* B) { B->SetShowMark(false); }},
      {"no recent items", dsTop, longRow, [](TqvBarManager*, TqvBar* B) { B->SetUseRecentItems(false); }},
      {"rest space", dsTop, none, [](TqvBarManager*, TqvBar* B) { B->SetUseRestSpace(true); }},
      {"whole row", dsTop, besideAnother, [](TqvBarManager*, TqvBar* B) { B->SetWholeRow(true); }},
  };
  // Each case must first change what is shown. Hiding and showing the bar must then reproduce the
  // live result exactly, in bounds and in pixels. Then a new form and manager replace the old
  // ones, so the next case starts with no settings left over.
  for (const TLiveChange& c : cases) {
    SCOPED_TRACE(c.Name);
    TqvBar* bar = ToolBar("Tools", 3, c.Style);
    c.Prepare(bar);
    const TShownLook before = look(bar);
    c.Change(Manager, bar);
    const TShownLook live = look(bar);
    EXPECT_NE(live, before) << "the change shows";
    bar->SetVisible(false);
    bar->SetVisible(true);
    EXPECT_EQ(look(bar), live);
    Form.reset(TForm::CreateNew(nullptr));
    Manager = new TqvBarManager(Form.get());
    // The new form is sized and shown so the next case's bar is drawn on screen.
    Form->SetBounds(0, 0, 600, 400);
    Form->Show();
  }
}

TEST_F(BarWindowTest, AFloatingBarKeepsItsSizeEachTimeItShowsAgain) {
  UseProgramWindows();
  for (TqvBarManagerStyle style : {bmsEnhanced, bmsFlat, bmsStandard}) {
    SCOPED_TRACE(style);
    Manager->SetStyle(style);
    // The style number goes into the caption because bars made in earlier rounds remain on the
    // same manager.
    TqvBar* bar = ToolBar("Tools" + std::to_string(int(style)), 5, dsNone);
    auto* window = dynamic_cast<TqvBarControl*>(bar->Control());
    ASSERT_NE(window, nullptr);
    const TSize first{window->Width(), window->Height()};
    for (int round = 0; round < 10; ++round) {
      bar->SetVisible(false);
      // While hidden, the stored floating client width is the window's first outer width minus the
      // floating frame. Showing the bar must rebuild exactly that outer size, in every one of the
      // ten rounds.
      EXPECT_EQ(bar->FloatClientWidth(), first.cx - bar->FrameSizeHorz(dsNone)) << "round " << round;
      bar->SetVisible(true);
      // The control is fetched again after each show rather than reused from before the hide.
      window = dynamic_cast<TqvBarControl*>(bar->Control());
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->FloatingSize(), (TSize{bar->FloatClientWidth(), bar->FloatClientHeight()}));
      EXPECT_EQ((TSize{window->Width(), window->Height()}), first) << "round " << round;
    }
  }
}

// The image list's masked parts come out in the manager's colour, so they
// alone are taken for transparent: white parts of a glyph stay white.
TEST_F(BarWindowTest, AnImageListGlyphIsDrawnOnTheManagersImageListColour) {
  UseProgramWindows();
  // A 16 by 16 fuchsia picture with a white square from (4,4) to (8,8), which is 4 by 4 = 16 white
  // pixels. Fuchsia is the mask colour given to AddMasked.
  TOwned<TBitmap> picture(new TBitmap);
  picture->SetSize(16, 16);
  picture->Canvas()->Brush()->SetColor(clFuchsia);
  picture->Canvas()->FillRect(Rect(0, 0, 16, 16));
  picture->Canvas()->Brush()->SetColor(clWhite);
  picture->Canvas()->FillRect(Rect(4, 4, 8, 8));
  TOwned<TImageList> images(new TImageList(nullptr));
  images->SetWidth(16);
  images->SetHeight(16);
  images->AddMasked(picture.get(), clFuchsia);
  Manager->SetImages(images.get());
  TqvBar* bar = ToolBar("Tools", 1, dsTop);
  TqvBarItemLink* link = bar->ItemLinks()->Items(0);
  link->Item()->SetImageIndex(0);
  // Counts the pixels drawn white inside the link's rectangle, after letting pending paints
  // finish.
  auto whitePixels = [&] {
    Headless->RunUntilIdle();
    int count = 0;
    for (const std::string& row : ClientPicture(*Headless, bar->Control()->Window(), link->ItemRect(), {{clWhite, 'W'}}))
      count += int(std::count(row.begin(), row.end(), 'W'));
    return count;
  };
  EXPECT_EQ(Manager->ImageListBkColor(), clFuchsia);
  EXPECT_EQ(whitePixels(), 16);
  Manager->SetImageListBkColor(clWhite);
  EXPECT_EQ(whitePixels(), 0) << "white is now the transparent colour, and the bar repainted";
  // images is destroyed when the test returns, before TearDown frees the form. The manager is
  // detached from the list first.
  Manager->SetImages(nullptr);
}

TEST_F(BarWindowTest, AFreedLinkLeavesNoGap) {
  UseProgramWindows();
  TqvBar* bar = ToolBar("Tools", 3, dsTop);
  Headless->RunUntilIdle();
  TqvBarItemLinks* links = bar->ItemLinks();
  // After freeing the first link, the link that moves up to index 0 must have a control and start
  // where the freed one started.
  const TRect first = links->Items(0)->ItemRect();
  links->Items(0)->Free();
  ASSERT_NE(links->Items(0)->Control(), nullptr);
  EXPECT_EQ(links->Items(0)->ItemRect().Left, first.Left);
}

TEST_F(BarWindowTest, ABarsOwnFontIsItsWindowsUntilGivenUp) {
  UseProgramWindows();
  TqvBar* bar = ToolBar("Tools", 2, dsTop);
  auto* window = dynamic_cast<TqvBarControl*>(bar->Control());
  ASSERT_NE(window, nullptr);
  // By default the bar shares the manager's font and menu font handle. Doubling the font height
  // switches UseOwnFont on by itself, gives the window its own font and makes items taller. Assign
  // carries the own font across to another bar, and switching UseOwnFont off returns to the
  // manager's font and the first item height.
  EXPECT_FALSE(bar->UseOwnFont());
  EXPECT_EQ(bar->Font()->Height(), Manager->Font()->Height());
  EXPECT_EQ(window->ItemFont(), Manager->MenuFontHandle());
  const int height = window->ItemHeight();

  bar->Font()->SetHeight(Manager->Font()->Height() * 2);
  EXPECT_TRUE(bar->UseOwnFont());
  EXPECT_NE(window->ItemFont(), Manager->MenuFontHandle());
  EXPECT_GT(window->ItemHeight(), height);
  TqvBar* copy = Bar("Copy");
  copy->Assign(bar);
  EXPECT_TRUE(copy->UseOwnFont());
  EXPECT_EQ(copy->Font()->Height(), bar->Font()->Height());

  bar->SetUseOwnFont(false);
  EXPECT_EQ(bar->Font()->Height(), Manager->Font()->Height());
  EXPECT_EQ(window->ItemFont(), Manager->MenuFontHandle());
  EXPECT_EQ(window->ItemHeight(), height);
}

TEST_F(BarWindowTest, ALockedBarShowsItsNewLinksOnceUnlockedAndKeepsItsControlsWhenNothingChanged) {
  UseProgramWindows();
  TqvBar* bar = ToolBar("Tools", 2, dsTop);
  // The weak reference turns false if the link's control is destroyed. An unlock with no change
  // between must leave it alive.
  TWeakRef<TqvBarItemControl> kept(bar->ItemLinks()->Items(0)->Control());
  bar->SetUpdateLocked(true);
  bar->SetUpdateLocked(false);
  EXPECT_TRUE(kept) << "a lock that changed nothing keeps the controls a drag or a submenu holds";

  bar->SetUpdateLocked(true);
  TqvBarItemLink* added = Link(bar->ItemLinks(), Button("Added"));
  EXPECT_EQ(added->Control(), nullptr) << "nothing rebuilds while locked";
  bar->SetUpdateLocked(false);
  EXPECT_NE(added->Control(), nullptr);
}

TEST_F(BarWindowTest, DockedBarsShowAgainWhenTheirDocksWindowIsRecreated) {
  UseProgramWindows();
  TqvBar* first = ToolBar("First", 3, dsTop);
  TqvBar* second = ToolBar("Second", 2, dsTop);
  auto* window = dynamic_cast<TqvBarControl*>(second->Control());
  ASSERT_NE(window, nullptr);
  // Bounds and dock height are taken before the recreation. The second bar must come back on row 0
  // with the same rectangle, and the dock must keep its height.
  const TRect bounds = window->BoundsRect();
  const int height = Dock(dsTop)->Height();
  Dock(dsTop)->RecreateWnd();
  // Both the headless loop and the application queue are drained, so work posted during recreation
  // is finished before anything is checked.
  Headless->RunUntilIdle();
  Application->ProcessMessages();
  for (TqvBar* bar : {first, second}) {
    ASSERT_NE(bar->Control(), nullptr) << bar->Caption();
    EXPECT_TRUE(bar->Visible()) << bar->Caption();
    auto* shown = dynamic_cast<TqvBarControl*>(bar->Control());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->HandleAllocated()) << bar->Caption();
    EXPECT_TRUE(IsWindowVisible(shown->Handle())) << bar->Caption();
    EXPECT_NE(bar->ItemLinks()->Items(0)->Control(), nullptr) << bar->Caption();
    EXPECT_EQ(bar->DockingStyle(), dsTop);
  }
  EXPECT_EQ(Dock(dsTop)->RowOf(second), 0);
  EXPECT_EQ(second->Control()->Window()->BoundsRect(), bounds);
  EXPECT_EQ(Dock(dsTop)->Height(), height);
}

TEST_F(BarWindowTest, AFloatingBarShowsAgainWhenItsFormsWindowIsRecreated) {
  UseProgramWindows();
  TqvBar* bar = ToolBar("Floating", 3, dsNone);
  Form->RecreateWnd();
  Headless->RunUntilIdle();
  Application->ProcessMessages();
  auto* window = dynamic_cast<TqvBarControl*>(bar->Control());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->HandleAllocated());
  EXPECT_TRUE(IsWindowVisible(window->Handle()));
  // The parent handle is read after RecreateWnd, so it must be the form's new window handle.
  EXPECT_EQ(GetParent(window->Handle()), Form->Handle()) << "owned by the form's new window";
  EXPECT_NE(bar->ItemLinks()->Items(0)->Control(), nullptr);
}

TEST_F(BarWindowTest, AnOpenMenuClosesWhenItsDockChangesThicknessUnlessItHoldsTheMouse) {
  UseProgramWindows();
  TqvBar* first = ToolBar("First", 3, dsTop);
  for (bool holdsMouse : {false, true}) {
    SCOPED_TRACE(holdsMouse ? "holding the mouse" : "not holding the mouse");
    auto* window = dynamic_cast<TqvBarControl*>(first->Control());
    ASSERT_NE(window, nullptr);
    // The docked first bar is put in active mode as an open menu. A second bar then docks on top
    // with a whole row, which makes the dock taller. The active bar survives that only while it
    // holds mouse capture.
    window->SetActiveMode(true);
    if (holdsMouse) SetCapture(window->Handle());
    const int height = Dock(dsTop)->Height();
    // The names differ between rounds because the first round's bar stays docked.
    TqvBar* second = ToolBar(holdsMouse ? "Held" : "Second", 2, dsNone);
    second->SetWholeRow(true);
    second->SetDockingStyle(dsTop);
    ASSERT_NE(Dock(dsTop)->Height(), height) << "the new bar takes a row of its own";
    EXPECT_EQ(ActiveBarControl(), holdsMouse ? window : nullptr);
    if (holdsMouse) {
      // Capture and active mode are dropped so the test ends with no open menu.
      ReleaseCapture();
      window->HideAll();
    }
  }
}

}  // namespace
