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
#include <sstream>
#include <string>
#include <vector>

#include "sample_content.h"
#include "startup_watch.h"

namespace {

using namespace startup_watch;
namespace sample = quendar_sample;

// The main windows, at least 640 pixels wide so that a splash screen does
// not count: quendar's names no document in its title, Impress's names the
// sample.
bool QuendarMain(const Shown& w) { return w.width >= 640 && w.title.rfind("Quendar", 0) == 0; }
bool ImpressMain(const Shown& w) { return w.width >= 640 && w.title.find("Sample") != std::string::npos; }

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

void BM_StartupBesideImpress(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("bench_startup." + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const qndtest::VirtualScreen server;
  if (server.display().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  ScreenReader screen(server.display());
  const std::string odp = WriteOdp(folder);
  if (!screen.open() || odp.empty()) {
    state.SkipWithError(odp.empty() ? "the OpenDocument sample could not be made" : "the screen could not be read");
    std::filesystem::remove_all(folder);
    return;
  }
  const std::string profile = (folder / "impress-profile").string(), settings = (folder / "quendar-settings").string();
  const StartedSide ours{"quendar", {QND_QUENDAR, QND_SAMPLE},
                         {"DISPLAY=" + server.display(), "QND_DISPLAY=sdl", "QND_CONFIG_DIR=" + settings}, QuendarMain};
  const StartedSide theirs{
      "Impress",
      {"soffice", "-env:UserInstallation=file://" + profile, "--norestore", "--nologo", "--nodefault", odp},
      {"DISPLAY=" + server.display(), "SAL_USE_VCLPLUGIN=gen"},
      ImpressMain,
      // A lock that a run left behind would make the next one ask about it.
      [profile] { std::filesystem::remove(profile + "/.lock"); }};
  CompareStartups(state, screen, ours, theirs, 0.5);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartupBesideImpress)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
