// A whole customizing session as a user goes through it, with the mouse
// and keys only: into customizing from a toolbar, a new toolbar named past
// the refusals and renamed, a command dragged onto it from the dialog, a
// link dragged off another toolbar and that toolbar reset, the dialog
// closed, and the layout kept for the next time the form opens.
#include <functional>
#include <string>
#include <vector>

#include "bars/customization/toolbar_check_list.h"
#include "bars/customization/dialog.h"
#include "bars/customization/commands_list.h"
#include "bars/customization/name_dialog.h"
#include "bars/customization/toolbars_popup.h"
#include "platform/controls/edit.h"
#include "platform/controls/screen.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/controls/stdctrls/page_control.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "tests/bars/docks_fixture.h"
#include "tests/support/press_and_drag.h"
#include "tests/support/stored_form.h"

namespace {

using TSessionForm = TStoredTestForm<"TSessionForm">;

// Two toolbars docked at the top, their commands in two categories, the
// layout kept in the registry.
const char* const SessionFormText = R"(object SessionForm: TSessionForm
  Left = 0
  Top = 0
  Width = 600
  Height = 400
  object BarManager1: TqvBarManager
    StoreInRegistry = True
    RegistryPath = '\Software\Session'
    Categories.Strings = ('File' 'Edit')
    Categories.ItemsVisibles = (2 2)
    Categories.Visibles = (True True)
    Bars = <
      item
        Caption = 'Standard'
        DockingStyle = dsTop
        ItemLinks = <
          item
            Item = Open
          end
          item
            Item = Save
          end
          item
            Item = Print
          end>
        Row = 0
        Visible = True
      end
      item
        Caption = 'Editing'
        DockingStyle = dsTop
        ItemLinks = <
          item
            Item = Cut
          end
          item
            Item = Paste
          end>
        Row = 1
        Visible = True
      end>
    object Open: TqvBarButton
      Caption = '&Open'
      Category = 0
    end
    object Save: TqvBarButton
      Caption = '&Save'
      Category = 0
    end
    object Print: TqvBarButton
      Caption = '&Print'
      Category = 0
    end
    object Cut: TqvBarButton
      Caption = 'Cu&t'
      Category = 1
    end
    object Copy: TqvBarButton
      Caption = '&Copy'
      Category = 1
    end
    object Paste: TqvBarButton
      Caption = '&Paste'
      Category = 1
    end
  end
end
)";

class CustomizationSessionTest : public DocksTest {
protected:
  void SetUp() override {
    DocksTest::SetUp();
    UseProgramWindows();
    TSessionForm::StoreDescription(SessionFormText);
    OpenForm();
  }

  void TearDown() override {
    if (Manager) ShowCustomizingForm(Manager, false);
    DocksTest::TearDown();
  }

  // The form as the program opens it: read from its description, shown.
  void OpenForm() {
    Form.reset(TForm::Create<TSessionForm>(nullptr));
    Manager = BarManagerByForm(Form.get());
    Form->Show();
    Headless->RunUntilIdle();
  }

  // The captions of the links, in order.
  static std::vector<std::string> Captions(TqvBarItemLinks* Links) {
    std::vector<std::string> captions;
    for (int i = 0; i < Links->Count(); ++i) captions.push_back(Links->Items(i)->Caption());
    return captions;
  }
  // The captions of the links a bar's window shows.
  static std::vector<std::string> Shown(const TqvBar* Bar) {
    std::vector<std::string> captions;
    TqvBarItemLinks* links = Bar->ItemLinks();
    for (int i = 0; i < links->Count(); ++i)
      if (links->Items(i)->Control() && !IsRectEmpty(links->Items(i)->ItemRect()))
        captions.push_back(links->Items(i)->Caption());
    return captions;
  }

  static TCustomqvBarControl* WindowOf(const TqvBar* Bar) { return dynamic_cast<TCustomqvBarControl*>(Bar->Control()); }
  static TPoint Centre(TControl* Control, const TRect& R) {
    return Control->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2});
  }
  static TPoint Centre(TControl* Control) { return Centre(Control, Control->ClientRect()); }
  // The centre of the link of Bar that shows Caption.
  static TPoint OnLink(const TqvBar* Bar, const std::string& Caption) {
    TqvBarItemLinks* links = Bar->ItemLinks();
    for (int i = 0; i < links->Count(); ++i)
      if (links->Items(i)->Caption() == Caption) return Centre(WindowOf(Bar), links->Items(i)->ItemRect());
    ADD_FAILURE() << "no link " << Caption;
    return {};
  }

  void Click(TPoint ScreenPoint) {
    Headless->AdvanceClock(1000);
    Headless->Click(ScreenPoint);
    Headless->RunUntilIdle();
  }
  void Click(TControl* Control) { Click(Centre(Control)); }
  void RightClick(TPoint ScreenPoint) {
    Headless->AdvanceClock(1000);
    Headless->Click(ScreenPoint, TInputEvent::TButton::Right);
    Headless->RunUntilIdle();
    Headless->AdvanceClock(1000);  // the opening animation
    Headless->RunUntilIdle();
  }
  void ClickRow(TCustomListBox* List, int Row) { Click(Centre(List, List->ItemRect(Row))); }
  void ClickTab(TqvBarCustomizingForm* Dialog, int Page) {
    Click(Centre(Dialog->PageControl1, Dialog->PageControl1->TabRect(Page)));
  }

  // Presses at From, leaves the drag rectangle, passes over To and
  // releases there.
  void DragTo(TPoint From, TPoint To) {
    PressAndDrag(*Headless, From, {From.X + 8, From.Y + 8},
                 {[this, To] { Headless->MoveMouse({To.X - 1, To.Y}); }, [this, To] { Headless->MoveMouse(To); }});
  }

  TqvBarCustomizingForm* Dialog() const { return CurrentCustomizingForm(); }
  TqvBarNameEd* NameDialog() const { return dynamic_cast<TqvBarNameEd*>(Screen->ActiveForm()); }

  // In the name dialog: the whole name replaced by Text (typed, or deleted
  // when empty), then Enter.
  void AnswerName(const std::string& Text) {
    Headless->OnWait([this, Text] {
      Headless->KeyDown(VK_CONTROL);
      Headless->PressKey('A');
      Headless->KeyUp(VK_CONTROL);
      if (Text.empty())
        Headless->PressKey(VK_DELETE);
      else
        Headless->TypeText(Text);
    });
    Headless->OnWait([this] { Headless->PressKey(VK_RETURN); });
  }
  // Checks what the open name dialog shows.
  void CheckNameDialog(std::function<void(TqvBarNameEd*)> Check) {
    Headless->OnWait([this, Check] {
      ++NameChecks;
      TqvBarNameEd* dialog = NameDialog();
      ASSERT_NE(dialog, nullptr) << "the name dialog is open";
      Check(dialog);
    });
  }

  // Runs the name dialog that Button opens, refusing a blank name and
  // Taken (another toolbar's caption) before Good is accepted.
  void NameThroughRefusals(TButton* Button, const std::string& Taken, const std::string& Good) {
    Boxes.clear();
    NameChecks = 0;
    AnswerName("");
    CheckNameDialog([](TqvBarNameEd* Dialog) {
      EXPECT_EQ(Dialog->EName->Text(), "");
      EXPECT_FALSE(Dialog->BOK->Enabled()) << "a blank name cannot be confirmed";
    });
    AnswerName(Taken);
    CheckNameDialog([this, Taken](TqvBarNameEd*) {
      EXPECT_EQ(Boxes, (std::vector<std::string>{"A toolbar named '" + Taken + "' already exists. Type another name."}));
    });
    AnswerName(Good);
    Click(Button);
    EXPECT_EQ(NameDialog(), nullptr) << "the name dialog closed";
    EXPECT_EQ(NameChecks, 2) << "the dialog stayed open through both refusals";
  }

  TqvBar* BarOf(const std::string& Caption) const { return Manager->BarByCaption(Caption); }

  int NameChecks = 0;
};

TEST_F(CustomizationSessionTest, ANewToolbarAndAResetToolbarOutliveTheForm) {
  TqvBar* standard = BarOf("Standard");
  ASSERT_NE(standard, nullptr);
  ASSERT_NE(WindowOf(standard), nullptr);

  // Into customizing from the toolbar: a right click lists the toolbars
  // and the customize command.
  RightClick(OnLink(standard, "&Save"));
  TqvBarToolbarsPopup* popup = dynamic_cast<TqvBarToolbarsPopup*>(ActiveBarControl());
  ASSERT_NE(popup, nullptr) << "the toolbars popup opened";
  EXPECT_EQ(Captions(popup->Links()), (std::vector<std::string>{"Standard", "Editing", "&Customize..."}));
  Click(Centre(popup, popup->Links()->Items(2)->ItemRect()));
  TqvBarCustomizingForm* dialog = Dialog();
  ASSERT_NE(dialog, nullptr) << "the customization dialog opened";
  EXPECT_TRUE(Manager->IsCustomizing());

  // A new toolbar: it floats, shown, and is the selected row.
  NameThroughRefusals(dialog->BNew, "Editing", "Mine");
  TqvBar* mine = BarOf("Mine");
  ASSERT_NE(mine, nullptr);
  EXPECT_TRUE(mine->Visible());
  EXPECT_EQ(mine->DockingStyle(), dsNone);
  ASSERT_NE(WindowOf(mine), nullptr);
  EXPECT_TRUE(IsWindowVisible(WindowOf(mine)->Handle()));
  EXPECT_EQ(dialog->BarsList()->SelectedBar(), mine);

  // Renamed, past the same refusals.
  NameThroughRefusals(dialog->BRename, "Standard", "My Tools");
  EXPECT_EQ(mine->Caption(), "My Tools");
  EXPECT_EQ(dialog->BarsList()->Items()->Strings(dialog->BarsList()->ItemIndex()), "My Tools");

  // A command from the dialog onto the new, empty toolbar.
  ClickTab(dialog, 1);
  ASSERT_EQ(dialog->PageControl1->ActivePage(), dialog->tsCommands);
  ClickRow(dialog->LCategories, 1);
  ClickRow(dialog->CommandsList(), 1);
  ASSERT_EQ(dialog->SelectedCommand(), Manager->ItemByName("Copy"));
  DragTo(Centre(dialog->CommandsList(), dialog->CommandsList()->ItemRect(1)), Centre(WindowOf(mine)));
  EXPECT_EQ(Shown(mine), (std::vector<std::string>{"&Copy"}));

  // A link dragged off its toolbar, away from every bar, is gone.
  DragTo(OnLink(standard, "&Save"), Form->ClientToScreen({300, 300}));
  EXPECT_EQ(Shown(standard), (std::vector<std::string>{"&Open", "&Print"}));

  // The toolbar reset, asked and answered: its links come back.
  ClickTab(dialog, 0);
  ASSERT_EQ(dialog->PageControl1->ActivePage(), dialog->tsToolbars);
  ClickRow(dialog->BarsList(), dialog->BarsList()->IndexOfBar(standard));
  Boxes.clear();
  Click(dialog->BReset);
  EXPECT_EQ(Boxes, (std::vector<std::string>{"Are you sure you want to reset the changes made to the 'Standard' toolbar?"}));
  EXPECT_EQ(Shown(standard), (std::vector<std::string>{"&Open", "&Save", "&Print"}));

  // Closed: customizing ends and the form takes input again.
  Click(dialog->BClose);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_FALSE(Manager->IsCustomizing());
  EXPECT_TRUE(IsWindowEnabled(Form->Handle()));

  // The form goes and comes back: the layout is as it was left.
  const TPoint floatedAt{mine->FloatLeft(), mine->FloatTop()};
  Form.reset();
  Manager = nullptr;
  OpenForm();
  TqvBar* kept = BarOf("My Tools");
  ASSERT_NE(kept, nullptr) << "the new toolbar is back";
  EXPECT_TRUE(kept->Visible());
  EXPECT_EQ(kept->DockingStyle(), dsNone);
  EXPECT_EQ((TPoint{kept->FloatLeft(), kept->FloatTop()}), floatedAt);
  EXPECT_EQ(Shown(kept), (std::vector<std::string>{"&Copy"}));
  ASSERT_NE(WindowOf(kept), nullptr);
  EXPECT_TRUE(IsWindowVisible(WindowOf(kept)->Handle()));
  EXPECT_EQ(Shown(BarOf("Standard")), (std::vector<std::string>{"&Open", "&Save", "&Print"}));
  EXPECT_EQ(Shown(BarOf("Editing")), (std::vector<std::string>{"Cu&t", "&Paste"}));
}

}  // namespace
