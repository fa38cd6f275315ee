// The look of a two-page sheet and of a wizard page on the headless
// display, read back by ImageMagick: the window's size, the page's face
// colour, the tab strip's frame and the wizard's etched line.
#include "user/propsheet/tests/sheet_fixture.h"
#include "user/tests/png_pixel.h"

#include <platform/display.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <qndtest/outside_tools.h>

using namespace sheettest;

namespace {

std::string Identify(const std::string& path) {
  FILE* pipe = popen(("identify -format '%w %h' '" + path + "'").c_str(), "r");
  if (!pipe) return {};
  char text[64] = {};
  const size_t got = fread(text, 1, sizeof text - 1, pipe);
  pclose(pipe);
  return std::string(text, got);
}

class SnapshotTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    QND_REQUIRE_PROGRAMS("convert");
    const char* tmp = std::getenv("QND_TEST_TMP");
    scratch_ = tmp ? tmp : std::filesystem::temp_directory_path().string();
  }

  // Saves the sheet; `origin` is where its client area starts in the picture.
  std::string Snap(const std::string& name, POINT& origin) {
    ShowWindow(sheet_, SW_SHOWNORMAL);
    SetFocus(Item(IDCANCEL));
    UpdateWindow(sheet_);
    Pump();
    const std::string path = scratch_ + "/" + name;
    EXPECT_TRUE(platform::display::SaveWindowPng(sheet_, path));
    RECT window{};
    GetWindowRect(sheet_, &window);
    origin = {0, 0};
    ClientToScreen(sheet_, &origin);
    origin.x -= window.left;
    origin.y -= window.top;
    EXPECT_EQ(Identify(path), std::to_string(window.right - window.left) + " " +
                                  std::to_string(window.bottom - window.top));
    return path;
  }

  // A point of `child` in picture coordinates.
  POINT At(HWND child, POINT origin, int x, int y) const {
    POINT p{x, y};
    MapWindowPoints(child, sheet_, &p, 1);
    return {p.x + origin.x, p.y + origin.y};
  }

  std::string scratch_;
};

TEST_F(SnapshotTest, TwoPageSheet) {
  records_ = {PageRecord(IDD_GENERAL, general_), PageRecord(IDD_ADVANCED, advanced_)};
  PROPSHEETHEADERA header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS;
  header.pszCaption = "Slide";
  header.nPages = 2;
  header.ppsp = records_.data();
  sheet_ = static_cast<HWND>(PropertySheetA(&header));
  ASSERT_TRUE(sheet_);
  POINT origin{};
  const std::string path = Snap("two_page_sheet.png", origin);

  // The page fills the tab's display area in the face colour.
  RECT page{};
  GetClientRect(general_.hwnd, &page);
  const POINT inside = At(general_.hwnd, origin, page.right - 3, page.bottom - 3);
  EXPECT_EQ(usertest::PngPixel(path, inside.x, inside.y), GetSysColor(COLOR_3DFACE));
  // The page's edit box is drawn, white inside.
  RECT edit{};
  GetClientRect(GetDlgItem(general_.hwnd, IDC_NAME), &edit);
  const POINT field = At(GetDlgItem(general_.hwnd, IDC_NAME), origin, edit.right - 4, edit.bottom / 2);
  EXPECT_EQ(usertest::PngPixel(path, field.x, field.y), GetSysColor(COLOR_WINDOW));
  // The tab control's frame below the page: a dark edge at its bottom row.
  RECT tab{};
  GetClientRect(Item(IDC_PROPSHEET_TAB), &tab);
  const POINT frame = At(Item(IDC_PROPSHEET_TAB), origin, tab.right / 2, tab.bottom - 1);
  EXPECT_NE(usertest::PngPixel(path, frame.x, frame.y), GetSysColor(COLOR_3DFACE));
  // The OK button lies below the tab control, inside the window.
  RECT ok{};
  GetWindowRect(Item(IDOK), &ok);
  RECT tab_screen{};
  GetWindowRect(Item(IDC_PROPSHEET_TAB), &tab_screen);
  EXPECT_GT(ok.top, tab_screen.bottom);
}

TEST_F(SnapshotTest, WizardPage) {
  ASSERT_TRUE(Open(PSH_WIZARD));
  POINT origin{};
  const std::string path = Snap("wizard_page.png", origin);
  // The etched line: shadow above, highlight below.
  const HWND line = Item(IDC_PROPSHEET_LINE);
  RECT r{};
  GetClientRect(line, &r);
  const POINT top = At(line, origin, r.right / 2, 0);
  EXPECT_EQ(usertest::PngPixel(path, top.x, top.y), GetSysColor(COLOR_3DSHADOW));
  EXPECT_EQ(usertest::PngPixel(path, top.x, top.y + 1), GetSysColor(COLOR_3DHILIGHT));
  // Back and Next sit side by side, Cancel further right.
  RECT back{}, next{}, cancel{};
  GetWindowRect(Item(IDC_PROPSHEET_BACK), &back);
  GetWindowRect(Item(IDC_PROPSHEET_NEXT), &next);
  GetWindowRect(Item(IDCANCEL), &cancel);
  EXPECT_EQ(back.right, next.left);
  EXPECT_LT(next.right, cancel.left);
  EXPECT_EQ(back.top, cancel.top);
}

}  // namespace
