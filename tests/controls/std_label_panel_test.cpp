/*
 * Tests labels and panels on the fixture's shown form. Label tests check that the caption's
 * accelerator moves focus to the linked control only while accelerator characters show, that a
 * freed focus control is dropped, and how auto-size grows, wraps and keeps the right edge. Panel
 * tests check how far bevels and border inset an aligned child, the painted face and edges, and
 * the defaults of a panel created through its class name.
 */
#include "platform/controls/edit.h"
#include "platform/controls/stdctrls/bevel.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/controls/stdctrls/panel.h"
#include "platform/core/properties.h"
#include "std_fixture.h"

namespace {
using LabelTest = StdControlsTest;

TEST_F(LabelTest, AcceleratorFocusesItsControl) {
  auto* edit = Make<TEdit>(Form, {80, 10, 180, 30});
  auto* other = Make<TEdit>(Form, {80, 50, 180, 70});
  auto* label = Make<TLabel>(Form, {10, 10, 60, 30});
  label->SetCaption("&Name");
  label->SetFocusControl(edit);
  other->SetFocus();
  Run();
  // Focus starts on the other edit, so focus landing on the first one shows the label passed its
  // accelerator on.
  PressWith(VK_MENU, 'N');
  EXPECT_TRUE(edit->Focused());
}

TEST_F(LabelTest, AcceleratorIgnoredWithoutAccelChars) {
  auto* edit = Make<TEdit>(Form, {80, 10, 180, 30});
  auto* other = Make<TEdit>(Form, {80, 50, 180, 70});
  auto* label = Make<TLabel>(Form, {10, 10, 60, 30});
  label->SetCaption("&Name");
  label->SetShowAccelChar(false);
  label->SetFocusControl(edit);
  other->SetFocus();
  Run();
  // With accelerator characters hidden, the same keys leave focus where it was.
  PressWith(VK_MENU, 'N');
  EXPECT_TRUE(other->Focused());
}

TEST_F(LabelTest, FreedFocusControlIsForgotten) {
  auto* edit = Make<TEdit>();
  auto* label = Make<TLabel>();
  label->SetFocusControl(edit);
  edit->Free();
  EXPECT_EQ(label->FocusControl(), nullptr);
}

TEST_F(LabelTest, AutoSizeFitsTextAndWordWrapKeepsWidth) {
  auto* label = Make<TLabel>(Form, {10, 10, 60, 30});
  label->SetCaption("Short");
  int oneLine = label->Height();
  EXPECT_GT(label->Width(), 0);
  label->SetCaption("A much longer caption that cannot fit on one line at all");
  int wide = label->Width();
  // Auto-size widens the label well past its 50-pixel bounds to fit the long caption on one line.
  EXPECT_GT(wide, 200);
  label->SetWordWrap(true);
  label->SetWidth(80);
  // Appending a space changes the caption so the label sizes again with word wrap on, keeping the
  // 80 width and growing beyond two lines.
  label->SetCaption(label->Caption() + " ");
  EXPECT_EQ(label->Width(), 80);
  EXPECT_GT(label->Height(), 2 * oneLine);
}

TEST_F(LabelTest, RightAlignedAutoSizeKeepsRightEdge) {
  auto* label = Make<TLabel>(Form, {10, 10, 200, 30});
  label->SetAutoSize(false);
  label->SetAlignment(taRightJustify);
  label->SetCaption("Right");
  label->SetAutoSize(true);
  // The right edge stays at 200, the right of the given bounds, so auto-size of a right-aligned
  // label moves its left side.
  EXPECT_EQ(label->Left() + label->Width(), 200);
}

using PanelTest = StdControlsTest;

TEST_F(PanelTest, AlignedChildrenSitInsideBevelsAndBorder) {
  auto* panel = Make<TPanel>(Form, {0, 0, 200, 100});
  panel->SetBevelOuter(bvRaised);
  panel->SetBevelInner(bvLowered);
  panel->SetBevelWidth(2);
  panel->SetBorderWidth(3);
  auto* child = Make<TPanel>(panel, {0, 0, 10, 10});
  child->SetAlign(alClient);
  // Two bevels of 2 and a border of 3 inset the child by 7 on each side: 200 - 7 = 193 and 100 - 7
  // = 93.
  EXPECT_EQ(child->BoundsRect(), (TRect{7, 7, 193, 93}));
  panel->SetBevelOuter(bvNone);
  panel->SetBevelInner(bvNone);
  panel->SetBorderWidth(0);
  EXPECT_EQ(child->BoundsRect(), (TRect{0, 0, 200, 100}));
}

TEST_F(PanelTest, PaintsFaceAndRaisedEdge) {
  auto* panel = Make<TPanel>(Form, {0, 0, 200, 100});
  panel->SetCaption("Caption");
  EXPECT_EQ(PixelAt(panel, {100, 10}), PixelOf(clBtnFace));
  // Column 0 is the raised outer bevel's light side and column 199 its shadow side, while (100,
  // 10) shows the face.
  EXPECT_EQ(PixelAt(panel, {0, 50}), PixelOf(clBtnHighlight));
  EXPECT_EQ(PixelAt(panel, {199, 50}), PixelOf(clBtnShadow));
}

TEST_F(PanelTest, CreatedFromDescriptionWithDefaults) {
  // Created through the class found by name with no properties set, so the values read below are
  // its defaults.
  auto* panel = (As<TPanel>(FindClass("TPanel")->Create(Form)));
  EXPECT_EQ(panel->Color(), clBtnFace);
  EXPECT_EQ(panel->BevelOuter(), bvRaised);
  EXPECT_FALSE(panel->Locked());
  EXPECT_TRUE(IsPublishedProp(TPanel::StaticClass(), "Locked"));
  EXPECT_TRUE(IsPublishedProp(TLabel::StaticClass(), "FocusControl"));
  EXPECT_TRUE(IsPublishedProp(TBevel::StaticClass(), "Shape"));
  panel->Free();
}
}  // namespace
