// Input to pixels as a user feels it, on a private Xvfb at 1920 x 1080: each
// program started on the sdl display, input sent through XTest, and the
// root window watched with XDamage until the first pixels answer and until
// the screen settles (no more damage for a short quiet period), the damaged
// area read back with XGetImage to confirm it changed. quendar on its
// sample with a fourth slide of 600 items: a drag step of a rectangle, Page
// Down from slide to slide, a Tunepad fill of the selected rectangle, a
// character typed into the bullets. 3dtorvex, its window filling the
// screen, on its sample: a character typed with the Text tool and Backspace,
// a step of a Rotate drag. Beside them LibreOffice Impress (snap to grid off
// in a private profile) dragging a rectangle of a one-slide OpenDocument
// presentation (made by odp_sample.py with python3-odf); Impress is a peer
// that scripts/run bench installs and is passed over when missing.
// Each figure is the median and worst of 30 inputs, in milliseconds and in
// 16.7 ms frames. Targets: in quendar every settled median under 8 ms and
// worst under 16.7 ms, the drag's median under Impress's; in 3dtorvex
// typing, Backspace and the Rotate tool's outline settled within a frame.

// The test support (with gtest) comes before Xlib, whose None macro would
// otherwise rename gtest's own.
#include "qndtest/desktop_program.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "latency_figures.h"
#include "sample_writer.h"
#include "screen_watch.h"

namespace {

namespace fs = std::filesystem;
using latency::Area;
using latency::ScreenWatch;

constexpr const char* kScreen = "1920x1080x24";
constexpr int kInputs = 30;
constexpr int kCrowdedItems = 600;

// The settled figures' targets, in milliseconds.
struct Target {
  double median, worst;
};
constexpr Target kQuendarTarget{8.0, latency::kFrameMs};
constexpr Target kFrameTarget{latency::kFrameMs, latency::kFrameMs};

// The answers to one action's inputs.
struct Action {
  std::string program, name;
  std::optional<Target> target;
  std::vector<double> first{}, settled{};
  int unanswered = 0, unchanged = 0;

  void Add(const latency::Measured& m) {
    if (!m.answer) {
      ++unanswered;
      return;
    }
    first.push_back(m.answer->first);
    settled.push_back(m.answer->settled);
    if (!m.changed) ++unchanged;
  }
};

// The settled medians, for the ratio of the drags.
std::map<std::string, double> settledMedians;

void Print(const Action& a, benchmark::State& state) {
  const std::optional<latency::Spread> first = latency::SpreadOf(a.first), settled = latency::SpreadOf(a.settled);
  std::printf("%-9s %-26s", a.program.c_str(), a.name.c_str());
  if (!first || !settled) {
    std::printf(" no pixels answered %d inputs\n", a.unanswered);
    return;
  }
  std::printf(" first %s  settled %s", latency::InFrames(*first).c_str(), latency::InFrames(*settled).c_str());
  if (a.unanswered + a.unchanged > 0)
    std::printf("  (%d unanswered, %d left the pixels as they were)", a.unanswered, a.unchanged);
  if (a.target)
    std::printf("  target median < %.1f, worst < %.1f: %s", a.target->median, a.target->worst,
                settled->median < a.target->median && settled->worst < a.target->worst ? "met" : "missed");
  std::printf("\n");
  std::string key = a.program + "_" + a.name;
  for (char& c : key)
    if (c == ' ') c = '_';
  state.counters[key + "_ms"] = settled->median;
  state.counters[key + "_worst_ms"] = settled->worst;
  settledMedians[a.program + " " + a.name] = settled->median;
}

// The program's figures under a heading, or what kept it from giving them;
// false then.
bool Report(const std::string& program, const std::string& failure, const std::vector<Action>& actions,
            benchmark::State& state) {
  std::printf("input to pixels in %s under Xvfb (1920 x 1080), XTest in, XDamage out; median / worst of %d inputs,\n"
              "in ms and in 16.7 ms frames, first and settled pixels:\n",
              program.c_str(), kInputs);
  if (!failure.empty()) {
    std::printf("%s: %s\n", program.c_str(), failure.c_str());
    state.SkipWithError(failure.c_str());
    return false;
  }
  for (const Action& a : actions) Print(a, state);
  return true;
}

// A scratch folder of the run's own that goes with it.
struct Scratch {
  fs::path path;
  explicit Scratch(const std::string& name)
      : path(fs::temp_directory_path() / ("bench_input_latency." + name + "." + std::to_string(getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Scratch() { fs::remove_all(path); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
};

std::string At(int x, int y) { return "mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 "; }

// A program on a screen of its own, with the watch on that screen.
struct Desk {
  qndtest::DesktopProgram desktop{kScreen};
  std::optional<ScreenWatch> watch;

  // Empty when started, else what went wrong.
  std::string Start(const qndtest::ProgramStart& start) {
    if (desktop.display().empty()) return "Xvfb did not start";
    watch.emplace(desktop.display());
    if (!watch->open()) return "the virtual screen offers no XDamage or XTest";
    if (!desktop.Start(start)) return "the program could not be started";
    return "";
  }
  // What went wrong when the program ended before the run did.
  std::string Ended(const char* program) {
    return desktop.WaitForExit(1) == -1 ? "" : std::string(program) + " ended during the run";
  }
  std::string Xdotool(const std::string& steps) { return desktop.Xdotool(steps); }
  // Setup steps by xdotool, then the screen left to settle, watched for a
  // blinking caret.
  void Steps(const std::string& steps) {
    Xdotool(steps);
    watch->Sent();
    watch->Settle(true);
  }
};

// Presses the button at `x`, `y` and moves it `step` pixels at a time, a
// hand's pace apart (a button held still on a selected shape starts
// Impress's drag and drop instead, and motions that come together are read
// as one); true when the screen answered the last step: the drag is on.
bool StartDrag(ScreenWatch& watch, int x, int y, int step) {
  watch.Move(x, y);
  watch.Settle();
  watch.Button(true);
  for (int warm = 1; warm <= 3; ++warm) {
    watch.Move(x + warm * step, y);
    watch.Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  return watch.Measure([&] { watch.Move(x + 4 * step, y); }).answer.has_value();
}

// A drag from `x`, `y` in steps of `step` pixels to the right and back,
// each step timed; a drag that does not start is tried again.
void TimeDrag(ScreenWatch& watch, int x, int y, int step, Action& action) {
  for (int attempt = 0; attempt < 3 && !StartDrag(watch, x, y, step); ++attempt) {
    watch.Button(false);
    watch.Settle(true);
  }
  int at = x + 4 * step;
  for (int i = 0; i < kInputs; ++i) {
    at += i < kInputs / 2 ? step : -step;
    action.Add(watch.Measure([&] { watch.Move(at, y); }));
  }
  watch.Button(false);
  watch.Settle();
}

// quendar's main window and Tunepad at 1920 x 1080: the end of the third
// bullet of slide 2, where typing goes in; the Tunepad's solid fill button
// and its red and black cells from the Tunepad's corner.
constexpr int kBulletEndX = 990, kBulletEndY = 497;
constexpr int kSolidFillX = 24, kSolidFillY = 79;
constexpr int kRedCellX = 140, kBlackCellX = 111, kCellY = 156;
// The first rectangle of the shapes slide.
constexpr std::uint32_t kRectangleFill = 0xC83C32;

void BM_Quendar(benchmark::State& state) {
  const Scratch scratch("quendar");
  const fs::path file = scratch.path / "Crowded.qsd";
  std::vector<Action> actions = {{"quendar", "drag step", kQuendarTarget},
                                 {"quendar", "typed character", kQuendarTarget},
                                 {"quendar", "Page Down", kQuendarTarget},
                                 {"quendar", "Page Down onto 600 items", kQuendarTarget},
                                 {"quendar", "Tunepad fill", kQuendarTarget}};
  // The engine writing the file keeps its settings in the scratch folder too.
  setenv("QND_CONFIG_DIR", (scratch.path / "writer").c_str(), 1);
  std::string failure = quendar_sample::WriteCrowdedSample(file.string(), kCrowdedItems);
  Desk desk;
  if (failure.empty())
    failure = desk.Start({.program = QND_QUENDAR,
                          .arguments = {file.string()},
                          .environment = {{"QND_AUDIO", "null"},
                                          {"QND_CONFIG_DIR", (scratch.path / "config").string()},
                                          {"QND_UNATTENDED", "0"}},
                          .errors = scratch.path / "errors.txt"});
  const std::string frame = failure.empty() ? desk.desktop.WaitForShownWindow("^Quendar", 300) : "";
  if (failure.empty() && frame.empty()) failure = "quendar showed no main window within 30 s";
  for (auto _ : state) {
    if (!failure.empty()) break;
    ScreenWatch& watch = *desk.watch;
    const std::string focus = "windowfocus --sync " + frame + " sleep 0.3 ";
    desk.Steps(At(watch.width() / 2, watch.height() - 4) + focus);

    // Slide 1 to 4 and back to 1 by Ctrl+Page Up: the third step lands on the crowded slide.
    for (int i = 0; i < kInputs * 3 / 2; ++i) {
      if (i % 3 == 0) desk.Steps("key ctrl+Prior");
      actions[i % 3 == 2 ? 3 : 2].Add(watch.Measure([&] { watch.Key("Next"); }));
    }

    // Slide 3: its red rectangle selected and dragged.
    desk.Steps("key ctrl+Prior key Next key Next");
    const std::optional<Area> rectangle = watch.Find(kRectangleFill, {0, 0, watch.width(), watch.height()});
    if (!rectangle) {
      failure = "the shapes slide showed no red rectangle";
      break;
    }
    desk.Steps(At(rectangle->CentreX(), rectangle->CentreY()) + "click 1");
    TimeDrag(*desk.watch, rectangle->CentreX(), rectangle->CentreY(), 6, actions[0]);

    // The Tunepad fills it red and black in turn.
    desk.Steps(focus + "key ctrl+q");
    const std::string tunepad = desk.desktop.WaitForShownWindow("^Tunepad$", 100);
    if (tunepad.empty()) {
      failure = "Ctrl+Q showed no Tunepad";
      break;
    }
    const auto place = desk.desktop.Geometry(tunepad);
    const int left = std::get<0>(place), top = std::get<1>(place);
    desk.Steps(At(left + kSolidFillX, top + kSolidFillY) + "click 1");
    for (int i = 0; i < kInputs; ++i) {
      watch.Move(left + (i % 2 ? kBlackCellX : kRedCellX), top + kCellY);
      watch.Settle();
      actions[4].Add(watch.Measure([&] { watch.Click(); }));
    }

    // Slide 2: its bullets opened at the end of the third, a character
    // typed and taken back each time.
    desk.Steps(focus + "key Prior");
    desk.Steps(At(kBulletEndX, kBulletEndY) + "click --repeat 2 --delay 80 1");
    for (int i = 0; i < kInputs; ++i) {
      actions[1].Add(watch.Measure([&] { watch.Key("x"); }));
      watch.Key("BackSpace");
      watch.Settle();
    }
    failure = desk.Ended("quendar");
  }
  Report("quendar", failure, actions, state);
}
BENCHMARK(BM_Quendar)->Iterations(1)->Unit(benchmark::kMillisecond);

// 3dtorvex's window filling the screen: its tool buttons, a free place of
// the model view for new text, and a stroke of the sample's text.
constexpr int kToolX = 13, kSelectToolY = 95, kRotateToolY = 138, kTextToolY = 160;
constexpr int kNewTextX = 400, kNewTextY = 700;
constexpr int kSampleTextX = 719, kSampleTextY = 501;
// The model view, where the Rotate tool's red X axis is looked for.
constexpr Area kModelView{330, 90, 1615, 1050};

std::string WindowsPath(const fs::path& host) {
  std::string text = "C:" + host.string();
  for (char& c : text)
    if (c == '/') c = '\\';
  return text;
}

void BM_Torvex(benchmark::State& state) {
  const Scratch scratch("3dtorvex");
  const fs::path install = scratch.path / "install";
  qndtest::CopyInstall(QND_TORVEX_INSTALL, install);
  fs::remove(install / "3dtorvex.prf");
  std::vector<Action> actions = {{"3dtorvex", "typed character", kFrameTarget},
                                 {"3dtorvex", "Backspace", kFrameTarget},
                                 {"3dtorvex", "rotate step", kFrameTarget}};
  Desk desk;
  std::string failure = desk.Start({.program = (install / "3dtorvex").string(),
                                    .arguments = {WindowsPath(install / "PROJECTS" / "Sample.3dt")},
                                    .environment = {{"QND_CONFIG_DIR", (scratch.path / "config").string()}},
                                    .folder = install,
                                    .errors = scratch.path / "errors.txt"});
  const std::string window =
      failure.empty() ? desk.desktop.WaitForShownWindow("^Zeltran 3D TORVEX! - Sample.3dt$", 300) : "";
  if (failure.empty() && window.empty()) failure = "3dtorvex showed no main window within 30 s";
  for (auto _ : state) {
    if (!failure.empty()) break;
    ScreenWatch& watch = *desk.watch;
    // The catalog the first run floats goes aside, the window fills the
    // screen, and the splash goes at its three-second tick.
    if (const std::string catalog = desk.desktop.WaitForShownWindow("^Object Catalog$", 100); !catalog.empty())
      desk.Xdotool("windowmove --sync " + catalog + " 1500 850");
    desk.Xdotool("windowsize --sync " + window + " 1920 1080 windowmove --sync " + window + " 0 0");
    std::this_thread::sleep_for(std::chrono::seconds(4));
    watch.Settle(true);

    // The Text tool, "Hello" typed into the view, then a character typed and
    // taken back each time.
    desk.Steps(At(kToolX, kTextToolY) + "click 1 sleep 0.5");
    desk.Steps(At(kNewTextX, kNewTextY) + "click 1 sleep 0.5 type --delay 150 Hello");
    for (int i = 0; i < kInputs; ++i) {
      actions[0].Add(watch.Measure([&] { watch.Key("a"); }));
      actions[1].Add(watch.Measure([&] { watch.Key("BackSpace"); }));
    }

    // The sample's text selected, the Rotate tool's X handle dragged: the
    // handle's box begins where the red axis ends.
    desk.Steps("key Escape sleep 0.5 " + At(kToolX, kSelectToolY) + "click 1 sleep 0.5 " +
               At(kSampleTextX, kSampleTextY) + "click 1 sleep 0.5 " + At(kToolX, kRotateToolY) + "click 1 " +
               At(watch.width() - 10, watch.height() - 10));
    std::optional<Area> axis = watch.Find(0xFF0000, kModelView);
    if (!axis) {
      failure = "the Rotate tool showed no red X axis";
      break;
    }
    TimeDrag(*desk.watch, axis->right + 10, axis->CentreY(), 4, actions[2]);
    failure = desk.Ended("3dtorvex");
  }
  Report("3dtorvex", failure, actions, state);
}
BENCHMARK(BM_Torvex)->Iterations(1)->Unit(benchmark::kMillisecond);

// The one-slide presentation Impress opens: one rectangle in the fill of
// quendar's, on a page of the sample's size.
constexpr const char* kImpressDeck =
    R"({"page":[6.6667,5],"slides":[{"texts":[],"shapes":[)"
    R"({"kind":"rectangle","box":[0.5,1.375,1.5,1.0],"fill":"#c83c32"}]}]})";

// Settings in Impress's profile: snap to grid off (on by default, it would
// move the shape only at each grid line), and no tip shown at start.
constexpr const char* kImpressSettings =
    R"(<item oor:path="/org.openoffice.Office.Impress/Grid/Option">)"
    R"(<prop oor:name="SnapToGrid" oor:op="fuse"><value>false</value></prop></item>)"
    "\n"
    R"(<item oor:path="/org.openoffice.Office.Common/Misc">)"
    R"(<prop oor:name="ShowTipOfTheDay" oor:op="fuse"><value>false</value></prop></item>)"
    "\n";

// A profile made by a first headless start, then given the settings; false when Impress did not run.
bool MakeProfile(const fs::path& profile) {
  const std::string command = "soffice -env:UserInstallation=file://" + profile.string() +
                              " --headless --norestore --terminate_after_init >/dev/null 2>&1";
  const fs::path modifications = profile / "user" / "registrymodifications.xcu";
  if (std::system(command.c_str()) != 0 || !fs::exists(modifications)) return false;
  std::stringstream text;
  text << std::ifstream(modifications).rdbuf();
  std::string xcu = text.str();
  const size_t end = xcu.rfind("</oor:items>");
  if (end == std::string::npos) return false;
  xcu.insert(end, kImpressSettings);
  std::ofstream(modifications) << xcu;
  return true;
}

void BM_ImpressPeer(benchmark::State& state) {
  const Scratch scratch("impress");
  Action drag{"Impress", "drag step", std::nullopt};
  const fs::path deck = scratch.path / "deck.json", odp = scratch.path / "One.odp", profile = scratch.path / "profile";
  std::ofstream(deck) << kImpressDeck;
  const std::string make =
      "/usr/bin/python3 '" QND_ODP_SAMPLE_SCRIPT "' '" + odp.string() + "' '" + deck.string() + "'";
  constexpr const char* kPeer = "LibreOffice Impress (the peer)";
  if (!qndtest::HaveProgram("soffice") || !fs::exists(QND_SOFFICE_BIN) || std::system(make.c_str()) != 0 ||
      !MakeProfile(profile)) {
    Report(kPeer, "missing (libreoffice-impress and python3-odf, which scripts/run bench installs)", {}, state);
    return;
  }
  Desk desk;
  std::string failure = desk.Start({.program = QND_SOFFICE_BIN,
                                    .arguments = {"-env:UserInstallation=file://" + profile.string(), "--impress",
                                                  "--norestore", "--nologo", odp.string()},
                                    .environment = {{"SAL_USE_VCLPLUGIN", "gen"}},
                                    .errors = scratch.path / "errors.txt"});
  const std::string window = failure.empty() ? desk.desktop.WaitForShownWindow("One", 600) : "";
  if (failure.empty() && window.empty()) failure = "Impress showed no window within a minute";
  for (auto _ : state) {
    if (!failure.empty()) break;
    ScreenWatch& watch = *desk.watch;
    desk.Xdotool("windowsize --sync " + window + " 1920 1080 windowmove --sync " + window + " 0 0");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    watch.Settle(true, 20000);
    const std::optional<Area> rectangle = watch.Find(kRectangleFill, {0, 0, watch.width(), watch.height()});
    if (!rectangle) {
      failure = "Impress showed no red rectangle";
      break;
    }
    desk.Steps(At(rectangle->CentreX(), rectangle->CentreY()) + "click 1");
    TimeDrag(*desk.watch, rectangle->CentreX(), rectangle->CentreY(), 6, drag);
    failure = desk.Ended("Impress");
  }
  if (!Report(kPeer, failure, {drag}, state)) return;
  const auto ours = settledMedians.find("quendar drag step"), theirs = settledMedians.find("Impress drag step");
  if (ours != settledMedians.end() && theirs != settledMedians.end() && theirs->second > 0) {
    state.counters["drag_quendar_over_impress"] = ours->second / theirs->second;
    std::printf("quendar/Impress drag step, settled medians %.2f (target under 1.00)\n", ours->second / theirs->second);
  }
}
BENCHMARK(BM_ImpressPeer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
