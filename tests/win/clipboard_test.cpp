/*
 * Tests of the clipboard layer on the headless backend. They cover text and PNG bitmaps set and
 * read back, formats registered by name, and the open, empty, set and close session that publishes
 * its formats only when it closes. They also cover the viewer chain, whose messages are checked
 * through what the fixture records.
 */
#include "platform/win/clipboard.h"
#include "platform/win/message_send.h"
#include "win_fixture.h"

using ClipboardTest = WinTest;

// The length argument keeps all nine bytes; without it the string would end at the NUL after 'a'.
// The NUL, CR LF and the bytes above 0x7F must all come back unchanged.
TEST_F(ClipboardTest, TextRoundTripsEightBitClean) {
  std::string bytes("a\0b\r\n\xFF\x80\xC3\xA9", 9);
  ASSERT_TRUE(SetClipboardText(bytes));
  EXPECT_EQ(GetClipboardText(), bytes);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
}

// A name registers once and gives the same number on every later call. Registered numbers start at
// 0xC000, and different names get different numbers.
TEST_F(ClipboardTest, FormatsArePublishedWhenTheClipboardCloses) {
  UINT picture = RegisterClipboardFormat("Org Chart Picture");
  EXPECT_EQ(RegisterClipboardFormat("Org Chart Picture"), picture);
  EXPECT_GE(picture, 0xC000u);
  EXPECT_NE(RegisterClipboardFormat("Another"), picture);
  SetClipboardText("old");
  // With no session open, setting data fails and leaves "old" in place.
  EXPECT_FALSE(SetClipboardData(CF_TEXT, "not open"));
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr));  // one session at a time
  EmptyClipboard();
  SetClipboardData(picture, "pixels");
  // The backend still holds only what was published before the session, so the old text is still
  // there.
  EXPECT_EQ(Headless->ReadClipboard().count(CF_TEXT), 1u);  // nothing published before closing
  CloseClipboard();
  EXPECT_EQ(GetClipboardData(picture), "pixels");
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));  // emptied
}

// A 3x2 surface with one pixel changed, so that a mirrored or swapped read would not compare
// equal.
TEST_F(ClipboardTest, BitmapsTravelAsPng) {
  TSurface image(3, 2, 0xFF102030);
  image.SetPixel(2, 1, 0xFFFFFFFF);
  ASSERT_TRUE(SetClipboardBitmap(image));
  // Bytes 1 to 3 of a PNG signature are the letters PNG.
  EXPECT_EQ(GetClipboardData(CF_BITMAP).substr(1, 3), "PNG");
  std::optional<TSurface> back = GetClipboardBitmap();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, image);
  // Text alone leaves no bitmap to read, and bytes that are not PNG data give none either.
  SetClipboardText("text only");
  EXPECT_FALSE(GetClipboardBitmap().has_value());
  OpenClipboard(nullptr);
  SetClipboardData(CF_BITMAP, "not a png");
  CloseClipboard();
  EXPECT_FALSE(GetClipboardBitmap().has_value());
}

// Each SetClipboardViewer returns the former head, which the new head must keep to pass messages
// on to.
TEST_F(ClipboardTest, ViewersHearOfChangesAndOfTheChainChanging) {
  HWND first = MakeTopLevel(Bounds(0, 0, 10, 10));
  HWND second = MakeTopLevel(Bounds(0, 0, 10, 10));
  EXPECT_EQ(SetClipboardViewer(first), nullptr);
  EXPECT_EQ(SetClipboardViewer(second), first);  // second now heads the chain and passes messages on
  ClearReceived();
  SetClipboardText("changed");
  EXPECT_EQ(Count(second, WM_DRAWCLIPBOARD), 1);
  OpenClipboard(nullptr);
  CloseClipboard();  // nothing set: no change to tell
  EXPECT_EQ(Count(second, WM_DRAWCLIPBOARD), 1);

  ChangeClipboardChain(first, nullptr);  // a viewer further down leaves: the head hears it
  auto changes = Received(WM_CHANGECBCHAIN);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].Window, second);
  // The wParam of WM_CHANGECBCHAIN names the viewer that is leaving.
  EXPECT_EQ(HandleFromParam<HWND>(changes[0].WParam), first);
  ChangeClipboardChain(second, first);  // the head leaves: its next takes over
  ClearReceived();
  SetClipboardText("again");
  EXPECT_EQ(Count(first, WM_DRAWCLIPBOARD), 1);
  EXPECT_EQ(Count(second, WM_DRAWCLIPBOARD), 0);
}
