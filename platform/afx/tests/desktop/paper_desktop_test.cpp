// The small document program on a virtual X server with the sdl backend,
// driven by xdotool alone: its toolbar dragged to the left edge docks down
// it (the screen against a reviewed picture), text copied reads back with
// xclip, text set with xclip pastes in code page 1252, and Ctrl+O on a
// damaged file shows one message box.

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>
#include <qndtest/virtual_screen.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using qndtest::Capture;

class PaperDesktop : public testing::Test {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "xclip", "import", "compare");
    screen_ = std::make_unique<qndtest::VirtualScreen>();
    ASSERT_FALSE(screen_->display().empty()) << "Xvfb did not start";
    folder_ = std::string(std::getenv("QND_TEST_TMP")) + "/paper_desktop";
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    display_ = "DISPLAY=" + screen_->display() + " ";
    const std::string pid = Capture("cd '" + folder_ + "' && " + display_ +
                                    "QND_DISPLAY=sdl QND_CONFIG_DIR='" + folder_ + "' '" QND_PAPER_PROGRAM
                                    "' > '" + folder_ + "/out.txt' 2>&1 & echo $!");
    pid_ = std::atoi(pid.c_str());
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(WaitFor("READY")) << Output();
  }
  void TearDown() override {
    if (pid_ > 0) kill(pid_, SIGKILL);
    screen_.reset();
  }
  std::string Output() const {
    std::ifstream in(folder_ + "/out.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Waits until the program's output holds `text` `count` times.
  bool WaitFor(const std::string& text, int count = 1) const {
    for (int i = 0; i < 200; ++i) {
      const std::string out = Output();
      int seen = 0;
      for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++seen;
      if (seen >= count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string Xdotool(const std::string& arguments) const { return Capture(display_ + "xdotool " + arguments); }
  struct Places {
    int client[4];
    int bar[4];
    int grip[2];
    std::string state;
  };
  Places AskPlaces(int nth) {
    Xdotool("mousemove 300 250 key ctrl+d");
    EXPECT_TRUE(WaitFor("PLACES", nth)) << Output();
    const std::string out = Output();
    size_t at = 0;
    for (int i = 0; i < nth; ++i) at = out.find("PLACES", i ? at + 1 : 0);
    std::istringstream line(out.substr(at + 7));
    Places p{};
    for (int& v : p.client) line >> v;
    for (int& v : p.bar) line >> v;
    line >> p.grip[0] >> p.grip[1] >> p.state;
    return p;
  }

  std::unique_ptr<qndtest::VirtualScreen> screen_;
  std::string folder_;
  std::string display_;
  int pid_ = 0;
};

TEST_F(PaperDesktop, ToolbarDragClipboardAndADamagedOpenThroughRealInput) {
  const Places before = AskPlaces(1);
  EXPECT_EQ(before.state, "docked");
  EXPECT_EQ(before.bar[0], before.client[0]);
  EXPECT_EQ(before.bar[1], before.client[1]);

  // The toolbar picked up by its separator and let go at the left edge.
  const int gx = before.grip[0], gy = before.grip[1];
  const int lx = before.client[0] + 3, ly = before.client[1] + 120;
  Xdotool("mousemove --sync " + std::to_string(gx) + " " + std::to_string(gy) + " mousedown 1 mousemove --sync " +
          std::to_string(gx + 30) + " " + std::to_string(gy + 60) + " mousemove --sync " + std::to_string(lx) + " " +
          std::to_string(ly) + " mouseup 1");
  const Places after = AskPlaces(2);
  EXPECT_EQ(after.state, "docked");
  EXPECT_EQ(after.bar[0], after.client[0]);
  EXPECT_GT(after.bar[3], after.bar[2]);  // down the side
  Capture(display_ + "import -window root '" + folder_ + "/screen.png'");
  const std::string geometry = std::to_string(after.client[2]) + "x" + std::to_string(after.client[3]) + "+" +
                               std::to_string(after.client[0]) + "+" + std::to_string(after.client[1]);
  Capture("convert '" + folder_ + "/screen.png' -crop " + geometry + " +repage '" + folder_ + "/client.png'");
  EXPECT_EQ(qndtest::GoldenDifference(folder_ + "/client.png", QND_PAPER_GOLDEN), "0");

  // Copy, read back by the desktop.
  Xdotool("mousemove 300 250 key ctrl+c");
  ASSERT_TRUE(WaitFor("COPIED")) << Output();
  EXPECT_EQ(Capture(display_ + "xclip -o -selection clipboard"), "caf\xC3\xA9 copied");

  // Text from the desktop pastes in code page 1252.
  Capture("printf 'caf\xC3\xA9' | " + display_ + "xclip -i -selection clipboard >/dev/null 2>&1");
  Xdotool("mousemove 300 250 key ctrl+v");
  ASSERT_TRUE(WaitFor("PASTED")) << Output();
  EXPECT_NE(Output().find("PASTED 636166e9\n"), std::string::npos) << Output();

  // Ctrl+O, the damaged file's name typed into the open dialog.
  const std::string damaged = folder_ + "/damaged.ppr";
  std::ofstream(damaged) << "not a compound file at all";
  Xdotool("mousemove 300 250 key ctrl+o");
  // The keys once the dialog has painted: it picks its focus while it
  // starts. The typed text ends xdotool's command line.
  const std::string dialog = Xdotool("search --sync --name '^Open$'");
  ASSERT_TRUE(qndtest::WaitForStillWindowOn(screen_->display(), dialog.substr(0, dialog.find('\n')),
                                            folder_ + "/open.png", std::chrono::milliseconds(300),
                                            std::chrono::seconds(30)));
  Xdotool("search --name '^Open$' windowfocus --sync type --delay 20 'C:" + damaged + "'");
  Xdotool("key Return");
  // The box is modal: while it shows, the program shows no other.
  ASSERT_TRUE(WaitFor("BOX")) << Output();
  const std::string out = Output();
  int boxes = 0;
  for (size_t at = out.find("BOX "); at != std::string::npos; at = out.find("BOX ", at + 1)) ++boxes;
  EXPECT_EQ(boxes, 1) << out;
  EXPECT_NE(out.find("damaged.ppr"), std::string::npos) << out;
}

}  // namespace
