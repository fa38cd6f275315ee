// A 640x480 FLC of 300 frames loaded and played through the animation
// player (every frame drawn on the player's window, stepped on a virtual
// clock through the play-step query), beside FFmpeg's flic decoder reading
// and decoding the same file in this process. Target: at least FFmpeg's
// frames a second.
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <platform/clock.h>
#include <platform/user.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "animplayer/kp_operations.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kFrames = 300, kSpeedMs = 40;

class Bytes {
 public:
  void u8(uint8_t v) { b_.push_back(v); }
  void u16(uint16_t v) {
    u8(v & 0xFF);
    u8(v >> 8);
  }
  void u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  }
  void raw(const std::vector<uint8_t>& d) { b_.insert(b_.end(), d.begin(), d.end()); }
  void put32(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b_[at + i] = static_cast<uint8_t>(v >> (8 * i));
  }
  size_t size() const { return b_.size(); }
  const std::vector<uint8_t>& bytes() const { return b_; }

 private:
  std::vector<uint8_t> b_;
};

std::vector<uint8_t> Chunk(uint16_t type, const Bytes& data) {
  Bytes c;
  c.u32(static_cast<uint32_t>(data.size() + 6));
  c.u16(type);
  c.raw(data.bytes());
  return c.bytes();
}

// Frame 1: bands of colour in runs of 64 pixels with all 256 colours set;
// every later frame a 200 x 150 box of literal pixels that moves, and every
// 30th frame one colour changes.
std::vector<uint8_t> MakeFlc() {
  Bytes w;
  w.u32(0);
  w.u16(0xAF12);
  w.u16(kFrames);
  w.u16(kWidth);
  w.u16(kHeight);
  w.u16(8);
  w.u16(0);
  w.u32(kSpeedMs);
  while (w.size() < 128) w.u8(0);
  for (int f = 0; f < kFrames; ++f) {
    std::vector<std::vector<uint8_t>> chunks;
    if (f == 0 || f % 30 == 0) {
      Bytes colours;
      colours.u16(1);
      if (f == 0) {
        colours.u8(0);
        colours.u8(0);  // 256 colours
        for (int i = 0; i < 256; ++i) {
          colours.u8(static_cast<uint8_t>(i));
          colours.u8(static_cast<uint8_t>(255 - i));
          colours.u8(static_cast<uint8_t>((i * 7) & 0xFF));
        }
      } else {
        colours.u8(static_cast<uint8_t>(f / 30));
        colours.u8(1);
        colours.u8(255);
        colours.u8(static_cast<uint8_t>(f));
        colours.u8(0);
      }
      chunks.push_back(Chunk(4, colours));
    }
    Bytes pixels;
    if (f == 0) {
      for (int y = 0; y < kHeight; ++y) {
        pixels.u8(0);
        for (int x = 0; x < kWidth; x += 64) {
          pixels.u8(64);
          pixels.u8(static_cast<uint8_t>(x / 64 * 16 + y / 48));
        }
      }
      chunks.push_back(Chunk(15, pixels));
    } else {
      const int x0 = (f * 3) % 250, y0 = 50 + (f * 2) % 250;
      pixels.u16(150);
      pixels.u16(static_cast<uint16_t>(0x10000 - y0));
      for (int y = 0; y < 150; ++y) {
        pixels.u16(1);
        pixels.u8(static_cast<uint8_t>(x0));
        pixels.u8(100);  // 100 words of literal pixels
        for (int x = 0; x < 200; ++x) pixels.u8(static_cast<uint8_t>(f + x + y));
      }
      chunks.push_back(Chunk(7, pixels));
    }
    size_t length = 16;
    for (const auto& c : chunks) length += c.size();
    w.u32(static_cast<uint32_t>(length));
    w.u16(0xF1FA);
    w.u16(static_cast<uint16_t>(chunks.size()));
    w.u32(0);
    w.u32(0);
    for (const auto& c : chunks) w.raw(c);
  }
  w.put32(0, static_cast<uint32_t>(w.size()));
  return w.bytes();
}

const std::string& Movie() {
  static const std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    const std::string file = std::string(dir ? dir : "/tmp") + "/bench_anim_640x480.flc";
    const std::vector<uint8_t> bytes = MakeFlc();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return file;
  }();
  return path;
}

int g_drawn = 0;

LONG CountFrames(HWND, LONG code, LONG_PTR) {
  if (code == 4) ++g_drawn;
  return 0;
}

// Loads the movie into a new instance and plays it to its end on a window;
// milliseconds of wall time, with the frames drawn in g_drawn.
double PlayThroughPlayer() {
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  const HWND window = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, 0, 0, 0, nullptr);
  g_drawn = 0;
  const auto start = std::chrono::steady_clock::now();
  const HGLOBAL instance = kpCreate(0);
  const LONG stream = bxOpenEx(const_cast<char*>(Movie().c_str()), BXF_READ);
  const LONG loaded = kpLoad(instance, stream, 0) & 0xFFFF;
  bxClose(stream, nullptr);
  kpInfoRecord info{};
  kpGetInfo(instance, &info, kpInfoRecordSize);
  info.window = window;
  info.stageRect = {0, 0, kWidth, kHeight};
  info.callback = &CountFrames;
  kpSetInfo(instance, &info, kpInfoRecordSize);
  if (loaded && kpPlay(instance, 1, 0)) {
    // Each query after a frame's period draws the next frame.
    while (kpGetInfo(instance, nullptr, 0) == 0) clock->advance(kSpeedMs + 1);
  }
  kpClose(instance);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  DestroyWindow(window);
  platform::SetClockSource(nullptr);
  if (g_drawn != kFrames) std::fprintf(stderr, "bench_anim_flic: the player drew %d frames of %d\n", g_drawn, kFrames);
  return ms;
}

// FFmpeg's flic demuxer and decoder over the same file; milliseconds.
double DecodeThroughFfmpeg(int* frames) {
  const auto start = std::chrono::steady_clock::now();
  AVFormatContext* format = nullptr;
  *frames = 0;
  if (avformat_open_input(&format, Movie().c_str(), nullptr, nullptr) != 0) return 0;
  avformat_find_stream_info(format, nullptr);
  const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_FLIC);
  AVCodecContext* context = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(context, format->streams[index]->codecpar);
  avcodec_open2(context, codec, nullptr);
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  auto drain = [&] {
    while (avcodec_receive_frame(context, frame) == 0) ++*frames;
  };
  while (av_read_frame(format, packet) == 0) {
    if (packet->stream_index == index && avcodec_send_packet(context, packet) == 0) drain();
    av_packet_unref(packet);
  }
  avcodec_send_packet(context, nullptr);
  drain();
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&context);
  avformat_close_input(&format);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PlayerFlc(benchmark::State& state) {
  Movie();
  for (auto _ : state) state.SetIterationTime(PlayThroughPlayer() / 1000.0);
  state.counters["fps"] = benchmark::Counter(kFrames * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FfmpegFlicDecoder(benchmark::State& state) {
  Movie();
  int frames = 0;
  for (auto _ : state) state.SetIterationTime(DecodeThroughFfmpeg(&frames) / 1000.0);
  state.counters["fps"] = benchmark::Counter(kFrames * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_PlayerFlc)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FfmpegFlicDecoder)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QND_DISPLAY", "headless", 1);
  setenv("QND_AUDIO", "null", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  double ours = 1e30, peer = 1e30;
  int decoded = 0;
  for (int i = 0; i < 3; ++i) {
    ours = std::min(ours, PlayThroughPlayer());
    peer = std::min(peer, DecodeThroughFfmpeg(&decoded));
  }
  const double fps = kFrames * 1000.0 / ours, peerFps = decoded * 1000.0 / peer;
  std::printf("%d frames of a 640x480 FLC: player %.1f ms (%.0f frames a second, %d drawn), FFmpeg's flic decoder "
              "%.1f ms (%.0f frames a second, %d decoded): %.2fx its rate (target >= 1)%s\n",
              kFrames, ours, fps, g_drawn, peer, peerFps, decoded, fps / peerFps, fps >= peerFps ? "" : "  MISSED");
  return 0;
}
