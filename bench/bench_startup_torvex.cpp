// Start-up to a painted main window on a virtual X server (Xvfb, 1024 x
// 768): 3dtorvex opening its sample project (PROJECTS\Sample.3dt) on the sdl
// display, beside Blender started with --factory-startup to its first
// window. Both are timed the same way from outside: from the spawn to the
// first capture of the main window (3dtorvex's titled with the sample's
// name, Blender's with its own) that is no longer one colour, captured
// every 10 ms. Each side runs once untimed first (both make their settings
// there), then five times in turn; the medians are printed with their
// ratio. The target: faster than Blender. Blender is a peer that
// scripts/bootstrap installs.

// The test support (with gtest) comes before Xlib, whose None macro would
// otherwise rename gtest's own.
#include "qndtest/virtual_screen.h"

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "startup_watch.h"

namespace {

using namespace startup_watch;
namespace fs = std::filesystem;

bool TorvexMain(const Shown& w) { return w.title.rfind("Zeltran 3D TORVEX! - Sample.3dt", 0) == 0; }
bool BlenderMain(const Shown& w) { return w.width >= 640 && w.title.rfind("Blender", 0) == 0; }

// The host path in the Windows form the program is given its files in.
std::string Windows(const fs::path& host) {
  std::string text = "C:" + host.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

void BM_StartupBesideBlender(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("bench_startup_torvex." + std::to_string(getpid()));
  const fs::path install = folder / "install";
  std::error_code error;
  fs::create_directories(folder);
  // A copy of the install folder, whose profile the runs write.
  fs::copy(QND_TORVEX_INSTALL, install, fs::copy_options::recursive, error);
  const qndtest::VirtualScreen server;
  if (error || server.display().empty()) {
    state.SkipWithError(error ? "the install folder could not be copied" : "Xvfb did not start");
    fs::remove_all(folder, error);
    return;
  }
  ScreenReader screen(server.display());
  if (!screen.open()) {
    state.SkipWithError("the screen could not be read");
    fs::remove_all(folder, error);
    return;
  }
  const StartedSide ours{"3dtorvex",
                         {(install / "3dtorvex").string(), Windows(install / "PROJECTS" / "Sample.3dt")},
                         {"DISPLAY=" + server.display(), "QND_DISPLAY=sdl",
                          "QND_CONFIG_DIR=" + (folder / "torvex-settings").string()},
                         TorvexMain};
  const StartedSide theirs{"Blender",
                           {"blender", "--factory-startup"},
                           {"DISPLAY=" + server.display(), "HOME=" + (folder / "blender-home").string()},
                           BlenderMain};
  CompareStartups(state, screen, ours, theirs, 1.0);
  fs::remove_all(folder, error);
}
BENCHMARK(BM_StartupBesideBlender)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
