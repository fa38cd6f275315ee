// The look of the old-style open dialog, pinned: a folder deep in a fixture
// folder on its own drive letter (its path too long for its label, which
// keeps the folder's own name) listed with a filter, drawn on the headless
// display and compared by ImageMagick with the checked-in golden image.
// QND_UPDATE_GOLDEN=1 writes the golden image from the current drawing.
#include "file_dialog_fixture.h"

#include <platform/display.h>
#include <platform/paths.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

using namespace fdtest;

namespace {

const std::string kGolden = std::string(GOLDEN_DIR) + "/open_dialog.png";

TEST_F(FileDialogTest, OpenDialogMatchesGoldenImage) {
  QND_REQUIRE_PROGRAMS("compare");
  // A drive of its own keeps the folder's name the same on every machine.
  platform::SetDriveRoot('Q', host_.string());
  const std::filesystem::path deep = host_ / "Presentations of the second quarter" / "Talks";
  std::filesystem::create_directories(deep);
  for (const char* name : {"alpha.txt", "beta.txt"}) std::ofstream(deep / name) << "x";
  ofn_.lpstrInitialDir = "Q:\\Presentations of the second quarter\\Talks";
  ofn_.lpstrTitle = "Open Presentation";
  ofn_.Flags = OFN_FILEMUSTEXIST;
  const std::string snapshot = (host_ / "open_dialog.png").string();
  bool saved = false;
  Steps().push_back([](HWND dialog) {
    SendDlgItemMessageA(dialog, lst1, LB_SETCURSEL, 1, 0);
    SetDlgItemTextA(dialog, edt1, "beta.txt");
    // Focus on the default button: a blinking caret would make the picture
    // depend on timing.
    SetFocus(GetDlgItem(dialog, IDOK));
  });
  Steps().push_back([&](HWND dialog) {
    RedrawWindow(dialog, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    saved = platform::display::SaveWindowPng(dialog, snapshot);
  });
  EXPECT_FALSE(GetOpenFileNameA(&ofn_));
  platform::SetDriveRoot('Q', "");
  ASSERT_TRUE(saved);
  if (std::getenv("QND_UPDATE_GOLDEN")) {
    std::filesystem::copy_file(snapshot, kGolden, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "wrote " << kGolden;
  }
  ASSERT_TRUE(std::filesystem::exists(kGolden)) << kGolden;
  EXPECT_EQ(qndtest::Capture("compare -metric AE '" + snapshot + "' '" + kGolden + "' null:"), "0")
      << "set QND_UPDATE_GOLDEN=1 to rewrite " << kGolden << " after a deliberate change of look";
}

}  // namespace
