// The 3D program on a virtual X server for the output dialogs' desktop
// tests: a copy of the install folder of its own, the program started on
// the sample with its temporary folder beside it, and its main window.
#pragma once

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class TorvexDesktopTest : public testing::Test {
 protected:
  static std::string Windows(const std::filesystem::path& host) {
    std::string text = "C:" + host.string();
    for (char& c : text)
      if (c == '/') c = '\\';
    return text;
  }
  static int TemporaryFiles(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().rfind("ZZ", 0) == 0) ++count;
    return count;
  }

  // The install copy under the test's folder `name`.
  void Prepare(const std::string& name) {
    namespace fs = std::filesystem;
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    ASSERT_FALSE(desktop_->display().empty()) << "Xvfb did not start";
    folder_ = fs::path(std::getenv("QND_TEST_TMP")) / name;
    fs::remove_all(folder_);
    install_ = folder_ / "install";
    temporary_ = folder_ / "tmp";
    fs::create_directories(temporary_);
    qndtest::CopyInstall(QND_TORVEX_INSTALL, install_);
    fs::remove(install_ / "3dtorvex.prf");
    std::ofstream(folder_ / "leaks.supp") << "leak:libdbus-1.so\n";
  }
  void TearDown() override { desktop_.reset(); }
  // The key (xdotool's name) that presses Save in the Render Output window,
  // until Save has kept `kept` (the window's name): the buttons take the
  // keyboard only once the program has finished the render's last steps,
  // which a loaded machine reaches late, so a key that came before is
  // pressed again while the window stays.
  testing::AssertionResult PressSave(const std::string& output, const std::string& key, const std::filesystem::path& kept) {
    const auto done = [&] { return std::filesystem::exists(kept); };
    for (int attempt = 0; attempt < 5 && !done() && !desktop_->Windows("^" + kept.filename().string() + "$").empty();
         ++attempt) {
      Xdotool("windowfocus --sync " + output + " key " + key);
      qndtest::WaitUntil(done, std::chrono::seconds(3));
    }
    return qndtest::DesktopProgram::WaitForFile(kept, std::chrono::seconds(30));
  }
  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }

  // The program on the sample (or the project given); its main window in
  // window_, the catalog moved out of the way, the splash gone and the view
  // painted.
  void StartOnSample(const std::filesystem::path& project = {}) {
    qndtest::ProgramStart start{
        .program = (install_ / "3dtorvex").string(),
        .arguments = {Windows(project.empty() ? install_ / "PROJECTS" / "Sample.3dt" : project)},
        .environment = {{"QND_CONFIG_DIR", (folder_ / "config").string()},
                        {"TMPDIR", temporary_.string()},
                        {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + (folder_ / "leaks.supp").string()}},
        .folder = install_};
    ASSERT_TRUE(desktop_->Start(start));
    window_ = desktop_->WaitForWindow("^Zeltran 3D TORVEX!", 300);
    ASSERT_FALSE(window_.empty()) << "no main window";
    const std::string catalog = desktop_->WaitForWindow("^Object Catalog$", 200);
    if (!catalog.empty()) Xdotool("windowmove --sync " + catalog + " 20 560");
    ASSERT_TRUE(desktop_->WaitForPopupsGone());
    ASSERT_TRUE(desktop_->WaitForMouseRead(window_, {300, 200}, {340, 230}, folder_ / "mouse.png"));
    ASSERT_TRUE(desktop_->WaitForStillWindow(window_, folder_ / "started.png"));
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  std::filesystem::path folder_, install_, temporary_;
  std::string window_;
};
