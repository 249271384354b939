// Renders a dialog with every standard control. With ORGCHART_SCREENSHOTS
// naming a folder, the pictures are written there as PNG files
// (docs/screenshots holds the committed ones).

#include "platform/controls/dialogs/message_dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/stdctrls/bevel.h"
#include "platform/controls/stdctrls/bit_btn.h"
#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/check_list_box.h"
#include "platform/controls/stdctrls/combo_box.h"
#include "platform/controls/stdctrls/group_box.h"
#include "platform/controls/stdctrls/image.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/controls/stdctrls/page_control.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/controls/stdctrls/radio_button.h"
#include "platform/controls/stdctrls/radio_group.h"
#include "platform/controls/stdctrls/scroll_bar_control.h"
#include "platform/controls/stdctrls/shape.h"
#include "platform/controls/stdctrls/speed_button.h"
#include "platform/controls/stdctrls/spin_edit.h"
#include "platform/controls/stdctrls/splitter.h"
#include "platform/core/strings.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/picture.h"
#include "platform/win/window_pos.h"
#include "std_fixture.h"
#include "tests/support/screen_shot.h"

namespace {
// Fixture adding gallery builders to the standard-controls fixture; BuildGallery fills a form and
// Save writes one captured window.
class ScreenshotTest : public StdControlsTest {
protected:
  template <class T>
  T* Put(TWinControl* Parent, TRect Bounds, const std::string& Caption = "") {
    T* control = Make<T>(Parent, Bounds);
    if (!Caption.empty()) control->SetCaption(Caption);
    return control;
  }
  void BuildGallery(TForm* Gallery);
  // Captures Window through the headless backend under the file name Name.
  void Save(HWND Window, const char* Name) { SaveScreenOver(*Headless, Window, Name); }
};

// Returns a new 16 x 16 bitmap that the caller owns: an olive square with a Color ellipse,
// outlined in black and inset by 2 pixels. Every caller here wraps it in TOwned.
TBitmap* MakeGlyph(TColor Color) {
  auto* glyph = new TBitmap();
  glyph->SetSize(16, 16);
  glyph->Canvas()->Brush()->SetColor(clOlive);
  glyph->Canvas()->FillRect({0, 0, 16, 16});
  glyph->Canvas()->Brush()->SetColor(Color);
  glyph->Canvas()->Pen()->SetColor(clBlack);
  glyph->Canvas()->Ellipse(2, 2, 14, 14);
  return glyph;
}

// Positions are fixed client coordinates chosen to fit the 600 x 352 client area that the test
// sets. Braced rectangles are left, top, right, bottom, while Bounds takes a width and a height.
void ScreenshotTest::BuildGallery(TForm* Gallery) {
  Gallery->SetCaption("Standard controls");
  Gallery->SetColor(clBtnFace);
  auto* top = Put<TPanel>(Gallery, {0, 0, 600, 34}, "TPanel with a raised bevel");
  top->SetAlign(alTop);
  top->SetAlignment(taLeftJustify);
  // Three 24-pixel speed buttons at a 26-pixel pitch (lefts 400, 426 and 452) share group index 1,
  // and only the middle one is down.
  for (int i = 0; i < 3; ++i) {
    auto* speed = Put<TSpeedButton>(top, Bounds(400 + i * 26, 5, 24, 24));
    // TOwned frees the glyph bitmap when each loop pass ends, after SetGlyph has been called.
    TOwned<TBitmap> glyph(MakeGlyph(i == 0 ? clRed : i == 1 ? clLime : clBlue));
    speed->SetGlyph(glyph.get());
    speed->SetGroupIndex(1);
    speed->SetDown(i == 1);
  }
  // The flat button starts at 480, just past the last group button, which ends at 452 + 24 = 476.
  auto* flat = Put<TSpeedButton>(top, {480, 5, 560, 29}, "Flat");
  flat->SetFlat(true);
  flat->SetEnabled(false);
  TOwned<TBitmap> glyph(MakeGlyph(clYellow));
  flat->SetGlyph(glyph.get());

  auto* edits = Put<TGroupBox>(Gallery, {8, 40, 200, 172}, " Edit Mode ");
  Put<TCheckBox>(edits, {10, 20, 180, 38}, "Checked")->SetChecked(true);
  auto* grayed = Put<TCheckBox>(edits, {10, 40, 180, 58}, "Grayed");
  // AllowGrayed is set before the state is switched to cbGrayed.
  grayed->SetAllowGrayed(true);
  grayed->SetState(cbGrayed);
  // The ampersand marks U as the accelerator.
  Put<TCheckBox>(edits, {10, 60, 180, 78}, "&Unchecked");
  Put<TCheckBox>(edits, {10, 80, 180, 98}, "Disabled")->SetEnabled(false);
  Put<TRadioButton>(edits, {10, 100, 90, 118}, "Radio")->SetChecked(true);
  Put<TRadioButton>(edits, {95, 100, 180, 118}, "Other");

  auto* group = Put<TRadioGroup>(Gallery, {8, 176, 200, 246}, " TRadioGroup ");
  // With two columns, the four items fill two per column, and SetItemIndex(1) chooses "Center".
  group->SetColumns(2);
  for (const char* item : {"Left", "Center", "Right", "Top"}) group->Items()->Add(item);
  group->SetItemIndex(1);

  auto* indent = Put<TLabel>(Gallery, {210, 44, 280, 60}, "Indent &X");
  auto* spin = Put<TSpinEdit>(Gallery, {290, 40, 370, 61});
  spin->SetValue(20);
  // The "&X" accelerator of the label is tied to the spin edit through its focus control.
  indent->SetFocusControl(spin);
  Put<TLabel>(Gallery, {210, 70, 280, 86}, "Shape");
  auto* list = Put<TComboBox>(Gallery, {290, 66, 420, 87});
  // The drop-down-list style shows only the chosen item, here "Ellipse" at index 2, while the
  // combo box beside it keeps editable text.
  list->SetStyle(csDropDownList);
  for (const char* item : {"Rectangle", "Round rectangle", "Ellipse"}) list->Items()->Add(item);
  list->SetItemIndex(2);
  auto* editable = Put<TComboBox>(Gallery, {430, 66, 590, 87});
  editable->SetText("Editable");
  Put<TEdit>(Gallery, {430, 40, 590, 61})->SetText("TEdit");

  auto* listBox = Put<TListBox>(Gallery, {210, 96, 330, 176});
  for (const char* item : {"Adams", "Baker", "Clark", "Davis", "Evans", "Foster", "Grant"})
    listBox->Items()->Add(item);
  listBox->SetItemIndex(1);
  auto* checks = Put<TCheckListBox>(Gallery, {340, 96, 470, 176});
  for (const char* item : {"Standard", "Formatting", "Chart", "Inspector"}) checks->Items()->Add(item);
  checks->SetChecked(0, true);
  checks->SetChecked(2, true);
  auto* vertical = Put<TScrollBar>(Gallery, {476, 96, 492, 176});
  vertical->SetKind(sbVertical);
  // The same 16 x 80 rectangle is applied again after the kind is switched to vertical.
  vertical->SetBounds(476, 96, 16, 80);
  vertical->SetPosition(30);
  auto* image = Put<TImage>(Gallery, {500, 96, 590, 176});
  image->SetCenter(true);
  // The fuchsia glyph is resized to 48 x 48 and fully repainted teal with a yellow ellipse.
  // Centered in the 90 x 80 image, it sits at offset ((90-48)/2, (80-48)/2) = (21, 16).
  TOwned<TBitmap> picture(MakeGlyph(clFuchsia));
  picture->SetSize(48, 48);
  picture->Canvas()->Brush()->SetColor(clTeal);
  picture->Canvas()->FillRect({0, 0, 48, 48});
  picture->Canvas()->Brush()->SetColor(clYellow);
  picture->Canvas()->Ellipse(8, 8, 40, 40);
  image->Picture()->SetGraphic(picture.get());
  auto* horizontal = Put<TScrollBar>(Gallery, {210, 182, 470, 198});
  horizontal->SetPosition(60);

  auto* pages = Put<TPageControl>(Gallery, {210, 204, 470, 300});
  for (const char* caption : {"Toolbars", "Commands", "Options"}) {
    // Each sheet is owned by the form and joins the page control through SetPageControl, so sheet
    // order follows the caption order.
    auto* sheet = new TTabSheet(Gallery);
    sheet->SetPageControl(pages);
    sheet->SetCaption(caption);
  }
  // Pages(0) is the "Toolbars" sheet, so the wrapped label appears on the first tab.
  auto* wrapped = Put<TLabel>(pages->Pages(0), {8, 8, 240, 40});
  wrapped->SetWordWrap(true);
  wrapped->SetCaption("A TLabel with word wrap inside the first page of a TPageControl.");
  auto* ellipse = Put<TShape>(Gallery, {480, 204, 530, 244});
  ellipse->SetShape(stEllipse);
  ellipse->Brush()->SetColor(clAqua);
  auto* square = Put<TShape>(Gallery, {540, 204, 590, 244});
  square->SetShape(stRoundSquare);
  square->Brush()->SetColor(clYellow);

  auto* split = Put<TPanel>(Gallery, {8, 252, 200, 300});
  split->SetBevelOuter(bvLowered);
  // Inside the lowered panel, Left takes 80 pixels on the left edge, the splitter follows at 80,
  // and Client fills the rest. The 10-pixel heights and Client's bounds are overridden by
  // alignment.
  auto* left = Put<TPanel>(split, {0, 0, 80, 10}, "Left");
  left->SetAlign(alLeft);
  auto* splitter = Put<TSplitter>(split, {80, 0, 84, 10});
  splitter->SetBeveled(true);
  Put<TPanel>(split, {0, 0, 10, 10}, "Client")->SetAlign(alClient);

  // The 2-pixel top-line bevel at y 308 is the same one whose rows the test reads.
  auto* line = Put<TBevel>(Gallery, {8, 308, 590, 310});
  line->SetShape(bsTopLine);
  auto* ok = Put<TBitBtn>(Gallery, {268, 318, 343, 343});
  ok->SetKind(bkOK);
  auto* cancel = Put<TBitBtn>(Gallery, {350, 318, 425, 343});
  cancel->SetKind(bkCancel);
  auto* help = Put<TBitBtn>(Gallery, {432, 318, 507, 343});
  help->SetKind(bkHelp);
  Put<TButton>(Gallery, {514, 318, 590, 343}, "TButton");
  Put<TLabel>(Gallery, {8, 322, 260, 338}, "Transparent label over the form")->SetTransparent(true);
  // Focusing the spin edit makes the picture show a focused control.
  spin->SetFocus();
}

TEST_F(ScreenshotTest, GalleryOfEveryControlAndAMessageDialog) {
  // 600 x 352 holds the rightmost controls, which end at x 590, and the button row, which ends at
  // y 343.
  Form->SetClientSize(600, 352);
  BuildGallery(Form);
  // Running pending messages paints everything before any pixel is read or saved.
  Run();
  // The look reviewers see: the button face, the page frame and a checked box.
  EXPECT_EQ(PixelAt(Form, {5, 180}), PixelOf(clBtnFace));
  // The top-line bevel draws a shadow row at y 308 and a highlight row at y 309.
  EXPECT_EQ(PixelAt(Form, {100, 308}), PixelOf(clBtnShadow));
  EXPECT_EQ(PixelAt(Form, {100, 309}), PixelOf(clBtnHighlight));
  Save(Form->Handle(), "standard-controls.png");

  TForm* box = CreateMessageDialog("Delete the bar \"Standard\"?", mtConfirmation, {mbYes, mbNo});
  box->Show();
  Run();
  Save(box->Handle(), "message-dialog.png");
  // The dialog form came from CreateMessageDialog and is freed here once it has been captured.
  box->Free();
}
}  // namespace
