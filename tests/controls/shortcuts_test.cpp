/*
 * Checks the shortcut helpers: each key and shift set turns into its menu text and parses back to
 * the same value, parsing ignores case and gives 0 for text it cannot read, captions yield their
 * accelerator letter or lose their markers, and hints split into short and long parts at the bar.
 */
#include <gtest/gtest.h>

#include "platform/controls/hint_window.h"
#include "platform/controls/shortcuts.h"
#include "platform/win/virtual_keys.h"

TEST(ShortCuts, TextAndBack) {
  struct Case {
    TShortCut ShortCut;
    const char* Text;
  } cases[] = {
      {ShortCut('X', {ssAlt}), "Alt+X"},
      {ShortCut(VK_RETURN, {ssCtrl}), "Ctrl+Enter"},
      {ShortCut('S', {ssShift, ssCtrl}), "Shift+Ctrl+S"},
      {ShortCut(VK_F2, {}), "F2"},
      {ShortCut(VK_DELETE, {}), "Del"},
      {ShortCut(VK_INSERT, {ssShift}), "Shift+Ins"},
      {ShortCut('5', {ssCtrl, ssAlt}), "Ctrl+Alt+5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCutToText(c.ShortCut), c.Text);
    // The round trip runs both ways on each case, so a name that prints but does not parse, or
    // parses to another key, fails here with its text shown.
    EXPECT_EQ(TextToShortCut(c.Text), c.ShortCut) << c.Text;
  }
  EXPECT_EQ(TextToShortCut("ctrl+enter"), ShortCut(VK_RETURN, {ssCtrl}));
  // A trailing plus with no key and an unknown modifier name both give 0, the value that also
  // prints as empty text.
  EXPECT_EQ(TextToShortCut("Ctrl+"), 0);
  EXPECT_EQ(TextToShortCut("Hyper+Q"), 0);
  EXPECT_EQ(ShortCutToText(0), "");
  WORD key;
  TShiftState shift;
  ShortCutToKey(ShortCut('Q', {ssCtrl, ssShift}), key, shift);
  EXPECT_EQ(key, 'Q');
  EXPECT_EQ(shift, (TShiftState{ssCtrl, ssShift}));
}

TEST(ShortCuts, AcceleratorsFromCaptions) {
  EXPECT_EQ(GetHotkey("&File"), "F");
  // A doubled ampersand is a literal one, so the accelerator is the letter after the single
  // ampersand, returned in its own case.
  EXPECT_EQ(GetHotkey("Save && E&xit"), "x");
  EXPECT_EQ(GetHotkey("No accelerator&"), "");
  EXPECT_TRUE(IsAccel('X', "Save && E&xit"));
  // IsAccel matches 'X' against the lower-case x, so its comparison ignores case; E carries no
  // marker, so it does not match.
  EXPECT_FALSE(IsAccel('E', "Save && E&xit"));
  EXPECT_EQ(StripHotkey("Save && E&xit"), "Save & Exit");
  // Three ampersands read as a literal pair followed by a marker, leaving one ampersand and the
  // letter.
  EXPECT_EQ(StripHotkey("&&&A"), "&A");
}

TEST(Hints, ShortAndLongPartsSplitAtTheBar) {
  EXPECT_EQ(GetShortHint("Open|Opens a file"), "Open");
  EXPECT_EQ(GetLongHint("Open|Opens a file"), "Opens a file");
  EXPECT_EQ(GetShortHint("Plain"), "Plain");
  EXPECT_EQ(GetLongHint("Plain"), "Plain");
  // With a bar present the long part is what follows it, even when that is empty; without a bar
  // both parts are the whole hint.
  EXPECT_EQ(GetLongHint("Short|"), "");
}
