// The confirmation dialog as drawn on the headless display, judged by
// ImageMagick: its size, the message and the empty margins around the
// message and the icon.
#include "confirm_probe.h"
#include "user/tests/png_pixel.h"

#include <platform/display.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using promptstest::ChildRect;
using promptstest::ConfirmProbe;
using usertest::PngPixel;

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  return out;
}

// Pixels of a region that differ from `colour`, as ImageMagick counts them.
int PixelsNotOf(const std::string& png, const RECT& r, COLORREF colour) {
  char fill[32];
  std::snprintf(fill, sizeof fill, "rgb(%d,%d,%d)", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  const std::string crop = std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top) + "+" +
                           std::to_string(r.left) + "+" + std::to_string(r.top);
  const std::string out = Shell("convert '" + png + "' -crop " + crop + " +repage -fill black -opaque '" + fill +
                              "' -fill white +opaque black -format '%[fx:int(mean*w*h+0.5)]' info:");
  return out.empty() ? -1 : std::atoi(out.c_str());
}

class SnapshotProbe : public ConfirmProbe {
 public:
  using ConfirmProbe::ConfirmProbe;
  std::string png;
  RECT window{};

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TIMER && wParam == 9) {
      if (!::IsWindowVisible(m_hWnd)) return 0;
      KillTimer(9);
      ::UpdateWindow(m_hWnd);
      ::GetWindowRect(m_hWnd, &window);
      EXPECT_TRUE(platform::display::SaveWindowPng(m_hWnd, png));
      EndWithOK();
      return 0;
    }
    return ConfirmProbe::WindowProc(message, wParam, lParam);
  }
};

TEST(ConfirmSnapshotTest, DrawsIconMessageAndButtonsOnTheDialogFace) {
  QND_REQUIRE_PROGRAMS("convert");
  const char* tmp = std::getenv("QND_TEST_TMP");
  SnapshotProbe dialog("Snapshot", nullptr);
  dialog.png = std::string(tmp ? tmp : "/tmp") + "/confirm_dialog.png";
  RECT icon{}, text{}, yes{}, client{};
  POINT origin{};
  dialog.body = [&](ConfirmProbe& d) {
    icon = ChildRect(d.m_hWnd, 0xFFFF);
    text = ChildRect(d.m_hWnd, BX_IDC_CONFIRM_MESSAGE);
    yes = ChildRect(d.m_hWnd, IDYES);
    ::GetClientRect(d.m_hWnd, &client);
    // The snapshot holds the whole window: client coordinates move by the frame.
    RECT window{};
    ::GetWindowRect(d.m_hWnd, &window);
    ::ClientToScreen(d.m_hWnd, &origin);
    origin.x -= window.left;
    origin.y -= window.top;
    d.SetTimer(9, 30);
  };
  ASSERT_EQ(dialog.Show("Replace the picture on every slide of the show?", "Pictures", MB_YESNOCANCEL | MB_ICONQUESTION),
            IDOK);

  const std::string size = Shell("identify -format '%w %h' '" + dialog.png + "'");
  EXPECT_EQ(size, std::to_string(dialog.window.right - dialog.window.left) + " " +
                      std::to_string(dialog.window.bottom - dialog.window.top));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const auto shifted = [&](RECT r) {
    ::OffsetRect(&r, origin.x, origin.y);
    return r;
  };
  // The message draws text; the strip between the icon and the message, and
  // the margin under the message, stay plain.
  EXPECT_GT(PixelsNotOf(dialog.png, shifted(text), face), 20);
  const RECT strip{icon.right + 2, icon.top, text.left - 2, icon.bottom};
  EXPECT_EQ(PixelsNotOf(dialog.png, shifted(strip), face), 0);
  EXPECT_EQ(PngPixel(dialog.png, origin.x + 2, origin.y + client.bottom - 2), face);
  // A push button's face in its middle, left of its caption.
  EXPECT_EQ(PngPixel(dialog.png, origin.x + yes.left + 4, origin.y + (yes.top + yes.bottom) / 2), face);
}

}  // namespace
