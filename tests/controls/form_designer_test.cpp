/*
 * Tests that a form with no designer installed still returns a designer rooted at the form whose
 * edit calls change neither selection nor components, that its unique names skip taken names
 * regardless of case, and that installing and then clearing a designer switches Designer() back to
 * the same default object.
 */
#include "platform/controls/form_designer.h"

#include "controls_fixture.h"

TEST_F(ControlsTest, AFormAnswersANullDesignerWhoseCallsChangeNothing) {
  TForm* form = TForm::CreateNew(Application);
  auto* panel = Add<TTestPanel>(form, 0, 0, 10, 10);
  panel->SetName("Panel1");
  (new TTestPanel(form))->SetName("panel3");
  IDesigner* designer = form->Designer();
  ASSERT_NE(designer, nullptr);
  EXPECT_EQ(designer->Root(), form);
  designer->Modified();
  designer->SelectComponent(panel);
  designer->SetSelections({panel});
  designer->Edit(panel);
  EXPECT_TRUE(designer->Selections().empty());
  EXPECT_FALSE(designer->DeleteComponent(panel));
  EXPECT_EQ(form->FindComponent("Panel1"), panel);
  // Names compare without case; the gap at 2 is taken.
  EXPECT_EQ(designer->UniqueName("TTestPanel"), "TestPanel1");
  EXPECT_EQ(designer->UniqueName("Panel"), "Panel2");
  (new TTestPanel(form))->SetName("PANEL2");
  // PANEL2 and panel3 now take 2 and 3, so 4 is next.
  EXPECT_EQ(designer->UniqueName("Panel"), "Panel4");

  TNullDesigner installed(panel);
  form->SetDesigner(&installed);
  EXPECT_EQ(form->Designer(), &installed);
  form->SetDesigner(nullptr);
  EXPECT_EQ(form->Designer(), designer);
}
