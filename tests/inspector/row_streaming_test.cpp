// Rows in form descriptions: the form stores the rows it owns as children of
// their inspector and reading it makes them again, by class name, bound to
// the new inspector with their settings.

#include <vector>

#include "inspector/core/row_inspector.h"
#include "platform/controls/form.h"
#include "platform/core/filer.h"
#include "platform/core/properties.h"
#include "tests/support/headless_app.h"

namespace {

// An inspector with rows as a form would publish it. Written as the root,
// it also stands for the form whose methods its events name.
class TFormInspector : public TCustomqvInspectorControl {
  DECLARE_CLASS(TFormInspector, TCustomqvInspectorControl)
public:
  using TCustomqvInspectorControl::TCustomqvInspectorControl;
  // The handlers do nothing. Only their registered names matter, because an event is written as
  // the name of the method it points to.
  void Draw(TObject*, TCanvas*, const TRect&, std::string&, TFont*, TColor&, bool&) {}
  void Notify(TObject*) {}
  void Editing(TObject*, TqvInspectorNode*, TqvInspectorRow*, bool&) {}
  void Edited(TObject*, TqvInspectorNode*, TqvInspectorRow*) {}
  void Validate(TObject*, std::string&, bool&) {}
  void EditColor(TObject*, TColor&) {}
  void EditFont(TObject*, TFont*&) {}
};

// Publishes the base inspector's properties, then registers each handler under a name so that
// events naming them can be written and read back.
void EnterFormInspector(TMetaClass& cls) {
  TCustomqvInspectorControl::PublishProperties(cls);
  TPropertyBuilder<TFormInspector> p(cls);
  p.Method("Draw", &TFormInspector::Draw);
  p.Method("Notify", &TFormInspector::Notify);
  p.Method("Editing", &TFormInspector::Editing);
  p.Method("Edited", &TFormInspector::Edited);
  p.Method("Validate", &TFormInspector::Validate);
  p.Method("EditColor", &TFormInspector::EditColor);
  p.Method("EditFont", &TFormInspector::EditFont);
}

}  // namespace

// Registers the class with its publisher so that reading can make a TFormInspector by class name.
IMPLEMENT_COMPONENT(TFormInspector, TCustomqvInspectorControl, &EnterFormInspector);

namespace {

class RowStreamingTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Form = TForm::CreateNew(Application);
    Insp = new TFormInspector(Form);
    Insp->SetName("Insp");
    Insp->SetParent(Form);
  }
  // A row the inspector owns, so that it is stored with the inspector
  // written as the root.
  TqvInspectorTextRow* AddText(const std::string& Caption, const std::string& Text) {
    auto* row = static_cast<TqvInspectorTextRow*>(Insp->CreateRow(TqvInspectorTextRow::StaticClass()));
    // Names follow the count, Row1, Row2 and so on, and each row is stored under its name.
    row->SetName("Row" + std::to_string(Insp->RowCount()));
    row->SetCaption(Caption);
    row->SetText(Text);
    return row;
  }
  // Writes the inspector and reads the text into a new one.
  TOwned<TFormInspector> RoundTrip() {
    // Text is kept on the fixture so that failing assertions can print what was written.
    Text = WriteComponentText(Insp);
    // The copy has no owner and is read as the root, so the rows in the text become its own.
    TOwned<TFormInspector> copy(new TFormInspector(nullptr));
    ReadComponentText(copy.get(), Text, "test");
    return copy;
  }
  std::string TextOf(TqvInspectorRow* Row) { return static_cast<TqvInspectorTextRow*>(Row)->Text(); }

  TForm* Form = nullptr;
  TFormInspector* Insp = nullptr;
  std::string Text;
};

TEST_F(RowStreamingTest, RowsComeBackWithTheirSettings) {
  TqvInspectorTextRow* group = AddText("Person", "");
  group->SetIsCategory(true);
  AddText("Name", "Anna")->SetMaxLength(12);
  TqvInspectorTextRow* rank = AddText("Rank", "Major");
  rank->SetReadOnly(true);
  rank->SetRowHeight(40);
  // The hidden row has no line, so of four rows the copy shows three lines.
  AddText("Secret", "x")->SetVisible(false);

  TOwned<TFormInspector> copy = RoundTrip();
  ASSERT_EQ(copy->RowCount(), 4) << Text;
  const char* captions[] = {"Person", "Name", "Rank", "Secret"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(copy->Rows(i)->ClassType(), TqvInspectorTextRow::StaticClass());
    EXPECT_EQ(copy->Rows(i)->Name(), Insp->Rows(i)->Name());
    EXPECT_EQ(copy->Rows(i)->Caption(), captions[i]);
    EXPECT_EQ(copy->Rows(i)->Inspector(), copy.get());
  }
  EXPECT_TRUE(copy->Rows(0)->IsCategory());
  EXPECT_EQ(TextOf(copy->Rows(1)), "Anna");
  EXPECT_EQ(copy->Rows(1)->MaxLength(), 12);
  // ReadOnly and RowHeight were never set on this row, and they are still unassigned after
  // reading.
  EXPECT_FALSE(copy->Rows(1)->ReadOnlyAssigned());
  EXPECT_FALSE(copy->Rows(1)->RowHeightAssigned());
  EXPECT_TRUE(copy->Rows(2)->ReadOnly());
  EXPECT_TRUE(copy->Rows(2)->RowHeightAssigned());
  EXPECT_EQ(copy->Rows(2)->RowHeight(), 40);
  // A hidden row comes back without a line.
  EXPECT_FALSE(copy->Rows(3)->Visible());
  EXPECT_EQ(copy->Rows(3)->Node(), nullptr);
  EXPECT_EQ(copy->Count(), 3);
}

TEST_F(RowStreamingTest, UnassignedSettingsAreNotWritten) {
  Insp->CreateRow(TqvInspectorTextRow::StaticClass())->SetName("Plain");
  RoundTrip();
  // A row with nothing assigned is written as its object header alone, with none of these
  // properties.
  EXPECT_NE(Text.find("object Plain: TqvInspectorTextRow"), std::string::npos) << Text;
  for (const char* name : {"Caption", "Hint", "MaxLength", "ReadOnly", "RowHeight", "Visible", "IsCategory", "Text"})
    EXPECT_EQ(Text.find(std::string(" ") + name + " = "), std::string::npos) << name << "\n" << Text;
}

// Rows made by AddRow belong to the form and are its to store; rows the
// inspector made for itself are not.
TEST_F(RowStreamingTest, TheFormStoresOnlyTheRowsItOwns) {
  TqvInspectorRow* added = Insp->AddRow(TqvInspectorTextRow::StaticClass());
  Insp->CreateRow(TqvInspectorTextRow::StaticClass());
  std::vector<TComponent*> children;
  // Only the AddRow row, which the form owns, is listed for the form. The CreateRow row belongs to
  // the inspector.
  Insp->GetChildren([&](TComponent* Child) { children.push_back(Child); }, Form);
  EXPECT_EQ(children, std::vector<TComponent*>{added});
}

TEST_F(RowStreamingTest, TheRowEventsAndTheCorePropertiesAreStored) {
  using F = TFormInspector;
  // Every handler is a method of the inspector itself, so the writer can store it by name and the
  // reader can bind it to the copy, which is the new root.
  Insp->OnDrawCaption = {Insp, &F::Draw};
  Insp->OnDrawValue = {Insp, &F::Draw};
  Insp->OnEditChange = {Insp, &F::Notify};
  Insp->OnEditing = {Insp, &F::Editing};
  Insp->OnEdited = {Insp, &F::Edited};
  Insp->OnEditValidate = {Insp, &F::Validate};
  Insp->OnGetEditColor = {Insp, &F::EditColor};
  Insp->OnGetEditFont = {Insp, &F::EditFont};
  Insp->SetBorderStyle(bsNone);
  Insp->SetComplexRowSeparator("/");
  TOwned<TFormInspector> copy = RoundTrip();
  for (const char* line : {"OnDrawCaption = Draw", "OnDrawValue = Draw", "OnEditChange = Notify", "OnEditing = Editing",
                           "OnEdited = Edited", "OnEditValidate = Validate", "OnGetEditColor = EditColor",
                           "OnGetEditFont = EditFont", "BorderStyle = bsNone", "ComplexRowSeparator = '/'"})
    EXPECT_NE(Text.find(line), std::string::npos) << line << "\n" << Text;
  // OnDrawCaption is compared as a TqvInspectorRowDrawValue, the same type that OnDrawValue holds.
  EXPECT_EQ(copy->OnDrawCaption, (TqvInspectorRowDrawValue{copy.get(), &F::Draw}));
  EXPECT_EQ(copy->OnEditChange, (TNotifyEvent{copy.get(), &F::Notify}));
  EXPECT_EQ(copy->OnEditing, (TqvInspectorEditingEvent{copy.get(), &F::Editing}));
  EXPECT_EQ(copy->OnEdited, (TqvInspectorEditedEvent{copy.get(), &F::Edited}));
  EXPECT_EQ(copy->OnEditValidate, (TqvEditValidateEvent{copy.get(), &F::Validate}));
  EXPECT_EQ(copy->OnGetEditColor, (TqvInspectorGetEditColor{copy.get(), &F::EditColor}));
  EXPECT_EQ(copy->OnGetEditFont, (TqvInspectorGetEditFont{copy.get(), &F::EditFont}));
  EXPECT_EQ(copy->BorderStyle(), bsNone);
  EXPECT_EQ(copy->ComplexRowSeparator(), "/");
}

}  // namespace
