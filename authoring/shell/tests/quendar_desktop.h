// quendar as its desktop tests meet it: a folder of the test's own holding a
// copy of the bundled sample and the settings folder, the program started on
// the copy under a virtual X server with the sdl backend (its error output
// in program.txt there), driven by xdotool. The test's target defines
// QUENDAR_EXE and QND_SAMPLE.
#pragma once

#include <gtest/gtest.h>
#include <qndtest/desktop_program.h>
#include <qndtest/outside_tools.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace qndtest_quendar {

// Where the pointer waits while the screen is captured: over the status bar,
// out of the views; the rulers take their cursor mark away within a second.
inline constexpr const char* kPointerAside = "mousemove 500 760 sleep 1.5";

// The xdotool steps that move the pointer there and let the move arrive.
inline std::string At(int x, int y) {
  return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 ";
}

class QuendarDesktop : public testing::Test {
 protected:
  // A fresh folder `name` in the test's temporary folder, with a copy of
  // the sample.
  void MakeFolder(const char* name) {
    folder_ = std::filesystem::path(std::getenv("QND_TEST_TMP")) / name;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    sample_ = folder_ / "Sample.qsd";
    std::filesystem::copy_file(QND_SAMPLE, sample_);
  }
  // quendar on the copy, answering its own message boxes when `unattended`;
  // the id of its main window once shown, empty when Xvfb, the program or
  // its window did not come.
  std::string Launch(bool unattended = false) {
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    if (desktop_->display().empty()) return {};
    if (!desktop_->Start({.program = QUENDAR_EXE,
                          .arguments = {sample_.string()},
                          .environment = {{"QND_AUDIO", "null"},
                                          {"QND_CONFIG_DIR", (folder_ / "config").string()},
                                          {"QND_UNATTENDED", unattended ? "1" : "0"},
                                          {"LSAN_OPTIONS", "detect_leaks=0"}},
                          .errors = folder_ / "program.txt"}))
      return {};
    // A loaded machine can take its time to start a sanitized program.
    return desktop_->WaitForShownWindow("^Quendar", 600);
  }
  void TearDown() override { desktop_.reset(); }

  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  // The window (or "root") in `name`.png once two captures a little apart agree.
  std::string Settled(const std::string& window, const std::string& name) const {
    const std::filesystem::path shot = folder_ / (name + ".png");
    std::string previous;
    for (int attempt = 0; attempt < 20; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      desktop_->Shoot(window, shot);
      std::ifstream in(shot, std::ios::binary);
      std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      if (!previous.empty() && bytes == previous) break;
      previous = std::move(bytes);
    }
    return shot.string();
  }
#if defined(QSDDUMP_EXE) && defined(SHORT_DUMP)
  // qsddump's tree of the file, long byte runs by their length and digest
  // (for a target that defines QSDDUMP_EXE and SHORT_DUMP).
  static std::string Dump(const std::filesystem::path& file) {
    return qndtest::Capture("'" QSDDUMP_EXE "' '" + file.string() + "' | /usr/bin/python3 '" SHORT_DUMP "'");
  }
#endif
  // What the program wrote on its error output.
  std::string ProgramOutput() const {
    return qndtest::CommandOutput("cat '" + (folder_ / "program.txt").string() + "'");
  }

  std::unique_ptr<qndtest::DesktopProgram> desktop_;
  std::filesystem::path folder_;
  std::filesystem::path sample_;
};

}  // namespace qndtest_quendar
