// The desktop harness's window search while other clients' windows come and
// go: a search that the server interrupts because a window it was asking
// about has gone is made again, so a window that stays is always found.
#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

TEST(DesktopProgramWindows, AWindowThatStaysIsFoundWhileOthersComeAndGo) {
  QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "xmessage");
  qndtest::DesktopProgram desktop;
  ASSERT_FALSE(desktop.display().empty()) << "Xvfb did not start";
  desktop.Shell("xmessage -title Keeper keep >/dev/null 2>&1 &");
  ASSERT_FALSE(desktop.WaitForShownWindow("^Keeper$", 100).empty()) << "no window to keep";
  // Thirty windows made, shown and destroyed again and again while the
  // searches run, until the server goes with the test.
  desktop.Shell(
      "bash -c 'end=$((SECONDS+10)); while [ $SECONDS -lt $end ] && xwininfo -root >/dev/null 2>&1; do "
      "for i in $(seq 30); do xmessage -title churn churn & done; "
      "timeout 5 xdotool search --sync --onlyvisible --name ^churn$; kill $(jobs -p); wait; done' >/dev/null 2>&1 &");
  ASSERT_FALSE(desktop.WaitForShownWindow("^churn$", 300).empty()) << "no windows came";
  int missed = 0;
  const auto end = std::chrono::steady_clock::now() + 4s;
  while (std::chrono::steady_clock::now() < end)
    if (desktop.Windows("^Keeper$", true).empty()) ++missed;
  EXPECT_EQ(missed, 0);
}

}  // namespace
