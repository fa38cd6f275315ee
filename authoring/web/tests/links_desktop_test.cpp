// quendar under a virtual X server with the sdl backend and a fresh
// settings folder, driven by xdotool alone, on presentations of web links
// to the test's servers: Ctrl+L shows the Slide Links pane, Check All Links
// from the document's menu shows the progress window while a link stalls
// and marks the missing page's link bad; Cancel during a check of 500
// stalling links stops it, and no link shows as bad.
#include <qndtest/desktop_program.h>
#include <qndtest/ftp_server.h>
#include <qndtest/http_server.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "quendar_desktop.h"

namespace {

namespace fs = std::filesystem;
using qndtest::Capture;
using qndtest_quendar::At;

std::string LinksGolden(const char* name) { return std::string(GOLDEN_DIR) + "/" + name; }

// Where the tree's first entry, the presentation, shows in the pane: below
// the toolbar's 23 pixels.
constexpr int kRootX = 60, kRootY = 23 + 22;

class LinksDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import", "compare", "convert", "python3");
    MakeFolder("links_desktop");
  }
  // The presentation the program opens: a slide of links to the addresses.
  void WriteLinks(const std::vector<std::string>& addresses) const {
    std::string command = "'" LINKDECK_EXE "' '" + sample_.string() + "'";
    for (const std::string& address : addresses) command += " '" + address + "'";
    ASSERT_EQ(Capture(command + " && echo written"), "written\n");
  }
  // The program on it, with link checks that give up on a stalled server
  // after three seconds; its Slide Links pane shown by Ctrl+L, its id.
  std::string OpenPane() {
    frame_ = Launch(true, {{"QND_INET_TIMEOUT_CAP_MS", "3000"}});
    if (frame_.empty()) return {};
    Settled("root", "opened");
    std::string pane;
    for (int attempt = 0; attempt < 5 && pane.empty(); ++attempt) {
      Xdotool("windowfocus --sync " + frame_ + " key ctrl+l");
      pane = desktop_->WaitForShownWindow("^Slide Links$", 30);
    }
    return pane;
  }
  // The document's menu on the tree's first entry, and its item `downs`
  // steps down.
  void DocumentMenu(const std::string& pane, int downs) const {
    const auto [x, y, width, height] = desktop_->Geometry(pane);
    Xdotool(At(x + kRootX, y + kRootY) + "click 1 click 3");
    ASSERT_FALSE(desktop_->WaitForPopup().empty()) << "no menu on the tree";
    std::string keys;
    for (int i = 0; i < downs; ++i) keys += "Down ";
    Xdotool("key --delay 100 " + keys + "Return");
  }
  // The part `geometry` ("WxH+X+Y") of the window in `name`.png once it
  // has settled; the difference from the golden picture.
  std::string GoldenPart(const std::string& window, const std::string& geometry, const std::string& name,
                         const std::string& golden) const {
    const fs::path shot = folder_ / (name + "_window.png"), part = folder_ / (name + ".png");
    std::string difference;
    desktop_->WaitForShot(
        window, shot,
        [&](const fs::path& taken) {
          Capture("convert '" + taken.string() + "' -crop " + geometry + " +repage '" + part.string() + "'");
          difference = qndtest::GoldenDifference(part.string(), golden);
          return difference == "0";
        },
        golden, std::chrono::seconds(10));
    return difference;
  }

  // A click on the status bar makes the main window active again, then
  // Alt+F4 ends the program.
  void Quit() {
    Step(std::string(qndtest_quendar::kPointerAside) + "click 1");
    Xdotool("windowfocus --sync " + frame_ + " key alt+F4");
    EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
  }

  std::string frame_;
};

TEST_F(LinksDesktop, CheckAllLinksShowsProgressAndMarksTheMissingPageBad) {
  const fs::path pages = folder_ / "pages";
  fs::create_directories(pages);
  std::ofstream(pages / "good.html") << "<html><body>here</body></html>";
  qndtest::HttpServer server(pages, "");
  QND_REQUIRE_HTTP_SERVER(server);
  qndtest::SilentListener silent;
  WriteLinks({server.url() + "good.html", server.url() + "missing.html", "http://" + silent.address() + "/stall"});
  const std::string pane = OpenPane();
  ASSERT_FALSE(pane.empty()) << "Ctrl+L showed no Slide Links pane";
  DocumentMenu(pane, 1);  // Expand All
  Settled("root", "expanded");
  DocumentMenu(pane, 3);  // Check All Links
  const std::string progress = desktop_->WaitForShownWindow("^Checking External Links$", 300);
  ASSERT_FALSE(progress.empty()) << desktop_->ShownWindowNames();
  // The window while the stalled link is checked; the address it shows
  // holds the port of the day, so the line below it is what is compared.
  EXPECT_EQ(GoldenPart(progress, "320x80+0+60", "progress", LinksGolden("links_progress.png")), "0");
  ASSERT_TRUE(desktop_->WaitForWindowGone(progress, std::chrono::seconds(60)));
  Xdotool(qndtest_quendar::kPointerAside);
  Settled("root", "checked_screen");
  // The entries' pictures and the common start of their addresses.
  EXPECT_EQ(GoldenPart(pane, "168x133+0+0", "checked", LinksGolden("links_checked.png")), "0");
  Quit();
}

TEST_F(LinksDesktop, CancelStopsACheckOfFiveHundredLinks) {
  qndtest::SilentListener silent;
  std::vector<std::string> addresses;
  for (int i = 0; i < 500; ++i) addresses.push_back("http://" + silent.address() + "/stall" + std::to_string(1000 + i));
  WriteLinks(addresses);
  const std::string pane = OpenPane();
  ASSERT_FALSE(pane.empty()) << "Ctrl+L showed no Slide Links pane";
  DocumentMenu(pane, 1);
  Settled("root", "expanded");
  DocumentMenu(pane, 3);
  const std::string progress = desktop_->WaitForShownWindow("^Checking External Links$", 300);
  ASSERT_FALSE(progress.empty()) << desktop_->ShownWindowNames();
  const auto started = std::chrono::steady_clock::now();
  const auto [x, y, width, height] = desktop_->Geometry(progress);
  Xdotool(At(x + width / 2, y + height - 30) + "click 1");
  // The address being checked gives up within its three seconds; none follows.
  ASSERT_TRUE(desktop_->WaitForWindowGone(progress, std::chrono::seconds(30)));
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
  Xdotool(qndtest_quendar::kPointerAside);
  Settled("root", "cancelled_screen");
  EXPECT_EQ(GoldenPart(pane, "168x133+0+0", "cancelled", LinksGolden("links_cancelled.png")), "0");
  Quit();
}

}  // namespace
