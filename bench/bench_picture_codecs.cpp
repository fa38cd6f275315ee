// Decoding and encoding a 2048x2048 8-bit GIF and a 2048x2048 RGB LZW TIFF
// (one strip per row, horizontal differencing) with the 3D program's
// codecs, side by side with giflib and libtiff on the same pictures.
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/picture_file.h"

namespace {

// Times four pairs of benchmarks, each setting the program's own codec against a library on the
// same pixels. Synthetic pictures are built in memory; the decoding pairs read files that the
// program's own encoder writes once, on first use, and the encoding pairs write scratch files of
// their own under TMPDIR or /tmp. Setup is done before each timed loop. A reporter keeps every
// benchmark's CPU time by name as the runs finish, and main then has it print the ratio of each
// complete pair.
constexpr int kSize = 2048;

std::string BenchFile(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

// A rendered-looking picture: flat tiles beside gradients.
uint8_t Index(int x, int y) {
  // Tiles are 64 pixels wide and alternate like a chessboard. At (130, 10) the tile is (2, 0), an
  // even sum, so the index is 40 + 2 = 42; at (70, 30) the tile is (1, 0), so the gradient gives
  // 70 + 10 = 80.
  const bool flat = ((x / 64) + (y / 64)) % 2 == 0;
  return static_cast<uint8_t>(flat ? 40 + (x / 64) % 8 : (x + y / 3) & 0xFF);
}

// Red equals the index, so all 256 entries are distinct. The third component wraps: entry 100 gets
// 300, stored as 44.
PaletteRef BenchPalette() {
  PaletteRef palette = PaletteRef::Make(0);
  for (int i = 0; i < 256; ++i)
    palette->entries[i] = PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                                       static_cast<uint8_t>(i * 3), 0};
  palette->colourCount = 256;
  return palette;
}

// The picture's format refers to the caller's palette, and each caller holds its PaletteRef for as
// long as it uses the picture.
std::unique_ptr<ImageBuffer> IndexedPicture(Palette* palette) {
  ImageDesc desc;
  desc.width = desc.height = kSize;
  desc.format = PixelFormat(pixel_code::kIndexed8, palette);
  auto image = std::make_unique<ImageBuffer>(desc);
  for (int y = 0; y < kSize; ++y) {
    uint8_t* row = image->GetRowAddress(y);
    for (int x = 0; x < kSize; ++x) row[x] = Index(x, y);
  }
  return image;
}

// Uses the same chessboard of flat and gradient tiles as the indexed picture. Bytes are stored
// blue first, which is why the copy made for libtiff swaps the first and third.
std::unique_ptr<ImageBuffer> ColourPicture() {
  ImageDesc desc;
  desc.width = desc.height = kSize;
  desc.format = PixelFormat(pixel_code::kRgba32);
  auto image = std::make_unique<ImageBuffer>(desc);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      uint8_t* p = image->GetPixelAddress(x, y);
      const bool flat = ((x / 64) + (y / 64)) % 2 == 0;
      p[0] = flat ? 40 : static_cast<uint8_t>(x);
      p[1] = flat ? 80 : static_cast<uint8_t>(y);
      p[2] = flat ? 120 : static_cast<uint8_t>(x + y);
      p[3] = 0;
    }
  return image;
}

// The RGB rows of the colour picture, for libtiff.
const std::vector<uint8_t>& RgbRows() {
  // Built on the first call and kept until the program ends; the picture it is copied from is
  // freed once the rows are filled.
  static const std::vector<uint8_t> rows = [] {
    auto image = ColourPicture();
    std::vector<uint8_t> out(static_cast<size_t>(kSize) * kSize * 3);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const uint8_t* p = image->GetPixelAddress(x, y);
        uint8_t* d = out.data() + (static_cast<size_t>(y) * kSize + x) * 3;
        // The gradient pixel at (70, 30) is stored as 70, 30, 100 and comes out as red 100, green
        // 30, blue 70.
        d[0] = p[2], d[1] = p[1], d[2] = p[0];
      }
    return out;
  }();
  return rows;
}

const std::string& GifFile() {
  // The static initialiser writes the file once per process, however often the path is asked for.
  // A failed save is only printed here and the path is still returned, so the failure shows up
  // again when a decoder opens the file.
  static const std::string path = [] {
    const std::string file = BenchFile("bench_codecs.gif");
    PaletteRef palette = BenchPalette();
    auto image = IndexedPicture(palette.get());
    image->SetCodec(PictureFile(picture_type::kGif, 0).CreateCodec(file.c_str()), 0);
    const PixelFormat format(pixel_code::kIndexed8, palette.get());
    if (image->Save(&format) != 0) std::fprintf(stderr, "bench: could not write %s\n", file.c_str());
    return file;
  }();
  return path;
}

const std::string& TiffFile() {
  static const std::string path = [] {
    const std::string file = BenchFile("bench_codecs.tif");
    auto image = ColourPicture();
    image->SetCodec(PictureFile(picture_type::kTiff, 0).CreateCodec(file.c_str()), 1);
    const PackedPixelFormat format(pixel_code::kRgb24);
    if (image->Save(&format) != 0) std::fprintf(stderr, "bench: could not write %s\n", file.c_str());
    return file;
  }();
  return path;
}

void BM_GifDecodeOurs(benchmark::State& state) {
  // Called before the loop so that encoding the input is not counted in the decoding time.
  GifFile();
  for (auto _ : state) {
    ImageBuffer image(PictureFile(picture_type::kGif, 0), GifFile().c_str());
    if (image.Load(nullptr, 0) != 0) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(image.GetRowAddress(kSize - 1));
  }
}

void BM_GifDecodeGiflib(benchmark::State& state) {
  GifFile();
  for (auto _ : state) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(GifFile().c_str(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) state.SkipWithError("giflib failed");
    if (gif) benchmark::DoNotOptimize(gif->SavedImages[0].RasterBits);
    DGifCloseFile(gif, &error);
  }
}

void BM_GifEncodeOurs(benchmark::State& state) {
  PaletteRef palette = BenchPalette();
  auto image = IndexedPicture(palette.get());
  const std::string file = BenchFile("bench_codecs_out.gif");
  const PixelFormat format(pixel_code::kIndexed8, palette.get());
  for (auto _ : state) {
    // Each save gets a newly made codec, so its creation is timed, just as the giflib side opens
    // its file anew on each pass.
    image->SetCodec(PictureFile(picture_type::kGif, 0).CreateCodec(file.c_str()), 0);
    if (image->Save(&format) != 0) state.SkipWithError("save failed");
  }
}

void BM_GifEncodeGiflib(benchmark::State& state) {
  PaletteRef palette = BenchPalette();
  auto image = IndexedPicture(palette.get());
  GifColorType colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = GifColorType{palette->entries[i].red, palette->entries[i].green, palette->entries[i].blue};
  const std::string file = BenchFile("bench_codecs_giflib.gif");
  for (auto _ : state) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(file.c_str(), false, &error);
    ColorMapObject* map = GifMakeMapObject(256, colours);
    // giflib copies the colour map into the file's state, so the map made here stays ours and is
    // freed after the close.
    EGifPutScreenDesc(gif, kSize, kSize, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, kSize, kSize, false, nullptr);
    // giflib takes the rows in order from the top and counts the pixels, so all 2048 rows must be
    // passed before the close.
    for (int y = 0; y < kSize; ++y) EGifPutLine(gif, image->GetRowAddress(y), kSize);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
  }
}

void BM_TiffDecodeOurs(benchmark::State& state) {
  TiffFile();
  for (auto _ : state) {
    ImageBuffer image(PictureFile(picture_type::kTiff, 0), TiffFile().c_str());
    if (image.Load(nullptr, 0) != 0) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(image.GetRowAddress(kSize - 1));
  }
}

void BM_TiffDecodeLibtiff(benchmark::State& state) {
  // Silences libtiff's warnings for the whole process, so printing them does not disturb the
  // timing.
  TIFFSetWarningHandler(nullptr);
  TiffFile();
  for (auto _ : state) {
    // A fresh picture each time, as the image buffer allocates its own.
    std::unique_ptr<uint8_t[]> pixels(new uint8_t[static_cast<size_t>(kSize) * kSize * 3]);
    TIFF* tif = TIFFOpen(TiffFile().c_str(), "r");
    if (!tif) state.SkipWithError("libtiff failed");
    // Each RGB row takes 2048 * 3 = 6144 bytes, so row y lands at y * 6144.
    for (int y = 0; tif && y < kSize; ++y) TIFFReadScanline(tif, pixels.get() + static_cast<size_t>(y) * kSize * 3, y, 0);
    if (tif) TIFFClose(tif);
    benchmark::DoNotOptimize(pixels.get());
  }
}

void BM_TiffEncodeOurs(benchmark::State& state) {
  auto image = ColourPicture();
  const std::string file = BenchFile("bench_codecs_out.tif");
  const PackedPixelFormat format(pixel_code::kRgb24);
  for (auto _ : state) {
    image->SetCodec(PictureFile(picture_type::kTiff, 0).CreateCodec(file.c_str()), 1);
    if (image->Save(&format) != 0) state.SkipWithError("save failed");
  }
}

void BM_TiffEncodeLibtiff(benchmark::State& state) {
  const std::vector<uint8_t>& rows = RgbRows();
  TiffFile();
  std::vector<uint8_t> line(static_cast<size_t>(kSize) * 3);
  const std::string file = BenchFile("bench_codecs_libtiff.tif");
  for (auto _ : state) {
    TIFF* tif = TIFFOpen(file.c_str(), "w");
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, kSize);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, kSize);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The compression has to be set before the predictor, because libtiff only knows the predictor
    // tag once the LZW codec is chosen.
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    // One row per strip matches the layout described for the program's own TIFF, so both encoders
    // restart LZW on every row.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
    for (int y = 0; y < kSize; ++y) {
      // libtiff differences the row in place, so each row goes through a copy.
      std::copy_n(rows.data() + static_cast<size_t>(y) * kSize * 3, line.size(), line.data());
      TIFFWriteScanline(tif, line.data(), static_cast<uint32_t>(y), 0);
    }
    TIFFClose(tif);
  }
}

}  // namespace

// The summary looks these benchmarks up by function name. Adding an argument or a fixed iteration
// count would append a suffix to the reported name, and the pair would drop out of the summary.
BENCHMARK(BM_GifDecodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifDecodeGiflib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifEncodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifEncodeGiflib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffDecodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffDecodeLibtiff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffEncodeOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiffEncodeLibtiff)->Unit(benchmark::kMillisecond);

namespace {

// Prints each pair's CPU times and our speed relative to the peer's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred) cpuMs_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Summarise() const {
    const struct {
      const char* what;
      const char* ours;
      const char* peer;
      const char* peerName;
    } pairs[] = {
        {"GIF decode", "BM_GifDecodeOurs", "BM_GifDecodeGiflib", "giflib"},
        {"GIF encode", "BM_GifEncodeOurs", "BM_GifEncodeGiflib", "giflib"},
        {"LZW TIFF decode", "BM_TiffDecodeOurs", "BM_TiffDecodeLibtiff", "libtiff"},
        {"LZW TIFF encode", "BM_TiffEncodeOurs", "BM_TiffEncodeLibtiff", "libtiff"},
    };
    for (const auto& pair : pairs) {
      const auto ours = cpuMs_.find(pair.ours);
      const auto peer = cpuMs_.find(pair.peer);
      // A pair is skipped when either side has no time, for instance when a benchmark filter ran
      // only one of them.
      if (ours == cpuMs_.end() || peer == cpuMs_.end()) continue;
      // The peer's time is divided by ours, so above 1 means we are faster: 20 ms against the
      // peer's 30 ms prints 1.50x.
      std::printf("%s %dx%d: ours %.1f ms, %s %.1f ms: %.2fx %s's speed (target >= 1.0x)\n", pair.what, kSize, kSize,
                  ours->second, pair.peerName, peer->second, peer->second / ours->second, pair.peerName);
    }
  }

 private:
  std::map<std::string, double> cpuMs_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize removes the flags it knows from argv; whatever is left is reported and ends the
  // program with status 1 before anything is timed.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Must follow the run, since the times are collected while the benchmarks report.
  reporter.Summarise();
  benchmark::Shutdown();
  return 0;
}
