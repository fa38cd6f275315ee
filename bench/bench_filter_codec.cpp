// A 4096x4096 24-bit picture written as PNG and TIFF through the 3D
// program's filter codec and its filter kit, and read back through the
// import filters into a cell-array image, side by side with libpng and
// libtiff doing the same directly. The summary checks that both read the
// same pixels.
#include <benchmark/benchmark.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_files.h"
#include "filters/filter_codec.h"
#include "images/image_buffer.h"

namespace {

// One synthetic picture, built on first use and shared by all writers, goes to disk through the
// filter codec or directly through libpng or libtiff, and comes back the same two ways. Files
// carry the data from the write step to the read step, so a read needs its write done first.
// Format 9 selects PNG and 2 selects TIFF throughout. After the registered benchmarks, main times
// both routes in turns and compares the pixels read from the codec's file with the source.
constexpr int kSize = 4096;

// Flat spans mixed with gradients, as rendered pictures have.
struct Picture {
  // Fills the same pixels in two layouts: the image buffer takes 4 bytes each, blue first with a
  // zero pad, and rgb takes 3 packed bytes, red first, as libpng and libtiff want them. The second
  // is 4096 * 4096 * 3 = 50,331,648 bytes.
  Picture() : image(ImageDesc{kSize, kSize, PixelFormat(pixel_code::kRgb24), 1.0, 0}), rgb(size_t{kSize} * kSize * 3) {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        // A checkerboard of 64-pixel squares: x = 70, y = 0 gives 1 + 0, which is odd, so that
        // square holds a gradient.
        const bool flat = ((x / 64) + (y / 64)) % 2 == 0;
        // The gradients wrap at 256, so x + y = 300 is stored as 44.
        const uint8_t r = flat ? 120 : static_cast<uint8_t>(x + y), g = flat ? 80 : static_cast<uint8_t>(y),
                      b = flat ? 40 : static_cast<uint8_t>(x);
        uint8_t* p = image.GetRowAddress(y) + 4 * x;
        p[0] = b, p[1] = g, p[2] = r, p[3] = 0;
        uint8_t* q = &rgb[(static_cast<size_t>(y) * kSize + x) * 3];
        q[0] = r, q[1] = g, q[2] = b;
      }
  }
  ImageBuffer image;
  std::vector<uint8_t> rgb;
};

Picture& Source() {
  static Picture picture;
  return picture;
}

// The header announces 24-bit pixels for the file, while WriteImage is told the format the buffer
// itself reports. The codec is local, so it is destroyed before any caller goes on to read the
// file.
int WriteOurs(int format, const std::string& host) {
  FilterCodec codec(WindowsName(host).c_str(), format);
  const PixelFormat rgb(pixel_code::kRgb24);
  codec.WriteHeader(kSize, kSize, 1.0, &rgb, 0, 72);
  PixelFormat own;
  Source().image.GetPixelFormat(&own);
  return codec.WriteImage(&Source().image, &own);
}

// The pointer starts out null and the caller owns whatever the import puts in it; main tests it
// before asking for rows.
std::unique_ptr<FilterCodec> ReadOurs(int format, const std::string& host) {
  std::unique_ptr<FilterCodec> image;
  RunRasterImport(format, WindowsName(host).c_str(), &image);
  return image;
}

// Rows go out one at a time, top down, with libpng's default compression settings. The header must
// be written before the first row and png_write_end must follow the last.
bool WritePng(const std::string& host) {
  FILE* file = std::fopen(host.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, kSize, kSize, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kSize; ++y) png_write_row(png, &Source().rgb[static_cast<size_t>(y) * kSize * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only at the close, so a late write error shows up here.
  return std::fclose(file) == 0;
}

// No conversion is requested from libpng, so rows fit w * 3 bytes only if the file holds 8-bit RGB
// without alpha. A file that can't be opened gives an empty vector, which never equals the source.
std::vector<uint8_t> ReadPng(const std::string& host) {
  std::vector<uint8_t> rgb;
  FILE* file = std::fopen(host.c_str(), "rb");
  if (!file) return rgb;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_read_info(png, info);
  const size_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  rgb.resize(w * h * 3);
  for (size_t y = 0; y < h; ++y) png_read_row(png, &rgb[y * w * 3], nullptr);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return rgb;
}

bool WriteTiff(const std::string& host) {
  TIFF* tiff = TIFFOpen(host.c_str(), "w");
  if (!tiff) return false;
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kSize);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kSize);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  // The default strip size is derived from the scanline, here 4096 * 3 = 12,288 bytes, so the
  // dimensions, sample layout and compression have to be set first.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
  for (int y = 0; y < kSize; ++y) TIFFWriteScanline(tiff, &Source().rgb[static_cast<size_t>(y) * kSize * 3], y, 0);
  TIFFClose(tiff);
  return true;
}

// Reads scanline by scanline into packed RGB and expects 8-bit samples, three to a pixel, stored
// together. The result is empty if the file doesn't open.
std::vector<uint8_t> ReadTiff(const std::string& host) {
  std::vector<uint8_t> rgb;
  TIFF* tiff = TIFFOpen(host.c_str(), "r");
  if (!tiff) return rgb;
  uint32_t w = 0, h = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
  rgb.resize(size_t{w} * h * 3);
  for (uint32_t y = 0; y < h; ++y) TIFFReadScanline(tiff, &rgb[size_t{y} * w * 3], y, 0);
  TIFFClose(tiff);
  return rgb;
}

// The cell-array image's rows as red, green, blue.
std::vector<uint8_t> RowsOf(FilterCodec& image) {
  // A row takes 4 bytes per pixel although the format is called 24-bit, the same layout as the
  // source image buffer.
  std::vector<uint8_t> rgb, row(size_t{kSize} * 4);
  const PixelFormat format(pixel_code::kRgb24);
  for (int y = 0; y < kSize; ++y) {
    // One failed row discards everything, so the comparison in main fails rather than passing on
    // part of a picture.
    if (image.ReadRows(y, 1, row.data(), &format) != 0) return {};
    // Turns blue-first into red-first: the flat colour arrives as 40, 80, 120, 0 and is stored as
    // 120, 80, 40.
    for (int x = 0; x < kSize; ++x) rgb.insert(rgb.end(), {row[x * 4 + 2], row[x * 4 + 1], row[x * 4]});
  }
  return rgb;
}

void BM_FilterCodecWrite(benchmark::State& state) {
  const int format = static_cast<int>(state.range(0));
  const std::string file = BenchFile(format == 9 ? "bench_filter.png" : "bench_filter.tif");
  for (auto _ : state) benchmark::DoNotOptimize(WriteOurs(format, file));
}

void BM_FilterCodecRead(benchmark::State& state) {
  const int format = static_cast<int>(state.range(0));
  const std::string file = BenchFile(format == 9 ? "bench_filter.png" : "bench_filter.tif");
  // The file is written here, outside the timed loop, so this benchmark also works when the write
  // benchmark is filtered out.
  WriteOurs(format, file);
  for (auto _ : state) benchmark::DoNotOptimize(ReadOurs(format, file));
}

BENCHMARK(BM_FilterCodecWrite)->Arg(9)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterCodecRead)->Arg(9)->Arg(2)->Unit(benchmark::kMillisecond);

template <typename F>
double Seconds(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// A main of its own replaces the library's macro because the summary has to run after the
// registered benchmarks.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Gives the two libraries one shape, so a single loop can time either of them.
  struct Peer {
    int format;
    const char* name;
    const char* library;
    bool (*write)(const std::string&);
    std::vector<uint8_t> (*read)(const std::string&);
  };
  for (const Peer& peer : {Peer{9, "PNG", "libpng", WritePng, ReadPng}, Peer{2, "TIFF", "libtiff", WriteTiff, ReadTiff}}) {
    const std::string ours = BenchFile(std::string("bench_filter_ours.") + (peer.format == 9 ? "png" : "tif"));
    const std::string theirs = BenchFile(std::string("bench_filter_peer.") + (peer.format == 9 ? "png" : "tif"));
    // The best of five runs each, taken in turns.
    double write = 1e9, peerWrite = 1e9, read = 1e9, peerRead = 1e9;
    // Taking turns spreads slow spells of the machine over both sides, and the minimum drops them.
    // Each read uses the file written earlier in the same round.
    for (int i = 0; i < 5; ++i) {
      write = std::min(write, Seconds([&] { WriteOurs(peer.format, ours); }));
      peerWrite = std::min(peerWrite, Seconds([&] { peer.write(theirs); }));
      read = std::min(read, Seconds([&] { ReadOurs(peer.format, ours); }));
      peerRead = std::min(peerRead, Seconds([&] { peer.read(theirs); }));
    }
    std::unique_ptr<FilterCodec> image = ReadOurs(peer.format, ours);
    // The codec's file is read back by the import filter and by the peer library, and both must
    // match the source. The null test comes first because RowsOf needs an image.
    const bool same = image && RowsOf(*image) == Source().rgb && peer.read(ours) == Source().rgb;
    std::printf("%s write %dx%d 24-bit through the filter codec: ours %.1f ms, %s %.1f ms: %.2fx %s's time (target <= 1.25x)%s\n",
                peer.name, kSize, kSize, write * 1000, peer.library, peerWrite * 1000, write / peerWrite, peer.library,
                same ? "" : "; PIXELS DIFFER");
    std::printf("%s read %dx%d 24-bit into a cell-array image: ours %.1f ms, %s %.1f ms: %.2fx %s's time (target <= 1.25x)\n",
                peer.name, kSize, kSize, read * 1000, peer.library, peerRead * 1000, read / peerRead, peer.library);
  }
  benchmark::Shutdown();
  return 0;
}
