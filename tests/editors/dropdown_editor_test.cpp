// The drop-down editor base: its buttons (layout, widths, hiding, drawing),
// pressing and releasing them, opening, placing and closing the popup, and
// the keys and the wheel it routes.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "paint_fixture.h"
#include "editors/dropdown/dropdown_editor.h"
#include "editors/framework/popup_list.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/canvas.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

// Records the operations subclasses supply; its popup is a list.
class TRecordingDropDown : public TqvInplaceDropDownEdit {
  // Records each operation the base class asks a subclass for, as text in Calls, and uses a
  // ten-item list as its popup.
  DECLARE_CLASS(TRecordingDropDown, TqvInplaceDropDownEdit)
public:
  // The list is created with the editor as its owner. Its mouse-up goes to the base's
  // PopupListMouseUp, so a release on the list closes the popup the way a real subclass would.
  explicit TRecordingDropDown(TComponent* AOwner)
      : TqvInplaceDropDownEdit(AOwner, StaticEditorClass()), List(new TqvPopupImageListBox(this)) {
    // Ten items against the five rows DropDown shows leave room for the wheel test to scroll the
    // list by a row.
    List->SetImageItems({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}, {"h"}, {"i"}, {"j"}});
    List->OnMouseUp = {this, &TqvInplaceDropDownEdit::PopupListMouseUp};
  }
  static const TqvInplaceEditClass& StaticEditorClass() {
    // Built on first use and linked to the base's descriptor. Open passes this object to GetEditor
    // to get an editor of this class.
    static const TqvDropDownEditClass descriptor(StaticClass(), &TqvInplaceDropDownEdit::StaticEditorClass());
    return descriptor;
  }

  std::vector<std::string> Calls;
  TqvPopupImageListBox* List;

  // Does what a real drop-down does, in this order: register the popup, size it to 80 pixels by
  // five rows, place it against the editor, show it topmost without activating it, and only then
  // mark the state open. SWP_NOACTIVATE keeps the focus on the editor, which the key test checks
  // at its end.
  void DropDown() override {
    Calls.push_back("DropDown");
    SetPopupWindow(List);
    static_cast<TControl*>(List)->SetBounds(0, 0, 80, 5 * List->RowHeight(0));
    PositionPopup(List, true);
    SetWindowPos(List->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    SetDroppedDownState(true);
  }
  void CloseUp(bool Accept) override {
    // Closing an editor that is not open records nothing, so the last entry in Calls always comes
    // from a real closing.
    if (!DroppedDown()) return;
    Calls.push_back(Accept ? "CloseUp(accept)" : "CloseUp(cancel)");
    ShowWindow(List->Handle(), SW_HIDE);
    SetDroppedDownState(false);
  }
  void ButtonClick(int Index) override { Calls.push_back("ButtonClick(" + std::to_string(Index) + ")"); }
  // Only the step is recorded. The wheel test expects 1 for a notch toward the user (-120) and -1
  // for the opposite notch.
  void SelectNext(int Delta, bool) override { Calls.push_back("SelectNext(" + std::to_string(Delta) + ")"); }
  using TqvInplaceDropDownEdit::SetEditorKeepsFocus;
};

IMPLEMENT_COMPONENT(TRecordingDropDown, TqvInplaceDropDownEdit, nullptr);

class DropDownTest : public ContainerTest {
protected:
  // Loads the value "a", shows the editor on the cell and lets the messages run. Calls is cleared
  // afterwards so each test sees only what its own actions cause.
  TRecordingDropDown* Open(TRect Cell = Rect(20, 20, 120, 40)) {
    auto* editor = static_cast<TRecordingDropDown*>(Container->GetEditor(TRecordingDropDown::StaticEditorClass()));
    Container->LoadEditor(editor, TVariant(std::string("a")));
    editor->ShowEditorAt(Cell);
    Process();
    editor->Calls.clear();
    return editor;
  }
  // The centre of button Index on the screen.
  TPoint ButtonCentre(TqvInplaceDropDownEdit* Editor, int Index = 0) {
    // Computes the layout the way painting does, so the point lands on the drawn button.
    // ButtonRects gives rectangles relative to the window, which the window's screen rectangle
    // then shifts.
    std::unique_ptr<TqvEditViewData> data = Editor->BuildViewData();
    TqvEditViewInfo info;
    Editor->EditorClass().CalculateViewInfo(*data, false, info);
    TRect button = TqvDropDownEditClass::ButtonRects(info, static_cast<TqvDropDownEditViewData&>(*data))[Index];
    TRect window;
    GetWindowRect(Editor->Handle(), &window);
    return {window.Left + (button.Left + button.Right) / 2, window.Top + (button.Top + button.Bottom) / 2};
  }
  // Alt is held around the press by a separate VK_MENU down and up, which is how Alt+Down and
  // Alt+Up reach the editor.
  void Key(UINT VirtualKey, bool Alt = false) {
    if (Alt) Headless->KeyDown(VK_MENU);
    Headless->PressKey(VirtualKey);
    if (Alt) Headless->KeyUp(VK_MENU);
    Process();
  }
};

TEST_F(DropDownTest, OneDownButtonAtTheRightNarrowsTheTextArea) {
  TRecordingDropDown* editor = Open();
  std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
  TqvEditViewInfo info;
  editor->EditorClass().CalculateViewInfo(*data, false, info);
  auto& view = static_cast<TqvDropDownEditViewData&>(*data);
  ASSERT_EQ(view.ButtonCount, 1);
  EXPECT_EQ(view.Buttons[0].Kind, bkDown);
  EXPECT_FALSE(view.Buttons[0].LeftAligned);
  // With one button, the text area ends two pixels plus one vertical scroll bar's width short of
  // the bounds. For a 16-pixel scroll bar that is 18 pixels.
  EXPECT_EQ(info.ContentRect.Right, info.Bounds.Right - 2 - GetSystemMetrics(SM_CXVSCROLL));
  TRect button = TqvDropDownEditClass::ButtonRects(info, view)[0];
  EXPECT_EQ(button.Right, info.BorderRect.Right - info.BorderWidth) << "inside the border";
  EXPECT_EQ(editor->ClientWidth(), info.ContentRect.Width()) << "the window's client is the text area";
}

// A glyph button is the glyph and its frame wide; without one, a scroll
// bar wide, one less in the thin styles.
struct WidthCase {
  TqvEditButtonViewStyle Style;
  bool Glyph;
  int Width;
};

class ButtonWidthTest : public DropDownTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ButtonWidthTest, WidthFollowsTheGlyphAndTheStyle) {
  const WidthCase& c = GetParam();
  // The glyph is 9 pixels wide. The expected glyph widths are 9 plus the frame: 4 in 3D, 3 in flat
  // and simple, 2 in hot flat.
  TOwned<TBitmap> glyph(new TBitmap());
  glyph->SetSize(9, 5);
  TqvDropDownEditViewData data;
  data.ButtonStyle = c.Style;
  TqvEditButtonViewInfo button;
  // The view data is built by hand with no editor behind it, so only the style and this one button
  // decide the width.
  button.Kind = c.Glyph ? bkGlyph : bkDown;
  button.Glyph = c.Glyph ? glyph.get() : nullptr;
  auto& descriptor = static_cast<const TqvDropDownEditClass&>(TqvInplaceDropDownEdit::StaticEditorClass());
  EXPECT_EQ(descriptor.GetButtonWidth(data, button), c.Width);
}

// Without a glyph, hot flat comes out as wide as 3D, not one less like flat.
INSTANTIATE_TEST_SUITE_P(Styles, ButtonWidthTest,
                         ::testing::Values(WidthCase{bts3D, true, 13}, WidthCase{btsFlat, true, 12},
                                           WidthCase{btsSimple, true, 12}, WidthCase{btsHotFlat, true, 11},
                                           WidthCase{bts3D, false, 16}, WidthCase{btsFlat, false, 15},
                                           WidthCase{btsHotFlat, false, 16}));

TEST_F(DropDownTest, HiddenInactiveButtonsShowOnlyWhileHotOrFocusedAndTheTextAreaWidens) {
  TRecordingDropDown* editor = Open();
  editor->Style()->SetButtonTransparence(ebtHideInactive);
  // Measured right after Open, while the button still shows.
  int focusedWidth = editor->ClientWidth();
  ::SetFocus(Container->Handle());
  Process();
  // With the focus on the container, the view data holds no button, and the text area is exactly
  // one scroll bar's width wider than before.
  auto data = editor->BuildViewData();
  EXPECT_EQ(static_cast<TqvDropDownEditViewData&>(*data).ButtonCount, 0);
  TqvEditViewInfo info;
  editor->EditorClass().CalculateViewInfo(*data, false, info);
  EXPECT_EQ(info.ContentRect.Width(), focusedWidth + GetSystemMetrics(SM_CXVSCROLL));
}

TEST_F(DropDownTest, PressingTheButtonOpensThePopupAfterTheHandlerAndReleasingClicks) {
  TRecordingDropDown* editor = Open();
  Headless->MoveMouse(ButtonCentre(editor));
  Headless->ButtonDown();
  // RunUntilIdle lets the posted DropDown run after the press handler returns. By then the button
  // is already pressed and the popup is open.
  Headless->RunUntilIdle();
  EXPECT_EQ(editor->PressedButton(), 0);
  EXPECT_EQ(editor->Calls, (std::vector<std::string>{"DropDown"})) << "posted, run once the press is handled";
  EXPECT_TRUE(editor->DroppedDown());
  // The click is reported on release. After it, both the pressed button and the mouse capture are
  // gone.
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(editor->Calls.back(), "ButtonClick(0)");
  EXPECT_EQ(editor->PressedButton(), -1);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DropDownTest, ReleasingOffTheButtonIsNoClickAndMovingBackShowsItPressedAgain) {
  // The cell lies lower than the default so the pointer can move 60 pixels up, off the button.
  // Immediate drop-down is turned off for this press.
  TRecordingDropDown* editor = Open(Rect(20, 150, 120, 170));
  editor->SetImmediateDropDown(false);
  TPoint button = ButtonCentre(editor);
  Headless->MoveMouse(button);
  Headless->ButtonDown();
  Process();
  editor->CloseUp(false);  // keep the popup out of the pointer's way
  Headless->MoveMouse({button.X, button.Y - 60});
  Process();
  EXPECT_EQ(editor->HotButton(), -1) << "off the button it shows released";
  EXPECT_EQ(editor->PressedButton(), 0);
  Headless->MoveMouse(button);
  Process();
  EXPECT_EQ(editor->HotButton(), 0) << "hot and pressed: drawn pressed";
  // A release away from the button records no ButtonClick, yet the press is still cleared.
  Headless->MoveMouse({button.X, button.Y - 60});
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(std::count(editor->Calls.begin(), editor->Calls.end(), "ButtonClick(0)"), 0);
  EXPECT_EQ(editor->PressedButton(), -1);
}

TEST_F(DropDownTest, ClickingTheButtonOfAnOpenListClosesItWithoutAccepting) {
  TRecordingDropDown* editor = Open();
  // The list is opened directly so the click below lands on the button of an open list. Calls is
  // cleared so front() is the first thing the click caused.
  editor->DropDown();
  Process();
  editor->Calls.clear();
  Headless->Click(ButtonCentre(editor));
  Process();
  EXPECT_EQ(editor->Calls.front(), "CloseUp(cancel)");
  EXPECT_FALSE(editor->DroppedDown());
  EXPECT_EQ(std::count(editor->Calls.begin(), editor->Calls.end(), "DropDown"), 0);
}

TEST_F(DropDownTest, TheClickThatActivatesTheEditorOverItsButtonOpensThePopup) {
  TRecordingDropDown* editor = Open();
  // MouseDownAfterActivation takes container client coordinates, so the button's screen centre is
  // converted first.
  TPoint onContainer = Container->ScreenToClient(ButtonCentre(editor));
  editor->MouseDownAfterActivation(onContainer.X, onContainer.Y);
  Process();
  EXPECT_EQ(editor->Calls, (std::vector<std::string>{"DropDown"}));
  // No button-up follows this press, so any capture it took is released here.
  ReleaseCapture();
}

TEST_F(DropDownTest, APressedReleasedButtonIsDrawnByItsStateInTheWindow) {
  TRecordingDropDown* editor = Open();
  // Hot flat is the style whose face colour changes when hot.
  editor->Style()->SetButtonStyle(btsHotFlat);
  Process();
  TRect form;
  GetWindowRect(Form->Handle(), &form);
  TPoint centre = ButtonCentre(editor);
  // Reads the pixel under a screen point from a snapshot of the whole form, shifted by the form's
  // screen origin. The top byte is masked off on both sides so only the RGB parts are compared.
  auto face = [&](TPoint P) {
    TSurface shot = Headless->Snapshot(Form->Handle());
    return ColorRefFromPixel(shot.Pixel(P.X - form.Left, P.Y - form.Top)) & 0xFFFFFF;
  };
  // Five pixels left of and below the centre keeps clear of the arrow but stays on the button
  // face.
  TPoint corner{centre.X - 5, centre.Y + 5};
  EXPECT_EQ(face(corner), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF) << "normal";
  Headless->MoveMouse(centre);
  Process();
  EXPECT_EQ(face(corner), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF) << "hot";
}

// The popup goes under the editor, aligned as asked, and above it when
// the work area has no room below.
struct PlaceCase {
  const char* Name;
  TAlignment Alignment;
  int CellTop;
  bool Above;
};

class PositionPopupTest : public DropDownTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PositionPopupTest, ThePopupLiesUnderOrAboveTheEditorInsideTheWorkArea) {
  const PlaceCase& c = GetParam();
  // The form and container are sized so that a cell top of 560 puts the editor near their bottom.
  // The row for that case expects the popup above the editor.
  Form->SetBounds(100, 100, 500, 660);
  Container->SetBounds(10, 10, 300, 600);
  TRecordingDropDown* editor = Open(Rect(20, c.CellTop, 120, c.CellTop + 20));
  editor->Style()->SetBorderStyle(xbs3D);
  editor->SetPopupAlignment(c.Alignment);
  TControl* popup = editor->List;
  // The popup is 200 by 150, wider than the 100-pixel cell, so each alignment gives a different
  // left edge.
  popup->SetBounds(0, 0, 200, 150);
  editor->PositionPopup(popup, true);
  TRect window;
  GetWindowRect(editor->Handle(), &window);
  if (c.Above) EXPECT_EQ(popup->Top() + popup->Height(), window.Top) << c.Name;
  else EXPECT_EQ(popup->Top(), window.Bottom) << c.Name;
  int left = window.Left, right = window.Right;
  switch (c.Alignment) {
    case taLeftJustify: EXPECT_EQ(popup->Left(), left) << c.Name; break;
    case taRightJustify: EXPECT_EQ(popup->Left() + popup->Width(), right) << c.Name; break;
    // Centred means half of the 200-pixel width to the left of the editor's middle. For a window
    // from 30 to 130, that is 80 - 100 = -20.
    case taCenter: EXPECT_EQ(popup->Left(), (left + right) / 2 - 100) << c.Name; break;
  }
  // A popup narrower than the editor is widened to the editor's width, not only moved.
  popup->SetBounds(0, 0, 40, 150);
  editor->PositionPopup(popup, true);
  EXPECT_EQ(popup->Width(), window.Width()) << "at least as wide as the editor";
}

INSTANTIATE_TEST_SUITE_P(Places, PositionPopupTest,
                         ::testing::Values(PlaceCase{"left", taLeftJustify, 20, false},
                                           PlaceCase{"right", taRightJustify, 20, false},
                                           PlaceCase{"centre", taCenter, 20, false},
                                           PlaceCase{"near the bottom", taLeftJustify, 560, true}));

TEST_F(DropDownTest, KeysToggleAndCloseTheListAndNavigationKeysGoToIt) {
  TRecordingDropDown* editor = Open();
  // Alt+Down opens the list. While it is open, plain Down moves its selection and never reaches
  // the container, which would have recorded KeyDown(40), 40 being VK_DOWN.
  Key(VK_DOWN, true);
  EXPECT_EQ(editor->Calls, (std::vector<std::string>{"DropDown"}));
  editor->List->SetItemIndex(0);
  Key(VK_DOWN);
  EXPECT_EQ(editor->List->ItemIndex(), 1) << "Down moves the open list";
  EXPECT_FALSE(Container->Saw("KeyDown(40)")) << "and does not reach the container";
  // In order: Enter closes accepting, F4 reopens, Escape closes cancelling, F4 reopens, and Alt+Up
  // closes accepting. Each assertion reads only the last closing.
  Key(VK_RETURN);
  EXPECT_EQ(editor->Calls.back(), "CloseUp(accept)");
  Key(VK_F4);
  Key(VK_ESCAPE);
  EXPECT_EQ(editor->Calls.back(), "CloseUp(cancel)");
  Key(VK_F4);
  Key(VK_UP, true);
  EXPECT_EQ(editor->Calls.back(), "CloseUp(accept)") << "a toggle key closes accepting";
  EXPECT_EQ(GetFocus(), editor->Handle()) << "the list never took the focus";
}

TEST_F(DropDownTest, WithoutKeepingTheFocusTheToggleKeysOnlyOpen) {
  TRecordingDropDown* editor = Open();
  // Reachable through the using-declaration in TRecordingDropDown. With it off, a second F4 calls
  // DropDown again instead of closing.
  editor->SetEditorKeepsFocus(false);
  Key(VK_F4);
  EXPECT_EQ(editor->Calls, (std::vector<std::string>{"DropDown"}));
  Key(VK_F4);
  EXPECT_EQ(editor->Calls, (std::vector<std::string>{"DropDown", "DropDown"}));
}

TEST_F(DropDownTest, TheWheelStepsAClosedEditorAndScrollsAnOpenList) {
  TRecordingDropDown* editor = Open();
  // One notch toward the user steps forward by one and one notch away steps back. The container
  // never does its own three-line scroll.
  Headless->Wheel(-120);
  Process();
  Headless->Wheel(120);
  Process();
  EXPECT_EQ(editor->Calls, (std::vector<std::string>{"SelectNext(1)", "SelectNext(-1)"}));
  EXPECT_FALSE(Container->Saw("ScrollLines(down,3)"));
  // Once the list is open, the same notch scrolls the ten-item, five-row list by one row instead
  // of stepping the value.
  editor->DropDown();
  Process();
  Headless->Wheel(-120);
  Process();
  EXPECT_EQ(editor->List->TopIndex(), 1);
}

TEST_F(DropDownTest, LosingTheFocusOrACancelFromElsewhereClosesThePopup) {
  TRecordingDropDown* editor = Open();
  editor->DropDown();
  ::SetFocus(Container->Handle());
  // No Process call is needed: losing the focus closes the popup at once, without accepting.
  EXPECT_EQ(editor->Calls.back(), "CloseUp(cancel)");
  editor->DropDown();
  // A cancel-mode notice whose sender is another control closes the popup. One whose sender is the
  // editor itself leaves it open.
  editor->Perform(CM_CANCELMODE, 0, PackRecord<CM_CANCELMODE>(static_cast<TControl*>(Container)));
  EXPECT_EQ(editor->Calls.back(), "CloseUp(cancel)");
  editor->DropDown();
  editor->Perform(CM_CANCELMODE, 0, PackRecord<CM_CANCELMODE>(static_cast<TControl*>(editor)));
  EXPECT_TRUE(editor->DroppedDown()) << "its own cancel keeps it open";
}

TEST_F(DropDownTest, ReleasingTheMouseOutsideTheOpenListClosesWithoutAccepting) {
  TRecordingDropDown* editor = Open();
  editor->DropDown();
  Process();
  // The coordinates are the list's own: x = -5 lies left of it and closes cancelling, while x = 5
  // lies inside and closes accepting.
  editor->PopupListMouseUp(editor->List, mbLeft, {}, -5, 3);
  EXPECT_EQ(editor->Calls.back(), "CloseUp(cancel)");
  editor->DropDown();
  editor->PopupListMouseUp(editor->List, mbLeft, {}, 5, 3);
  EXPECT_EQ(editor->Calls.back(), "CloseUp(accept)");
}

// The drop-down button drawn alone: its fill and arrow in each state.
struct ButtonLookCase {
  const char* Name;
  TqvEditButtonViewStyle Style;
  bool Hot, Pressed;
  int Fill;    // system colour index at the button's corner inside the frame
  int Symbol;  // system colour index at the arrow's middle
};

// No window is involved: the button is drawn straight into a bare surface.
class DrawEditButtonTest : public ::testing::TestWithParam<ButtonLookCase> {};

TEST_P(DrawEditButtonTest, FillAndArrowFollowTheState) {
  const ButtonLookCase& c = GetParam();
  // On the 40 by 40 surface, the button rectangle from (10, 10) to (26, 30) is 16 by 20, and (13,
  // 27) lies just inside its lower-left corner.
  TPaintSurface surface(40, 40);
  TqvDropDownEditViewData data;
  data.ButtonStyle = c.Style;
  // The hot and pressed hot-flat rows expect the arrow in COLOR_WINDOW, the colour of this brush.
  data.Brush = GetSysColorBrush(COLOR_WINDOW);
  TqvEditButtonViewInfo button;
  DrawEditButton(surface.DC(), Rect(10, 10, 26, 30), button, c.Pressed, false, c.Hot, data);
  EXPECT_EQ(surface.At(13, 27), GetSysColor(c.Fill) & 0xFFFFFF) << c.Name;
  // The arrow's top row starts at the centre, a pressed 3D arrow a pixel lower.
  int shift = c.Pressed && c.Style != btsHotFlat ? 1 : 0;
  EXPECT_EQ(surface.At(18 + shift, 19 + shift), GetSysColor(c.Symbol) & 0xFFFFFF) << c.Name;
}

// Pressed hot flat fills with the button-text colour. Pressed 3D keeps the normal colours and only
// shifts the arrow.
INSTANTIATE_TEST_SUITE_P(
    States, DrawEditButtonTest,
    ::testing::Values(ButtonLookCase{"hot flat, normal", btsHotFlat, false, false, COLOR_BTNFACE, COLOR_BTNTEXT},
                      ButtonLookCase{"hot flat, hot", btsHotFlat, true, false, COLOR_BTNSHADOW, COLOR_WINDOW},
                      ButtonLookCase{"hot flat, pressed", btsHotFlat, true, true, COLOR_BTNTEXT, COLOR_WINDOW},
                      ButtonLookCase{"3D, normal", bts3D, false, false, COLOR_BTNFACE, COLOR_BTNTEXT},
                      ButtonLookCase{"3D, pressed", bts3D, true, true, COLOR_BTNFACE, COLOR_BTNTEXT}));
