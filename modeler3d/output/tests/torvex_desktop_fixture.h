// The 3D program on a virtual X server for the output dialogs' desktop
// tests: a copy of the install folder of its own, the program started on
// the sample with its temporary folder beside it, its main window, and
// Save Image and Make Movie opened and filled in by their keys.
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
#include <utility>
#include <vector>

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

  // The program started from its install copy with the arguments given,
  // its temporary folder beside it.
  void Launch(std::vector<std::string> arguments) {
    qndtest::ProgramStart start{
        .program = (install_ / "3dtorvex").string(),
        .arguments = std::move(arguments),
        .environment = {{"QND_CONFIG_DIR", (folder_ / "config").string()},
                        {"TMPDIR", temporary_.string()},
                        {"LSAN_OPTIONS", "print_suppressions=0:suppressions=" + (folder_ / "leaks.supp").string()}},
        .folder = install_};
    ASSERT_TRUE(desktop_->Start(start));
  }
  // The program on the sample (or the project given); its main window in
  // window_, the catalog moved out of the way, the splash gone and the view
  // painted.
  void StartOnSample(const std::filesystem::path& project = {}) {
    ASSERT_NO_FATAL_FAILURE(Launch({Windows(project.empty() ? install_ / "PROJECTS" / "Sample.3dt" : project)}));
    ASSERT_NO_FATAL_FAILURE(TakeMainWindow("^Zeltran 3D TORVEX!", 300));
    ASSERT_TRUE(desktop_->WaitForStillWindow(window_, folder_ / "started.png"));
  }
  // The main window whose name matches, waited for up to `tenths` tenths
  // of a second, in window_: the catalog moved out of the way, the splash
  // gone, the program reading the mouse.
  void TakeMainWindow(const std::string& name, int tenths) {
    window_ = desktop_->WaitForWindow(name, tenths);
    ASSERT_FALSE(window_.empty()) << "no main window";
    const std::string catalog = desktop_->WaitForWindow("^Object Catalog$", 200);
    if (!catalog.empty()) Xdotool("windowmove --sync " + catalog + " 20 560");
    ASSERT_TRUE(desktop_->WaitForPopupsGone());
    ASSERT_TRUE(desktop_->WaitForMouseRead(window_, {300, 200}, {340, 230}, folder_ / "mouse.png"));
  }

  // File, Save Image..., then in the dialog by its mnemonics: the type
  // moved down `typeSteps` from GIF, the name typed without an extension
  // (the type gives it), the format list given `formatKeys`, the width
  // typed (the height follows); `optionKeys`, when given, pressed in the
  // type's options dialog before its OK. The dialog's id, empty when it
  // did not come.
  std::string OpenSaveImage(const std::string& name, int typeSteps, int width, const std::string& formatKeys = "",
                            const std::string& optionKeys = "") {
    // The File menu by a click on its title (a palette may have the keyboard).
    Xdotool("mousemove --window " + window_ + " 17 30 click 1 key v");
    const std::string dialog = desktop_->WaitForWindow("^Save Image$", 100);
    // Its keys once it has painted: it picks its focus while it starts.
    if (dialog.empty() || !desktop_->WaitForStillWindow(dialog, folder_ / "dialog.png")) return {};
    // xdotool's type takes the rest of its command line: one call each. A
    // new type or format fills the lists and the sizes again: the keys
    // after them, and the width's, once the dialog has painted them.
    const std::filesystem::path shot = folder_ / "dialog.png";
    std::string keys = "windowfocus --sync " + dialog + " key alt+t Home";
    for (int i = 0; i < typeSteps; ++i) keys += " Down";
    desktop_->Step(keys, shot);
    if (!optionKeys.empty()) {
      Xdotool("key alt+o");
      const std::string options = desktop_->WaitForWindow(" Options$", 100);
      if (options.empty() || !desktop_->WaitForStillWindow(options, folder_ / "options.png")) return {};
      Xdotool("windowfocus --sync " + options + " key " + optionKeys);
      desktop_->Step("key Return", shot);
      if (!desktop_->WaitForWindowGone(options)) return {};
      desktop_->Step("windowfocus --sync " + dialog, shot);
    }
    Xdotool("key alt+n ctrl+a");
    Xdotool("type --delay 30 '" + name + "'");
    desktop_->Step("key alt+f " + formatKeys, shot);
    desktop_->Step("key Tab End shift+Home", shot);
    Xdotool("type --delay 30 '" + std::to_string(width) + "'");
    Xdotool("key Tab");
    return dialog;
  }
  // Ctrl+K, then the width typed into X (the height follows the working
  // area) and the scene length in seconds; the name stays the sample's, the
  // type AVI, the rate 30 frames a second. OK. The dialog's id, empty when
  // none opened.
  std::string MakeMovie(int width, int seconds) {
    // The model view takes the keyboard by a click beside the scene.
    Xdotool("mousemove --window " + window_ + " 200 440 click 1 key ctrl+k");
    const std::string dialog = desktop_->WaitForWindow("^Make Movie$", 100);
    // Its keys once it has painted: it picks its focus while it starts.
    if (dialog.empty() || !desktop_->WaitForStillWindow(dialog, folder_ / "dialog.png")) return {};
    // xdotool's type takes the rest of its command line: one call each. The
    // height follows the width: the keys after it once the dialog has
    // painted it.
    Xdotool("windowfocus --sync " + dialog + " key alt+x End shift+Home");
    Xdotool("type --delay 30 '" + std::to_string(width) + "'");
    desktop_->Step("key Tab", folder_ / "dialog.png");
    Xdotool("key alt+l End shift+Home");
    Xdotool("type --delay 30 '" + std::to_string(seconds) + "'");
    Xdotool("key Tab Return");
    return dialog;
  }
  // The temporary movie, once the pass has made it and, when `written`,
  // has written a frame into it.
  bool WaitForTemporaryMovie(bool written = false) const {
    const auto made = [&] {
      for (const auto& entry : std::filesystem::directory_iterator(temporary_))
        if (entry.path().filename().string().rfind("ZZ", 0) == 0 && (!written || entry.file_size() > 0)) return true;
      return false;
    };
    return qndtest::WaitUntil(made, std::chrono::seconds(30));
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  std::filesystem::path folder_, install_, temporary_;
  std::string window_;
};
