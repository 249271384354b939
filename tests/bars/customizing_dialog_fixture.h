/*
 * Builds a form from StoredText, finds the bar manager that reading created on it, shows the form
 * and lets the headless loop go idle, so that each test starts with a live manager. Open shows the
 * customization dialog and pumps messages until it exists. The name helpers must be called before
 * the click that opens a name dialog, because they queue their answer for the next modal wait. The
 * design fixture adds a recording designer and the csDesigning flag on top of that state, and
 * removes them in the reverse order before the base teardown runs.
 */
#pragma once
// A form read from a stored description with a manager, its bars,
// categories and commands, whose customization dialog the tests open; and
// the same at design time, with a designer that records what it is told.

#include <memory>
#include <string>
#include <vector>

#include "bars/customization/dialog.h"
#include "bars/customization/dialog_form.h"
#include "bars/manager/categories.h"
#include "bars/customization/name_dialog.h"
#include "platform/controls/edit.h"
#include "platform/controls/form_designer.h"
#include "platform/controls/screen.h"
#include "platform/controls/stdctrls/list_box.h"
#include "platform/core/filer.h"
#include "platform/win/virtual_keys.h"
#include "tests/bars/bars_fixture.h"

// A hidden bar first, a closed one, the main menu and a toolbar; a
// category that is not visible between two that are.
inline const char* const StoredText = R"(object CustForm: TForm
  Left = 0
  Top = 0
  Width = 400
  Height = 300
  object BarManager1: TqvBarManager
    Categories.Strings = ('File' 'Secret' 'Edit')
    Categories.ItemsVisibles = (2 2 2)
    Categories.Visibles = (True False True)
    Bars = <
      item
        Caption = 'Private'
        Hidden = True
        Visible = True
      end
      item
        Caption = 'Format'
      end
      item
        Caption = 'Menu'
        IsMainMenu = True
        DockingStyle = dsTop
        Visible = True
      end
      item
        Caption = 'Standard'
        DockingStyle = dsTop
        Row = 1
        Visible = True
      end>
    object Open: TqvBarButton
      Caption = '&Open'
      Category = 0
      Description = 'Opens a chart'
    end
    object Save: TqvBarButton
      Caption = '&Save'
      Category = 0
    end
    object Hide: TqvBarButton
      Caption = 'Hide'
      Category = 1
    end
    object Cut: TqvBarButton
      Caption = 'Cu&t'
      Category = 2
    end
    object Recent: TqvBarSubItem
      Caption = 'Recent'
      Category = 2
    end
  end
end
)";

class CustomizingDialogTest : public BarsTest {
protected:
  void SetUp() override {
    BarsTest::SetUp();
    // The form has no owner. It is created empty, so that everything on it comes from StoredText.
    Form.reset(TForm::CreateNew(nullptr));
    ReadComponentText(Form.get(), StoredText, "customizing");
    // Looked up only after reading, because the manager is one of the components the stored text
    // creates.
    Manager = BarManagerByForm(Form.get());
    Form->Show();
    // Lets the shown form and its bars finish laying out before any test looks at them.
    Headless->RunUntilIdle();
  }

  void TearDown() override {
    // Tests that destroy the form clear Manager, so a dialog is closed here only while its manager
    // still exists.
    if (Manager) ShowCustomizingForm(Manager, false);
    BarsTest::TearDown();
  }

  TqvBarCustomizingForm* Open() {
    ShowCustomizingForm(Manager, true);
    // Both loops run so that the dialog is created and shown before CurrentCustomizingForm is
    // read.
    Headless->RunUntilIdle();
    Application->ProcessMessages();
    return CurrentCustomizingForm();
  }

  // Copies the list's strings in row order. An empty list gives an empty vector.
  static std::vector<std::string> Rows(TCustomListBox* List) {
    std::vector<std::string> rows;
    for (int i = 0; i < List->Items()->Count(); ++i) rows.push_back(List->Items()->Strings(i));
    return rows;
  }

  static TListBox* Categories(TqvBarCustomizingForm* Dialog) { return Dialog->LCategories; }

  // Answers the next name dialog with Text.
  void AnswerName(const std::string& Text) {
    // The callback runs when the name dialog waits modally, so it must be queued before the call
    // that opens that dialog. It types Text into the active name editor and presses Enter.
    Headless->OnWait([this, Text] {
      As<TqvBarNameEd>(Screen->ActiveForm())->EName->SetText(Text);
      Headless->PressKey(VK_RETURN);
    });
  }

  void AcceptName() {
    // Enter with the name left as offered, which in these tests gives "Custom 1", then "Custom 2".
    Headless->OnWait([this] { Headless->PressKey(VK_RETURN); });
  }
};

// Records what the dialog tells the designer and deletes what it is asked to.
class TRecordingDesigner : public IDesigner {
public:
  explicit TRecordingDesigner(TComponent* Root) : FRoot(Root) {}
  TComponent* Root() const override { return FRoot; }
  void Modified() override {}
  // Keeps only the last instance. Selections then reports it as a one-element list, or as an empty
  // list before anything is selected.
  void SelectComponent(TPersistent* Instance) override { Selected = Instance; }
  std::vector<TPersistent*> Selections() const override {
    return Selected ? std::vector<TPersistent*>{Selected} : std::vector<TPersistent*>{};
  }
  void SetSelections(const std::vector<TPersistent*>&) override {}
  // Frees the component at once and always reports success.
  bool DeleteComponent(TComponent* Component) override {
    Component->Free();
    return true;
  }
  // Appends "1" to the base, so "Bar" gives "Bar1".
  std::string UniqueName(const std::string& BaseName) const override { return BaseName + "1"; }
  void Edit(TComponent*) override {}

  TPersistent* Selected = nullptr;

private:
  TComponent* FRoot;
};

class CustomizingDialogDesignTest : public CustomizingDialogTest {
protected:
  void SetUp() override {
    CustomizingDialogTest::SetUp();
    // Comes after the base SetUp, because it needs Form, which the designer reports as its root.
    Designer = std::make_unique<TRecordingDesigner>(Form.get());
    Form->SetDesigner(Designer.get());
    Manager->SetComponentStateFlag(csDesigning, true);
  }
  void TearDown() override {
    // Closes the dialog while the manager is still designing. The base TearDown then sees the
    // dialog already closed.
    ShowCustomizingForm(Manager, false);
    Manager->SetComponentStateFlag(csDesigning, false);
    Form->SetDesigner(nullptr);
    CustomizingDialogTest::TearDown();
  }

  // Reads the manager itself, so hidden categories such as "Secret" are included, unlike in the
  // dialog's list at run time.
  std::vector<std::string> ManagerCategories() const {
    std::vector<std::string> names;
    for (int i = 0; i < Manager->Categories()->Count(); ++i) names.push_back(Manager->Categories()->Strings(i));
    return names;
  }

  std::unique_ptr<TRecordingDesigner> Designer;
};

