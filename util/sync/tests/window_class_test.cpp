/*
 * Registers window classes through bxRegisterWindowClass and reads them back with GetClassInfoA,
 * or creates windows to see that messages arrive. RecordingProc stores each message in one list
 * shared by the tests, so a test clears the list before it creates its window. The tests use
 * different class names because a registered class stays in the process after its test ends.
 */
#include <qndul50/winclass.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window procedure has no access to the test object, so the messages go through this static
// list.
std::vector<UINT>& Received() {
  static std::vector<UINT> messages;
  return messages;
}

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Received().push_back(message);
  // The default handling must follow: its answer to WM_NCCREATE lets the creation go on.
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Differs from RecordingProc by its address, which is what registration compares.
LRESULT CALLBACK OtherProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Got(UINT message) {
  for (UINT m : Received())
    if (m == message) return true;
  return false;
}

TEST(WindowClass, RegistersAGlobalClassWithTheLibraryDefaults) {
  ASSERT_TRUE(bxRegisterWindowClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, RecordingProc, 4, 0, 0, 0, "WellLike"));
  WNDCLASSA wc{};
  ASSERT_TRUE(GetClassInfoA(0, "WellLike", &wc));
  // CS_GLOBALCLASS was not passed in; registration adds it.
  EXPECT_EQ(wc.style, UINT{CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS | CS_GLOBALCLASS});
  EXPECT_EQ(wc.lpfnWndProc, &RecordingProc);
  EXPECT_EQ(wc.cbClsExtra, 0);
  EXPECT_EQ(wc.cbWndExtra, 4);
  // A null cursor is replaced by the arrow.
  EXPECT_EQ(wc.hCursor, LoadCursorA(0, IDC_ARROW));
  EXPECT_EQ(wc.hbrBackground, static_cast<HBRUSH>(COLOR_WINDOW + 1));
  EXPECT_EQ(wc.lpszMenuName, nullptr);
}

TEST(WindowClass, WindowsOfTheClassGetTheirMessages) {
  ASSERT_TRUE(bxRegisterWindowClass(0, RecordingProc, 4, 0, 0, 0, "PlainClass"));
  Received().clear();
  HWND hwnd = CreateWindowExA(0, "PlainClass", "well", WS_OVERLAPPED, 0, 0, 50, 40, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, HWND{0});
  EXPECT_TRUE(Got(WM_NCCREATE));
  EXPECT_TRUE(Got(WM_CREATE));
  // Offset 0 lies in the 4 extra bytes asked for above; without them there would be no room for
  // this value.
  SetWindowLongA(hwnd, 0, 0x1234);
  EXPECT_EQ(GetWindowLongA(hwnd, 0), 0x1234);
  char name[32] = {};
  GetClassNameA(hwnd, name, sizeof name);
  EXPECT_STREQ(name, "PlainClass");
  DestroyWindow(hwnd);
  // DestroyWindow sends WM_DESTROY before it returns, so no message loop is needed.
  EXPECT_TRUE(Got(WM_DESTROY));
}

TEST(WindowClass, TheGivenCursorIsKept) {
  HCURSOR cross = LoadCursorA(0, IDC_CROSS);
  ASSERT_TRUE(bxRegisterWindowClass(0, RecordingProc, 0, 0, 0, cross, "CrossClass"));
  WNDCLASSA wc{};
  ASSERT_TRUE(GetClassInfoA(0, "CrossClass", &wc));
  EXPECT_EQ(wc.hCursor, cross);
}

// Programs register the library's classes at every start; doing it twice
// leaves the class working. A different class under a taken name is refused.
TEST(WindowClass, ASecondRegistrationIsHarmless) {
  ASSERT_TRUE(bxRegisterWindowClass(CS_DBLCLKS, RecordingProc, 4, 0, 0, 0, "TwiceClass"));
  // The name is found with the same procedure, so this returns TRUE without registering again.
  EXPECT_TRUE(bxRegisterWindowClass(CS_DBLCLKS, RecordingProc, 4, 0, 0, 0, "TwiceClass"));
  // The procedure differs, so this goes on to RegisterClassA, which rejects the taken name.
  EXPECT_FALSE(bxRegisterWindowClass(0, OtherProc, 0, 0, 0, 0, "TwiceClass"));
  WNDCLASSA wc{};
  ASSERT_TRUE(GetClassInfoA(0, "TwiceClass", &wc));
  // The refused call left the first class as it was.
  EXPECT_EQ(wc.lpfnWndProc, &RecordingProc);
  Received().clear();
  HWND hwnd = CreateWindowExA(0, "TwiceClass", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
  ASSERT_NE(hwnd, HWND{0});
  EXPECT_TRUE(Got(WM_CREATE));
  DestroyWindow(hwnd);
}

TEST(WindowClass, RefusesMissingNameOrProcedure) {
  EXPECT_FALSE(bxRegisterWindowClass(0, nullptr, 0, 0, 0, 0, "NoProc"));
  EXPECT_FALSE(bxRegisterWindowClass(0, RecordingProc, 0, 0, 0, 0, nullptr));
  WNDCLASSA wc{};
  EXPECT_FALSE(GetClassInfoA(0, "NoProc", &wc));
}

}  // namespace
