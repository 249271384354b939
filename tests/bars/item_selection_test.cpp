// The manager's selected item control while customizing and designing:
// the former bar's highlight goes when the selection leaves its chain, the
// design-time submenu editor closes its submenu when the selection leaves
// it, and the form designer hears of each selection made outside a drag.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bars/windows/bar_window.h"
#include "bars/menus/submenu_window.h"
#include "bars/customization/submenu_editor.h"
#include "tests/bars/customizing_dialog_fixture.h"
#include "tests/bars/customizing_fixture.h"
#include "tests/support/press_and_drag.h"

namespace {

// Tools holds Bold and Italic, and Menu holds the File sub item (Open, Save) followed by Help.
// SetUp shows both bars and starts customizing them.
class ItemSelectionTest : public CustomizingTest {
protected:
  void SetUp() override {
    CustomizingTest::SetUp();
    Tools = Bar("Tools");
    Link(Tools->ItemLinks(), Button("Bold"));
    Link(Tools->ItemLinks(), Button("Italic"));
    Menu = Bar("Menu");
    File = SubItem("File");
    Link(File->ItemLinks(), Button("Open"));
    Link(File->ItemLinks(), Button("Save"));
    Link(Menu->ItemLinks(), File);
    Link(Menu->ItemLinks(), Button("Help"));
    ShowAndCustomize({Tools, Menu});
  }
  // The editor is freed and designing switched off before the form drops the designer. The form
  // therefore no longer points at Designer when the fixture destroys it after the base teardown.
  void TearDown() override {
    FreeSubMenuEditor();
    Manager->SetComponentStateFlag(csDesigning, false);
    Form->SetDesigner(nullptr);
    CustomizingTest::TearDown();
  }

  // Attaches a recording designer to the form, then flags the manager as designing.
  void Design() {
    Designer = std::make_unique<TRecordingDesigner>(Form.get());
    Form->SetDesigner(Designer.get());
    Manager->SetComponentStateFlag(csDesigning, true);
  }

  // dynamic_cast yields null when the bar's control is not a bar window, and SelectedName accepts
  // that null.
  static TCustomqvBarControl* WindowOf(const TqvBar* Bar) { return dynamic_cast<TCustomqvBarControl*>(Bar->Control()); }
  static TqvBarSubMenuControl* SubMenuOf(TqvBarSubItem* Item) {
    return dynamic_cast<TqvBarSubMenuControl*>(Item->ItemLinks()->BarControl());
  }
  // Returns the control of the first link whose item bears Name. On no match it records a
  // non-fatal failure and returns null, so the test goes on.
  static TqvBarItemControl* ControlOf(TqvBarItemLinks* Links, const std::string& Name) {
    for (int i = 0; i < Links->Count(); ++i)
      if (Links->Items(i)->Item()->Name() == Name) return Links->Items(i)->Control();
    ADD_FAILURE() << "no link " << Name;
    return nullptr;
  }
  // An empty string stands for no window or no selected control, which is how the cases spell
  // "nothing kept".
  static std::string SelectedName(const TCustomqvBarControl* Window) {
    TqvBarItemControl* selected = Window ? Window->SelectedControl() : nullptr;
    return selected ? selected->Item()->Name() : "";
  }
  // Takes the integer midpoint of the link's rect in the bar's client coordinates and converts it
  // to screen coordinates; a rect from (0, 0) to (23, 22) gives client point (11, 11).
  static TPoint CentreOf(TqvBarItemControl* Control) {
    const TRect& r = Control->ItemLink()->ItemRect();
    return Control->BarControl()->ClientToScreen(TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // The clock moves on by 1000 before every click. The loop then runs until idle, so the click is
  // fully handled before the test looks at the selection.
  void Click(TqvBarItemControl* Control) {
    Headless->AdvanceClock(1000);
    Headless->Click(CentreOf(Control));
    Headless->RunUntilIdle();
  }

  TqvBar* Tools = nullptr;
  TqvBar* Menu = nullptr;
  TqvBarSubItem* File = nullptr;
  std::unique_ptr<TRecordingDesigner> Designer;
};

TEST_F(ItemSelectionTest, ASelectionLeavingABarsChainTakesTheBarsHighlightAlong) {
  struct Case {
    const char* Name;
    bool Designing;
    const char* NextBar;  // Tools, Menu, or none
    const char* Next;
    const char* ToolsKeeps;
  };
  // ToolsKeeps is what Tools still shows as selected afterwards: the highlight stays only when the
  // next selection is on Tools itself.
  const Case cases[] = {
      {"the same bar", false, "Tools", "Italic", "Bold"},
      {"another bar", false, "Menu", "Help", ""},
      {"none", false, nullptr, nullptr, ""},
      {"another bar, designing", true, "Menu", "Help", ""},
  };
  for (const Case& c : cases) {
    // Design is called only in the last case, so designing stays on from there to the end of the
    // loop.
    if (c.Designing) Design();
    Click(ControlOf(Tools->ItemLinks(), "Bold"));
    ASSERT_EQ(SelectedName(WindowOf(Tools)), "Bold") << c.Name;
    // A null NextBar means the selection is cleared.
    TqvBar* bar = c.NextBar ? Manager->BarByCaption(c.NextBar) : nullptr;
    TqvBarItemControl* next = bar ? ControlOf(bar->ItemLinks(), c.Next) : nullptr;
    Manager->SelectItemControl(next);
    EXPECT_EQ(Manager->SelectedItemControl(), next) << c.Name;
    EXPECT_EQ(SelectedName(WindowOf(Tools)), c.ToolsKeeps) << c.Name;
  }
  // With both modes off, a bar keeps its hot-tracked item when another bar's control is selected.
  Manager->SetCustomizing(false);
  Manager->SetComponentStateFlag(csDesigning, false);
  WindowOf(Tools)->HotTrackItem(ControlOf(Tools->ItemLinks(), "Bold"));
  Manager->SelectItemControl(ControlOf(Menu->ItemLinks(), "Help"));
  EXPECT_EQ(SelectedName(WindowOf(Tools)), "Bold") << "outside customizing and designing the bar keeps it";
}

TEST_F(ItemSelectionTest, TheSubmenuEditorClosesItsSubmenuWhenTheSelectionLeavesIt) {
  Design();
  struct Case {
    const char* Name;
    bool ToAnotherBar;
    bool ToNone;
    bool Closes;
  };
  const Case cases[] = {
      {"within the submenu", false, false, false},
      {"to a bar", true, false, true},
      {"to none", false, true, true},
  };
  for (const Case& c : cases) {
    // Each case reopens the submenu through the editor and frees the editor at its end, so every
    // case starts alike. Running until idle lets the submenu window appear.
    ShowSubMenuEditor(File->ItemLinks());
    Headless->RunUntilIdle();
    TqvBarSubMenuControl* subMenu = SubMenuOf(File);
    ASSERT_NE(subMenu, nullptr) << c.Name;
    Click(ControlOf(File->ItemLinks(), "Open"));
    ASSERT_EQ(Manager->SelectedItemControl(), ControlOf(File->ItemLinks(), "Open")) << c.Name;
    TqvBarItemControl* next = c.ToNone        ? nullptr
                              : c.ToAnotherBar ? ControlOf(Tools->ItemLinks(), "Bold")
                                               : ControlOf(File->ItemLinks(), "Save");
    Manager->SelectItemControl(next);
    Headless->RunUntilIdle();
    // The submenu counts as closed when File's links no longer have a submenu control.
    EXPECT_EQ(SubMenuOf(File) == nullptr, c.Closes) << c.Name;
    FreeSubMenuEditor();
    Headless->RunUntilIdle();
  }
}

TEST_F(ItemSelectionTest, TheDesignerHearsOfASelectionMadeOutsideADrag) {
  Design();
  Click(ControlOf(Tools->ItemLinks(), "Bold"));
  EXPECT_EQ(Designer->Selected, Tools->ItemLinks()->Items(0)->Item());
  // Clearing the selection sends no notice, so Selected still holds Bold's item.
  Manager->SelectItemControl(nullptr);
  EXPECT_EQ(Designer->Selected, Tools->ItemLinks()->Items(0)->Item()) << "no selection is no notice";

  TqvBarItemControl* help = ControlOf(Menu->ItemLinks(), "Help");
  bool draggedWhileSelecting = false;
  const TPoint bold = CentreOf(ControlOf(Tools->ItemLinks(), "Bold"));
  // While dragging from Bold to three pixels right, the callback records whether the manager is
  // dragging, selects Help and presses Escape to end the drag.
  PressAndDrag(*Headless, bold, {bold.X + 3, bold.Y},
               {[&] {
                 draggedWhileSelecting = Manager->DraggingItem();
                 Manager->SelectItemControl(help);
                 Headless->PressKey(VK_ESCAPE);
               }},
               false);
  ASSERT_TRUE(draggedWhileSelecting);
  EXPECT_EQ(Designer->Selected, Tools->ItemLinks()->Items(0)->Item()) << "a selection during a drag is no notice";

  // Help is Menu's second link, after File, hence Items(1). It is selected from no selection and
  // outside a drag, so the designer hears of it.
  Manager->SelectItemControl(nullptr);
  Manager->SelectItemControl(help);
  EXPECT_EQ(Designer->Selected, Menu->ItemLinks()->Items(1)->Item());
}

}  // namespace
