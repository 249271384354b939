#include "controls_fixture.h"

#include "platform/controls/screen.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

TEST_F(ControlsTest, ExceptionInAClickHandlerIsShownAndTheLoopGoesOn) {
  TForm* form = ShownForm();
  auto* button = Add<TTestButton>(form, 10, 10, 80, 25);
  int clicks = 0;
  button->OnClick = [&](TObject*) {
    if (++clicks == 1) throw EConvertError("'x' is not a valid integer value");
  };
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_EQ(Boxes, std::vector<std::string>{"'x' is not a valid integer value."});
  Headless->AdvanceClock(1000);  // not a double click
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(Boxes.size(), 1u);
}

TEST_F(ControlsTest, AbortIsSilentAndOnExceptionReplacesTheBox) {
  TForm* form = ShownForm();
  auto* button = Add<TTestButton>(form, 10, 10, 80, 25);
  button->OnClick = [](TObject*) { Abort(); };
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_TRUE(Boxes.empty());
  std::string seen;
  Application->OnException = [&](TObject* Sender, const Exception& E) { seen = E.Message(); };
  button->OnClick = [](TObject*) { throw Exception("handled elsewhere"); };
  Headless->AdvanceClock(1000);
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_EQ(seen, "handled elsewhere");
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(ControlsTest, FirstFormCreatedIsTheMainFormAndClosingItEndsRun) {
  auto* main = Application->CreateForm<TForm>();
  auto* second = Application->CreateForm<TForm>();
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_NE(second, main);
  Headless->OnWait([&] { second->Close(); });
  Headless->OnWait([&] { main->Close(); });
  Application->Run();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(second->Visible());
}

// Bad input: the handler of a form closes and frees the form it belongs to.
TEST_F(ControlsTest, FormClosedAndFreedFromItsOwnHandlerLeavesTheProgramRunning) {
  TForm* main = ShownForm();
  TForm* other = TForm::CreateNew(Application);
  other->SetBounds(0, 0, 200, 100);
  other->Show();
  auto* button = Add<TTestButton>(other, 0, 0, 50, 20);
  bool destroyed = false;
  other->OnClose = [](TObject*, TCloseAction& Action) { Action = caFree; };
  other->OnDestroy = [&](TObject*) { destroyed = true; };
  button->OnClick = [other](TObject*) { other->Close(); };
  Headless->Click(At(button, 5, 5));
  Process();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(Screen->CustomFormCount(), 1);
  EXPECT_EQ(Screen->CustomForms(0), main);
}

// Bad input: a click handler frees the very control that was clicked.
TEST_F(ControlsTest, ControlFreedInsideItsOwnEventLeavesTheProgramRunning) {
  TForm* form = ShownForm();
  auto* doomed = Add<TTestButton>(form, 10, 10, 50, 20);
  auto* graphic = Add<TTestGraphic>(form, 100, 10, 50, 20);
  int mouseUps = 0;
  doomed->OnClick = [](TObject* Sender) { static_cast<TControl*>(Sender)->Free(); };
  doomed->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++mouseUps; };
  graphic->OnMouseDown = [](TObject* Sender, TMouseButton, TShiftState, int, int) {
    static_cast<TControl*>(Sender)->Free();
  };
  Headless->Click(At(doomed, 5, 5));
  Process();
  Headless->Click(At(graphic, 5, 5));
  Process();
  EXPECT_EQ(form->ControlCount(), 0);
  EXPECT_EQ(mouseUps, 0);
}

TEST_F(ControlsTest, FormsAreFreedInReverseCreationOrder) {
  std::vector<std::string> order;
  for (const char* name : {"first", "second", "third"}) {
    TForm* form = TForm::CreateNew(Application);
    form->OnDestroy = [&order, name](TObject*) { order.push_back(name); };
  }
  DoneApplication();
  EXPECT_EQ(order, (std::vector<std::string>{"third", "second", "first"}));
}
