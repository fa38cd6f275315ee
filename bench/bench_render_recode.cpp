// The Render Output window's quality bar: re-encoding a rendered 1920 x 1080
// picture at JPEG quality 75 (write the file, read it back, show it in the
// window's view), side by side with cjpeg -quality 75 and djpeg on the same
// pixels (processes on a PPM file) in the same iterations; target: within
// 1.2 times the peers. Headless display.
#include <benchmark/benchmark.h>
#include <platform/display.h>
#include <platform/user.h>
#include <qndtest/framework_windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_files.h"
#include "images/image_buffer.h"
#include "images/picture_file.h"
#include "images/pixel_format.h"
#include "views/render_frame.h"
#include "views/render_output_ids.h"
#include "views/render_view.h"

namespace {

constexpr int kWide = 1920;
constexpr int kHigh = 1080;

// A rendered-looking picture: shaded letters' gradients beside flat background.
std::uint8_t Channel(int x, int y, int c) {
  const bool flat = ((x / 96) + (y / 72)) % 3 == 0;
  if (flat) return static_cast<std::uint8_t>(30 + c * 40);
  return static_cast<std::uint8_t>((x * (c + 1) / 8 + y / (c + 2)) & 0xFF);
}

ImageBuffer* Picture(const std::string& file) {
  auto* picture = new ImageBuffer(PictureFile(7, 0), file.c_str());
  const PackedPixelFormat rgba(pixel_code::kRgba32);
  picture->Allocate(kWide, kHigh, &rgba, 1.0, 0);
  for (int y = 0; y < kHigh; ++y) {
    std::uint8_t* row = picture->GetRowAddress(y);
    for (int x = 0; x < kWide; ++x) {
      row[x * 4] = Channel(x, y, 2);
      row[x * 4 + 1] = Channel(x, y, 1);
      row[x * 4 + 2] = Channel(x, y, 0);
      row[x * 4 + 3] = 0;
    }
  }
  return picture;
}

void WritePpm(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << kWide << " " << kHigh << "\n255\n";
  std::vector<char> row(static_cast<size_t>(kWide) * 3);
  for (int y = 0; y < kHigh; ++y) {
    for (int x = 0; x < kWide; ++x)
      for (int c = 0; c < 3; ++c) row[static_cast<size_t>(x) * 3 + c] = static_cast<char>(Channel(x, y, c));
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration re-encodes through the window (the timed part) and runs the
// peers on the same pixels; the counters give both and their ratio.
void BM_QualityBarRecodeVsCjpegDjpeg(benchmark::State& state) {
  setenv("QND_DISPLAY", "headless", 1);
  if (!platform::display::SetHeadlessScreenFormat(2560, 1600, 32)) {
    state.SkipWithError("the headless screen refused the format");
    return;
  }
  const std::string host = BenchFile("ZZrecode.jpg");
  const std::string file = WindowsName(host);
  auto* frame = dynamic_cast<ZTRenderQualityFrame*>(CreateRenderFrame(3));
  if (!frame || !frame->Create(CRect(0, 0, kWide, kHigh), nullptr)) {
    state.SkipWithError("the window could not be made");
    return;
  }
  frame->SetFileNames(file.c_str(), "");
  frame->SetOutputFormat(7, pixel_code::kRgb24, 0);
  frame->SetOutputImage(Picture(file));
  ::SendDlgItemMessageA(frame->DialogBar().m_hWnd, IDC_RENDER_QUALITY_SLIDER, TBM_SETPOS, TRUE, 75);

  const std::string ppm = BenchFile("recode_peer.ppm");
  const std::string jpeg = BenchFile("recode_peer.jpg");
  const std::string back = BenchFile("recode_peer_back.ppm");
  WritePpm(ppm);
  const std::string command =
      "cjpeg -quality 75 -outfile " + jpeg + " " + ppm + " && djpeg -outfile " + back + " " + jpeg;
  double ours = 0, peer = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    frame->Recode();
    const double one = Seconds(start);
    ours += one;
    state.SetIterationTime(one);
    start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("cjpeg or djpeg failed");
      break;
    }
    peer += Seconds(start);
  }
  const double n = static_cast<double>(state.iterations());
  if (n > 0) {
    state.counters["ours_ms"] = ours / n * 1000;
    state.counters["cjpeg_djpeg_ms"] = peer / n * 1000;
    if (peer > 0) state.counters["ours_over_peer"] = ours / peer;
  }
  std::ifstream ourFile(host, std::ios::binary | std::ios::ate);
  std::ifstream peerFile(jpeg, std::ios::binary | std::ios::ate);
  state.counters["ours_bytes"] = static_cast<double>(ourFile.tellg());
  state.counters["peer_bytes"] = static_cast<double>(peerFile.tellg());
  frame->DestroyWindow();
  qndtest::PumpMessages();
  for (const std::string& path : {host, ppm, jpeg, back}) std::remove(path.c_str());
}
BENCHMARK(BM_QualityBarRecodeVsCjpegDjpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
