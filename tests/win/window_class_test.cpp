// Window classes are found by name without case, comparing the name with
// one entry however many classes are registered.
#include <gtest/gtest.h>

#include <string>

#include "tests/win/win_fixture.h"

namespace {

LRESULT PlainProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  return DefWindowProc(Window, Message, WParam, LParam);
}

WNDCLASS PlainClass(std::string Name) {
  // Value-initialising leaves every field not set below at zero.
  WNDCLASS cls{};
  cls.lpfnWndProc = PlainProc;
  cls.lpszClassName = std::move(Name);
  return cls;
}

class WindowClassTest : public WinTest {};

TEST_F(WindowClassTest, AWindowIsMadeFromOneOfManyClassesComparingOneName) {
  // Sixty classes are registered. Asking for the last one in different case must cost at most two
  // name comparisons, so the lookup does not scan them all.
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(RegisterClass(PlainClass("Plain" + std::to_string(i))));
  std::size_t compared = WindowClassNameComparisonCount();
  HWND window = CreateWindowEx(0, "PLAIN59", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr);
  EXPECT_NE(window, nullptr);
  EXPECT_LE(WindowClassNameComparisonCount() - compared, 2u);
  DestroyWindow(window);
}

TEST_F(WindowClassTest, NamesDifferingOnlyInCaseAreOneClass) {
  struct TCase {
    const char* Registered;
    const char* Asked;
  } cases[] = {{"Widget", "wIDGET"}, {"Ärger", "äRGER"}, {"Окно", "оКНО"}, {"Σίγμα", "ΣΊΓΜΑ"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Registered);
    ASSERT_TRUE(RegisterClass(PlainClass(c.Registered)));
    WNDCLASS found;
    EXPECT_TRUE(GetClassInfo(c.Asked, found));
    // The class is reported under the name it was registered with, not the casing asked.
    EXPECT_EQ(found.lpszClassName, c.Registered);
    // The other casing counts as the same class, so registering it fails, and unregistering with
    // it removes the class.
    EXPECT_FALSE(RegisterClass(PlainClass(c.Asked)));
    EXPECT_TRUE(UnregisterClass(c.Asked));
    EXPECT_FALSE(GetClassInfo(c.Registered, found));
  }
}

}  // namespace
