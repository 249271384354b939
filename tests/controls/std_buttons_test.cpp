/*
 * Drives check boxes, radio buttons, push buttons and glyph buttons through the fixture's real
 * keyboard and mouse path, then reads back state, event counts and painted pixels. Check boxes are
 * toggled by space, click and accelerator, and by a press released elsewhere; radio buttons by
 * click and arrows inside a group box; push buttons by Enter and Esc inside modal dialogs, with
 * the default button's frame read as a pixel. Glyph buttons are checked for what each kind sets,
 * glyph counts taken from a strip's width, the disabled glyph's colour, and a dialog read from a
 * text description.
 */
#include "platform/controls/stdctrls/bevel.h"
#include "platform/controls/stdctrls/bit_btn.h"
#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/group_box.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/controls/stdctrls/radio_button.h"
#include "platform/core/filer.h"
#include "platform/gfx/bitmap.h"
#include "std_fixture.h"

namespace {
// Counts OnClick calls so a test can tell how many toggles raised the event.
class Counter : public TObject {
public:
  void Clicked(TObject*) { ++Clicks; }
  int Clicks = 0;
};

using CheckBoxTest = StdControlsTest;

TEST_F(CheckBoxTest, SpaceAndClickToggleAndFireOnClick) {
  Counter counter;
  auto* box = Make<TCheckBox>();
  box->SetCaption("Wrap");
  box->OnClick = TNotifyEvent(&counter, &Counter::Clicked);
  box->SetFocus();
  Press(VK_SPACE);
  EXPECT_TRUE(box->Checked());
  Click(box, {5, 8});
  EXPECT_FALSE(box->Checked());
  // The key and the mouse each raise OnClick once, giving 2.
  EXPECT_EQ(counter.Clicks, 2);
}

TEST_F(CheckBoxTest, ThreeStatesOnlyWhenGrayedAllowed) {
  struct Case {
    bool AllowGrayed;
    TCheckBoxState After[3];
  };
  // Without AllowGrayed space flips between checked and unchecked; with it the cycle from a new
  // box's unchecked state is checked, grayed, unchecked.
  for (Case c : {Case{false, {cbChecked, cbUnchecked, cbChecked}}, Case{true, {cbChecked, cbGrayed, cbUnchecked}}}) {
    auto* box = Make<TCheckBox>();
    box->SetAllowGrayed(c.AllowGrayed);
    box->SetFocus();
    for (TCheckBoxState expected : c.After) {
      Press(VK_SPACE);
      EXPECT_EQ(box->State(), expected) << "AllowGrayed " << c.AllowGrayed;
    }
    // Each pass frees its box, so the next pass's focus and space key reach only the fresh box.
    box->Free();
  }
}

TEST_F(CheckBoxTest, ReleaseOutsideDoesNotToggle) {
  auto* box = Make<TCheckBox>();
  MouseDown(box, {5, 8});
  // The pointer leaves the box before the button is released, so the press does not count as a
  // click and the box stays unchecked.
  MouseMove(box, {300, 200});
  MouseUp();
  EXPECT_FALSE(box->Checked());
}

TEST_F(CheckBoxTest, AcceleratorTogglesAndDisabledBoxIgnoresInput) {
  auto* box = Make<TCheckBox>();
  box->SetCaption("&Grow");
  auto* other = Make<TCheckBox>(Form, {10, 50, 110, 70});
  other->SetFocus();
  // Focus is on the other box, so only the accelerator in this box's caption can reach it.
  PressWith(VK_MENU, 'G');
  EXPECT_TRUE(box->Checked());
  box->SetEnabled(false);
  // A disabled box ignores the click and keeps the checked state the accelerator gave it.
  Click(box, {5, 8});
  EXPECT_TRUE(box->Checked());
}

using RadioButtonTest = StdControlsTest;

TEST_F(RadioButtonTest, CheckingOneUnchecksSiblingsAndArrowsMove) {
  auto* group = Make<TGroupBox>(Form, {10, 10, 200, 120});
  TRadioButton* buttons[3];
  // The group box is the parent, so the three buttons form one group for the arrows and for the
  // exclusive check.
  for (int i = 0; i < 3; ++i) buttons[i] = Make<TRadioButton>(group, Bounds(10, 20 + i * 25, 150, 20));
  Click(buttons[0], {5, 8});
  EXPECT_TRUE(buttons[0]->Checked());
  EXPECT_TRUE(buttons[0]->Focused());
  // An arrow key moves focus and the check together, unchecking the button left behind.
  Press(VK_DOWN);
  EXPECT_TRUE(buttons[1]->Focused());
  EXPECT_TRUE(buttons[1]->Checked());
  EXPECT_FALSE(buttons[0]->Checked());
  Press(VK_UP);
  EXPECT_TRUE(buttons[0]->Checked());
  EXPECT_FALSE(buttons[1]->Checked());
  // Only the checked button is a tab stop.
  EXPECT_TRUE(buttons[0]->TabStop());
  EXPECT_FALSE(buttons[2]->TabStop());
}

using ButtonTest = StdControlsTest;

TEST_F(ButtonTest, EnterPressesDefaultAndEscCancelInModalDialog) {
  for (UINT key : {VK_RETURN, VK_ESCAPE}) {
    TForm* dialog = TForm::CreateNew(Application);
    auto* ok = new TButton(dialog);
    ok->SetParent(dialog);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = new TButton(dialog);
    cancel->SetParent(dialog);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    cancel->SetTop(40);
    auto* box = new TCheckBox(dialog);
    box->SetParent(dialog);
    box->SetTop(80);
    // Focus sits on the check box rather than on either button, so Enter and Esc can reach the
    // buttons only through their default and cancel roles.
    dialog->SetActiveControl(box);
    // The key is pressed from the wait hook, so it arrives while ShowModal is running and the
    // result it returns can be compared.
    Headless->OnWait([this, key] { Headless->PressKey(key); });
    EXPECT_EQ(dialog->ShowModal(), key == VK_RETURN ? mrOk : mrCancel);
    dialog->Free();
  }
}

TEST_F(ButtonTest, DefaultButtonShowsDarkFrameUntilAnotherButtonHasFocus) {
  auto* ok = Make<TButton>(Form, {10, 10, 85, 35});
  ok->SetDefault(true);
  auto* other = Make<TButton>(Form, {100, 10, 175, 35});
  auto* box = Make<TCheckBox>(Form, {10, 50, 110, 70});
  box->SetFocus();
  // Point (0, 10) is on the button's left edge; while a non-button control has focus, the default
  // button draws it in the window frame colour.
  EXPECT_EQ(PixelAt(ok, {0, 10}), PixelOf(clWindowFrame));
  other->SetFocus();
  // Once another button has focus, that button takes the dark frame and the default button loses
  // it.
  EXPECT_NE(PixelAt(ok, {0, 10}), PixelOf(clWindowFrame));
  EXPECT_EQ(PixelAt(other, {0, 10}), PixelOf(clWindowFrame));
}

using BitBtnTest = StdControlsTest;

TEST_F(BitBtnTest, KindsGiveCaptionModalResultAndGlyph) {
  struct Case {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  // Each kind sets caption, modal result, default and cancel flags and a non-empty glyph; bkHelp
  // gives mrNone, and bkAbort is neither default nor cancel.
  for (Case c : {Case{bkOK, "OK", mrOk, true, false}, Case{bkCancel, "Cancel", mrCancel, false, true},
                 Case{bkYes, "&Yes", mrYes, true, false}, Case{bkNo, "&No", mrNo, false, true},
                 Case{bkHelp, "&Help", mrNone, false, false}, Case{bkAbort, "Abort", mrAbort, false, false}}) {
    auto* button = Make<TBitBtn>();
    button->SetKind(c.Kind);
    EXPECT_EQ(button->Caption(), c.Caption);
    EXPECT_EQ(button->ModalResult(), c.Result);
    EXPECT_EQ(button->Default(), c.Default);
    EXPECT_EQ(button->Cancel(), c.Cancel);
    EXPECT_FALSE(button->Glyph()->Empty());
    button->Free();
  }
}

TEST_F(BitBtnTest, StripWidthSetsNumGlyphsAndDisabledGlyphIsGenerated) {
  TBitmap strip;
  // A 32 by 16 strip holds two square 16-pixel images, so NumGlyphs becomes 32 / 16 = 2; the 16 by
  // 16 bitmap below gives 1.
  strip.SetSize(32, 16);
  auto* button = Make<TBitBtn>(Form, {10, 10, 110, 40});
  button->SetGlyph(&strip);
  EXPECT_EQ(button->NumGlyphs(), 2);
  TBitmap black;
  black.SetSize(16, 16);
  black.Canvas()->Brush()->SetColor(clOlive);
  black.Canvas()->FillRect({0, 0, 16, 16});
  black.Canvas()->Brush()->SetColor(clBlack);
  black.Canvas()->FillRect({4, 4, 12, 12});
  button->SetGlyph(&black);
  // With no caption the glyph sits alone in the middle of the 100 by 30 button, at 42..58 by
  // 7..23, so its black square covers 46..54 by 11..19 and contains (50, 15).
  button->SetCaption("");
  EXPECT_EQ(button->NumGlyphs(), 1);
  button->SetEnabled(false);
  // The glyph is centred; its black square is drawn in the shadow colour.
  EXPECT_EQ(PixelAt(button, {50, 15}), PixelOf(clBtnShadow));
}

TEST_F(BitBtnTest, DialogFromDescriptionReturnsModalResult) {
  TForm* dialog = TForm::CreateNew(Application);
  // The OK button gets its result only from ModalResult = 1, while the other gets mrCancel from
  // Kind = bkCancel and keeps the caption the text gave it.
  ReadComponentText(dialog, R"(object OptionsForm: TForm
  Caption = 'Options'
  ClientWidth = 316
  ClientHeight = 204
  object GroupBox1: TGroupBox
    Left = 8
    Top = 8
    Width = 200
    Height = 100
    Caption = ' Edit Mode '
    object cbLeft: TCheckBox
      Left = 8
      Top = 20
      Width = 97
      Height = 17
      Caption = 'Left'
      TabOrder = 0
    end
  end
  object Label1: TLabel
    Left = 8
    Top = 120
    Caption = 'Indent X'
  end
  object Bevel1: TBevel
    Left = 4
    Top = 4
    Width = 308
    Height = 150
  end
  object BitBtn2: TBitBtn
    Left = 150
    Top = 170
    Width = 75
    Height = 25
    Caption = '&OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
  end
  object BitBtn1: TBitBtn
    Left = 232
    Top = 170
    Width = 75
    Height = 25
    Caption = '&Cancel'
    Kind = bkCancel
    TabOrder = 2
  end
end
)",
                    "OptionsForm");
  auto* ok = As<TBitBtn>(dialog->FindComponent("BitBtn2"));
  auto* cancel = As<TBitBtn>(dialog->FindComponent("BitBtn1"));
  EXPECT_EQ(cancel->Caption(), "&Cancel");
  EXPECT_EQ(cancel->ModalResult(), mrCancel);
  // The first run ends with a click inside the OK button's 75 by 25 bounds.
  Headless->OnWait([this, ok] {
    Headless->Click(ok->ClientToScreen({30, 12}));
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  // The second run uses Alt+C, the accelerator of the &Cancel caption, and gets mrCancel from the
  // button's kind.
  Headless->OnWait([this] { PressWith(VK_MENU, 'C'); });
  EXPECT_EQ(dialog->ShowModal(), mrCancel);
  dialog->Free();
}
}  // namespace
