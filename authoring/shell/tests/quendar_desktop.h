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
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qndtest_quendar {

// Where the pointer waits while the screen is captured: over the status bar,
// out of the views (see Aside).
inline constexpr const char* kPointerAside = "mousemove 500 760 ";

// The xdotool step that moves the pointer there.
inline std::string At(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " "; }

// A path as the program's dialogs take it typed: on drive C:, with
// backslashes.
inline std::string WindowsPath(const std::filesystem::path& path) {
  std::string text = "C:" + path.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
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
  // quendar on the copy, answering its own message boxes when `unattended`,
  // with the further environment variables given; the id of its main window
  // once shown, empty when Xvfb, the program or its window did not come.
  std::string Launch(bool unattended = false,
                     const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    desktop_ = std::make_unique<qndtest::DesktopProgram>();
    if (desktop_->display().empty()) return {};
    std::vector<std::pair<std::string, std::string>> variables{{"QND_AUDIO", "null"},
                                                              {"QND_CONFIG_DIR", (folder_ / "config").string()},
                                                              {"QND_UNATTENDED", unattended ? "1" : "0"},
                                                              {"LSAN_OPTIONS", "detect_leaks=0"}};
    variables.insert(variables.end(), environment.begin(), environment.end());
    if (!desktop_->Start({.program = QUENDAR_EXE,
                          .arguments = {sample_.string()},
                          .environment = variables,
                          .errors = folder_ / "program.txt"}))
      return {};
    // A loaded machine can take its time to start a sanitized program.
    return desktop_->WaitForShownWindow("^Quendar", 600);
  }
  void TearDown() override { desktop_.reset(); }

  std::string Xdotool(const std::string& arguments) const { return desktop_->Xdotool(arguments); }
  // The window (or "root") in `name`.png once two captures a little apart
  // agree.
  std::string Settled(const std::string& window, const std::string& name,
                      std::chrono::milliseconds between = std::chrono::milliseconds(300)) const {
    const std::filesystem::path shot = folder_ / (name + ".png");
    EXPECT_TRUE(desktop_->WaitForStillWindow(window, shot, between));
    return shot.string();
  }
  // The xdotool steps, then the screen settled: the next steps meet what
  // these made.
  void Step(const std::string& steps) const { desktop_->Step(steps, folder_ / "step.png"); }
  // The window (or "root") captured into `name`.png until it matches the
  // golden picture (the caret blinks: a capture may catch the other phase),
  // for up to ten seconds; the difference ImageMagick counts.
  std::string GoldenScreen(const std::string& window, const std::string& name, const std::string& golden) const {
    std::string difference;
    desktop_->WaitForShot(
        window, folder_ / (name + ".png"),
        [&](const std::filesystem::path& taken) {
          difference = qndtest::GoldenDifference(taken.string(), golden);
          return difference == "0";
        },
        golden, std::chrono::seconds(10));
    return difference;
  }
  // The pointer aside, then the window settled once the rulers have taken
  // their cursor mark away: they look each second, so two captures more
  // than a second apart agree.
  std::string Aside(const std::string& window, const std::string& name) const {
    Xdotool(kPointerAside);
    return Settled(window, name, std::chrono::milliseconds(1100));
  }
  // The file saved again since `before` (its time then), its size held.
  static testing::AssertionResult WaitForSave(const std::filesystem::path& file,
                                              std::filesystem::file_time_type before) {
    const auto stamp = [&] {
      std::error_code error;
      return std::filesystem::last_write_time(file, error);
    };
    if (!qndtest::WaitUntil([&] { return stamp() != before; }, std::chrono::seconds(30)))
      return testing::AssertionFailure() << file.string() << " was not saved again within 30 s";
    return qndtest::DesktopProgram::WaitForFile(file);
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
