// quendar on the bundled sample under a virtual X server with the sdl
// backend, driven by xdotool alone: the Distribution Wizard publishes HTML
// to a real FTP server on 127.0.0.1 (host, user and password typed; a wrong
// password first, which is refused and sends nothing; the progress window
// stands through the upload), then the same pages
// into a local folder; the server's tree equals the local one byte for byte
// and no staging folder is left.
#include <platform/paths.h>
#include <qndtest/desktop_program.h>
#include <qndtest/ftp_server.h>
#include <qndtest/outside_tools.h>

#include <fstream>
#include <map>
#include <sstream>

#include "quendar_desktop.h"

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> FilesIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[fs::relative(entry.path(), folder).string()] = bytes.str();
  }
  return files;
}

class DistributionDesktop : public qndtest_quendar::QuendarDesktop {
 protected:
  void SetUp() override {
    QND_REQUIRE_PROGRAMS("Xvfb", "xdotool", "import");
    MakeFolder("distribution_desktop");
    fs::create_directories(folder_ / "tmp");
  }
  void Keys(const std::string& window, const std::string& keys) const {
    Step("windowfocus --sync " + window + " key --delay 150 " + keys);
  }
  void Type(const std::string& window, const std::string& key, const std::string& text) const {
    Keys(window, key + " ctrl+a");
    Step("type --delay 40 '" + text + "'");
  }
  // The wizard from the File menu; its window id.
  std::string OpenWizard(const std::string& frame) const {
    Keys(frame, "alt+f d");
    return desktop_->WaitForShownWindow("^Quendar Distribution Wizard$", 300);
  }
  // Finish has no mnemonic and the summary's text keeps Return: a click.
  void Finish(const std::string& wizard) const { Step("mousemove --window " + wizard + " 395 352 click 1"); }
  std::vector<fs::path> Staging() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder_ / "tmp"))
      if (entry.path().filename().string().rfind("dir", 0) == 0) found.push_back(entry.path());
    return found;
  }
};

TEST_F(DistributionDesktop, HtmlPublishedOverFtpEqualsTheLocalPages) {
  qndtest::FtpServer server;
  QND_REQUIRE_FTP_SERVER(server);
  fs::create_directory(server.root() / "site");
  const std::string frame = Launch(false, {{"TMPDIR", (folder_ / "tmp").string()}});
  ASSERT_FALSE(frame.empty()) << "no main window";
  Settled("root", "opened");

  std::string wizard = OpenWizard(frame);
  ASSERT_FALSE(wizard.empty()) << desktop_->ShownWindowNames() << ProgramOutput();
  Keys(wizard, "alt+n");
  // HTML, both kinds; the web by FTP; the HTML options as they are.
  Keys(wizard, "alt+h alt+d alt+s alt+n");
  Keys(wizard, "alt+w alt+n");
  Keys(wizard, "alt+n");
  Type(wizard, "alt+s", server.address());
  Type(wizard, "alt+u", "good");
  Type(wizard, "alt+p", "wrong");
  Type(wizard, "alt+d", "/site");
  Keys(wizard, "alt+n");
  // Refused: the program says why and the page stays, nothing sent.
  const std::string refused = desktop_->WaitForShownWindow("^Quendar$", 300);
  ASSERT_FALSE(refused.empty()) << desktop_->ShownWindowNames();
  EXPECT_EQ(GoldenScreen(refused, "wrong_password", std::string(GOLDEN_DIR) + "/distribution_wrong_password.png"), "0");
  Keys(refused, "Return");
  ASSERT_TRUE(desktop_->WaitForWindowGone(refused));
  EXPECT_TRUE(fs::is_empty(server.root() / "site"));
  Type(wizard, "alt+p", "secret");
  Keys(wizard, "alt+n");
  Settled(wizard, "summary");
  Finish(wizard);
  // The upload's report once all is sent.
  const std::string sent = desktop_->WaitForShownWindow("^QNDFTP$", 1200);
  ASSERT_FALSE(sent.empty()) << desktop_->ShownWindowNames() << ProgramOutput();
  // The publishing's own progress window stands through the upload, then goes.
  const std::string progress = desktop_->WaitForShownWindow("^Distribution Wizard$", 50);
  EXPECT_FALSE(progress.empty()) << desktop_->ShownWindowNames();
  Settled(sent, "sent");
  Keys(sent, "Return");
  if (!progress.empty()) {
    EXPECT_TRUE(desktop_->WaitForWindowGone(progress, std::chrono::minutes(2)));
  }
  ASSERT_TRUE(desktop_->WaitForWindowGone(wizard, std::chrono::minutes(2))) << ProgramOutput();
  EXPECT_TRUE(Staging().empty());

  // The same pages into a folder: the settings kept the format and its kinds.
  const fs::path local = folder_ / "local";
  wizard = OpenWizard(frame);
  ASSERT_FALSE(wizard.empty()) << desktop_->ShownWindowNames();
  Keys(wizard, "alt+n alt+n");
  Keys(wizard, "alt+l Tab");
  Type(wizard, "", platform::WindowsPath(local.string()));
  Keys(wizard, "alt+n");
  // The folder does not exist yet: OK creates it.
  const std::string create = desktop_->WaitForShownWindow("^Quendar$", 300);
  ASSERT_FALSE(create.empty()) << desktop_->ShownWindowNames();
  Keys(create, "Return");
  Keys(wizard, "alt+n");
  Settled(wizard, "local_summary");
  Finish(wizard);
  ASSERT_TRUE(desktop_->WaitForWindowGone(wizard, std::chrono::minutes(2))) << ProgramOutput();
  ASSERT_TRUE(fs::is_directory(local)) << "created on the program's question";
  const auto pages = FilesIn(local);
  EXPECT_GT(pages.size(), 3u);
  EXPECT_EQ(FilesIn(server.root() / "site"), pages);
  // The wizard's data changed the presentation: closing asks, No keeps the file.
  Xdotool("windowfocus --sync " + frame + " key alt+F4");
  const std::string save = desktop_->WaitForShownWindow("^Quendar$", 300);
  ASSERT_FALSE(save.empty()) << desktop_->ShownWindowNames();
  Keys(save, "n");
  EXPECT_EQ(desktop_->WaitForExit(300), 0) << ProgramOutput();
}

}  // namespace
