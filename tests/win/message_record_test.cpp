#include "platform/win/message_record.h"

#include "win_fixture.h"

#include "platform/win/message_codes.h"

using MessageRecordTest = WinTest;

// The handler gets the very record the sender packed, and fills it.
TEST_F(MessageRecordTest, AHandlerReadsTheRecordItsMessageCarries) {
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  Handle(WM_GETMINMAXINFO, [](HWND, UINT, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    RecordOf<WM_GETMINMAXINFO>(lp)->ptMaxTrackSize = {300, 200};
    return 0;
  });
  MINMAXINFO info;
  SendMessage(w, WM_GETMINMAXINFO, 0, PackRecord<WM_GETMINMAXINFO>(&info));
  EXPECT_EQ(info.ptMaxTrackSize, (TPoint{300, 200}));
  EXPECT_EQ(RecordOf<WM_GETTEXT>(0), nullptr);
  DestroyWindow(w);
}

// A window of the application may pass on another message's parameter by
// mistake; a debug build refuses to read it as the wrong record.
TEST_F(MessageRecordTest, ARecordReadAsTheWrongTypeIsCaughtInADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "records are checked in debug builds";
#endif
  HWND w = MakeTopLevel(Bounds(0, 0, 10, 10));
  Handle(WM_USER, [](HWND, UINT, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    return LRESULT(RecordOf<WM_GETTEXT>(lp)->size());
  });
  TRect rect{1, 2, 3, 4};
  EXPECT_THROW(SendMessage(w, WM_USER, 0, PackRecord<WM_SIZING>(&rect)), EInvalidCast);
  std::string text = "four";
  EXPECT_EQ(SendMessage(w, WM_USER, 0, PackRecord<WM_GETTEXT>(&text)), 4);
  DestroyWindow(w);
}
