// The hyperlink editor: what starts the link (a released click, the
// activating click with SingleClick, a double click, the start key), what
// a start does (the handler, or the shell service for links at once and
// for anything else only after the user's yes), and its link look.

#include <gtest/gtest.h>

#include <filesystem>

#include "container_fixture.h"
#include "editors/text/hyperlink_editor.h"
#include "editors/framework/value_editor_resources.h"
#include "platform/gfx/font.h"
#include "platform/services/scoped_services.h"
#include "platform/win/virtual_keys.h"
#include "tests/support/temp_folder.h"

// The fixture replaces the document opener and the message box: every opened target is recorded
// and reported as started; every message text is recorded, and a yes/no question gets Answer while
// any other box gets IDOK.
class HyperLinkEditTest : public ContainerTest {
protected:
  void SetUp() override {
    ContainerTest::SetUp();
    FShell.emplace([this](TServices& Record) {
      Record.DocumentOpener = [this](const std::string& Target) {
        Opened.push_back(Target);
        return sorStarted;
      };
      Record.MessageBox = [this](const std::string& Text, const std::string&, UINT Flags) {
        Boxes.push_back(Text);
        return (Flags & MB_TYPEMASK) == MB_YESNO ? Answer : IDOK;
      };
    });
  }
  void TearDown() override {
    FShell.reset();
    ContainerTest::TearDown();
  }
  // Loads Text into the hyperlink editor, shows it 200×20 at (20,20) and pumps messages.
  TqvInplaceHyperLinkEdit* Activate(const std::string& Text) {
    auto* editor =
        static_cast<TqvInplaceHyperLinkEdit*>(Container->GetEditor(TqvInplaceHyperLinkEdit::StaticEditorClass()));
    Container->LoadEditor(editor, TVariant(Text));
    editor->ShowEditorAt(Rect(20, 20, 220, 40));
    Process();
    return editor;
  }

  std::vector<std::string> Opened;
  // With IDNO a question declines unless a test sets another answer.
  int Answer = IDNO;

private:
  std::optional<TScopedServices> FShell;
};

TEST_F(HyperLinkEditTest, LinksOpenAtOnceAndAnythingElseOnlyAfterTheUsersYes) {
  TTempFolder folder;
  TTempFolder::Write(folder.File("notes.txt"), "text");
  std::string document = std::filesystem::canonical(folder.File("notes.txt")).string();
  // Padded links open trimmed and ask nothing; blank text neither opens nor asks; a local file
  // asks once and opens its canonical path only on IDYES; the last two cases show a question and a
  // second report box with nothing opened even after IDYES.
  struct Case {
    std::string Text;
    int Answer;
    std::vector<std::string> Opened;
    size_t Boxes;  // question and report
  } cases[] = {
      {"  https://example.com/a  ", IDNO, {"https://example.com/a"}, 0},
      {"mailto:someone@example.com", IDNO, {"mailto:someone@example.com"}, 0},
      {"   ", IDYES, {}, 0},
      {document, IDNO, {}, 1},
      {document, IDYES, {document}, 1},
      {"/bin/sh", IDYES, {}, 2},
      {"javascript:alert(1)", IDYES, {}, 2},
  };
  // Each case reloads the editor and resets the answer and both records, so the counts belong to
  // that case alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TqvInplaceHyperLinkEdit* editor = Activate(c.Text);
    Answer = c.Answer;
    Opened.clear();
    Boxes.clear();
    editor->Start();
    EXPECT_EQ(Opened, c.Opened);
    EXPECT_EQ(Boxes.size(), c.Boxes);
  }
}

// The question names what will be opened: a link's document, or the whole
// mail address that attaches a file.
TEST_F(HyperLinkEditTest, TheQuestionNamesTheFileTheOpenerGets) {
  // report.txt is a symbolic link to notes.txt; the question must quote the resolved canonical
  // notes path, while a mail link with an attach parameter is quoted whole; with IDNO nothing
  // opens.
  TTempFolder folder;
  TTempFolder::Write(folder.File("notes.txt"), "text");
  std::filesystem::create_symlink("notes.txt", folder.File("report.txt"));
  std::string document = std::filesystem::canonical(folder.File("notes.txt")).string();
  std::string mail = "mailto:a@example.com?attach=" + document;
  for (const auto& [text, named] : {std::pair{folder.File("report.txt"), document}, std::pair{mail, mail}}) {
    SCOPED_TRACE(text);
    TqvInplaceHyperLinkEdit* editor = Activate(text);
    Answer = IDNO;
    Boxes.clear();
    editor->Start();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("\"" + named + "\""), std::string::npos) << Boxes[0];
    EXPECT_TRUE(Opened.empty());
  }
}

TEST_F(HyperLinkEditTest, AStartHandlerReplacesTheShell) {
  TqvInplaceHyperLinkEdit* editor = Activate("http://example.com/");
  struct THandler : TObject {
    int Starts = 0;
    void Start(TObject*) { ++Starts; }
  } handler;
  // A start handler takes over: Start calls it once and the document opener is never reached.
  editor->OnStartClick = {&handler, &THandler::Start};
  editor->Start();
  EXPECT_EQ(handler.Starts, 1);
  EXPECT_TRUE(Opened.empty());
}

TEST_F(HyperLinkEditTest, ReleasesKeysAndTheActivatingClickStartTheLinkOncePerGesture) {
  TqvInplaceHyperLinkEdit* editor = Activate("http://example.com/");
  TPoint inside = editor->ClientToScreen({10, editor->ClientHeight() / 2});
  // A press and release inside the editor starts the link once.
  Headless->Click(inside);
  Process();
  EXPECT_EQ(Opened.size(), 1u) << "a click released inside";
  Headless->Click(inside);
  Process();
  EXPECT_EQ(Opened.size(), 1u) << "the second click of a double click starts nothing more";
  // Advancing the clock 2000 ms moves past the double-click interval so the next press starts a
  // fresh gesture; releasing it outside the editor opens nothing.
  Headless->AdvanceClock(2000);
  Headless->MoveMouse(inside);
  Headless->ButtonDown();
  Headless->MoveMouse(editor->ClientToScreen({-30, -30}));
  Headless->ButtonUp();
  Process();
  EXPECT_EQ(Opened.size(), 1u) << "released outside";
  // Ctrl+Enter is the start key; it opens the link and adds no line break to the text.
  Headless->KeyDown(VK_CONTROL);
  Headless->PressKey(VK_RETURN);
  Headless->KeyUp(VK_CONTROL);
  Process();
  EXPECT_EQ(Opened.size(), 2u) << "the start key";
  EXPECT_EQ(editor->Text(), "http://example.com/") << "no line break";
  // ClickAfterActivation starts the link only once SingleClick is set.
  editor->ClickAfterActivation();
  EXPECT_EQ(Opened.size(), 2u) << "the activating click without SingleClick";
  editor->SetSingleClick(true);
  editor->ClickAfterActivation();
  EXPECT_EQ(Opened.size(), 3u);
}

TEST_F(HyperLinkEditTest, TheLinkIsUnderlinedInItsColourWithTheHandOverIt) {
  TqvInplaceHyperLinkEdit* editor = Activate("http://example.com/");
  EXPECT_EQ(editor->GetSelLength(), 0) << "activation selects nothing";
  // The view data carries the link colour as RGB, the link font is the editor's font underlined,
  // and the cell answers the hand cursor.
  editor->SetLinkColor(clRed);
  std::unique_ptr<TqvEditViewData> data = editor->BuildViewData();
  EXPECT_EQ(data->TextColor, ColorToRGB(clRed));
  EXPECT_TRUE(editor->LinkFont()->Style().Contains(fsUnderline));
  EXPECT_EQ(editor->LinkFont()->Name(), editor->Font()->Name());
  EXPECT_EQ(editor->EditorClass().CursorAtPoint(1, 1, *data), crqvHandPoint);
}
