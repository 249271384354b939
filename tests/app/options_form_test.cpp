/*
 * Drives the options dialog through the headless keyboard and mouse against the main form's chart
 * on a copy of the sample table. Each test sets chart state directly, opens the dialog with Alt+O
 * via RunDialog, acts inside it from idle-wait callbacks, and closes it with Enter or Esc. It then
 * compares the chart's stored and effective settings with what the dialog should have read or
 * written. TChartSettings and SettingsOf take a whole-chart snapshot, so a single comparison shows
 * that Cancel, or an unchanged OK, leaves everything as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/stdctrls/check_box.h"
#include "platform/controls/stdctrls/spin_edit.h"
#include "platform/gfx/image_list.h"
#include "platform/win/virtual_keys.h"
#include "program_fixture.h"

namespace {

// Lists ten option values, including ones with no box in the dialog, so tests can see that OK
// leaves those untouched.
const TqvOcOptions AllOptions{ocSelect, ocFocus,   ocButtons,  ocDblClick, ocEdit,
                              ocCanDrag, ocShowDrag, ocInsDel, ocRect3D,   ocAnimate};

// What the dialog edits in the chart.
struct TChartSettings {
  TqvOcEditMode EditMode;
  TqvOcOptions Options;
  TCustomImageList* Images;
  int IndentX, IndentY, LineWidth;           // stored
  int ShownIndentX, ShownIndentY, ShownLine;  // effective
  // The defaulted equality compares every field member by member, so one EXPECT_EQ on two
  // snapshots covers mode, options, images and all six sizes.
  bool operator==(const TChartSettings&) const = default;
};

// The initialiser order must follow the struct's field order: the three stored sizes first, then
// the three effective ones.
TChartSettings SettingsOf(TqvCustomOrgChart* Chart) {
  return {Chart->EditMode(),      Chart->Options(),         Chart->Images(),
          Chart->StoredIndentX(), Chart->StoredIndentY(),   Chart->StoredLineWidth(),
          Chart->IndentX(),       Chart->IndentY(),         Chart->LineWidth()};
}

class OptionsFormTest : public ProgramTest {
protected:
  void SetUp() override {
    ProgramTest::SetUp();
    CopySampleTable();
    StartProgram();
    Chart = Form->Tree;
  }

  // Clicks the middle of the control, converted from its client coordinates to the screen
  // coordinates the headless screen takes.
  void Click(TControl* Control) {
    Headless->Click(Control->ClientToScreen({Control->Width() / 2, Control->Height() / 2}));
  }
  // Selecting all first means the typed text replaces the edit's current value rather than being
  // added to it.
  void Type(TSpinEdit* Edit, const std::string& Text) {
    Edit->SetFocus();
    Edit->SelectAll();
    Headless->TypeText(Text);
  }

  // Opens the dialog with Alt+O, runs Steps one per idle wait inside it and
  // leaves it with Key.
  void RunDialog(std::vector<std::function<void()>> Steps, UINT Key) {
    // The first callback records whether the dialog is showing. The last one sets left before
    // pressing Key, so both flags show that the queued steps ran in order.
    bool opened = false, left = false;
    Headless->OnWait([&] { opened = Options->Visible(); });
    for (auto& step : Steps) Headless->OnWait(step);
    // Key is captured by value. The other names are captured by reference and are only valid
    // because every callback runs before this function returns.
    Headless->OnWait([&, Key] {
      left = true;
      Headless->PressKey(Key);
    });
    Headless->KeyDown(VK_MENU);
    Headless->PressKey('O');
    Headless->KeyUp(VK_MENU);
    // The dialog's whole run, including every queued step and the closing key, happens inside this
    // call. The expectations below rely on that.
    Application->ProcessMessages();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(left);
    EXPECT_FALSE(Options->Visible());
  }

  TqvDbOrgChart* Chart = nullptr;
};

TEST_F(OptionsFormTest, ShowsTheChartAsItIsAtEachOpening) {
  Chart->SetIndentX(20);
  Chart->SetIndentY(30);
  Chart->SetLineWidth(2);
  // The read step fills these each time the dialog runs. The vectors are cleared or reassigned
  // there, so the second run does not add to the first run's values.
  std::vector<bool> boxes;
  std::vector<int> spins;
  auto read = [&] {
    boxes.clear();
    // The box order fixes the order of the expected bool vectors below: alignment boxes, wrap,
    // upper, lower, grow, then options, then images.
    for (TCheckBox* box : {Options->cbLeft, Options->cbCenter, Options->cbRight, Options->cbVCenter, Options->cbWrap,
                           Options->cbUpper, Options->cbLower, Options->cbGrow, Options->cbSelect, Options->cbFocus,
                           Options->cbButtons, Options->cbEdit, Options->cbCanDrag, Options->cbShowDrag,
                           Options->cbInsDel, Options->cbShowImages})
      boxes.push_back(box->Checked());
    spins = {Options->seX->Value(), Options->seY->Value(), Options->seLineWidth->Value()};
  };
  RunDialog({read}, VK_ESCAPE);
  // The stored form: centred, vertically centred, wrapped; every option; images.
  EXPECT_EQ(boxes, (std::vector<bool>{0, 1, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(spins, (std::vector<int>{20, 30, 2}));

  Chart->SetEditMode({emRight, emLower, emGrow});
  Chart->SetOptions({ocButtons, ocCanDrag});
  Chart->SetImages(nullptr);
  Chart->SetIndentX(7);
  RunDialog({read}, VK_ESCAPE);
  EXPECT_EQ(boxes, (std::vector<bool>{0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(spins, (std::vector<int>{7, 30, 2}));
}

// The same changes, confirmed with Enter (the default button) or dropped
// with Esc (the cancel button).
TEST_F(OptionsFormTest, OkAppliesEveryBoxAndSpinEditCancelNothing) {
  struct TCase {
    UINT Key;
    bool Applies;
  } cases[] = {{VK_RETURN, true}, {VK_ESCAPE, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Applies ? "OK" : "Cancel");
    Chart->SetEditMode({emCenter, emVCenter, emWrap});
    Chart->SetOptions(AllOptions);
    Chart->SetImages(Form->TreeLarge);
    TChartSettings before = SettingsOf(Chart);
    // Node 2's size is taken while images are still set, so a later comparison can show that
    // turning images off does not resize it.
    int width = Node(2)->Width(), height = Node(2)->Height();
    RunDialog({[&] { Click(Options->cbLeft); }, [&] { Click(Options->cbWrap); }, [&] { Click(Options->cbUpper); },
               [&] { Click(Options->cbSelect); }, [&] { Click(Options->cbInsDel); },
               [&] { Click(Options->cbShowImages); }, [&] { Type(Options->seX, "40"); },
               [&] { Type(Options->seLineWidth, "3"); }},
              c.Key);
    if (!c.Applies) {
      EXPECT_EQ(SettingsOf(Chart), before);
      continue;
    }
    // Left and Center both stand; the boxes outside the dialog keep their state.
    EXPECT_EQ(Chart->EditMode(), (TqvOcEditMode{emLeft, emCenter, emVCenter, emUpper}));
    EXPECT_EQ(Chart->Options(), AllOptions - ocSelect - ocInsDel);
    EXPECT_EQ(Chart->Images(), nullptr);
    EXPECT_EQ(Chart->StoredIndentX(), 40);
    // Only seX and seLineWidth were typed into, so IndentY keeps the stored value the sample chart
    // starts with.
    EXPECT_EQ(Chart->StoredIndentY(), 16);
    EXPECT_EQ(Chart->StoredLineWidth(), 3);
    // Without images the nodes keep their sizes.
    EXPECT_EQ(Node(2)->Width(), width);
    EXPECT_EQ(Node(2)->Height(), height);
  }
  // With the chart's images cleared, ticking the images box and confirming must set
  // Form->TreeLarge again.
  Chart->SetImages(nullptr);
  RunDialog({[&] { Click(Options->cbShowImages); }}, VK_RETURN);
  EXPECT_EQ(Chart->Images(), Form->TreeLarge);
}

TEST_F(OptionsFormTest, ASpinEditBelowOneBecomesOne) {
  std::vector<std::string> texts;
  std::vector<int> values;
  std::vector<std::function<void()>> steps;
  // Builds two steps per edit and per typed value: one types, one records the edit's Text and
  // Value. That gives six readings in order.
  for (TSpinEdit* edit : {Options->seX, Options->seY, Options->seLineWidth}) {
    for (const char* typed : {"0", "-4"}) {
      // edit and typed are copied into the step, because the loop variables are gone by the time
      // RunDialog runs the steps.
      steps.push_back([=, this] { Type(edit, typed); });
      steps.push_back([&, edit] {
        texts.push_back(edit->Text());
        values.push_back(edit->Value());
      });
    }
  }
  RunDialog(steps, VK_ESCAPE);
  EXPECT_EQ(texts, std::vector<std::string>(6, "1"));
  EXPECT_EQ(values, std::vector<int>(6, 1));
}

// The dialog shows and writes the stored indents and line width, not the
// swapped or scaled ones the layout uses.
TEST_F(OptionsFormTest, ConfirmingUnchangedLeavesEveryChartAsItWas) {
  struct TCase {
    const char* Name;
    bool Rotated, Zoomed;
  } cases[] = {{"plain", false, false}, {"rotated", true, false}, {"zoomed", false, true}, {"both", true, true}};
  Chart->FullExpand();
  Chart->SetIndentX(20);
  Chart->SetIndentY(30);
  Chart->SetLineWidth(2);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Form->SetRotated(c.Rotated);
    Form->SetZoomed(c.Zoomed);
    ASSERT_EQ(Chart->IsZoomed(), c.Zoomed);
    TChartSettings before = SettingsOf(Chart);
    // Confirming twice checks that a second round trip does not compound any swap or scaling into
    // the stored values.
    RunDialog({}, VK_RETURN);
    RunDialog({}, VK_RETURN);
    EXPECT_EQ(SettingsOf(Chart), before);
  }
}

}  // namespace
