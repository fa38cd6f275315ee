// The look of the colour controls, pinned: the well, the button face, the
// flyout and the spectrum dialog drawn on the headless display, compared by
// ImageMagick with checked-in golden pictures (QND_UPDATE_GOLDEN=1 rewrites
// them after a deliberate change of look).
#include "color_test_support.h"

#include <qndul50/colorbutton.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

std::string Snapshot(HWND window, const std::string& name) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/" + name;
  RedrawWindow(window, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  colortest::Pump();
  return platform::display::SaveWindowPng(window, path) ? path : std::string();
}

// Modal dialogs show once their loop is idle: a timer tick after that is
// when they can be pictured.
constexpr UINT_PTR kShownTimer = 7;

bool ShownTick(HWND window, UINT message, WPARAM wParam) {
  if (message != WM_TIMER || wParam != kShownTimer || !IsWindowVisible(window)) return false;
  KillTimer(window, kShownTimer);
  return true;
}

std::string Golden(const std::string& name) { return std::string(COLOR_GOLDEN_DIR) + "/" + name; }

// A flyout with 16 colours that pictures itself once shown, then closes.
class PicturedFlyout : public bxCColorFlyout {
 public:
  PicturedFlyout() : bxCColorFlyout(nullptr) {}
  std::string picture;
  void FillColors() override {
    for (int i = 0; i < 16; ++i) m_well.SetCellColor(i, RGB(16 * i, 255 - 16 * i, 64 * (i % 4)));
  }
  BOOL OnInitDialog() override {
    const BOOL result = bxCColorFlyout::OnInitDialog();
    SetTimer(kShownTimer, 10, nullptr);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (!ShownTick(m_hWnd, message, wParam)) return bxCColorFlyout::WindowProc(message, wParam, lParam);
    m_well.SetCurSel(-1);
    picture = Snapshot(m_hWnd, "color_flyout.png");
    EndPopup(0, nullptr);
    return 0;
  }
};

class PicturedSpectrum : public bxCSpectrumDialog {
 public:
  PicturedSpectrum() : bxCSpectrumDialog(FALSE, nullptr) {}
  std::string picture;
  BOOL OnInitDialog() override {
    bxCSpectrumDialog::OnInitDialog();
    GotoDlgCtrl(GetDlgItem(IDOK));
    SetTimer(kShownTimer, 10, nullptr);
    return FALSE;  // the focus is set
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (!ShownTick(m_hWnd, message, wParam)) return bxCSpectrumDialog::WindowProc(message, wParam, lParam);
    picture = Snapshot(m_hWnd, "color_spectrum.png");
    EndDialog(IDCANCEL);
    return 0;
  }
};

class ColorGoldenTest : public testing::Test {
 protected:
  void SetUp() override { QND_REQUIRE_PROGRAMS("compare"); }
  void TearDown() override { colortest::Pump(); }
};

TEST_F(ColorGoldenTest, WellAndButtonFaces) {
  colortest::Host host(0, 0);
  ASSERT_TRUE(bxCColorWell::RegisterClass());
  bxCColorWell well;
  ASSERT_TRUE(well.Create(WS_VISIBLE, RECT{0, 0, 96, 48}, &host, 1));
  well.SetGridSize(2, 4);
  for (int i = 0; i < 7; ++i) well.SetCellColor(i, RGB(36 * i, 255 - 36 * i, 128));
  well.SetCurSel(2);
  const std::string wellPicture = Snapshot(well.m_hWnd, "color_well.png");
  ASSERT_FALSE(wellPicture.empty());
  EXPECT_EQ(qndtest::GoldenDifference(wellPicture, Golden("color_well.png")), "0");

  struct Face {
    const char* name;
    DWORD flags;
  };
  for (const Face& face : {Face{"color_button_down.png", BX_CBS_DROPDOWN}, Face{"color_button_right.png", 0},
                           Face{"color_button_none.png", BX_CBS_NOCOLOR}}) {
    bxCColorButton button(RGB(200, 30, 40));
    ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, RECT{120, 10, 180, 34}, &host, 2));
    button.SetFlags(face.flags);
    const std::string picture = Snapshot(button.m_hWnd, face.name);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(qndtest::GoldenDifference(picture, Golden(face.name)), "0") << face.name;
    button.DestroyWindow();
  }
}

TEST_F(ColorGoldenTest, FlyoutAndSpectrum) {
  PicturedFlyout flyout;
  {
    bxCLibraryResources library;
    flyout.DoModalAt(10, 10, BX_POPUP_ITEMMODE);
  }
  ASSERT_FALSE(flyout.picture.empty());
  EXPECT_EQ(qndtest::GoldenDifference(flyout.picture, Golden("color_flyout.png")), "0");

  PicturedSpectrum spectrum;
  {
    bxCLibraryResources library;
    spectrum.DoModal();
  }
  ASSERT_FALSE(spectrum.picture.empty());
  EXPECT_EQ(qndtest::GoldenDifference(spectrum.picture, Golden("color_spectrum.png")), "0");
}

}  // namespace
