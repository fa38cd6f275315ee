// The About box: texts, the numeric panel template, the bitmap picture,
// the third line's flag and the one-box guard.
#include <qndul50/about.h>

#include <platform/afx/module_state.h>
#include <platform/display.h>
#include <platform/gdi.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Posted by the hook to itself, so that the inspection runs from the message loop once the box is
// on the screen.
constexpr UINT kInspect = WM_APP + 1;
std::function<void(HWND)> g_inspect;
bool g_posted = false;

// Passed every message the box leaves: inspects once, then ends the box.
INT_PTR CALLBACK Hook(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message == kInspect) {
    if (g_inspect) g_inspect(dialog);
    // Ends the box without a user; otherwise the modal call in the test would not return.
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  // Waits for the box to be visible, which means Init has finished, and posts a single time.
  // WM_DESTROY is left out because the window is already going away.
  if (!g_posted && message != WM_DESTROY && IsWindowVisible(dialog)) {
    g_posted = true;
    PostMessageA(dialog, kInspect, 0, 0);
  }
  return FALSE;
}

std::string Text(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The ids name strings in the test program's own module. BX_ABOUT_HOOK is part of each record
// because the hook is what closes the box.
bxAboutRecord Record(DWORD flags) {
  bxAboutRecord record{};
  record.module = AfxGetInstanceHandle();
  record.nameId = 200;
  record.line2Id = 201;
  record.line3Id = 202;
  std::strcpy(record.version, "5.0");
  record.flags = BX_ABOUT_ALWAYS | BX_ABOUT_HOOK | flags;
  record.hook = &Hook;
  return record;
}

class AboutTest : public testing::Test {
 protected:
  // Left at true by the previous test, the flag would keep the hook from posting, and the box
  // would stay open.
  void SetUp() override { g_posted = false; }
  // The function captures locals of the test by reference, so it must not remain after the test
  // ends.
  void TearDown() override { g_inspect = nullptr; }
};

TEST_F(AboutTest, TextsPanelAndGuard) {
  bxAboutRecord record = Record(BX_ABOUT_PANEL);
  record.panelTemplate = "#301";
  // Shows that the expectations inside the lambda really ran.
  bool inspected = false;
  g_inspect = [&](HWND dialog) {
    inspected = true;
    char caption[64] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    EXPECT_STREQ(caption, "About Sample Program");
    EXPECT_EQ(Text(dialog, BX_IDC_ABOUT_VERSION), "Sample Program Version 5.0");
    EXPECT_EQ(Text(dialog, BX_IDC_ABOUT_LINE2), "Second line");
    EXPECT_EQ(Text(dialog, BX_IDC_ABOUT_LINE3), "") << "without flag 0x10 the template text stays";
    // The single notice lines are destroyed once their texts have been joined into the notice
    // control.
    EXPECT_EQ(GetDlgItem(dialog, BX_IDC_ABOUT_NOTICE_FIRST), 0u);
    EXPECT_EQ(Text(dialog, BX_IDC_ABOUT_NOTICE).rfind("Warning: this program", 0), 0u);
    HWND panel = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      // The panel is recognised by the control 302 that it contains.
      if (GetDlgItem(child, 302)) panel = child;
    }
    EXPECT_NE(panel, 0u) << "the panel named #301 is the numeric template 301";
    // The first box is still open while this runs, so the guard in bxShowAbout has to refuse the
    // second record.
    bxAboutRecord again = Record(0);
    EXPECT_EQ(bxShowAbout(&again), 0) << "a second box returns at once";
  };
  // The hook sends IDCANCEL, yet the result is IDOK, since both buttons end the box alike.
  EXPECT_EQ(bxShowAbout(&record), IDOK);
  EXPECT_TRUE(inspected);
}

TEST_F(AboutTest, ThirdLineWithItsFlagAndTheBitmapPicture) {
  bxAboutRecord record = Record(BX_ABOUT_LINE3);
  record.bitmapId = 210;
  // The icon id is set as well; the red pixel below shows that the bitmap is preferred.
  record.iconId = 1;
  g_inspect = [&](HWND dialog) {
    EXPECT_EQ(Text(dialog, BX_IDC_ABOUT_LINE3), "Third line");
    HWND picture = GetDlgItem(dialog, BX_IDC_ABOUT_PICTURE);
    // Paints pending areas now, so the pixel is not read before the picture is drawn.
    UpdateWindow(dialog);
    HDC dc = GetDC(picture);
    EXPECT_EQ(GetPixel(dc, 3, 3), RGB(255, 0, 0));
    ReleaseDC(picture, dc);
  };
  EXPECT_EQ(bxShowAbout(&record), IDOK);
}

// The box's look pinned by a golden picture (QND_UPDATE_GOLDEN=1 rewrites it).
TEST_F(AboutTest, LooksAsItsGoldenPicture) {
  QND_REQUIRE_PROGRAMS("compare");
  bxAboutRecord record = Record(BX_ABOUT_LINE3);
  record.bitmapId = 210;
  // This text stays if the inspection does not run or the picture cannot be saved, and the
  // comparison with "0" then fails.
  std::string difference = "not shown";
  g_inspect = [&](HWND dialog) {
    // A fixed focus and a forced full repaint make the picture the same from run to run.
    SetFocus(GetDlgItem(dialog, IDOK));
    RedrawWindow(dialog, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const char* tmp = std::getenv("QND_TEST_TMP");
    const std::string picture = std::string(tmp ? tmp : "/tmp") + "/about_box.png";
    if (platform::display::SaveWindowPng(dialog, picture))
      difference = qndtest::GoldenDifference(picture, std::string(ABOUT_GOLDEN_DIR) + "/about_box.png");
  };
  EXPECT_EQ(bxShowAbout(&record), IDOK);
  EXPECT_EQ(difference, "0");
}

// Opens no box: it checks how the filled-in fields turn into flags, a panel name setting one and a
// non-zero third line id another.
TEST_F(AboutTest, InfoSetsItsFlags) {
  bxCAboutInfo info;
  info.m_nNameId = 200;
  info.m_nLine3Id = 202;
  info.m_strPanelTemplate = "#301";
  info.m_strVersion = "5.0";
  bxAboutRecord record{};
  info.FillRecord(record);
  EXPECT_EQ(record.flags, static_cast<DWORD>(BX_ABOUT_ALWAYS | BX_ABOUT_PANEL | BX_ABOUT_LINE3));
  EXPECT_STREQ(record.version, "5.0");
  // The pointer leads into info's own string, so info has to be alive here.
  EXPECT_STREQ(record.panelTemplate, "#301");
}

}  // namespace
