/*
 * Tests the memo control: Lines edits that act on the window text, reading long lines, the length
 * limit, window styles following properties, and which keys the memo claims through dialog codes.
 */
#include "controls_fixture.h"
#include "platform/controls/memo.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/exceptions.h"
#include "platform/core/strings.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/virtual_keys.h"

namespace {
struct MemoTest : ControlsTest {
  TMemo* Memo = nullptr;
  void SetUp() override {
    ControlsTest::SetUp();
    // Each test gets a 200 x 100 memo on a shown form, so it has a window from the start.
    Memo = Add<TMemo>(ShownForm(), 10, 10, 200, 100);
  }
  // Asks the window which keys it wants kept from dialog navigation.
  LRESULT DialogCode() { return SendMessage(Memo->Handle(), WM_GETDLGCODE, 0, 0); }
};
using Strings = std::vector<std::string>;
Strings LinesOf(TStrings* Lines) {
  Strings out;
  for (int i = 0; i < Lines->Count(); ++i) out.push_back(Lines->Strings(i));
  return out;
}
}  // namespace

TEST_F(MemoTest, LinesWorkOnTheWindow) {
  TStrings* lines = Memo->Lines();
  EXPECT_EQ(lines->Count(), 0);
  lines->Add("one");
  lines->Add("three");
  lines->Insert(1, "two");
  // Every line, the last included, ends with CR LF in the window text.
  EXPECT_EQ(Memo->Text(), "one\r\ntwo\r\nthree\r\n");
  EXPECT_EQ(LinesOf(lines), (Strings{"one", "two", "three"}));
  lines->SetStrings(0, "ONE");
  lines->Delete(1);
  EXPECT_EQ(LinesOf(lines), (Strings{"ONE", "three"}));
  lines->Clear();
  EXPECT_EQ(Memo->Text(), "");
}

TEST_F(MemoTest, InsertingAfterAnEmptyLastLineDoesNothing) {
  Memo->SetText("a\r\n\r\n");
  // The text holds two lines, so index 3 lies beyond them and the text is left unchanged.
  Memo->Lines()->Insert(3, "x");
  EXPECT_EQ(Memo->Text(), "a\r\n\r\n");
}

TEST_F(MemoTest, LongLinesAreReadWhole) {
  std::string longLine(6000, 'w');
  // Word wrap is off so the 6000 characters stay a single line.
  Memo->SetWordWrap(false);
  Memo->Lines()->SetText("short\n" + longLine);
  EXPECT_EQ(Memo->Lines()->Strings(1), longLine);
}

TEST_F(MemoTest, TextBeyondTheLimitRaisesAndKeepsTheText) {
  Memo->SetText("kept");
  Memo->SetMaxLength(5);
  try {
    // Text longer than MaxLength throws, and the earlier text is kept.
    Memo->Lines()->SetText("far too long");
    FAIL() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message(), "Text exceeds memo capacity");
  }
  EXPECT_EQ(Memo->Text(), "kept");
}

TEST_F(MemoTest, StylesFollowTheProperties) {
  auto style = [&] { return DWORD(GetWindowLongPtr(Memo->Handle(), GWL_STYLE)); };
  EXPECT_TRUE(style() & ES_MULTILINE);
  EXPECT_FALSE(style() & ES_AUTOHSCROLL);  // word wrap
  Memo->SetWordWrap(false);
  Memo->SetScrollBars(ssBoth);
  Memo->SetAlignment(taCenter);
  EXPECT_TRUE(style() & ES_AUTOHSCROLL);
  // Scroll bars appear only once content overflows; 30 lines of 80 characters exceed both sides.
  EXPECT_EQ(style() & (WS_HSCROLL | WS_VSCROLL), 0u);  // nothing to scroll yet
  for (int i = 0; i < 30; ++i) Memo->Lines()->Add(std::string(80, 'm'));
  EXPECT_EQ(style() & (WS_HSCROLL | WS_VSCROLL), DWORD(WS_HSCROLL | WS_VSCROLL));
  EXPECT_TRUE(style() & ES_CENTER);
}

TEST_F(MemoTest, WantReturnsAndWantTabs) {
  EXPECT_TRUE(DialogCode() & DLGC_WANTALLKEYS);
  EXPECT_FALSE(DialogCode() & DLGC_WANTTAB);
  Memo->SetWantReturns(false);
  Memo->SetWantTabs(true);
  // Turning WantReturns off drops DLGC_WANTALLKEYS, and WantTabs adds DLGC_WANTTAB.
  EXPECT_FALSE(DialogCode() & DLGC_WANTALLKEYS);
  EXPECT_TRUE(DialogCode() & DLGC_WANTTAB);
  Memo->SetFocus();
  Headless->TypeText("a\tb");
  Press(VK_RETURN);
  // The tab reaches the text but Return does not.
  EXPECT_EQ(Memo->Text(), "a\tb");
}
