// The spin editor in a container on the headless system: values, keys,
// the wheel, held buttons with the virtual clock, the activating click,
// and its buttons painted pressed and released.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "container_fixture.h"
#include "editors/numbers/spin_editor.h"
#include "paint_fixture.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/format_settings.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/color.h"
#include "platform/gfx/brush_fill_count.h"
#include "platform/win/caret.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_geometry.h"

namespace {

class SpinEditTest : public ContainerTest {
protected:
  TqvInplaceSpinEdit* ActivateSpin(const std::string& Value) {
    // The container hands out its spin editor by class. The editor is loaded with Value as a
    // variant and shown at a fixed 140 x 20 rectangle.
    auto* editor = static_cast<TqvInplaceSpinEdit*>(Container->GetEditor(TqvInplaceSpinEdit::StaticEditorClass()));
    Container->LoadEditor(editor, TVariant(Value));
    editor->ShowEditorAt(Rect(20, 20, 160, 40));
    Process();
    return editor;
  }
  void Press(UINT Key) {
    Headless->PressKey(Key);
    Process();
  }
  // The middle of a button on the screen.
  TPoint ButtonPoint(TqvInplaceSpinEdit* Editor, uint8_t Button) {
    // The view data and view info are built as they are for painting, so the button column matches
    // the one drawn.
    std::unique_ptr<TqvEditViewData> data = Editor->BuildViewData();
    TqvEditViewInfo info;
    Editor->EditorClass().CalculateViewInfo(*data, false, info);
    TRect column = TqvInplaceSpinEditClass::ButtonColumn(info, *data);
    TPoint origin = WindowScreenOrigin(Editor->Handle());
    // Two pixels inside the column's top or bottom edge. A column from 0 to 20 puts the up point
    // at y 2 and the down point at y 18.
    int y = Button == sbUp ? column.Top + 2 : column.Bottom - 2;
    return Point(origin.X + (column.Left + column.Right) / 2, origin.Y + y);
  }
  void Wait(DWORD Milliseconds) {
    // Advancing the virtual clock and then handling messages fires the timers that fall due within
    // the span.
    Headless->AdvanceClock(Milliseconds);
    Process();
  }
};

}  // namespace

TEST_F(SpinEditTest, ValuesAreClampedAndFormatted) {
  struct Case {
    TqvValueType Type;
    double Min, Max;
    double Value;
    const char* Text;
  } cases[] = {
      {vtInt, 0, 0, -1, "-1"},      {vtInt, 0, 10, 15, "10"},    {vtInt, 0, 10, -3, "0"},
      {vtInt, 0, 0, 2.5, "2"},      {vtInt, 0, 0, 3.5, "4"},     {vtInt, 0, 0, -2.5, "-2"},
      {vtFloat, 0, 0, 0.1, "0.1"},  {vtFloat, 0, 0, 0.1 + 0.2, "0.3"}, {vtFloat, 1, 2, 2.5, "2"},
      {vtFloat, 0, 0, 1e20, "1E20"},
  };
  TqvInplaceSpinEdit* editor = ActivateSpin("0");
  for (const Case& c : cases) {
    editor->SetValueType(c.Type);
    // SetMinMaxValues takes the maximum first, so the cases' Min and Max are passed in swapped
    // order.
    editor->SetMinMaxValues(c.Max, c.Min);
    editor->SetValue(c.Value);
    EXPECT_EQ(editor->Text(), c.Text) << c.Value;
    // A value set by code must leave Modified false; only steps and typing set it.
    EXPECT_FALSE(editor->Modified()) << "setting a value keeps Modified as it was";
  }
}

TEST_F(SpinEditTest, BoundsStayInOrderAndReapplyTheValue) {
  TqvInplaceSpinEdit* editor = ActivateSpin("7");
  // Bounds become 0..10, and the maximum is marked as stored.
  editor->SetMinMax(10, 0);
  EXPECT_TRUE(editor->StoredValues() & StoredBit(svMaxValue));
  // A maximum below the minimum is raised to it, giving bounds of 0 and 0. Equal bounds clamp
  // nothing, so 7 stays.
  editor->SetMaxValue(-5);
  EXPECT_EQ(editor->MaxValue(), 0);
  EXPECT_EQ(editor->Text(), "7") << "equal bounds are no bounds";
  // Maximum 10 and minimum 20: the minimum is pulled down to 10. The bounds are equal again, so 7
  // is left alone.
  editor->SetMinMaxValues(10, 20);
  EXPECT_EQ(editor->MinValue(), 10) << "the minimum never passes the maximum";
  EXPECT_EQ(editor->Text(), "7");
  // Maximum 20 and minimum 10: 7 is clamped up to 10.
  editor->SetMinMaxValues(20, 10);
  EXPECT_EQ(editor->Text(), "10");
  editor->SetText("abc");
  EXPECT_EQ(editor->GetValue(), 10) << "unreadable text reads as the minimum";
  // The defaults are bounds of 0 and 0 and the integer type.
  editor->RestoreDefaultValues();
  EXPECT_EQ(editor->MinValue(), 0);
  EXPECT_EQ(editor->MaxValue(), 0);
  EXPECT_EQ(editor->ValueType(), vtInt);
}

TEST_F(SpinEditTest, TypedValuesAreCheckedAndClampedWhenPosted) {
  TqvInplaceSpinEdit* editor = ActivateSpin("0");
  // Bounds are 0..10. Typed text is kept as it is and clamped only when the container posts it.
  editor->SetMinMaxValues(10, 0);
  editor->SelectAllText();
  Headless->TypeText("15");
  Process();
  EXPECT_EQ(editor->Text(), "15");
  EXPECT_EQ(VarToStr(Container->PostEditor(editor)), "10");
}

TEST_F(SpinEditTest, UpAndDownStepUnlessTheyNeedCtrl) {
  TqvInplaceSpinEdit* editor = ActivateSpin("0");
  // With no bounds, Down from 0 gives -1. A key step sets Modified.
  Press(VK_DOWN);
  EXPECT_EQ(editor->Text(), "-1");
  EXPECT_TRUE(editor->Modified());
  Press(VK_UP);
  Press(VK_UP);
  EXPECT_EQ(editor->Text(), "1");
  // Key 38 is VK_UP. A plain Up that steps is consumed, so the container never sees it.
  EXPECT_FALSE(Container->Saw("KeyDown(38)"));
  EXPECT_EQ(editor->PressedButton(), sbNone) << "the key's release lets the button go";

  // With UseCtrlIncrement on, a plain Up neither steps nor is consumed, and only Ctrl+Up steps: 1
  // becomes 2.
  editor->SetUseCtrlIncrement(true);
  Press(VK_UP);
  EXPECT_EQ(editor->Text(), "1");
  EXPECT_TRUE(Container->Saw("KeyDown(38)")) << "Up alone goes on to the container";
  Headless->KeyDown(VK_CONTROL);
  Press(VK_UP);
  Headless->KeyUp(VK_CONTROL);
  Process();
  EXPECT_EQ(editor->Text(), "2");
}

TEST_F(SpinEditTest, AStepRefusedAtALimitLeavesTheEditorUnmodified) {
  struct {
    const char* Value;
    UINT Key;
  } cases[] = {{"10", VK_UP}, {"0", VK_DOWN}};
  for (const auto& c : cases) {
    TqvInplaceSpinEdit* editor = ActivateSpin(c.Value);
    editor->SetMinMax(10, 0);
    Press(c.Key);
    EXPECT_EQ(editor->Text(), c.Value);
    EXPECT_FALSE(editor->Modified()) << c.Value;
    // The opposite key moves the value inside the bounds, so this step sets Modified.
    Press(c.Key == VK_UP ? VK_DOWN : VK_UP);
    EXPECT_TRUE(editor->Modified()) << "a step that moves the value modifies";
  }
}

// A step reads the text from the window's model, with no message, parses
// it once and sets the window's Modified flag, with no message either; a
// text the window refuses leaves Modified as it was.
TEST_F(SpinEditTest, AStepReadsTheTextOnceAndSetsModifiedOnce) {
  TqvInplaceSpinEdit* editor = ActivateSpin("0");
  HWND window = editor->Handle();
  Headless->StartMessageLog();
  Press(VK_UP);
  Headless->StopMessageLog();
  // Only the messages sent to the editor's window during the one Up press are counted.
  std::vector<UINT> messages = Headless->MessagesOf(window);
  auto count = [&](UINT Message) { return std::count(messages.begin(), messages.end(), Message); };
  EXPECT_EQ(editor->Text(), "1");
  EXPECT_EQ(count(WM_GETTEXT), 0);
  EXPECT_EQ(count(EM_GETMODIFY), 0);
  EXPECT_EQ(count(EM_SETMODIFY), 0);
  EXPECT_EQ(count(EM_EXLIMITTEXT), 0) << "the window keeps its limit through a new text";
  EXPECT_TRUE(editor->Modified());
  // Asking the window directly confirms that the flag the step set lives in the window.
  EXPECT_TRUE(SendMessage(window, EM_GETMODIFY, 0, 0)) << "the flag is the window's";

  editor->SetText("9");
  // With "9" and a maximum length of 1, the step's "10" does not fit, so the window refuses it.
  editor->SetMaxLength(1);
  // This is an ASSERT because the check below only means something if SetText left Modified false.
  ASSERT_FALSE(editor->Modified());
  Press(VK_UP);
  EXPECT_EQ(editor->Text(), "9");
  EXPECT_FALSE(editor->Modified()) << "the window refused 10";
}

TEST_F(SpinEditTest, FloatsTakeTheLocalesSeparatorAndStepByTheIncrement) {
  TFormatSettings profile;
  profile.DecimalSeparator = ',';
  // While the guard exists, formatting and parsing use ',' as the decimal separator.
  TFormatSettingsGuard guard(profile);
  TqvInplaceSpinEdit* editor = ActivateSpin("0");
  editor->SetValueType(vtFloat);
  // Float steps go by the increment: 0, then "0,1", then "0,2".
  editor->SetIncrement(0.1);
  Press(VK_UP);
  EXPECT_EQ(editor->Text(), "0,1");
  Press(VK_UP);
  EXPECT_EQ(editor->Text(), "0,2");
  editor->SelectAllText();
  Headless->TypeText("1.5");
  Process();
  EXPECT_EQ(editor->Text(), "1,5") << "'.' is typed as the locale's separator";
}

TEST_F(SpinEditTest, ALockedTextStillStepsAndAReadOnlyEditorBeeps) {
  TqvInplaceSpinEdit* editor = ActivateSpin("3");
  // A disabled editor refuses typed text with one beep but still steps: 3 becomes 4.
  editor->SetEditorEnabled(false);
  int beeps = Headless->BeepCount();
  Headless->TypeText("5");
  Process();
  EXPECT_EQ(editor->Text(), "3");
  EXPECT_EQ(Headless->BeepCount(), beeps + 1);
  Press(VK_UP);
  EXPECT_EQ(editor->Text(), "4");

  editor->SetEditorEnabled(true);
  // Read-only refuses steps too, and beeps a second time.
  editor->SetReadOnly(true);
  Press(VK_UP);
  EXPECT_EQ(editor->Text(), "4");
  EXPECT_EQ(Headless->BeepCount(), beeps + 2);
}

TEST_F(SpinEditTest, TheWheelSteps) {
  TqvInplaceSpinEdit* editor = ActivateSpin("5");
  // The wheel delta is in the high word of wParam. WORD(-120) carries -120 as a 16-bit value, one
  // notch down.
  SendMessage(editor->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(editor->Text(), "6");
  SendMessage(editor->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
  SendMessage(editor->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-120)), 0);
  EXPECT_EQ(editor->Text(), "4");
  // A wheel step leaves no button pressed.
  EXPECT_EQ(editor->PressedButton(), sbNone);
}

// Held, the button steps at once, after 400 ms and then every 100 ms; off
// the button the steps pause until the mouse comes back.
TEST_F(SpinEditTest, AHeldButtonRepeatsAndPausesOffTheButton) {
  TqvInplaceSpinEdit* editor = ActivateSpin("0");
  // The mouse is moved onto the up button first so that the press lands on it.
  Headless->MoveMouse(ButtonPoint(editor, sbUp));
  Process();
  Headless->ButtonDown();
  Process();
  EXPECT_EQ(editor->Text(), "1");
  EXPECT_EQ(editor->PressedButton(), sbUp);
  // 399 ms is one short of the first repeat, and the next millisecond reaches it: 1 becomes 2. Two
  // 100 ms ticks then give 4.
  Wait(399);
  EXPECT_EQ(editor->Text(), "1");
  Wait(1);
  EXPECT_EQ(editor->Text(), "2");
  Wait(100);
  Wait(100);
  EXPECT_EQ(editor->Text(), "4");
  // The button stays held while the mouse is on the down button, yet nothing steps. Coming back
  // resumes at the next tick: 4 becomes 5.
  Headless->MoveMouse(ButtonPoint(editor, sbDown));
  Process();
  Wait(100);
  Wait(100);
  EXPECT_EQ(editor->Text(), "4") << "off the pressed button nothing steps";
  Headless->MoveMouse(ButtonPoint(editor, sbUp));
  Process();
  Wait(100);
  EXPECT_EQ(editor->Text(), "5");
  // After the release, the timer's next tick finds no pressed button and stops itself.
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(editor->PressedButton(), sbNone);
  Wait(100);
  Wait(100);
  EXPECT_EQ(editor->Text(), "5");
  EXPECT_FALSE(editor->RepeatTimerRunning()) << "the next tick finds no button and stops";
}

// OnChange may free the editor whose step changed its text: the step ends
// there, whichever way it came. The held button frees it at its first repeat.
TEST_F(SpinEditTest, AStepWhoseChangeFreesTheEditorEndsThere) {
  struct Case {
    const char* Way;
    // The number of the change that frees the editor: 1 for the first step, 2 for the repeat tick,
    // whose step comes after the press's.
    int FreeingChange;
    std::function<void(TqvInplaceSpinEdit*)> Step;
  } cases[] = {
      {"key", 1, [&](TqvInplaceSpinEdit*) { Press(VK_UP); }},
      {"wheel", 1,
       [&](TqvInplaceSpinEdit* Editor) { SendMessage(Editor->Handle(), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0); }},
      {"button press", 1,
       [&](TqvInplaceSpinEdit* Editor) {
         Headless->MoveMouse(ButtonPoint(Editor, sbUp));
         Process();
         Headless->ButtonDown();
         Process();
       }},
      {"repeat tick", 2,
       [&](TqvInplaceSpinEdit* Editor) {
         Headless->MoveMouse(ButtonPoint(Editor, sbUp));
         Process();
         Headless->ButtonDown();
         Process();
         // 400 ms reaches the first repeat.
         Wait(400);
       }},
  };
  for (const Case& c : cases) {
    TqvInplaceSpinEdit* editor = ActivateSpin("0");
    // The weak reference turns false once the editor is freed.
    TWeakRef watched(editor);
    TFreeOnChange freeing;
    freeing.Left = c.FreeingChange;
    freeing.Attach(editor);
    c.Step(editor);
    EXPECT_FALSE(watched) << c.Way;
    // The button is released in every case so that no held state carries into the next one. The
    // container must have no spin editor left.
    Headless->ButtonUp();
    Process();
    EXPECT_EQ(Container->FindEditor(TqvInplaceSpinEdit::StaticEditorClass()), nullptr) << c.Way;
  }
}

TEST_F(SpinEditTest, ADoubleClickStepsTwice) {
  TqvInplaceSpinEdit* editor = ActivateSpin("0");
  TPoint up = ButtonPoint(editor, sbUp);
  Headless->Click(up);
  Process();
  // A hit test at the point comes before the non-client double click, as the system sends them.
  // The click and the double click each step once, giving 2.
  SendMessage(editor->Handle(), WM_NCHITTEST, 0, PointToLParam(up));
  SendMessage(editor->Handle(), WM_NCLBUTTONDBLCLK, HTBORDER, PointToLParam(up));
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(editor->Text(), "2");
  EXPECT_EQ(editor->PressedButton(), sbNone);
}

TEST_F(SpinEditTest, TheActivatingClickStepsOnAButton) {
  TqvInplaceSpinEdit* editor = ActivateSpin("7");
  // MouseDownAfterActivation takes container client coordinates, so the screen point is converted.
  TPoint down = Container->ScreenToClient(ButtonPoint(editor, sbDown));
  editor->MouseDownAfterActivation(down.X, down.Y);
  Process();
  EXPECT_EQ(editor->Text(), "6");
  Headless->ButtonUp();
  Process();
  // Five pixels in from the editor window's origin is the text, not a button.
  TPoint text = Container->ScreenToClient(WindowScreenOrigin(editor->Handle()));
  editor->MouseDownAfterActivation(text.X + 5, text.Y + 5);
  Process();
  EXPECT_EQ(editor->Text(), "6") << "a click on the text steps nothing";
}

TEST_F(SpinEditTest, ButtonsAreTheScrollBarWidthMadeOdd) {
  struct Case {
    int ScrollBar;
    TqvEditButtonViewStyle Style;
    // Traced widths: a 16-pixel scroll bar gives 15 for 3D and hot flat, 14 for flat and simple;
    // 17 stays 17; 10 gives 13 for 3D and 12 for flat.
    int Width;
  } cases[] = {
      {16, bts3D, 15}, {16, btsFlat, 14}, {16, btsSimple, 14}, {16, btsHotFlat, 15},
      {17, bts3D, 17}, {10, bts3D, 13},   {10, btsFlat, 12},
  };
  // The system metric is saved and written back after the loop so that later tests see the real
  // width.
  int former = GetSystemMetrics(SM_CXVSCROLL);
  TqvSpinEditViewData data;
  data.ShowButton = true;
  for (const Case& c : cases) {
    SetSystemMetric(SM_CXVSCROLL, c.ScrollBar);
    data.ButtonStyle = c.Style;
    EXPECT_EQ(SpinButtonWidth(data), c.Width) << c.ScrollBar << " " << c.Style;
  }
  SetSystemMetric(SM_CXVSCROLL, former);
  data.ShowButton = false;
  // With no button, or with plain text view data, the width is 0.
  EXPECT_EQ(SpinButtonWidth(data), 0);
  TqvTextEditViewData text;
  EXPECT_EQ(SpinButtonWidth(text), 0);
}

// A 15 x 20 column: buttons of 15 x 10, arrows 7 wide and 4 high whose tip
// stands at (7, 3) in the up button, one pixel down and right when pressed.
TEST_F(SpinEditTest, ButtonsPaintPressedAndReleased) {
  struct Case {
    TqvEditButtonViewStyle Style;
    bool Pressed;
    int TopLeftColor, BottomRightColor;
    TPoint Tip;
  } cases[] = {
      {bts3D, false, COLOR_3DLIGHT, COLOR_3DDKSHADOW, {7, 3}},
      {bts3D, true, COLOR_BTNSHADOW, COLOR_BTNSHADOW, {8, 4}},
      {btsFlat, false, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, {7, 3}},
      {btsFlat, true, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, {8, 4}},
  };
  for (const Case& c : cases) {
    TPaintSurface s(15, 20);
    TqvSpinEditViewData data;
    data.ShowButton = true;
    data.ButtonStyle = c.Style;
    // The up button is hot in every case; only its pressed state varies.
    data.HotButton = sbUp;
    data.PressedButton = c.Pressed ? sbUp : sbNone;
    PaintSpinButtons(s.DC(), Rect(0, 0, 15, 20), data);
    std::string name = std::to_string(c.Style) + (c.Pressed ? " pressed" : " released");
    // The up button's corners at (0, 0) and (14, 9) carry its edge colours. A pressed 3D button
    // uses the shadow colour on both.
    EXPECT_EQ(s.At(0, 0), GetSysColor(c.TopLeftColor)) << name;
    EXPECT_EQ(s.At(14, 9), GetSysColor(c.BottomRightColor)) << name;
    EXPECT_EQ(s.At(c.Tip.X, c.Tip.Y), GetSysColor(COLOR_BTNTEXT)) << name << ": the tip";
    EXPECT_NE(s.At(c.Tip.X, c.Tip.Y - 1), GetSysColor(COLOR_BTNTEXT)) << name << ": above the tip";
    // The base ends 3 pixels left of and 3 pixels below the tip, which matches an arrow 7 wide and
    // 4 high.
    EXPECT_EQ(s.At(c.Tip.X - 3, c.Tip.Y + 3), GetSysColor(COLOR_BTNTEXT)) << name << ": the base's left end";
    // The down button is released in every case, so its arrow never moves: base at row 13, tip at
    // row 16, centred at x 7.
    EXPECT_EQ(s.At(7, 13), GetSysColor(COLOR_BTNTEXT)) << name << ": the released down button's base";
    EXPECT_EQ(s.At(7, 16), GetSysColor(COLOR_BTNTEXT)) << name << ": its tip";
    // The down button's top-left pixel, at (0, 10), shows its released edge colour.
    EXPECT_EQ(s.At(0, 10), GetSysColor(bts3D == c.Style ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT)) << name;
  }
}

// A step marks the buttons for the next paint instead of drawing them at
// the press and again at the release, and a step pressed and let go before
// that paint leaves them as they were, undrawn; it reads the text with no
// message. What shows, held and let go, is what a repaint of the whole window
// shows.
TEST_F(SpinEditTest, AStepPaintsTheButtonsOnceAsAWholeRepaintWould) {
  TqvInplaceSpinEdit* editor = ActivateSpin("0");
  HWND window = editor->Handle();
  Headless->StartMessageLog();
  // The key messages are sent straight to the window and UpdateWindow paints once, so the log
  // holds exactly the step and its one paint.
  SendMessage(window, WM_KEYDOWN, VK_UP, 0);
  SendMessage(window, WM_KEYUP, VK_UP, 0);
  UpdateWindow(window);
  Headless->StopMessageLog();
  std::vector<UINT> messages = Headless->MessagesOf(window);
  auto count = [&](UINT Message) { return std::count(messages.begin(), messages.end(), Message); };
  // The buttons are drawn within the one client paint, with no frame paint and no text fetched by
  // message.
  EXPECT_EQ(count(WM_NCPAINT), 0);
  EXPECT_EQ(count(WM_PAINT), 1);
  EXPECT_EQ(count(WM_GETTEXT), 0);
  EXPECT_EQ(editor->Text(), "1");

  // The reference image: the whole window, frame included, invalidated, erased and painted at
  // once.
  auto repaintedWhole = [&] {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
    return Headless->Snapshot(window);
  };
  EXPECT_TRUE(Headless->Snapshot(window) == repaintedWhole()) << "released";
  // Holding Up keeps the up button pressed, and that state must draw as a full repaint would.
  Headless->KeyDown(VK_UP);
  Process();
  ASSERT_EQ(editor->PressedButton(), sbUp);
  EXPECT_TRUE(Headless->Snapshot(window) == repaintedWhole()) << "held";
  Headless->KeyUp(VK_UP);
  Process();
  EXPECT_TRUE(Headless->Snapshot(window) == repaintedWhole()) << "let go";
}

// The text window's paint fills its whole client, so the erase before it
// fills nothing and the caret is not taken away before the paint covers
// it: a step's repaint is one fill and one inversion of the caret, and
// shows what a repaint of the whole window shows.
TEST_F(SpinEditTest, AStepsRepaintFillsTheBackgroundOnce) {
  TqvInplaceSpinEdit* editor = ActivateSpin("0");
  HWND window = editor->Handle();
  // The caret must belong to this window, or the inversion count would describe another window.
  ASSERT_EQ(GetCaretOwner(), window);
  SendMessage(window, WM_KEYDOWN, VK_UP, 0);
  SendMessage(window, WM_KEYUP, VK_UP, 0);
  // The counters are read after the step's messages, so only the paint that UpdateWindow runs is
  // counted.
  uint64_t fills = BrushFillCount();
  uint64_t inversions = CaretInversionCount();
  UpdateWindow(window);
  EXPECT_EQ(BrushFillCount() - fills, 1u);
  EXPECT_EQ(CaretInversionCount() - inversions, 1u);
  // One inversion leaves the caret visible at the end of the paint.
  EXPECT_TRUE(CaretVisibleNow());
  TSurface stepped = Headless->Snapshot(window);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_UPDATENOW);
  // The step's repaint must match a full repaint pixel for pixel.
  EXPECT_TRUE(Headless->Snapshot(window) == stepped);
}
