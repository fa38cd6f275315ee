// Start-up to a painted main window on a virtual X server (Xvfb, 1024 x
// 768): quendar opening the bundled sample on the sdl display, beside
// LibreOffice Impress opening the same slides as an OpenDocument
// presentation (made by odp_sample.py with python3-odf). Both are timed the
// same way from outside: from the spawn to the first capture of its main
// window (the new top-level window titled with the file's name, or
// quendar's own, at least 640 pixels wide) that is no longer one colour,
// captured every 10 ms. Each side runs once untimed first (Impress makes its profile
// there, quendar its settings), then five times in turn; the medians are
// printed with their ratio. The target: under half of Impress's time.
// Impress (with its window, the GUI package) and python3-odf are peers that
// scripts/run bench installs.

// The test support (with gtest) comes before Xlib, whose None macro would
// otherwise rename gtest's own.
#include "qndtest/virtual_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <qndul50/dib.h>
#include <qndul50/imagefiles.h>
#include <qndul50/picapi.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sample_content.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace sample = quendar_sample;

// The program's main window names no document in its title.
constexpr const char* kQuendarTitle = "Quendar";

constexpr int kRuns = 5;
constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr auto kPatience = std::chrono::seconds(60);

// The windows the screen shows at the top level, with where they lie and their titles.
struct Shown {
  Window window;
  int x, y, width, height;
  std::string title;
};

class Screen {
 public:
  explicit Screen(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
    // A window may go between listing and capturing it: such errors are not fatal.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~Screen() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  bool open() const { return display_ != nullptr; }

  std::vector<Shown> TopLevel() {
    std::vector<Shown> shown;
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return shown;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable) continue;
      char* name = nullptr;
      std::string title;
      if (XFetchName(display_, children[i], &name) && name != nullptr) {
        title = name;
        XFree(name);
      }
      shown.push_back({children[i], a.x, a.y, a.width, a.height, title});
    }
    if (children != nullptr) XFree(children);
    return shown;
  }

  // Whether the part of the window on the screen that no window above it
  // covers shows more than one colour, as a capture of the screen reads it.
  bool Painted(const Shown& w, const std::vector<Shown>& above) {
    const int screenWidth = DisplayWidth(display_, DefaultScreen(display_));
    const int screenHeight = DisplayHeight(display_, DefaultScreen(display_));
    const int left = std::max(w.x, 0), top = std::max(w.y, 0);
    const int right = std::min(w.x + w.width, screenWidth), bottom = std::min(w.y + w.height, screenHeight);
    if (right - left < 2 || bottom - top < 2) return false;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    auto covered = [&](int x, int y) {
      return std::any_of(above.begin(), above.end(), [&](const Shown& a) {
        return x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height;
      });
    };
    std::optional<unsigned long> first;
    bool varied = false;
    for (int y = 0; y < image->height && !varied; ++y)
      for (int x = 0; x < image->width && !varied; ++x) {
        if (covered(left + x, top + y)) continue;
        const unsigned long pixel = XGetPixel(image, x, y);
        if (!first) first = pixel;
        varied = pixel != *first;
      }
    XDestroyImage(image);
    return varied;
  }

 private:
  Display* display_;
};

// A program started in a process group of its own on the virtual screen.
class Started {
 public:
  Started(const std::vector<std::string>& args, const std::vector<std::string>& settings) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (std::none_of(settings.begin(), settings.end(), [&](const std::string& s) { return s.rfind(name + "=", 0) == 0; }))
        env.push_back(entry);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
  // Asks the whole group to end (neither program saves anything on SIGTERM), then insists.
  ~Started() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    bool reaped = false;
    for (int i = 0; i < 200 && !reaped; ++i) {
      reaped = waitpid(pid_, nullptr, WNOHANG) == pid_;
      if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!reaped) {
      kill(-pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    // Impress's own process may outlive its launcher for a moment.
    for (int i = 0; i < 100 && kill(-pid_, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(-pid_, SIGKILL);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Seconds from the spawn to the first capture of the program's main window
// (a new top-level window whose title starts with `mainTitle`, or names the sample when
// that is empty, at least 640 pixels wide, so that a splash screen does
// not count) that shows more than one colour; nothing when none did in time.
std::optional<double> TimeToPaint(Screen& screen, const std::vector<std::string>& args,
                                  const std::vector<std::string>& settings, const std::string& mainTitle) {
  std::set<Window> before;
  for (const Shown& w : screen.TopLevel()) before.insert(w.window);
  const Clock::time_point start = Clock::now();
  const Started program(args, settings);
  if (!program.running()) return std::nullopt;
  for (Clock::time_point next = start + kPoll; Clock::now() - start < kPatience; next += kPoll) {
    // Listed bottom to top: what follows a window lies above it.
    const std::vector<Shown> shown = screen.TopLevel();
    for (size_t i = 0; i < shown.size(); ++i) {
      const Shown& w = shown[i];
      const bool named = mainTitle.empty() ? w.title.find("Sample") != std::string::npos : w.title.rfind(mainTitle, 0) == 0;
      if (before.count(w.window) == 0 && named && w.width >= 640 &&
          screen.Painted(w, std::vector<Shown>(shown.begin() + static_cast<std::ptrdiff_t>(i) + 1, shown.end())))
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::this_thread::sleep_until(next);
  }
  return std::nullopt;
}

std::string Hex(sample::Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
  return text;
}

std::string BoxJson(const sample::Box& b) {
  std::ostringstream out;
  out << "[" << b.left << "," << b.top << "," << b.width << "," << b.height << "]";
  return out.str();
}

std::string TextJson(const sample::Box& box, const sample::TextLook& look, const std::vector<const char*>& lines) {
  std::string out = "{\"box\":" + BoxJson(box) + ",\"points\":" + std::to_string(look.points) +
                    ",\"bold\":" + (look.bold ? "true" : "false") + ",\"centred\":" + (look.centred ? "true" : "false") +
                    ",\"bulleted\":" + (look.bulleted ? "true" : "false") + ",\"lines\":[";
  for (size_t i = 0; i < lines.size(); ++i) out += std::string(i ? "," : "") + "\"" + lines[i] + "\"";
  return out + "]}";
}

// The sample's slides as an OpenDocument presentation in the folder; its path, or "" when it could not be made.
std::string WriteOdp(const std::filesystem::path& folder) {
  const std::string picture = (folder / "Sunrise.png").string();
  bxPackedDib dib = bxCreateDib(24, sample::kPictureWidth, sample::kPictureHeight);
  for (int y = 0; y < sample::kPictureHeight; ++y)
    for (int x = 0; x < sample::kPictureWidth; ++x) {
      const sample::Rgb c = sample::SunrisePixel(x, y);
      BYTE* p = bxDibXY(dib, x, sample::kPictureHeight - 1 - y);
      p[0] = c.blue, p[1] = c.green, p[2] = c.red;
    }
  const LONG file = bxOpenEx(const_cast<char*>(picture.c_str()), BXF_CREATE | BXF_READWRITE);
  bxImageRequest request{};
  request.format = BXIMG_PNG;
  request.dib = dib;
  const bool saved = file != -1 && bxSaveFileImage(file, &request) == 0;
  if (file != -1) bxClose(file, nullptr);
  bxFreeDibBlock(dib);
  if (!saved) return "";
  static const char* const kKinds[] = {"", "rectangle", "ellipse", "", "rounded"};
  std::string shapes;
  for (const sample::Shape& s : sample::kShapes)
    shapes += std::string(shapes.empty() ? "" : ",") + "{\"kind\":\"" + (s.kind < 5 ? kKinds[s.kind] : "star") +
              "\",\"box\":" + BoxJson(s.box) + ",\"fill\":\"" + Hex(s.fill) + "\"}";
  const std::vector<const char*> bullets(sample::kBullets.begin(), sample::kBullets.end());
  std::ostringstream deck;
  deck << "{\"page\":[" << sample::kPageWidth << "," << sample::kPageHeight << "],\"slides\":["
       << "{\"texts\":[" << TextJson(sample::kTitleBox, sample::kTitleLook, {sample::kTitle}) << ","
       << TextJson(sample::kSubtitleBox, sample::kSubtitleLook, {sample::kSubtitle}) << "]},"
       << "{\"texts\":[" << TextJson(sample::kHeadingBox, sample::kHeadingLook, {sample::kBulletsTitle}) << ","
       << TextJson(sample::kBulletsBox, sample::kBulletsLook, bullets) << "],\"picture\":{\"file\":\"" << picture
       << "\",\"box\":" << BoxJson(sample::kPictureBox) << "}},"
       << "{\"texts\":[" << TextJson(sample::kHeadingBox, sample::kHeadingLook, {sample::kShapesTitle})
       << "],\"shapes\":[" << shapes << "],\"transition\":\"dissolve\"}]}";
  const std::string description = (folder / "sample.json").string(), odp = (folder / "Sample.odp").string();
  std::ofstream(description) << deck.str();
  const std::string command = "/usr/bin/python3 '" QND_ODP_SAMPLE_SCRIPT "' '" + odp + "' '" + description + "'";
  return std::system(command.c_str()) == 0 ? odp : "";
}

std::optional<double> Median(std::vector<double> values) {
  if (values.size() != kRuns) return std::nullopt;
  std::sort(values.begin(), values.end());
  return values[kRuns / 2];
}

void BM_StartupBesideImpress(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bench_startup." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const qndtest::VirtualScreen server;
  if (server.display().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  Screen screen(server.display());
  const std::string odp = WriteOdp(folder);
  if (!screen.open() || odp.empty()) {
    state.SkipWithError(odp.empty() ? "the OpenDocument sample could not be made" : "the screen could not be read");
    std::filesystem::remove_all(folder);
    return;
  }
  const std::string profile = (folder / "impress-profile").string(), settings = (folder / "quendar-settings").string();
  const std::vector<std::string> ours = {QND_QUENDAR, QND_SAMPLE};
  const std::vector<std::string> ourSettings = {"DISPLAY=" + server.display(), "QND_DISPLAY=sdl",
                                                "QND_CONFIG_DIR=" + settings};
  const std::vector<std::string> theirs = {"soffice", "-env:UserInstallation=file://" + profile, "--norestore", "--nologo",
                                           "--nodefault", odp};
  const std::vector<std::string> theirSettings = {"DISPLAY=" + server.display(), "SAL_USE_VCLPLUGIN=gen"};
  std::vector<double> our, their;
  bool failed = false;
  for (auto _ : state) {
    // Untimed: Impress makes its profile, quendar its settings, and both read their files once.
    failed = !TimeToPaint(screen, theirs, theirSettings, "") || !TimeToPaint(screen, ours, ourSettings, kQuendarTitle);
    for (int run = 0; run < kRuns && !failed; ++run) {
      // Turn about, so that neither side always starts on a warmer machine.
      for (int side = 0; side < 2 && !failed; ++side) {
        const bool quendarSide = (side == 0) == (run % 2 == 0);
        std::filesystem::remove(profile + "/.lock");
        const std::optional<double> seconds =
            quendarSide ? TimeToPaint(screen, ours, ourSettings, kQuendarTitle) : TimeToPaint(screen, theirs, theirSettings, "");
        if (!seconds) failed = true;
        (quendarSide ? our : their).push_back(seconds.value_or(0));
      }
    }
  }
  std::filesystem::remove_all(folder);
  const std::optional<double> ourMedian = Median(our), theirMedian = Median(their);
  std::printf("start-up to a painted main window under Xvfb (1024 x 768), median of %d alternating runs:\n", kRuns);
  auto side = [](const char* name, const std::optional<double>& seconds) {
    if (seconds)
      std::printf("%-12s %.3f s\n", name, *seconds);
    else
      std::printf("%-12s no figure\n", name);
  };
  side("quendar", ourMedian);
  side("Impress", theirMedian);
  if (ourMedian && theirMedian) {
    state.counters["quendar_ms"] = *ourMedian * 1e3;
    state.counters["impress_ms"] = *theirMedian * 1e3;
    state.counters["ratio"] = *ourMedian / *theirMedian;
    std::printf("quendar/Impress %.2f (target under 0.50)\n", *ourMedian / *theirMedian);
  }
  if (failed) state.SkipWithError("a side showed no painted window within a minute");
}
BENCHMARK(BM_StartupBesideImpress)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
