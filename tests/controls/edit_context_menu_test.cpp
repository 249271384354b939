// The edit control's context menu through the real menus: the window's own
// menu, and the popup menus of the control and its parents before it.

#include "controls_fixture.h"
#include "platform/controls/edit.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/menu_metrics.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/win/clipboard.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_pos.h"

namespace {
// A form holding a panel holding an edit, and a one-item popup menu for
// each of them; every item's accelerator is "A", as is the window's own
// "Select &All".
struct EditContextMenuTest : ControlsTest {
  TForm* Form = nullptr;
  TTestPanel* Panel = nullptr;
  TEdit* Edit = nullptr;
  TPopupMenu* EditMenu = nullptr;
  TPopupMenu* PanelMenu = nullptr;
  TPopupMenu* FormMenu = nullptr;
  std::vector<std::string> Clicked;

  void SetUp() override {
    ControlsTest::SetUp();
    Form = ShownForm();
    Panel = Add<TTestPanel>(Form, 10, 10, 300, 200);
    Edit = Add<TEdit>(Panel, 10, 10, 150, 24);
    EditMenu = MakeMenu("edit");
    PanelMenu = MakeMenu("panel");
    FormMenu = MakeMenu("form");
    Edit->SetText("hello");
    Process();
  }

  TPopupMenu* MakeMenu(const std::string& Name) {
    auto* menu = new TPopupMenu(Form);
    auto* item = new TMenuItem(menu);
    item->SetCaption("&A " + Name);
    item->OnClick = [this, Name](TObject*) { Clicked.push_back(Name); };
    menu->Items()->Add(item);
    return menu;
  }

  // Right-clicks the edit; Step runs in the menu that opens.
  void RightClick(std::function<void()> Step) {
    Headless->OnWait(std::move(Step));
    Headless->Click(At(Edit, 20, 5), TInputEvent::TButton::Right);
    Process();
  }

  static HWND OpenMenuWindow() {
    HWND found = nullptr;
    EnumWindows([&](HWND W) {
      if (GetClassName(W) == "MenuWindow" && IsWindowVisible(W)) found = W;
      return !found;
    });
    return found;
  }
};
}  // namespace

TEST_F(EditContextMenuTest, TheControlsOrAParentsPopupMenuComesBeforeTheWindowsOwn) {
  struct {
    const char* Name;
    TPopupMenu* OfEdit;
    TPopupMenu* OfPanel;
    TPopupMenu* OfForm;
    bool EditAutoPopup;
    std::vector<std::string> Clicked;  // empty: the window's own menu selected all
  } cases[] = {
      {"no popup menus", nullptr, nullptr, nullptr, true, {}},
      {"the edit's", EditMenu, PanelMenu, FormMenu, true, {"edit"}},
      {"the parent's", nullptr, PanelMenu, FormMenu, true, {"panel"}},
      {"the form's", nullptr, nullptr, FormMenu, true, {"form"}},
      {"one that does not pop up by itself is passed over", EditMenu, PanelMenu, nullptr, false, {"panel"}},
  };
  for (const auto& c : cases) {
    Edit->SetPopupMenu(c.OfEdit);
    Panel->SetPopupMenu(c.OfPanel);
    Form->SetPopupMenu(c.OfForm);
    EditMenu->SetAutoPopup(c.EditAutoPopup);
    Edit->SetSelStart(0);
    Clicked.clear();
    RightClick([this] { Headless->PressKey('A'); });
    EXPECT_EQ(Clicked, c.Clicked) << c.Name;
    EXPECT_EQ(Edit->SelLength(), c.Clicked.empty() ? 5 : 0) << c.Name;
    EXPECT_EQ(OpenMenuWindow(), nullptr) << c.Name;
  }
}

// Undo, separator, Cut, Copy: the fourth item, below one separator.
TEST_F(EditContextMenuTest, TheWindowsOwnMenuIsChosenByMouse) {
  Edit->SetSelStart(1);
  Edit->SetSelLength(3);
  RightClick([this] {
    TRect menu;
    GetWindowRect(OpenMenuWindow(), &menu);
    int itemHeight = TMenuMetrics::Measure(nullptr).ItemHeight;
    int copyTop = menu.Top + TMenuMetrics::PopupBorder + 2 * itemHeight + TMenuMetrics::SeparatorHeight;
    Headless->Click({menu.Left + 20, copyTop + itemHeight / 2});
  });
  EXPECT_EQ(GetClipboardText(), "ell");
  EXPECT_EQ(Edit->Text(), "hello");
}
