// A combo item on a floating bar, driven by injected input: its button and
// keys open and close the list, the list follows the text, a press dragged
// into the list picks an item, and handlers may free the item meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bars/windows/bar_window.h"
#include "bars/items/combo_control.h"
#include "bars/items/combo_item.h"
#include "bars/items/combo_list.h"
#include "platform/core/units.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/gfx/surface.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/win/coordinates.h"
#include "platform/win/message_send.h"
#include "platform/win/focus.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"
#include "tests/bars/bars_fixture.h"
#include "tests/bars/submenu_fixture.h"

namespace {

// The fixture builds a floating bar named "Toolbar" with the combo "Shape" holding five strings.
// Window is the bar's control window, created by ShowBar.
class ComboControlTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    // InitializeUnits is paired with FinalizeUnits in TearDown.
    InitializeUnits();
    Form->SetBounds(0, 0, 600, 400);
    Form->Show();
    Toolbar = Bar("Toolbar");
    AddCombo();
  }

  void AddCombo() {
    // The freeing test calls this again after a handler has freed the combo and emptied the bar's
    // links.
    Combo = new TqvBarCombo(Form.get());
    Combo->SetName("Shape");
    Combo->SetCaption("Shape");
    Combo->SetWidth(90);
    for (const char* s : {"Box", "Ellipse", "Round box", "Diamond", "Ellipsis"}) Combo->Items()->Add(s);
    // ComboLink is kept because Control(), ItemRect and the use count are all read through the
    // link.
    ComboLink = Link(Toolbar->ItemLinks(), Combo);
  }

  void TearDown() override {
    // The bar window is released first, while units and the manager from the base fixture still
    // exist.
    Window.reset();
    FinalizeUnits();
    BarsTest::TearDown();
  }

  // Shows the bar floating with its left and top at Position.
  void ShowBar(TPoint Position = {200, 200}, int Width = 120) {
    // reset replaces any earlier window, so ShowBar can run once per case with a new position.
    Window.reset(new TqvBarControl(Manager, Toolbar));
    Window->SetParentWindow(Form->Handle());
    Window->SetBounds(Position.X, Position.Y, Width, 40);
    Window->SetVisible(true);
    // The links are laid out here, so ItemRect and the button rect hold real positions before the
    // screen helpers convert them.
    Window->CalcItemRects();
    Headless->RunUntilIdle();
  }

  // A narrow combo of three short strings without editor, so the control
  // paints the string itself.
  void ShowSmallCombo() {
    Combo->SetShowEditor(false);
    Combo->SetWidth(36);
    Combo->Items()->Clear();
    for (const char* s : {"Ab", "Cd", "Ef"}) Combo->Items()->Add(s);
    // Index 0 makes "Ab" the string the control paints in the golden pictures.
    Combo->SetItemIndex(0);
    ShowBar();
  }

  // dynamic_cast gives null when the link has no combo control, which is why the tests assert or
  // guard with &&.
  TqvBarComboControl* Control() const { return dynamic_cast<TqvBarComboControl*>(ComboLink->Control()); }
  TqvBarDropDownListBox* List() const { return Combo->ListBox(); }
  // A list whose handle was never allocated counts as not shown.
  bool ListShown() const { return List()->HandleAllocated() && IsWindowVisible(List()->Handle()); }

  TPoint OnScreen(TPoint ClientPoint) const { return Window->ClientToScreen(ClientPoint); }
  // DropDownButtonRect is in the bar's client coordinates, so its midpoint is converted to the
  // screen. For example, a rect (70,4)-(86,20) gives client point (78,12) before conversion.
  TPoint ButtonCentre() const {
    TRect r = Control()->DropDownButtonRect();
    return OnScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  TPoint TextPart() const {
    // The point is 10 pixels in from the link's left edge, at half its height, so it lands on the
    // text part rather than the button.
    TRect r = ComboLink->ItemRect();
    return OnScreen({r.Left + 10, (r.Top + r.Bottom) / 2});
  }
  // The screen point in the middle of the list's row Index.
  TPoint ListRow(int Index) const {
    TRect r = List()->ItemRect(Index);
    // List rows are in the list window's own client coordinates, so the conversion goes through
    // the list, not the bar.
    return List()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  std::string ListSelection() const {
    int index = List()->ItemIndex();
    // With no selection (-1) the result is an empty string, which the key steps compare with the
    // edit text.
    return index < 0 ? std::string() : List()->Items()->Strings(index);
  }
  TRect ListBounds() const {
    TRect r;
    // Screen coordinates of the whole list window, so the heights the tests expect include its
    // frame.
    GetWindowRect(List()->Handle(), &r);
    return r;
  }

  // Presses come apart in time, so none is a double click.
  void Press(TPoint Point) {
    Headless->AdvanceClock(1000);
    Headless->MoveMouse(Point);
    Headless->ButtonDown();
    Headless->RunUntilIdle();
  }
  void MoveTo(TPoint Point) {
    Headless->MoveMouse(Point);
    Headless->RunUntilIdle();
  }
  void Release() {
    Headless->ButtonUp();
    Headless->RunUntilIdle();
  }
  void Key(UINT VirtualKey) {
    Headless->PressKey(VirtualKey);
    Headless->RunUntilIdle();
  }

  TqvBar* Toolbar = nullptr;
  TqvBarCombo* Combo = nullptr;
  TqvBarItemLink* ComboLink = nullptr;
  TOwned<TqvBarControl> Window;
};

TEST_F(ComboControlTest, APressOnTheButtonDraggedIntoTheListPicksTheItemUnderTheRelease) {
  ShowBar();
  ASSERT_NE(Control(), nullptr);
  // Only the change in UseCount is checked, so earlier uses do not matter.
  int uses = ComboLink->UseCount();
  Press(ButtonCentre());
  EXPECT_TRUE(ListShown());
  EXPECT_TRUE(List()->Tracking());
  // The list tracks the pointer while the button is held, so crossing row 0 and then row 2 leaves
  // row 2 in the edit.
  MoveTo(ListRow(0));
  MoveTo(ListRow(2));
  EXPECT_EQ(Control()->GetEditText(), "Round box") << "the row under the pointer shows in the edit";
  Release();
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Combo->Text(), "Round box");
  EXPECT_EQ(ComboLink->UseCount() - uses, 1);
  // After the menus close, Control() may be null, which is why it is checked before Focused().
  EXPECT_FALSE(Control() && Control()->Focused()) << "the menus closed";
}

TEST_F(ComboControlTest, AClickOnTheButtonKeepsTheListOpenUntilAClickOnTheButtonOrElsewhere) {
  ShowBar();
  Press(ButtonCentre());
  Release();
  EXPECT_TRUE(ListShown()) << "the release of the opening press keeps the list open";
  EXPECT_FALSE(List()->Tracking());
  EXPECT_EQ(Combo->ItemIndex(), -1);
  Press(ButtonCentre());
  EXPECT_TRUE(ListShown()) << "a press on the button of an open list waits for its release";
  Release();
  EXPECT_FALSE(ListShown());
  EXPECT_TRUE(Control()->Focused()) << "the edit stays open";

  // The list is opened by a click again, and a click on row 3 picks that row and closes the list.
  Press(ButtonCentre());
  Release();
  Press(ListRow(3));
  Release();
  EXPECT_EQ(Combo->ItemIndex(), 3) << "a click in the open list picks its row";
  EXPECT_FALSE(ListShown());

  // Each closer runs with the list open. The list must close and keep the earlier pick of 3.
  const std::vector<std::pair<std::string, std::function<void()>>> closers = {
      {"a press elsewhere on the form", [&] { Press(Form->ClientToScreen(TPoint{20, 350})); }},
      {"the edit losing the focus", [&] { SetFocus(Form->Handle()); }},
  };
  for (const auto& [name, close] : closers) {
    Press(ButtonCentre());
    Release();
    ASSERT_TRUE(ListShown()) << name;
    close();
    // The release ends the first closer's press. It also runs after the focus change, so both
    // closers end with the button up.
    Release();
    EXPECT_FALSE(ListShown()) << name;
    EXPECT_EQ(Combo->ItemIndex(), 3) << name;
  }
}

TEST_F(ComboControlTest, ThePointerPassingOverAnotherLinkLeavesTheOpenComboAlone) {
  // A second link and a 180-wide bar give the pointer another link to cross. The ASSERT checks
  // that the point really lies inside the bar's client area.
  Link(Toolbar->ItemLinks(), Button("Bold"));
  ShowBar({200, 200}, 180);
  Press(ButtonCentre());
  Release();
  TRect bold = Toolbar->ItemLinks()->Items(1)->ItemRect();
  ASSERT_TRUE(PtInRect(Window->ClientRect(), TPoint{bold.Left + 3, bold.Top + 3}));
  MoveTo(OnScreen({bold.Left + 3, bold.Top + 3}));
  EXPECT_TRUE(ListShown());
  EXPECT_TRUE(Control()->Focused());
}

TEST_F(ComboControlTest, WithoutEditorAClickAnywhereOnTheTextPartOpensTheList) {
  // Without an editor, the control has no caret area. A click on its text opens the list, which
  // starts on ItemIndex 1.
  Combo->SetShowEditor(false);
  Combo->SetItemIndex(1);
  ShowBar();
  Press(TextPart());
  Release();
  EXPECT_TRUE(ListShown());
  EXPECT_EQ(Control()->EditRect().Width(), 0) << "no caret area";
  EXPECT_EQ(List()->ItemIndex(), 1);
}

TEST_F(ComboControlTest, KeysOpenStepAcceptAndCancelTheList) {
  TOwned<TFakeBarControl> menuWindow;
  // A main menu with a File submenu gives a stray Alt something to activate. The last check is
  // that it never entered menu mode.
  TqvBar* menu = FakeMainMenu(menuWindow);
  Link(menu->ItemLinks(), SubItem("File"));
  ShowBar();
  // Alt is held while Down is pressed and released, and only then released itself.
  auto altDown = [&] {
    Headless->KeyDown(VK_MENU);
    Headless->KeyDown(VK_DOWN);
    Headless->KeyUp(VK_DOWN);
    Headless->KeyUp(VK_MENU);
    Headless->RunUntilIdle();
  };
  auto open = [&] {
    Press(TextPart());
    Release();
  };
  // EditText null means the edit should be closed. ItemIndex is the combo's committed index, which
  // changes only on Enter while the edit is open.
  struct Step {
    const char* Name;
    std::function<void()> Do;
    bool Shown;
    const char* EditText;  // null: the edit is closed
    int ItemIndex;
  };
  // In the trace, Page Down moves to "Ellipsis", and Up then gives "Diamond", which Enter commits
  // as index 3. With the list closed, Down changes only the edit text and stops at the last row.
  // Esc then closes the edit, keeping index 3 and the text "Diamond". The comma operator runs
  // open() before the key.
  const Step steps[] = {
      {"F4 opens", [&] { open(), Key(VK_F4); }, true, "", -1},
      {"Down selects the top row, then the next", [&] { Key(VK_DOWN); }, true, "Ellipse", -1},
      {"Page Down stops at the last row", [&] { Key(VK_NEXT); }, true, "Ellipsis", -1},
      {"Up", [&] { Key(VK_UP); }, true, "Diamond", -1},
      {"Enter accepts and closes the menus", [&] { Key(VK_RETURN); }, false, nullptr, 3},
      {"Alt+Down opens on the chosen row", [&] { open(), altDown(); }, true, "Diamond", 3},
      {"F4 closes", [&] { Key(VK_F4); }, false, "Diamond", 3},
      {"Down with the list up steps the index", [&] { Key(VK_DOWN); }, false, "Ellipsis", 3},
      {"and stops at the end", [&] { Key(VK_DOWN); }, false, "Ellipsis", 3},
      {"Alt+Down opens again", [&] { altDown(); }, true, "Ellipsis", 3},
      {"Up", [&] { Key(VK_UP); }, true, "Diamond", 3},
      {"Esc cancels", [&] { Key(VK_ESCAPE); }, false, nullptr, 3},
  };
  for (const Step& s : steps) {
    s.Do();
    EXPECT_EQ(ListShown(), s.Shown) << s.Name;
    if (s.EditText) {
      ASSERT_TRUE(Control()->Focused()) << s.Name;
      EXPECT_EQ(Control()->GetEditText(), s.EditText) << s.Name;
    } else {
      EXPECT_FALSE(Control()->Focused()) << s.Name;
    }
    EXPECT_EQ(Combo->ItemIndex(), s.ItemIndex) << s.Name;
    if (s.Shown) {
      // Only shown steps get here, and each of them has a non-null EditText.
      EXPECT_EQ(ListSelection(), s.EditText) << s.Name << ": the list selects what the edit shows";
    }
  }
  EXPECT_EQ(Combo->Text(), "Diamond");
  EXPECT_EQ(menuWindow->MenuModes, 0) << "Alt released after Alt+Down opens no menu";
}

TEST_F(ComboControlTest, TheOpenListFollowsTheTypedText) {
  // Two rows make the list scroll, so TopIndex shows where the typed text led.
  Combo->SetDropDownCount(2);
  ShowBar();
  Press(TextPart());
  Release();
  Key(VK_F4);
  struct Case {
    const char* Typed;
    int Selected, Top;
  };
  // The match on typed text ignores case. "r" and "ell" only scroll to the first string starting
  // with them (rows 2 and 1) and select nothing. "ELLIPSE" matches row 1 whole and selects it. "x"
  // matches nothing and scrolls back to row 0.
  const Case cases[] = {{"r", -1, 2}, {"ell", -1, 1}, {"ELLIPSE", 1, 1}, {"x", -1, 0}};
  for (const Case& c : cases) {
    // Selecting all text first makes each typed string replace the one before it.
    SendMessage(Control()->EditWindow(), EM_SETSEL, 0, -1);
    Headless->TypeText(c.Typed);
    Headless->RunUntilIdle();
    EXPECT_EQ(List()->ItemIndex(), c.Selected) << c.Typed;
    EXPECT_EQ(List()->TopIndex(), c.Top) << c.Typed;
  }
  EXPECT_EQ(ListBounds().Height(), 4 + 2 * List()->RowHeight(0)) << "DropDownCount rows";
}

TEST_F(ComboControlTest, TheListOpensUnderTheTextPartInsideTheWorkArea) {
  struct Case {
    const char* Name;
    TPoint BarPosition;
    bool Above, AtRightEdge;
  };
  // A bar at y 700 leaves no room below, so the list goes above the link and its bottom meets the
  // link's top. A bar at x 990 pushes the list left until its right edge is at 1024.
  const Case cases[] = {
      {"below the link", {200, 200}, false, false},
      {"above near the bottom", {200, 700}, true, false},
      {"moved left at the right edge", {990, 200}, false, true},
  };
  for (const Case& c : cases) {
    ShowBar(c.BarPosition);
    Press(ButtonCentre());
    Release();
    ASSERT_TRUE(ListShown()) << c.Name;
    TRect link = ComboLink->ItemRect();
    TPoint linkTop = OnScreen({link.Left, link.Top}), linkBottom = OnScreen({link.Left, link.Bottom});
    TRect list = ListBounds();
    if (c.Above) EXPECT_EQ(list.Bottom, linkTop.Y) << c.Name;
    else EXPECT_EQ(list.Top, linkBottom.Y) << c.Name;
    if (c.AtRightEdge) EXPECT_EQ(list.Right, 1024) << c.Name;
    else EXPECT_EQ(list.Left, linkBottom.X) << c.Name;
    EXPECT_GE(list.Width(), link.Width()) << c.Name;
    // Esc closes the list before the next case replaces the bar window.
    Key(VK_ESCAPE);
  }
}

TEST_F(ComboControlTest, AHandlerMayFreeTheItemWhileTheListIsOpen) {
  struct Case {
    const char* Name;
    // A pointer to an event member, so one table can assign the freeing handler to a different
    // event in each case.
    TNotifyEvent TqvBarCombo::*Event;
    std::function<void()> Trigger;
  };
  // "opening the list" has an empty trigger because the button click before it already fires
  // OnDropDown.
  const Case cases[] = {
      {"picking a row", &TqvBarCombo::OnChange, [&] { Press(ListRow(1)), Release(); }},
      {"opening the list", &TqvBarCombo::OnDropDown, [] {}},
      {"closing the list with F4", &TqvBarCombo::OnCloseUp, [&] { Key(VK_F4); }},
      {"typing into the edit", &TqvBarCombo::OnCurChange, [&] { Key('A'); }},
  };
  for (const Case& c : cases) {
    // After a case the freed combo has left no links, so a fresh combo is made, carrying no
    // handler from the case before.
    if (Toolbar->ItemLinks()->Count() == 0) AddCombo();
    ShowBar();
    bool freed = false;
    Combo->*c.Event = [&](TObject* Sender) {
      freed = true;
      Sender->Free();
    };
    Press(ButtonCentre());
    Release();
    c.Trigger();
    EXPECT_TRUE(freed) << c.Name;
    EXPECT_EQ(Toolbar->ItemLinks()->Count(), 0) << c.Name;
    // Esc is sent after the item is gone, so the bar must take the key without it.
    Key(VK_ESCAPE);
  }
}

// Each pixel as a character; colours without one show as "?".
std::vector<std::string> Picture(int Width, int Height, const std::function<COLORREF(int X, int Y)>& Pixel,
                                 COLORREF Pressed = CLR_INVALID) {
  // Black and white get fixed letters, and the other colours come from the system. A duplicate
  // colour keeps the first letter it was given.
  std::map<COLORREF, char> legend = {
      {RGB(0, 0, 0), '#'},
      {RGB(255, 255, 255), 'w'},
      {GetSysColor(COLOR_BTNFACE), '.'},
      {GetSysColor(COLOR_BTNSHADOW), 'd'},
      {GetSysColor(COLOR_3DDKSHADOW), 'k'},
      {GetSysColor(COLOR_HIGHLIGHT), 'H'},
  };
  // emplace adds nothing if Pressed equals a colour already listed. The default CLR_INVALID never
  // equals an RGB pixel value.
  legend.emplace(Pressed, 'P');
  std::vector<std::string> rows;
  for (int y = 0; y < Height; ++y) {
    std::string row;
    for (int x = 0; x < Width; ++x) {
      auto found = legend.find(Pixel(x, y));
      row += found == legend.end() ? '?' : found->second;
    }
    rows.push_back(row);
  }
  return rows;
}

// The control painted on its own, as the bar window paints it.
std::vector<std::string> ControlPicture(TqvBarItemControl* Control) {
  // The bitmap has the link's size, and the control draws at the origin, so the picture holds only
  // the control's own pixels.
  TRect link = Control->ItemLink()->ItemRect();
  TBitmap bitmap;
  bitmap.SetSize(link.Width(), link.Height());
  Control->Draw(bitmap.Canvas()->Handle(), Rect(0, 0, link.Width(), link.Height()), dkHorizontal);
  LOGBRUSH pressed{};
  // The pressed brush's colour is read from its LOGBRUSH, so its pixels show as 'P'.
  GetObject(Control->BarControl()->Brush(TCustomqvBarControl::bkDown), pressed);
  // ColorToRGB turns a system-colour value into plain RGB before the legend lookup.
  return Picture(link.Width(), link.Height(), [&](int X, int Y) { return ColorToRGB(bitmap.Canvas()->Pixels(X, Y)); },
                 pressed.lbColor);
}

std::vector<std::string> WindowPicture(THeadlessBackend* Headless, HWND Window) {
  TSurface surface = Headless->Snapshot(Window);
  return Picture(surface.Width(), surface.Height(), [&](int X, int Y) {
    // Each pixel is 32 bits with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. For
    // example, 0x00FF8000 becomes RGB(255, 128, 0).
    uint32_t pixel = surface.ScanLine(Y)[X];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  });
}

TEST_F(ComboControlTest, TheItemMeasuresAndDrawsTheRowsOnTheBarAndInTheList) {
  std::vector<std::string> drawn;
  // Row Index is 10 + Index pixels high, so rows 0 to 2 are 10, 11 and 12 high, and with three
  // rows shown the list is 4 + 33 pixels high.
  Combo->OnMeasureItem = [](TqvBarCustomCombo*, int Index, int& Height) { Height = 10 + Index; };
  Combo->OnDrawItem = [&](TqvBarCustomCombo* Sender, int Index, TRect Rect, TOwnerDrawState State) {
    drawn.push_back(std::to_string(Index) + (State.Contains(odSelected) ? " selected" : ""));
    Sender->GetItemCanvas()->FillRect(Rect);
  };
  Combo->SetDropDownCount(3);
  Combo->SetItemIndex(1);
  ShowBar();
  drawn.clear();  // the window has painted itself; draw the control alone
  ControlPicture(Control());
  EXPECT_EQ(drawn, std::vector<std::string>{"1"}) << "the bar shows ItemIndex";

  drawn.clear();
  Press(ButtonCentre());
  Release();
  // Rows may paint in any order, so the list is sorted before comparing.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"0", "1 selected", "2"}));
  TRect list = ListBounds();
  EXPECT_EQ(list.Height(), 4 + 10 + 11 + 12);
  EXPECT_EQ(list.Width(), ComboLink->ItemRect().Width()) << "the link's width when the items are narrower";

  // F4 closes the list and then opens it again, so the new DropDownWidth is used. Five items in
  // three rows add a scroll bar.
  Key(VK_F4);
  Combo->SetDropDownWidth(50);
  Key(VK_F4);
  EXPECT_EQ(ListBounds().Width(), 50 + 4 + GetSystemMetrics(SM_CXVSCROLL)) << "more items than rows: a scroll bar";
}

TEST_F(ComboControlTest, AnyComboMayDropAWindowOfItsOwnAndPassItKeys) {
  // A custom combo replaces the link's item. It borrows another combo's list box as its drop-down
  // window, with that combo's items copied in.
  auto* custom = new TCustomqvBarCombo(Form.get());
  custom->SetName("Custom");
  ComboLink->SetItem(custom);
  auto* other = new TqvBarCombo(Form.get());
  for (const char* s : {"one", "two", "three"}) other->Items()->Add(s);
  TqvBarDropDownListBox* window = other->ListBox();
  window->Items()->Assign(other->Items());
  custom->OnGetDropDownWindow = [&](TCustomqvBarCombo*, HWND& Window) { Window = window->Handle(); };
  bool refuseDown = false;
  // Clearing Accept keeps Down from reaching the drop-down window once refuseDown is set.
  custom->OnCheckKeyForDropDownWindow = [&](TCustomqvBarCombo*, WORD Key, TShiftState, bool& Accept) {
    if (Key == VK_DOWN && refuseDown) Accept = false;
  };
  std::vector<std::string> events;
  custom->OnDropDown = [&](TObject*) { events.push_back("drop down"); };
  custom->OnCloseUp = [&](TObject*) { events.push_back("close up"); };
  ShowBar();
  Press(TextPart());
  Release();
  Key(VK_F4);
  EXPECT_TRUE(IsWindowVisible(window->Handle()));
  EXPECT_TRUE(custom->DroppedDown());
  Key(VK_DOWN);
  EXPECT_EQ(window->ItemIndex(), 1) << "the key went to the window, which selects its top row first";
  refuseDown = true;
  Key(VK_DOWN);
  EXPECT_EQ(window->ItemIndex(), 1) << "the item refused the key";
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(window->Handle()));
  EXPECT_FALSE(custom->DroppedDown());
  EXPECT_EQ(events, (std::vector<std::string>{"drop down", "close up"}));
}

// The flat look open: a highlight frame around the control and around the
// button, which is filled with the pressed brush; the list's frame is a
// shadow line with a window-colour line inside.
TEST_F(ComboControlTest, GoldenPictureOfAFlatComboOpen) {
  // The flat style is set before the bar is shown, so the control paints flat from the start.
  Manager->SetStyle(bmsFlat);
  ShowSmallCombo();
  Press(ButtonCentre());
  Release();
  const std::vector<std::string> open = {
      "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
      "HwwwwwwwwwwwwwwwwwwwwHPPPPPPPPPPPPPH",
      "HwwwwwwwwwwwwwwwwwwwwHPPPPPPPPPPPPPH",
      "HwwwwwwwwwwwwwwwwwwwwHPPPPPPPPPPPPPH",
      "HwwwwwwwwwwwwwwwwwwwwHPPPPPPPPPPPPPH",
      "Hwwwwwwwwww#wwwwwwwwwHPPPPPPPPPPPPPH",
      "Hwwwww#wwww#wwwwwwwwwHPPPPPPPPPPPPPH",
      "Hwwww#w#www#wwwwwwwwwHPPPPPPPPPPPPPH",
      "Hwwww#w#www####wwwwwwHPPP#######PPPH",
      "Hwwww#w#www#www#wwwwwHPPPP#####PPPPH",
      "Hwww#www#ww#www#wwwwwHPPPPP###PPPPPH",
      "Hwww#####ww#www#wwwwwHPPPPPP#PPPPPPH",
      "Hwww#www#ww#www#wwwwwHPPPPPPPPPPPPPH",
      "Hww#wwwww#w####wwwwwwHPPPPPPPPPPPPPH",
      "HwwwwwwwwwwwwwwwwwwwwHPPPPPPPPPPPPPH",
      "HwwwwwwwwwwwwwwwwwwwwHPPPPPPPPPPPPPH",
      "HwwwwwwwwwwwwwwwwwwwwHPPPPPPPPPPPPPH",
      "HwwwwwwwwwwwwwwwwwwwwHPPPPPPPPPPPPPH",
      "HwwwwwwwwwwwwwwwwwwwwHPPPPPPPPPPPPPH",
      "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
  };
  EXPECT_EQ(ControlPicture(Control()), open);
  const std::vector<std::string> listTop = {
      "dddddddddddddddddddddddddddddddddddd",
      "dwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwd",
      "dw?#?#?#?#?#?#?#?#?#?#?#?#?#?#?#?#wd",
  };
  std::vector<std::string> shown = WindowPicture(Headless, List()->Handle());
  // Only the top rows of the snapshot are compared. resize cuts off the rest.
  shown.resize(listTop.size());
  EXPECT_EQ(shown, listTop);
}

// The closed combo with its raised button; open, the sunken frame and button with the
// arrow moved by one pixel; the list with its raised frame, the second row
// selected under the pointer and drawn as focused (the top three rows).
TEST_F(ComboControlTest, GoldenPicturesOfTheComboClosedAndOpen) {
  ShowSmallCombo();
  const std::vector<std::string> closed = {
      "....................................",
      "....................................",
      "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..",
      "..wwwwwwwwwwwwwwwwwwww...........w..",
      "..wwwwwwwwww#wwwwwwwww...........w..",
      "..wwwww#wwww#wwwwwwwww...........w..",
      "..wwww#w#www#wwwwwwwww...........w..",
      "..wwww#w#www####wwwwww...........w..",
      "..wwww#w#www#www#wwwww..#######..w..",
      "..www#www#ww#www#wwwww...#####...w..",
      "..www#####ww#www#wwwww....###....w..",
      "..www#www#ww#www#wwwww.....#.....w..",
      "..ww#wwwww#w####wwwwww...........w..",
      "..wwwwwwwwwwwwwwwwwwww...........w..",
      "..wwwwwwwwwwwwwwwwwwww...........w..",
      "..wwwwwwwwwwwwwwwwwwww...........w..",
      "..wwwwwwwwwwwwwwwwwwww...........w..",
      "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..",
      "....................................",
      "....................................",
  };
  // The closed picture is taken before any input reaches the bar.
  EXPECT_EQ(ControlPicture(Control()), closed);

  Press(ButtonCentre());
  Release();
  ASSERT_TRUE(ListShown());
  // The pointer over row 1 selects that row, which the picture shows highlighted.
  MoveTo(ListRow(1));
  const std::vector<std::string> open = {
      "dddddddddddddddddddddddddddddddddddw",
      "dkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.w",
      "dkwwwwwwwwwwwwwwwwww.ddddddddddddw.w",
      "dkwwwwwwwwwwwwwwwwww.dkkkkkkkkkk.w.w",
      "dkwwwwwwwwww#wwwwwww.dk..........w.w",
      "dkwwwww#wwww#wwwwwww.dk..........w.w",
      "dkwwww#w#www#wwwwwww.dk..........w.w",
      "dkwwww#w#www####wwww.dk..........w.w",
      "dkwwww#w#www#www#www.dk..........w.w",
      "dkwww#www#ww#www#www.dk..#######.w.w",
      "dkwww#####ww#www#www.dk...#####..w.w",
      "dkwww#www#ww#www#www.dk....###...w.w",
      "dkww#wwwww#w####wwww.dk.....#....w.w",
      "dkwwwwwwwwwwwwwwwwww.dk..........w.w",
      "dkwwwwwwwwwwwwwwwwww.dk..........w.w",
      "dkwwwwwwwwwwwwwwwwww.dk..........w.w",
      "dkwwwwwwwwwwwwwwwwww.d...........w.w",
      "dkwwwwwwwwwwwwwwwwww.wwwwwwwwwwwww.w",
      "d..................................w",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  };
  EXPECT_EQ(ControlPicture(Control()), open);
  const std::vector<std::string> list = {
      "...................................k",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdk",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdk",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdk",
      ".wwwwwwwwwww#wwwwwwwwwwwwwwwwwwwwwdk",
      ".wwwwww#wwww#wwwwwwwwwwwwwwwwwwwwwdk",
      ".wwwww#w#www#wwwwwwwwwwwwwwwwwwwwwdk",
      ".wwwww#w#www####wwwwwwwwwwwwwwwwwwdk",
      ".wwwww#w#www#www#wwwwwwwwwwwwwwwwwdk",
      ".wwww#www#ww#www#wwwwwwwwwwwwwwwwwdk",
      ".wwww#####ww#www#wwwwwwwwwwwwwwwwwdk",
      ".wwww#www#ww#www#wwwwwwwwwwwwwwwwwdk",
      ".www#wwwww#w####wwwwwwwwwwwwwwwwwwdk",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdk",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdk",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdk",
      ".w?#?#?#?#?#?#?#?#?#?#?#?#?#?#?#?#dk",
      ".w#HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH?dk",
      ".w?HHHHHHHHHHHHHHwHHHHHHHHHHHHHHH#dk",
      ".w#HHHHwwwHHHHHHHwHHHHHHHHHHHHHHH?dk",
      ".w?HHHwHHHwHHHHHHwHHHHHHHHHHHHHHH#dk",
      ".w#HHwHHHHHHHHwwwwHHHHHHHHHHHHHHH?dk",
      ".w?HHwHHHHHHHwHHHwHHHHHHHHHHHHHHH#dk",
      ".w#HHwHHHHHHHwHHHwHHHHHHHHHHHHHHH?dk",
      ".w?HHwHHHHHHHwHHHwHHHHHHHHHHHHHHH#dk",
      ".w#HHHwHHHwHHwHHHwHHHHHHHHHHHHHHH?dk",
      ".w?HHHHwwwHHHHwwwwHHHHHHHHHHHHHHH#dk",
      ".w#HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH?dk",
      ".w?HHHHHHHHHHHHHHHHHHHHHHHHHHHHHH#dk",
      ".w#?#?#?#?#?#?#?#?#?#?#?#?#?#?#?#?dk",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwdk",
  };
  std::vector<std::string> shown = WindowPicture(Headless, List()->Handle());
  // The snapshot is cut to the length of the expected picture.
  shown.resize(list.size());
  EXPECT_EQ(shown, list);
}

// The enhanced look, set outright: hot under the pointer the button stands
// out with a raised edge inside the sunken frame; disabled, the arrow is
// embossed (a highlight copy one pixel off under the shadow one) on the
// bar's face.
TEST_F(ComboControlTest, GoldenPicturesOfAnEnhancedComboHotAndDisabled) {
  Manager->SetStyle(bmsEnhanced);
  ShowSmallCombo();
  // With the pointer over the text part, the control becomes the bar's selected (hot) control,
  // which the ASSERT checks before the picture is taken.
  MoveTo(TextPart());
  ASSERT_EQ(Window->SelectedControl(), Control());
  const std::vector<std::string> hot = {
      "dddddddddddddddddddddddddddddddddddw",
      "dkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.w",
      "dkwwwwwwwwwwwwwwwwww.............k.w",
      "dkwwwwwwwwwwwwwwwwww..wwwwwwwwwwdk.w",
      "dkwwwwwwwwww#wwwwwww..w.........dk.w",
      "dkwwwww#wwww#wwwwwww..w.........dk.w",
      "dkwwww#w#www#wwwwwww..w.........dk.w",
      "dkwwww#w#www####wwww..w.........dk.w",
      "dkwwww#w#www#www#www..w.#######.dk.w",
      "dkwww#www#ww#www#www..w..#####..dk.w",
      "dkwww#####ww#www#www..w...###...dk.w",
      "dkwww#www#ww#www#www..w....#....dk.w",
      "dkww#wwwww#w####wwww..w.........dk.w",
      "dkwwwwwwwwwwwwwwwwww..w.........dk.w",
      "dkwwwwwwwwwwwwwwwwww..w.........dk.w",
      "dkwwwwwwwwwwwwwwwwww..w.........dk.w",
      "dkwwwwwwwwwwwwwwwwww..dddddddddddk.w",
      "dkwwwwwwwwwwwwwwwwww.kkkkkkkkkkkkk.w",
      "d..................................w",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww",
  };
  EXPECT_EQ(ControlPicture(Control()), hot);

  // The pointer leaves the bar first, so the disabled picture is taken without the hot state.
  MoveTo(OnScreen({-20, -20}));
  Combo->SetEnabled(false);
  // Running until idle lets the change of enabled state take effect before the control is drawn.
  Headless->RunUntilIdle();
  const std::vector<std::string> disabled = {
      "....................................",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
      ".w................................w.",
      ".w................................w.",
      ".w................................w.",
      ".w................................w.",
      ".w................................w.",
      ".w................................w.",
      ".w......................ddddddd...w.",
      ".w.......................dddddww..w.",
      ".w........................dddww...w.",
      ".w.........................dww....w.",
      ".w..........................w.....w.",
      ".w................................w.",
      ".w................................w.",
      ".w................................w.",
      ".w................................w.",
      ".w................................w.",
      ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww.",
      "....................................",
  };
  EXPECT_EQ(ControlPicture(Control()), disabled);
}

}  // namespace

namespace {

// A combo in the main menu's File submenu, driven by the mouse from the
// menu bar to the picked row.
class ComboInSubMenuTest : public SubMenuTest {
protected:
  // The combo has three strings and is linked into the File submenu, so its control lives on that
  // submenu's window.
  void SetUp() override {
    SubMenuTest::SetUp();
    Combo = new TqvBarCombo(Form.get());
    Combo->SetName("Shape");
    Combo->SetCaption("Shape");
    Combo->SetWidth(90);
    for (const char* s : {"Box", "Ellipse", "Round box"}) Combo->Items()->Add(s);
    ComboLink = Link(File->ItemLinks(), Combo, true);
  }

  TqvBarComboControl* Control() const { return dynamic_cast<TqvBarComboControl*>(ComboLink->Control()); }
  bool ListShown() const { return Combo->ListBox()->HandleAllocated() && IsWindowVisible(Combo->ListBox()->Handle()); }

  // The clock moves on before each click, so two clicks never form a double click. Settle then
  // lets the menus finish reacting.
  void ClickAt(TPoint Point) {
    Headless->AdvanceClock(1000);
    Headless->Click(Point);
    Settle();
  }

  TqvBarCombo* Combo = nullptr;
  TqvBarItemLink* ComboLink = nullptr;
};

TEST_F(ComboInSubMenuTest, ARowPickedByTheMouseSetsTheItemFiresItsChangeAndClosesTheMenus) {
  std::vector<std::string> changes;
  // Each change records the combo's text, so one pick must add exactly one entry.
  Combo->OnChange = [&](TObject*) { changes.push_back(Combo->Text()); };
  TqvBarSubMenuControl* fileMenu = OpenByClick(0);
  ASSERT_NE(fileMenu, nullptr);
  ASSERT_NE(Control(), nullptr);
  ASSERT_EQ(Control()->BarControl(), fileMenu);

  TRect button = Control()->DropDownButtonRect();
  // The button rect belongs to the submenu window, so the point is converted through fileMenu, not
  // a bar.
  ClickAt(fileMenu->ClientToScreen(TPoint{(button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2}));
  ASSERT_TRUE(ListShown()) << "the button's click drops the list";
  EXPECT_EQ(SubMenuOf(File), fileMenu) << "the submenu stays open under its list";

  TRect row = Combo->ListBox()->ItemRect(2);
  // The row's point is converted through the list window, which lies outside the submenu.
  ClickAt(Combo->ListBox()->ClientToScreen(TPoint{(row.Left + row.Right) / 2, (row.Top + row.Bottom) / 2}));
  EXPECT_EQ(Combo->ItemIndex(), 2);
  EXPECT_EQ(Combo->Text(), "Round box");
  EXPECT_EQ(changes, std::vector<std::string>{"Round box"});
  EXPECT_FALSE(ListShown());
  EXPECT_EQ(SubMenuOf(File), nullptr) << "the menus closed";
  EXPECT_EQ(ActiveBarControl(), nullptr);
  EXPECT_FALSE(MenuWindow()->InMenuMode());
}

}  // namespace
