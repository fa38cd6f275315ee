// GIF encode and decode of the same 8-bit pictures, ours against giflib's,
// in memory. Counters: speed ratio (giflib time / our time, above 1 is
// faster) and size ratio (our bytes / giflib's).
#include <qndul50/gif.h>
#include <qndul50/streams.h>

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<GifColorType> colors;
  std::vector<GifByteType> indices;  // rows top to bottom
  bxPackedDib dib = nullptr;
};

// A photo-like 8-bit picture: smooth bands with a little noise.
Picture MakePicture(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int i = 0; i < 256; ++i)
    p.colors.push_back(GifColorType{static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i), static_cast<GifByteType>(i * 7)});
  std::mt19937 random(1);
  p.indices.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.indices[y * width + x] = static_cast<GifByteType>((x / 3 + y / 5 + (random() % 4)) & 0xFF);
  p.dib = bxCreateDib(8, width, height);
  RGBQUAD* table = static_cast<RGBQUAD*>(bxDibPalettePtr(p.dib));
  for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{p.colors[i].Blue, p.colors[i].Green, p.colors[i].Red, 0};
  for (int y = 0; y < height; ++y) std::memcpy(bxDibXY(p.dib, 0, height - 1 - y), &p.indices[y * width], width);
  return p;
}

const Picture& TestPicture() {
  static const Picture picture = MakePicture(640, 480);
  return picture;
}

std::vector<BYTE> OurEncode(const Picture& p) {
  const LONG stream = bxOpenMemFileEx(nullptr, BXF_WRITE, 1 << 20);
  bxImageRequest request{};
  request.dib = p.dib;
  bxSaveFileImage_GIF(stream, &request);
  const LONG size = bxGetPos(stream);
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  bxSetPos(stream, 0, 0);
  bxLread(stream, bytes.data(), size);
  bxClose(stream, nullptr);
  return bytes;
}

int Append(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

std::vector<BYTE> GiflibEncode(const Picture& p) {
  std::vector<BYTE> out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, Append, &error);
  ColorMapObject* map = GifMakeMapObject(256, p.colors.data());
  EGifSetGifVersion(gif, true);
  EGifPutScreenDesc(gif, p.width, p.height, 8, 0, map);
  EGifPutImageDesc(gif, 0, 0, p.width, p.height, false, nullptr);
  for (int y = 0; y < p.height; ++y)
    EGifPutLine(gif, const_cast<GifByteType*>(&p.indices[static_cast<size_t>(y) * p.width]), p.width);
  EGifCloseFile(gif, &error);
  GifFreeMapObject(map);
  return out;
}

struct Reader {
  const std::vector<BYTE>* bytes;
  size_t at;
};

int ReadFrom(GifFileType* gif, GifByteType* out, int length) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const size_t n = std::min<size_t>(static_cast<size_t>(length), r->bytes->size() - r->at);
  std::memcpy(out, r->bytes->data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

void GiflibDecode(const std::vector<BYTE>& bytes) {
  Reader reader{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFrom, &error);
  DGifSlurp(gif);
  benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits[0]);
  DGifCloseFile(gif, &error);
}

void OurDecode(std::vector<BYTE>& bytes) {
  const LONG stream = bxOpenMemFileEx(bytes.data(), BXF_READ | BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  bxImageRequest request{};
  request.flags = BXIR_PICTURE;
  bxGetFileImage_GIF(stream, &request);
  benchmark::DoNotOptimize(request.dib);
  bxFreeDibBlock(request.dib);
  bxClose(stream, nullptr);
}

template <class F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_GifEncode(benchmark::State& state) {
  const Picture& p = TestPicture();
  double ours = 0, theirs = 0;
  size_t our_size = 0, their_size = 0;
  for (auto _ : state) {
    const double t = Seconds([&] { our_size = OurEncode(p).size(); });
    ours += t;
    theirs += Seconds([&] { their_size = GiflibEncode(p).size(); });
    state.SetIterationTime(t);
  }
  state.counters["speed_vs_giflib"] = theirs / ours;
  state.counters["size_vs_giflib"] = static_cast<double>(our_size) / their_size;
}
BENCHMARK(BM_GifEncode)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GifDecode(benchmark::State& state) {
  std::vector<BYTE> bytes = GiflibEncode(TestPicture());
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    const double t = Seconds([&] { OurDecode(bytes); });
    ours += t;
    theirs += Seconds([&] { GiflibDecode(bytes); });
    state.SetIterationTime(t);
  }
  state.counters["speed_vs_giflib"] = theirs / ours;
}
BENCHMARK(BM_GifDecode)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
