// The container protocol seen through a container that records every
// question: showing, loading, posting, cancelling, hiding, the key routing
// and the focus rules.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "platform/core/weak_ref.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

using ProtocolTest = ContainerTest;

// A container whose content would ask for a size of its own.
class TShrinkingContainer : public TRecordingContainer {
public:
  using TRecordingContainer::TRecordingContainer;

protected:
  // Asks for a 10 by 10 size whenever the container offers to autosize itself.
  bool CanAutoSize(int& NewWidth, int& NewHeight) override {
    NewWidth = NewHeight = 10;
    return true;
  }
};

TEST_F(ProtocolTest, AutoSizeLeavesTheContainersBoundsAlone) {
  auto* container = new TShrinkingContainer(Form);
  container->SetParent(Form);
  container->SetBounds(5, 5, 200, 100);
  container->SetAutoSize(true);
  container->HandleNeeded();
  // SetBounds takes left, top, width and height, so 5, 5, 200, 100 gives the rectangle 5, 5, 205,
  // 105: the requested 10 by 10 size was not applied.
  EXPECT_EQ(container->BoundsRect(), Rect(5, 5, 205, 105));
}

// Every message asks an editor for its container: it casts its owner once,
// and again only for another owner, or one whose life has ended.
TEST_F(ProtocolTest, AnEditorCastsItsOwnerOnceForEachOwner) {
  TRecordingEdit* editor = Activate("Ann", Rect(20, 30, 120, 50));
  EXPECT_EQ(editor->GetContainer(), Container);
  // Snapshot of the process-wide counter of owner casts, taken after the editor has already found
  // its container once.
  uint64_t casts = TqvInplaceEdit::ContainerCastCount();
  // SendMessage delivers each WM_CHAR synchronously, and each one asks the editor for its
  // container; the unchanged count shows that the cached cast was reused all three times.
  for (char key : std::string("Bob")) SendMessage(editor->Handle(), WM_CHAR, WPARAM(key), 0);
  EXPECT_EQ(editor->GetContainer(), Container);
  EXPECT_EQ(TqvInplaceEdit::ContainerCastCount(), casts);

  auto* plain = new TComponent(nullptr);
  Container->RemoveComponent(editor);
  plain->InsertComponent(editor);
  // Under an owner that is not a container, the editor finds no container, which costs one cast.
  EXPECT_EQ(editor->GetContainer(), nullptr);
  plain->RemoveComponent(editor);
  Container->InsertComponent(editor);
  EXPECT_EQ(editor->GetContainer(), Container);
  // Two casts in all: one for the plain owner and one for the return to Container.
  EXPECT_EQ(TqvInplaceEdit::ContainerCastCount(), casts + 2);
  // The editor has been handed back to Container first, so freeing the plain owner leaves it
  // alone.
  plain->Free();
}

TEST_F(ProtocolTest, LoadingAsksTheContainerInsideOneLoadAndSavesTheTextForEscape) {
  TRecordingEdit* editor = Editor();
  // Creating the editor already logged calls such as CreateEditStyle, so the log is cleared to
  // hold only the load's questions.
  Container->Calls.clear();
  Container->LoadEditor(editor, TVariant(std::string("Ann")));
  // Colour, font and read-only state are asked between one BeginEditorLoad and its EndEditorLoad,
  // in this order.
  EXPECT_EQ(Container->Calls,
            (std::vector<std::string>{"BeginEditorLoad", "EditorColor", "EditorFont", "IsReadOnly", "EndEditorLoad"}));
  EXPECT_EQ(editor->Text(), "Ann");
  EXPECT_FALSE(editor->Modified());
  // A Null variant loads as empty text.
  Container->LoadEditor(editor, Null());
  EXPECT_EQ(editor->Text(), "");
}

TEST_F(ProtocolTest, ShowingPlacesTheEditorOverTheCellGrownByTwoAndFocusesIt) {
  TRecordingEdit* editor = Activate("Ann", Rect(20, 30, 120, 50));
  // The cell 20, 30, 120, 50 grows by two pixels on each side, giving 18, 28, 122, 52.
  EXPECT_EQ(editor->BoundsRect(), Rect(18, 28, 122, 52));
  EXPECT_TRUE(editor->IsShownInContainer());
  EXPECT_TRUE(IsWindowVisible(editor->Handle()));
  EXPECT_EQ(GetFocus(), editor->Handle());
  // The window focus is in the editor, while the form still counts the container as its active
  // control.
  EXPECT_EQ(Form->ActiveControl(), Container);

  editor->ShowEditorAt(Rect(20, 60, 120, 80));
  EXPECT_EQ(editor->Hooks, std::vector<std::string>{"SelectAllText"}) << "EditorShown runs only after a hidden state";
  editor->HideEditor();
  EXPECT_FALSE(editor->IsShownInContainer());
  EXPECT_FALSE(IsWindowVisible(editor->Handle()));
  editor->ShowEditorAt(Rect(20, 60, 120, 80));
  // Hooks accumulate: the SelectAllText from the previous show, then, after the hide,
  // SelectAllText again followed by EditorShown.
  EXPECT_EQ(editor->Hooks, (std::vector<std::string>{"SelectAllText", "SelectAllText", "EditorShown"}));
}

TEST_F(ProtocolTest, AnEmptyCellShowsNothing) {
  TRecordingEdit* editor = Editor();
  // Left and right are both 20, so the cell has no width.
  editor->ShowEditorAt(Rect(20, 20, 20, 40));
  EXPECT_FALSE(editor->IsShownInContainer());
  EXPECT_TRUE(editor->Hooks.empty());
}

TEST_F(ProtocolTest, TheActivatingClickIsForwardedAndClearedByTheFirstLeftClick) {
  TRecordingEdit* editor = Activate("Ann");
  // Forwards a click at 30, 25 stamped with message time 5000, which the editor keeps as its
  // activation time.
  Container->ForwardActivationClick(editor, 30, 25, 5000);
  EXPECT_EQ(editor->Hooks, (std::vector<std::string>{"MouseDownAfterActivation(30,25)", "ClickAfterActivation"}));
  EXPECT_EQ(editor->ActivationTime(), 5000u);
  // Any later left button down resets the stored activation time to zero.
  editor->Perform(WM_LBUTTONDOWN, 0, 0);
  EXPECT_EQ(editor->ActivationTime(), 0u);
}

TEST_F(ProtocolTest, PostingReadsTheTextOrRaisesTheValidatorsTextAfterABeep) {
  TRecordingEdit* editor = Activate("Ann");
  editor->ReplaceText("Bob");
  // An accepted post returns the editor's current text as a variant.
  EXPECT_EQ(VarToStr(Container->PostEditor(editor)), "Bob");

  TValidator refuser;
  refuser.Text = "No Bob here";
  refuser.Attach(editor);
  // Beeps are counted from here so that only the refusal's beep is measured.
  int beeps = Headless->BeepCount();
  try {
    Container->PostEditor(editor);
    FAIL() << "a refused value posts nothing";
  } catch (const EqvEditInvalidInput& e) {
    EXPECT_EQ(e.Message(), "No Bob here");
  }
  // A refusal beeps once and keeps the edited text, the modified flag and the focus, so the user
  // can correct the value or abandon it.
  EXPECT_EQ(Headless->BeepCount(), beeps + 1);
  EXPECT_EQ(editor->Text(), "Bob");
  EXPECT_TRUE(editor->Modified());
  EXPECT_EQ(GetFocus(), editor->Handle());
}

TEST_F(ProtocolTest, TheDefaultRefusalTextComesFromTheStringTable) {
  TRecordingEdit* editor = Activate("Ann");
  editor->ReplaceText("Bob");
  TValidator refuser;
  // With no Text set, the validator leaves the error text untouched and refuses, because Accept
  // defaults to false.
  refuser.Attach(editor);
  // The inner catch inspects the message and then rethrows, so EXPECT_THROW still sees the
  // exception type.
  EXPECT_THROW(
      {
        try {
          editor->CheckValue();
        } catch (const EqvEditInvalidInput& e) {
          EXPECT_EQ(e.Message(), "Invalid input value. Use escape key to abandon changes");
          throw;
        }
      },
      EqvEditInvalidInput);
}

TEST_F(ProtocolTest, EscapeRestoresTheSavedTextAndStillReachesTheContainer) {
  TRecordingEdit* editor = Activate("Ann");
  editor->TextWindow = true;
  editor->ReplaceText("Bob");
  WORD key = VK_ESCAPE;
  // KeyDown is made public by the editor's using-declaration, so the key can be routed without a
  // window message.
  editor->KeyDown(key, {});
  EXPECT_EQ(editor->Text(), "Ann");
  EXPECT_FALSE(editor->Modified());
  EXPECT_TRUE(Container->Saw("KeyDown(27)"));
  // Escape restores the saved text and is still passed to the container's KeyDown, which consumes
  // it and leaves zero.
  EXPECT_EQ(key, 0);
}

TEST_F(ProtocolTest, ReplacingTextOfAReadOnlyEditorKeepsTheTextButMarksItModified) {
  TRecordingEdit* editor = Activate("Ann");
  editor->SetReadOnly(true);
  editor->ReplaceText("Bob");
  EXPECT_EQ(editor->Text(), "Ann");
  // A read-only editor refuses the new text but still raises its modified flag.
  EXPECT_TRUE(editor->Modified());
}

TEST_F(ProtocolTest, AKeyPostedFromInsideTheContainerIsValidatedOnce) {
  TRecordingEdit* editor = Activate("Ann");
  editor->ReplaceText("Bob");
  TValidator counter;
  counter.Accept = true;
  counter.Attach(editor);
  // The container's KeyDown posts the same editor again, so the Tab's own validation and the
  // nested post could both run the handler; the count of one shows that they do not.
  Container->PostOnKey = editor;
  WORD key = VK_TAB;
  editor->KeyDown(key, {});
  EXPECT_EQ(counter.Calls, 1);
  EXPECT_TRUE(Container->Saw("KeyDown(9)"));
}

TEST_F(ProtocolTest, ARefusedValueKeepsTheNavigationKeyFromTheContainer) {
  TRecordingEdit* editor = Activate("Ann");
  editor->ReplaceText("Bob");
  TValidator refuser;
  refuser.Attach(editor);
  WORD key = VK_TAB;
  // The validator refuses by default, so the Tab throws before the container's KeyDown is called.
  EXPECT_THROW(editor->KeyDown(key, {}), EqvEditInvalidInput);
  EXPECT_FALSE(Container->Saw("KeyDown(9)"));
  // The validation lock drops back to zero even though the exception left KeyDown early.
  EXPECT_EQ(editor->ValidationLock(), 0);
}

// Where each key goes: to the container's KeyDown, dropped, offered to
// EditorKeyDown and then kept or dropped.
struct KeyRoute {
  // Printed with every failed expectation to identify the case.
  const char* Name;
  WORD Key;
  TShiftState Shift;
  bool Modify;    // the container's CanEditorModify
  bool ReadOnly;  // the editor's
  int Answer;     // what EditorKeyDown makes of the key (-1: leaves it)
  const char* ContainerCall;  // the call the key makes, or ""
  // The key value left after the editor's KeyDown returns; zero means the key was consumed or
  // dropped.
  WORD KeyAfter;
  // Whether the editor's only hook afterwards is CaretToEnd.
  bool CaretToEnd;
};

// Combines the container fixture with gtest's parameter interface so that each KeyRoute runs on a
// fresh form.
class KeyRouteTest : public ContainerTest, public ::testing::WithParamInterface<KeyRoute> {};

TEST_P(KeyRouteTest, KeyLandsWhereTheProtocolSends) {
  const KeyRoute& c = GetParam();
  TRecordingEdit* editor = Activate("Ann");
  Container->Modify = c.Modify;
  Container->EditorKeyAnswer = c.Answer;
  if (c.ReadOnly) editor->SetReadOnly(true);
  WORD key = c.Key;
  editor->KeyDown(key, c.Shift);
  // An empty ContainerCall skips the check, and a non-empty one only checks that the call
  // happened, not that nothing else was called.
  if (*c.ContainerCall) {
    EXPECT_TRUE(Container->Saw(c.ContainerCall)) << c.Name;
  }
  EXPECT_EQ(key, c.KeyAfter) << c.Name;
  // The hooks must equal exactly {"CaretToEnd"}; any other hook makes this false.
  EXPECT_EQ(editor->Hooks == std::vector<std::string>{"CaretToEnd"}, c.CaretToEnd) << c.Name;
}

// For example, plain Tab reaches the container's KeyDown(9) and ends as 0, while Alt+Tab is
// offered to EditorKeyDown(9) and stays VK_TAB; Backspace is offered and then dropped when the
// text cannot be modified, but kept when the editor is read-only; F2 left alone by EditorKeyDown
// moves the caret to the end, and F2 set to 0 by it does not.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRouteTest,
    ::testing::Values(
        KeyRoute{"Tab", VK_TAB, {}, true, false, -1, "KeyDown(9)", 0, false},
        KeyRoute{"Alt+Tab stays", VK_TAB, {ssAlt}, true, false, -1, "EditorKeyDown(9)", VK_TAB, false},
        KeyRoute{"Enter", VK_RETURN, {}, true, false, -1, "KeyDown(13)", 0, false},
        KeyRoute{"PageDown", VK_NEXT, {}, true, false, -1, "KeyDown(34)", 0, false},
        KeyRoute{"Up", VK_UP, {}, true, false, -1, "KeyDown(38)", 0, false},
        KeyRoute{"Insert", VK_INSERT, {}, true, false, -1, "KeyDown(45)", 0, false},
        KeyRoute{"Shift+Insert, modifiable", VK_INSERT, {ssShift}, true, false, -1, "EditorKeyDown(45)", VK_INSERT,
                 false},
        KeyRoute{"Shift+Insert, not modifiable", VK_INSERT, {ssShift}, false, false, -1, "", 0, false},
        KeyRoute{"F2 kept by the container", VK_F2, {}, true, false, -1, "EditorKeyDown(113)", VK_F2, true},
        KeyRoute{"F2 taken by the container", VK_F2, {}, true, false, 0, "EditorKeyDown(113)", 0, false},
        KeyRoute{"Delete, not modifiable", VK_DELETE, {}, false, false, -1, "", 0, false},
        KeyRoute{"Delete, modifiable", VK_DELETE, {}, true, false, -1, "EditorKeyDown(46)", VK_DELETE, false},
        KeyRoute{"Backspace, writable but not editable", VK_BACK, {}, false, false, -1, "EditorKeyDown(8)", 0,
                 false},
        KeyRoute{"Backspace, read-only", VK_BACK, {}, false, true, -1, "EditorKeyDown(8)", VK_BACK, false},
        KeyRoute{"Ctrl+V, writable but not editable", 'V', {ssCtrl}, false, false, -1, "EditorKeyDown(86)", 0,
                 false},
        KeyRoute{"Letter", 'A', {}, false, false, -1, "EditorKeyDown(65)", 'A', false}));

TEST_F(ProtocolTest, KeyUpsDoubleClicksAndCharactersGoThroughTheContainer) {
  TRecordingEdit* editor = Activate("Ann");
  // Perform delivers the message straight to the editor's window procedure, with no queue
  // involved.
  editor->Perform(WM_KEYUP, VK_LEFT, 0);
  EXPECT_TRUE(Container->Saw("KeyUp(37)"));
  editor->Perform(WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_TRUE(Container->Saw("DblClick"));

  Container->CharValid = false;
  int beeps = Headless->BeepCount();
  char32_t ch = 'x';
  editor->KeyPress(ch);
  // An invalid character is replaced by 0 and costs one beep, and the container's KeyPress still
  // sees it.
  EXPECT_EQ(ch, 0u);
  EXPECT_EQ(Headless->BeepCount(), beeps + 1);
  EXPECT_TRUE(Container->Saw("KeyPress"));
  // 27 is the Escape character.
  ch = 27;
  editor->KeyPress(ch);
  EXPECT_EQ(ch, 0u) << "Escape never reaches the editor";
}

TEST_F(ProtocolTest, BlockedKeysNeverReachTheEditor) {
  TRecordingEdit* editor = Activate("Ann");
  Container->Blocks = true;
  // While the container blocks editor keys, the Tab never arrives at its KeyDown.
  editor->Perform(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_FALSE(Container->Saw("KeyDown(9)"));
  Container->Blocks = false;
  editor->Perform(WM_KEYDOWN, VK_TAB, 0);
  EXPECT_TRUE(Container->Saw("KeyDown(9)"));
}

TEST_F(ProtocolTest, EnterLeavesNoCharacterBehindAndTabOnlyWhenNotWanted) {
  TRecordingEdit* editor = Activate("Ann");
  // Queues the carriage-return character that a real Enter press would leave behind; PM_NOREMOVE
  // peeks without taking it.
  PostMessage(editor->Handle(), WM_CHAR, '\r', 0);
  MSG pending;
  ASSERT_TRUE(PeekMessage(&pending, editor->Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE));
  editor->Perform(WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_TRUE(Container->Saw("KeyDown(13)"));
  // Handling the Enter key-down removed that queued character, so no stray carriage return reaches
  // the editor afterwards.
  EXPECT_FALSE(PeekMessage(&pending, editor->Handle(), WM_CHAR, WM_CHAR, PM_NOREMOVE));
}

TEST_F(ProtocolTest, AClickSoonAfterActivationIsADoubleClickWhenTheContainerTracksIt) {
  TRecordingEdit* editor = Activate("Ann");
  Container->TracksDblClick = true;
  // Stamping the activation with the current message time makes the following left click fall
  // close enough to count as the second click of a double-click.
  Container->ForwardActivationClick(editor, 0, 0, GetMessageTime());
  editor->Perform(WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(Container->Saw("DblClick"));
}

TEST_F(ProtocolTest, TheWheelScrollsTheContainerUnlessTheEditorWantsIt) {
  TRecordingEdit* editor = Activate("Ann");
  // One notch of WHEEL_DELTA upward becomes ScrollLines(up,3) on the container.
  editor->Perform(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
  EXPECT_TRUE(Container->Saw("ScrollLines(up,3)"));
}

TEST_F(ProtocolTest, TabIsAskedOfTheContainerForTheDialogCode) {
  TRecordingEdit* editor = Activate("Ann");
  LRESULT code = editor->Perform(WM_GETDLGCODE);
  // Only these three bits are compared: by default the editor wants characters and all keys but
  // not Tab.
  EXPECT_EQ(code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB), DLGC_WANTCHARS | DLGC_WANTALLKEYS);
  Container->WantsTab = true;
  // Once the container answers EditorWantsTab with true, DLGC_WANTTAB is added.
  EXPECT_TRUE(editor->Perform(WM_GETDLGCODE) & DLGC_WANTTAB);
}

TEST_F(ProtocolTest, WindowlessEditorsHandLeftAndRightToTheContainer) {
  TRecordingEdit* editor = Activate("Ann");
  // true asks for the backward request and false for the forward one.
  editor->AskContainer(true);
  editor->AskContainer(false);
  EXPECT_TRUE(Container->Saw("EditorRequest(back)"));
  EXPECT_TRUE(Container->Saw("EditorRequest(forward)"));
}

TEST_F(ProtocolTest, FocusLeavingTheEditorTellsTheContainerUnlessItGoesToTheContainer) {
  TRecordingEdit* editor = Activate("Ann");
  ::SetFocus(Container->Handle());
  Process();
  // Moving the focus from the editor to its own container does not count as the focus leaving.
  EXPECT_FALSE(Container->Saw("EditorFocusChanged"));
  ::SetFocus(editor->Handle());
  Process();
  // The log is cleared so that only the move to another control is checked.
  Container->Calls.clear();
  auto* other = new TRecordingContainer(Form);
  other->SetParent(Form);
  other->SetBounds(10, 220, 100, 40);
  other->SetFocus();
  Process();
  EXPECT_TRUE(Container->Saw("EditorFocusChanged"));
}

// A standalone editor is the form's focused control itself: its exit
// validates, and a refusal keeps the focus.
TEST_F(ProtocolTest, ARefusingExitKeepsTheFocusInTheEditor) {
  auto [editor, other] = FocusedStandaloneEditor();
  ASSERT_EQ(Form->ActiveControl(), editor);
  editor->ReplaceText("Bob");
  TValidator refuser;
  refuser.Text = "Refused";
  refuser.Attach(editor);
  other->SetFocus();
  Process();
  // Boxes records the application's message boxes; the refusal text arrives with a period
  // appended.
  EXPECT_EQ(Boxes, std::vector<std::string>{"Refused."}) << "the refusal reaches the application's handler";
  EXPECT_EQ(Form->ActiveControl(), editor);
  EXPECT_EQ(GetFocus(), editor->Handle());
  // Without a validator the exit is accepted, so the focus can now move.
  editor->OnValidate = nullptr;
  other->SetFocus();
  Process();
  EXPECT_EQ(Form->ActiveControl(), other);
}

TEST_F(ProtocolTest, EditorsAreCachedByExactClassAndForgottenWhenFreed) {
  TqvInplaceEdit* first = Container->GetEditor(TRecordingEdit::StaticEditorClass());
  // A second request for the same class returns the cached editor.
  EXPECT_EQ(Container->GetEditor(TRecordingEdit::StaticEditorClass()), first);
  TqvInplaceEdit* other = Container->GetEditor(TOtherEdit::StaticEditorClass());
  EXPECT_NE(other, first);
  EXPECT_EQ(other->ClassType(), TOtherEdit::StaticClass());
  EXPECT_EQ(&other->EditorClass(), &TOtherEdit::StaticEditorClass());
  // The subclass's descriptor inherits from the base descriptor, yet the exact-class cache still
  // gives it its own editor.
  EXPECT_TRUE(other->EditorClass().InheritsFrom(TRecordingEdit::StaticEditorClass()));
  EXPECT_EQ(other->Owner(), Container);
  other->Free();
  // FindEditor only looks in the cache, unlike GetEditor, so it shows that freeing the editor
  // removed its entry while the other class's entry remains.
  EXPECT_EQ(Container->FindEditor(TOtherEdit::StaticEditorClass()), nullptr);
  EXPECT_EQ(Container->FindEditor(TRecordingEdit::StaticEditorClass()), first);
}

TEST_F(ProtocolTest, AnEditorAsksItsContainerForItsStyle) {
  Container->Calls.clear();
  // The fixture does not create an editor in SetUp, so this first request creates one, and
  // creating it asks the container for a style.
  Editor();
  EXPECT_TRUE(Container->Saw("CreateEditStyle"));
}

// A validation handler may free the editor it validates: the key that asked
// for the validation, a refusal and a focus change then touch nothing of it.
struct TFreeingValidator : TObject {
  bool Accept = true;
  void Validate(TObject* Sender, std::string&, bool& AAccept) {
    // The answer is set before the free, so the caller must read it without touching the freed
    // sender.
    AAccept = Accept;
    static_cast<TComponent*>(Sender)->Free();
  }
};

TEST_F(ProtocolTest, AValidatorThatFreesTheEditorEndsItsKeyAndItsExit) {
  // Runs once accepting and once refusing, since both paths must survive the free.
  for (bool accept : {true, false}) {
    // The previous pass freed the editor, so Activate gets a newly created one each time.
    TRecordingEdit* editor = Activate("Ann");
    editor->ReplaceText("Bob");
    // The handler object outlives the editor it frees within each pass.
    TFreeingValidator freeing;
    freeing.Accept = accept;
    editor->OnValidate = {&freeing, &TFreeingValidator::Validate};
    Boxes.clear();
    ASSERT_EQ(GetFocus(), editor->Handle());
    // A real key press through the headless system, so the key goes through the full message path.
    PressWith(VK_RETURN);
    EXPECT_EQ(Container->FindEditor(TRecordingEdit::StaticEditorClass()), nullptr);
    EXPECT_FALSE(Container->Saw("KeyDown(13)"));
    // Only the refusal shows a message box, even though the editor is gone by then.
    EXPECT_EQ(Boxes.size(), accept ? 0u : 1u);
  }
  // A standalone editor validates as the focus leaves it.
  auto [standalone, other] = FocusedStandaloneEditor();
  // The weak reference becomes empty when the editor is freed; it shadows the name editor from
  // here on.
  TWeakRef editor(standalone);
  editor->ReplaceText("Bob");
  TFreeingValidator freeing;
  editor->OnValidate = {&freeing, &TFreeingValidator::Validate};
  other->SetFocus();
  Process();
  // The exit's validation freed the editor, and the focus still reached the other control.
  EXPECT_FALSE(editor);
  EXPECT_EQ(Form->ActiveControl(), other);
}
