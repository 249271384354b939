/*
 * Checks that RunDestroyingWork reports an exception raised while a component is being freed, and
 * that the owner still frees its other components. TLayoutSaver records its name in a list the
 * test owns and then throws, either from BeforeDestruction or from its destructor, so both stages
 * are covered. The second test installs an OnException handler that throws too.
 */
#include "platform/controls/destroying_work.h"

#include "controls_fixture.h"
#include "platform/core/exceptions.h"

namespace {

// Saves its layout while it goes: from BeforeDestruction, or from its
// destructor, and the save fails.
class TLayoutSaver : public TComponent {
  DECLARE_CLASS(TLayoutSaver, TComponent)
public:
  explicit TLayoutSaver(TComponent* AOwner) : TComponent(AOwner) {}
  ~TLayoutSaver() override {
    if (SaveInDestructor) RunDestroyingWork(this, [this] { Save(); });
  }
  void BeforeDestruction() override {
    if (!SaveInDestructor) RunDestroyingWork(this, [this] { Save(); });
    TComponent::BeforeDestruction();
  }

  bool SaveInDestructor = false;
  // Points at a vector owned by the test. It must be set before the component is freed, because
  // Save dereferences it without a check.
  std::vector<std::string>* Freed = nullptr;

private:
  void Save() {
    Freed->push_back(Name());
    // Save records the name before it throws, so the Freed list shows the work ran even though it
    // failed.
    throw ERegistryException("Failed to set data for '" + Name() + "'");
  }
};

IMPLEMENT_COMPONENT(TLayoutSaver, TComponent, nullptr);

}  // namespace

// Bad input: saving fails while the owner's destructor frees the savers;
// each failure is shown and every saver still goes.
TEST_F(ControlsTest, WorkRaisingWhileComponentsAreDestroyedReachesTheExceptionHandler) {
  TForm* form = TForm::CreateNew(Application);
  std::vector<std::string> freed;
  // Each pass adds one saver owned by the form, one for each stage, so freeing the form frees
  // both.
  for (bool inDestructor : {false, true}) {
    auto* saver = new TLayoutSaver(form);
    saver->SetName(inDestructor ? "Destructor" : "Before");
    saver->SaveInDestructor = inDestructor;
    saver->Freed = &freed;
  }
  form->Free();
  // Each name appears once, so a raise from the first saver freed did not stop the second from
  // being freed.
  EXPECT_EQ(freed, (std::vector<std::string>{"Destructor", "Before"}));
  EXPECT_EQ(Boxes, (std::vector<std::string>{"Failed to set data for 'Destructor'",
                                             "Failed to set data for 'Before'"}));
}

TEST_F(ControlsTest, AHandlerThatRaisesTooSendsTheErrorToTheErrorStream) {
  Application->OnException = [](TObject*, const Exception& E) { throw EAbort("again: " + E.Message()); };
  testing::internal::CaptureStderr();
  // The handler's own EAbort cannot go to the handler again. Its message goes to stderr as one
  // line with a newline.
  RunDestroyingWork(Application, [] { throw EInvalidOperation("Cannot save the layout"); });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "again: Cannot save the layout\n");
}
