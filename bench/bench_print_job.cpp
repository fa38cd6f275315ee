// A print job of 20 US Letter pages at 300 dpi, 24-bit, written to a file
// as PostScript, beside ImageMagick writing the same rasters as PostScript
// level 3 with Flate through Magick++, in one run. Debian's ImageMagick
// policy refuses the "PS3" coder by name; its "EPS3" coder is the same
// level-3 writer, so ImageMagick writes each page as one such file. Each side runs in a
// child process of its own so that its peak memory is its own. Counters:
// the seconds and bytes of each, their ratios (speed above 1: ours is
// faster; size at most 1.1 is the target), and our job's peak memory in
// pages' rasters (under 2 is the target).
#include <platform/gdi.h>
#include <platform/profile.h>

#include <Magick++.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPages = 20;
constexpr int kWidth = 2550;  // Letter at 300 dpi
constexpr int kHeight = 3300;
constexpr double kRasterBytes = 3.0 * kWidth * kHeight;

struct Outcome {
  double seconds = 0;
  double bytes = 0;
  double peak = 0;  // bytes of resident memory above the start of the side
};

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

long PeakBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss * 1024L;
}

// A page of a report: coloured blocks, rules and lines of text.
void DrawPage(HDC dc, int page) {
  HBRUSH blocks[] = {CreateSolidBrush(RGB(30, 90, 180)), CreateSolidBrush(RGB(220, 120, 30)),
                     CreateSolidBrush(RGB(40, 160, 90))};
  for (int i = 0; i < 3; ++i) {
    const RECT box{150 + i * 760, 300 + (page % 4) * 40, 850 + i * 760, 900};
    FillRect(dc, &box, blocks[i]);
    DeleteObject(blocks[i]);
  }
  HFONT font = CreateFontA(-42, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman");
  HGDIOBJ old = SelectObject(dc, font);
  for (int line = 0; line < 40; ++line) {
    const std::string text = "Page " + std::to_string(page + 1) + ", line " + std::to_string(line + 1) +
                             ": quarterly figures for the regional offices, with notes.";
    TextOutA(dc, 150, 1000 + line * 55, text.c_str(), static_cast<int>(text.size()));
  }
  SelectObject(dc, old);
  DeleteObject(font);
  for (int y = 3200; y < 3210; ++y) SetPixel(dc, 150 + y % 7, y, RGB(0, 0, 0));
}

HDC OpenPrinter(const std::string& port) {
  WriteProfileStringA("devices", "Bench Printer", ("qndraster," + port).c_str());
  WriteProfileStringA("Bench Printer", "Resolution", "300");
  return CreateDCA(nullptr, "Bench Printer", nullptr, nullptr);
}

Outcome Ours(const std::string& path) {
  Outcome out;
  const long start = ResidentBytes();
  const auto begin = std::chrono::steady_clock::now();
  HDC dc = OpenPrinter(path);
  DOCINFOA info{sizeof info, "Bench", nullptr, nullptr, 0};
  if (!dc || StartDocA(dc, &info) <= 0) return out;
  for (int page = 0; page < kPages; ++page) {
    StartPage(dc);
    DrawPage(dc, page);
    if (EndPage(dc) <= 0) return out;
  }
  EndDoc(dc);
  DeleteDC(dc);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  out.peak = static_cast<double>(PeakBytes() - start);
  out.bytes = static_cast<double>(std::filesystem::file_size(path));
  return out;
}

Outcome Magick(const std::string& path) {
  Outcome out;
  Magick::InitializeMagick(nullptr);
  const long start = ResidentBytes();
  const auto begin = std::chrono::steady_clock::now();
  HDC dc = OpenPrinter("LPT1:");
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
  bmi.bmiHeader.biWidth = kWidth;
  bmi.bmiHeader.biHeight = -kHeight;
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP raster = CreateDIBSection(memory, &bmi, DIB_RGB_COLORS, &bits, 0, 0);
  SelectObject(memory, raster);
  std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
  const int stride = (kWidth * 3 + 3) & ~3;
  double bytes = 0;
  for (int page = 0; page < kPages; ++page) {
    StartPage(dc);
    DrawPage(dc, page);
    BitBlt(memory, 0, 0, kWidth, kHeight, dc, 0, 0, SRCCOPY);
    for (int y = 0; y < kHeight; ++y) {
      const auto* row = static_cast<const unsigned char*>(bits) + static_cast<size_t>(y) * stride;
      for (int x = 0; x < kWidth; ++x) {
        unsigned char* to = &rgb[(static_cast<size_t>(y) * kWidth + x) * 3];
        to[0] = row[x * 3 + 2];
        to[1] = row[x * 3 + 1];
        to[2] = row[x * 3];
      }
    }
    Magick::Image image(kWidth, kHeight, "RGB", Magick::CharPixel, rgb.data());
    image.density(Magick::Geometry(300, 300));
    image.compressType(Magick::ZipCompression);
    const std::string file = path + "-" + std::to_string(page + 1) + ".eps";
    image.write("eps3:" + file);
    bytes += static_cast<double>(std::filesystem::file_size(file));
  }
  DeleteDC(memory);
  DeleteObject(raster);
  DeleteDC(dc);
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  out.peak = static_cast<double>(PeakBytes() - start);
  out.bytes = bytes;
  return out;
}

// Runs one side in a child process and reads its outcome back.
template <class Side>
Outcome InChild(Side side, const std::string& path) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    const Outcome out = side(path);
    const ssize_t written = write(pipe_ends[1], &out, sizeof out);
    _exit(written == sizeof out ? 0 : 1);
  }
  close(pipe_ends[1]);
  Outcome out;
  if (read(pipe_ends[0], &out, sizeof out) != sizeof out) out = {};
  close(pipe_ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return out;
}

void BM_PrintJobBesideMagickPs3Flate(benchmark::State& state) {
  const std::string folder = std::filesystem::temp_directory_path() / ("qnd_bench_print_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  Outcome ours, magick;
  for (auto _ : state) {
    ours = InChild(Ours, folder + "/ours.ps");
    magick = InChild(Magick, folder + "/magick.ps");
  }
  std::filesystem::remove_all(folder);
  if (ours.seconds <= 0 || magick.seconds <= 0) {
    state.SkipWithError("a side failed");
    return;
  }
  state.counters["ours_s"] = ours.seconds;
  state.counters["magick_s"] = magick.seconds;
  state.counters["speed_ratio"] = magick.seconds / ours.seconds;
  state.counters["ours_MB"] = ours.bytes / 1e6;
  state.counters["magick_MB"] = magick.bytes / 1e6;
  state.counters["size_ratio"] = ours.bytes / magick.bytes;
  state.counters["ours_peak_pages"] = ours.peak / kRasterBytes;
  state.counters["magick_peak_pages"] = magick.peak / kRasterBytes;
}
BENCHMARK(BM_PrintJobBesideMagickPs3Flate)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // The printer it lists goes into a settings folder of its own, not the
  // user's WIN.INI.
  const std::string settings =
      std::filesystem::temp_directory_path() / ("qnd_bench_print_settings_" + std::to_string(getpid()));
  std::filesystem::create_directories(settings);
  setenv("QND_CONFIG_DIR", settings.c_str(), 1);
  setenv("QND_DISPLAY", "headless", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(settings);
  return 0;
}
