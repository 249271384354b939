// The button editor: its collection of buttons (defaults, the most, the
// lone default), clicks by mouse and by the click key, the buttons-only
// layout, a form round trip with a glyph, and a pushed button's look.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/dropdown/button_editor.h"
#include "paint_fixture.h"
#include "platform/core/filer.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Records what the editor reports.
struct TClickLog : TObject {
  // Every absolute index that OnButtonClick reports, in the order reported.
  std::vector<int> Indexes;
  // Counts OnEditButtonClick, which fires on every click, whatever the button.
  int EditButtonClicks = 0;
  void ButtonClicked(TObject*, int AbsoluteIndex) { Indexes.push_back(AbsoluteIndex); }
  void EditButtonClicked(TObject*) { ++EditButtonClicks; }
  // Binds both events to this log. Activate calls this only after the editor is shown and messages
  // are processed.
  void Attach(TqvInplaceButtonEdit* Editor) {
    Editor->OnButtonClick = {this, &TClickLog::ButtonClicked};
    Editor->OnEditButtonClick = {this, &TClickLog::EditButtonClicked};
  }
};

// A red square whose bottom-left pixel, the transparent colour, is olive.
void PaintGlyph(TBitmap* Glyph, int Size) {
  Glyph->SetSize(Size, Size);
  Glyph->Canvas()->Brush()->SetColor(clRed);
  Glyph->Canvas()->FillRect(Rect(0, 0, Size, Size));
  // Set after the fill, so only this one pixel differs. The form test later reads it back at (0,
  // 5) on a 6-pixel glyph.
  Glyph->Canvas()->SetPixels(0, Size - 1, clOlive);
}

class ButtonEditTest : public ContainerTest {
protected:
  // Takes the container's button editor, loads the text "text", shows it at Cell and processes
  // messages so its window exists before the log is attached.
  TqvInplaceButtonEdit* Activate(TRect Cell = Rect(20, 20, 160, 40)) {
    auto* editor = static_cast<TqvInplaceButtonEdit*>(Container->GetEditor(TqvInplaceButtonEdit::StaticEditorClass()));
    Container->LoadEditor(editor, TVariant(std::string("text")));
    editor->ShowEditorAt(Cell);
    Process();
    Log.Attach(editor);
    return editor;
  }
  // Three ellipsis buttons, the first hidden.
  void ThreeButtonsFirstHidden(TqvInplaceButtonEdit* Editor) {
    Editor->Buttons()->Add();
    Editor->Buttons()->Add();
    // The constructor's button plus the two added make three items. With item 0 hidden, drawn
    // button 0 is collection item 1 and drawn button 1 is item 2.
    Editor->Buttons()->Items(0)->SetVisible(false);
  }
  // Control is held down around Return. Process then delivers the queued key messages to the
  // focused editor.
  void CtrlEnter() {
    Headless->KeyDown(VK_CONTROL);
    Headless->PressKey(VK_RETURN);
    Headless->KeyUp(VK_CONTROL);
    Process();
  }
  // Builds fresh view data and view info the way the editor class does. ButtonRects lists only
  // drawn buttons, so VisibleIndex skips hidden ones.
  TRect ButtonRect(TqvInplaceButtonEdit* Editor, int VisibleIndex) {
    std::unique_ptr<TqvEditViewData> data = Editor->BuildViewData();
    TqvEditViewInfo info;
    Editor->EditorClass().CalculateViewInfo(*data, false, info);
    return TqvDropDownEditClass::ButtonRects(info, static_cast<TqvDropDownEditViewData&>(*data))[VisibleIndex];
  }
  // The rectangles are relative to the editor's window, so the window's screen origin is added.
  // For example, a window at (120, 80) and a button (100, 2, 118, 18) give the screen point (229,
  // 90).
  TPoint ButtonCentre(TqvInplaceButtonEdit* Editor, int VisibleIndex) {
    TRect button = ButtonRect(Editor, VisibleIndex);
    TRect window;
    GetWindowRect(Editor->Handle(), &window);
    return {window.Left + (button.Left + button.Right) / 2, window.Top + (button.Top + button.Bottom) / 2};
  }

  TClickLog Log;
};

}  // namespace

TEST_F(ButtonEditTest, ANewEditorHasOneDefaultEllipsisButtonThatTheClickKeyClicks) {
  TqvInplaceButtonEdit* editor = Activate();
  ASSERT_EQ(editor->Buttons()->Count(), 1);
  TqvEditButton* button = editor->Buttons()->Items(0);
  EXPECT_EQ(button->Kind(), bkEllipsis);
  EXPECT_TRUE(button->Visible());
  EXPECT_TRUE(button->Default());
  EXPECT_NE(button->Glyph(), nullptr) << "reading the glyph makes it";
  EXPECT_EQ(editor->ClickKey(), 16397);
  CtrlEnter();
  // One key press gives exactly one button report and one edit-button report.
  EXPECT_EQ(Log.Indexes, std::vector<int>{0});
  EXPECT_EQ(Log.EditButtonClicks, 1);
  EXPECT_EQ(editor->Text(), "text") << "the key's character never reaches the text";
}

// Which button the click key clicks, and when it clicks none.
TEST_F(ButtonEditTest, TheClickKeyClicksTheFirstVisibleDefaultButtonOfAWritableEditor) {
  struct Case {
    const char* Name;
    int DefaultIndex;  // -1: none
    bool HideDefault;
    bool ReadOnly;
    std::vector<int> Clicked;
  } cases[] = {
      {"default third button", 2, false, false, {2}},
      {"no default", -1, false, false, {}},
      {"hidden default", 2, true, false, {}},
      {"read-only editor", 2, false, true, {}},
  };
  TqvInplaceButtonEdit* editor = Activate();
  ThreeButtonsFirstHidden(editor);
  for (const Case& c : cases) {
    // Only the case's button is marked as default. An index of -1 leaves no button marked.
    for (int i = 0; i < 3; ++i) editor->Buttons()->Items(i)->SetDefault(i == c.DefaultIndex);
    // Hides the default button only in the hidden-default case. Otherwise it shows it.
    if (c.DefaultIndex >= 0) editor->Buttons()->Items(c.DefaultIndex)->SetVisible(!c.HideDefault);
    // Read-only is set on every pass, so only the read-only case has it on.
    editor->SetReadOnly(c.ReadOnly);
    Log.Indexes.clear();
    CtrlEnter();
    EXPECT_EQ(Log.Indexes, c.Clicked) << c.Name;
    // Makes the default visible again so the next case starts with only item 0 hidden.
    if (c.DefaultIndex >= 0) editor->Buttons()->Items(c.DefaultIndex)->SetVisible(true);
  }
}

TEST_F(ButtonEditTest, AClickReportsTheButtonsIndexInTheCollectionHiddenButtonsCounted) {
  struct Case {
    int VisibleIndex;
    std::vector<int> Reported;
  } cases[] = {{0, {1}}, {1, {2}}, {2, {}}, {-1, {}}};
  TqvInplaceButtonEdit* editor = Activate();
  ThreeButtonsFirstHidden(editor);
  for (const Case& c : cases) {
    Log.Indexes.clear();
    Log.EditButtonClicks = 0;
    // Calls the click directly by drawn index, without the mouse.
    editor->ButtonClick(c.VisibleIndex);
    EXPECT_EQ(Log.Indexes, c.Reported) << c.VisibleIndex;
    EXPECT_EQ(Log.EditButtonClicks, 1) << "the base's click is always reported";
  }
  Log.Indexes.clear();
  // A real mouse click on the second drawn button takes the same mapping from drawn index to
  // collection index.
  Headless->Click(ButtonCentre(editor, 1));
  Process();
  EXPECT_EQ(Log.Indexes, std::vector<int>{2}) << "the second drawn button is collection item 2";
  EXPECT_FALSE(editor->DroppedDown()) << "no popup of its own";
}

TEST_F(ButtonEditTest, OneDefaultAtMostAndAnAssignedCollectionKeepsItsOwn) {
  TqvInplaceButtonEdit* editor = Activate();
  TqvEditButtons* buttons = editor->Buttons();
  buttons->Add();
  buttons->Add();
  // Marking item 2 clears item 0's mark, so at most one button is the default.
  buttons->Items(2)->SetDefault(true);
  EXPECT_FALSE(buttons->Items(0)->Default());
  EXPECT_TRUE(buttons->Items(2)->Default());

  // A collection with no owner serves as the source. SetButtons copies its items into the editor's
  // own collection, so the buttons pointer taken earlier stays in use.
  TqvEditButtons source(nullptr, TqvEditButton::StaticClass());
  source.Add()->SetKind(bkDown);
  source.Add()->SetWidth(30);
  editor->SetButtons(&source);
  ASSERT_EQ(buttons->Count(), 2);
  EXPECT_EQ(buttons->Items(0)->Kind(), bkDown);
  EXPECT_EQ(buttons->Items(1)->Width(), 30);
  EXPECT_FALSE(buttons->Items(0)->Default() || buttons->Items(1)->Default());
  CtrlEnter();
  EXPECT_TRUE(Log.Indexes.empty()) << "no default button, nothing to click";
}

TEST_F(ButtonEditTest, ANinthButtonIsRefusedAndTheCollectionStaysAsItWas) {
  TqvInplaceButtonEdit* editor = Activate();
  while (editor->Buttons()->Count() < MaxEditButtons) editor->Buttons()->Add();
  // The extra Add must throw. The message and the unchanged count show that nothing was added.
  try {
    editor->Buttons()->Add();
    FAIL() << "a ninth button was added";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Too many buttons ( >= 8)");
  }
  EXPECT_EQ(editor->Buttons()->Count(), MaxEditButtons);
}

TEST_F(ButtonEditTest, RestoringDefaultsKeepsOnlyTheDefaultMark) {
  TqvInplaceButtonEdit* editor = Activate();
  TqvEditButton* button = editor->Buttons()->Items(0);
  PaintGlyph(button->Glyph(), 6);
  button->SetKind(bkGlyph);
  button->SetLeftAlignment(true);
  button->SetVisible(false);
  button->SetWidth(25);
  // Glyph, kind, alignment, visibility and width all go back to a new button's values. The default
  // mark is the one setting that survives.
  editor->Buttons()->RestoreDefaults();
  EXPECT_FALSE(button->HasGlyph());
  EXPECT_EQ(button->Kind(), bkEllipsis);
  EXPECT_FALSE(button->LeftAlignment());
  EXPECT_TRUE(button->Visible());
  EXPECT_EQ(button->Width(), 0);
  EXPECT_TRUE(button->Default());
}

TEST_F(ButtonEditTest, ButtonsOnlyFillTheEditorWithTheLastButtonAndDrawNoText) {
  // A 100-pixel-wide cell.
  TqvInplaceButtonEdit* editor = Activate(Rect(20, 20, 120, 40));
  // In the buttons-only style the last button stretches over what the other buttons leave. Here
  // that is 100 - 20 = 80 pixels, so no width is left for text.
  editor->SetViewStyle(bvsButtonsOnly);
  editor->Buttons()->Items(0)->SetWidth(20);
  editor->Buttons()->Add()->SetWidth(20);
  Process();
  EXPECT_FALSE(editor->HasTextWindow());
  std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
  TqvEditViewInfo info;
  editor->EditorClass().CalculateViewInfo(*data, false, info);
  auto& view = static_cast<TqvButtonEditViewData&>(*data);
  EXPECT_TRUE(view.ButtonsOnly);
  EXPECT_TRUE(view.NoTextWindow);
  TRect inside = info.BorderRect;
  TqvInplaceEditClass::AdjustRectForBorder(inside, info, false);
  // The inside width after removing the border equals the cell's 100 pixels, which the widths 20 +
  // 80 below add up to.
  ASSERT_EQ(inside.Width(), 100);
  EXPECT_EQ(view.Buttons[0].Width, 20);
  EXPECT_EQ(view.Buttons[1].Width, 80);
  EXPECT_EQ(info.ContentRect.Width(), 0) << "no room for text";
}

TEST_F(ButtonEditTest, WithoutATextWindowLeftAndRightGoToTheContainer) {
  TqvInplaceButtonEdit* editor = Activate();
  // This style gives the editor no text window.
  editor->SetViewStyle(bvsHideEditCursor);
  Process();
  ::SetFocus(editor->Handle());
  Container->Calls.clear();
  Headless->PressKey(VK_LEFT);
  Headless->PressKey(VK_RIGHT);
  Process();
  EXPECT_TRUE(Container->Saw("EditorRequest(back)"));
  EXPECT_TRUE(Container->Saw("EditorRequest(forward)"));
  // DLGC_WANTARROWS in the dialog code asks for the arrow keys to be sent to the editor rather
  // than used for dialog navigation.
  EXPECT_EQ(editor->Perform(WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
}

// A form keeps the buttons with their glyphs, and one stored without
// buttons reads back without the button the constructor makes.
TEST_F(ButtonEditTest, AFormDescriptionKeepsButtonsAndGlyphsAndNoButtonsStaysNone) {
  TqvInplaceButtonEdit* editor = Activate();
  editor->SetName("Edit");
  TqvEditButton* glyphButton = editor->Buttons()->Add();
  PaintGlyph(glyphButton->Glyph(), 6);
  glyphButton->SetKind(bkGlyph);
  glyphButton->SetLeftAlignment(true);
  editor->Buttons()->Items(0)->SetWidth(18);
  std::string text = WriteComponentText(editor);
  // The text is printed on failure so the written form can be inspected.
  EXPECT_NE(text.find("ExistButtons = True"), std::string::npos) << text;
  EXPECT_NE(text.find("Glyph.Data = {"), std::string::npos) << text;

  // A new editor made by its constructor starts with its own default button. The count of exactly
  // 2 after reading shows that the read replaces it rather than adding to it.
  auto* copy = new TqvInplaceButtonEdit(Form);
  ReadComponentText(copy, text, "editor");
  ASSERT_EQ(copy->Buttons()->Count(), 2);
  EXPECT_EQ(copy->Buttons()->Items(0)->Width(), 18);
  EXPECT_TRUE(copy->Buttons()->Items(0)->Default());
  TqvEditButton* read = copy->Buttons()->Items(1);
  EXPECT_EQ(read->Kind(), bkGlyph);
  EXPECT_TRUE(read->LeftAlignment());
  ASSERT_TRUE(read->HasGlyph());
  EXPECT_EQ(read->Glyph()->Width(), 6);
  // The glyph's body and its olive bottom-left pixel both survive the round trip.
  EXPECT_EQ(read->Glyph()->Canvas()->Pixels(3, 3), clRed);
  EXPECT_EQ(read->Glyph()->Canvas()->Pixels(0, 5), clOlive);
  copy->Free();

  // With no buttons at all, ExistButtons is left out of the written text.
  editor->Buttons()->Clear();
  text = WriteComponentText(editor);
  EXPECT_EQ(text.find("ExistButtons"), std::string::npos) << text;
  auto* empty = new TqvInplaceButtonEdit(Form);
  ReadComponentText(empty, text, "editor");
  EXPECT_EQ(empty->Buttons()->Count(), 0);
  empty->Free();
}

// A held glyph button of the 3D style is drawn sunken, its glyph two
// pixels down and to the right.
TEST_F(ButtonEditTest, APushedGlyphButtonIsDrawnSunkenWithItsGlyphMoved) {
  TqvInplaceButtonEdit* editor = Activate();
  editor->Style()->SetButtonStyle(bts3D);
  TqvEditButton* button = editor->Buttons()->Items(0);
  PaintGlyph(button->Glyph(), 6);
  button->SetKind(bkGlyph);
  button->SetWidth(16);
  Process();
  TRect r = ButtonRect(editor, 0);
  // Centres the 6-pixel glyph in the width left after a 2-pixel edge allowance, then steps past
  // the left edge. With a width of 16, (16 - 2 - 6) / 2 + 1 = 5, so the glyph starts at r.Left +
  // 5.
  int glyphLeft = r.Left + (r.Width() - 2 - 6) / 2 + 1;  // inside the raised edge
  // Paints the whole cell from fresh view data, so each picture shows the button state at the
  // moment it is called.
  auto paint = [&](TPaintSurface& Surface) {
    std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
    editor->EditorClass().PaintCell(Surface.DC(), data->Bounds, *data, nullptr);
  };
  TPaintSurface released(200, 60);
  paint(released);
  Headless->MoveMouse(ButtonCentre(editor, 0));
  Headless->ButtonDown();
  Process();
  // Confirms that the button is held before the pushed picture is painted.
  ASSERT_EQ(editor->PressedButton(), 0);
  TPaintSurface pushed(200, 60);
  paint(pushed);
  // Releases the mouse so the button does not stay held after the test.
  Headless->ButtonUp();
  Process();

  COLORREF red = ColorToRGB(clRed);
  // Two rows below the button's top, inside its edge lines.
  int top = r.Top + 2;
  EXPECT_EQ(released.At(r.Left + 1, top), GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF) << "raised: light left edge";
  EXPECT_EQ(pushed.At(r.Left, top), GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF) << "sunken: dark left edge";
  int glyphTop = r.Top + (r.Height() - 2 - 6) / 2 + 1;
  EXPECT_EQ(released.At(glyphLeft, glyphTop), red);
  // The glyph's old top-left pixel no longer shows red, and the same colour appears two pixels
  // down and right.
  EXPECT_NE(pushed.At(glyphLeft, glyphTop), red) << "the glyph left its place";
  EXPECT_EQ(pushed.At(glyphLeft + 2, glyphTop + 2), red);
}
