// PCX pictures of the kit's filters: pictures of up to eight bits a pixel
// read through the program's PCX codec and its run coder, those of three or
// four byte planes here; written as run-length PCX of three colour planes,
// or one plane of indices with its 256-colour table.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core_pictures.h"

const char* const kKitOptionFile = "";
const bool kKitCellsBlueFirst = false;

namespace {

void PutWord(std::vector<uint8_t>& out, size_t at, int value) {
  out[at] = static_cast<uint8_t>(value);
  out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// One plane line in PCX runs of at most 63 bytes.
void EncodeLine(const std::vector<uint8_t>& line, std::vector<uint8_t>& out) {
  for (size_t i = 0; i < line.size();) {
    size_t run = 1;
    while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
    if (run > 1 || line[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
    out.push_back(line[i]);
    i += run;
  }
}

}  // namespace

namespace {

// Three or four planes of eight bits: red, green, blue (and alpha) lines,
// in runs that may cross from one line into the next.
int ReadPlanes(const std::string& hostPath, KitRaster& raster) {
  std::ifstream in(hostPath, std::ios::binary);
  const std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (f.size() < 128 || f[0] != 10 || f[2] != 1 || f[3] != 8) return kit_result::kBadFile;
  const int planes = f[65];
  const int width = (f[8] | f[9] << 8) - (f[4] | f[5] << 8) + 1;
  const int height = (f[10] | f[11] << 8) - (f[6] | f[7] << 8) + 1;
  const int bytesPerLine = f[66] | f[67] << 8;
  if ((planes != 3 && planes != 4) || width <= 0 || height <= 0 || bytesPerLine < width) return kit_result::kBadFile;
  // Two bytes of runs make at most 63 bytes of lines: a file too short to fill
  // its picture is refused before the picture is allocated.
  const uint64_t lineBytes = uint64_t{static_cast<unsigned>(planes * bytesPerLine)} * static_cast<unsigned>(height);
  if (lineBytes > (f.size() - 128) / 2 * 63 + 1) return kit_result::kBadFile;
  if (!raster.Allocate(width, height, 24)) return kit_result::kBadFile;
  size_t at = 128;
  int run = 0;
  uint8_t value = 0;
  for (int y = 0; y < height; ++y) {
    uint8_t* row = raster.Row(y);
    for (int p = 0; p < planes; ++p)
      for (int x = 0; x < bytesPerLine; ++x) {
        if (run == 0) {
          if (at >= f.size()) return kit_result::kBadFile;
          value = f[at++];
          run = 1;
          if (value >= 0xC0) {
            run = value & 0x3F;
            if (at >= f.size()) return kit_result::kBadFile;
            value = f[at++];
          }
          if (run == 0) {
            --x;
            continue;
          }
        }
        --run;
        if (p < 3 && x < width) row[3 * x + p] = value;
      }
  }
  return kit_result::kOk;
}

}  // namespace

int KitReadPicture(const std::string& hostPath, KitRaster& raster, KitBandSink*) {
  if (CoreReadPicture(3, hostPath, raster) == kit_result::kOk) return kit_result::kOk;
  return ReadPlanes(hostPath, raster);
}

int KitWritePicture(const std::string& hostPath, const KitRaster& raster, const KitOptions&) {
  const bool paletted = raster.bits == 8;
  const int planes = paletted ? 1 : 3;
  const int bytesPerLine = (raster.width + 1) & ~1;
  std::vector<uint8_t> out(128, 0);
  out[0] = 10, out[1] = 5, out[2] = 1, out[3] = 8;
  PutWord(out, 8, raster.width - 1);
  PutWord(out, 10, raster.height - 1);
  PutWord(out, 12, 72);
  PutWord(out, 14, 72);
  out[65] = static_cast<uint8_t>(planes);
  PutWord(out, 66, bytesPerLine);
  PutWord(out, 68, 1);
  std::vector<uint8_t> line(static_cast<size_t>(bytesPerLine));
  for (int y = 0; y < raster.height; ++y) {
    const uint8_t* row = raster.Row(y);
    for (int p = 0; p < planes; ++p) {
      for (int x = 0; x < raster.width; ++x) line[static_cast<size_t>(x)] = paletted ? row[x] : row[3 * x + p];
      EncodeLine(line, out);
    }
  }
  if (paletted) {
    out.push_back(12);
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c)
        out.push_back(static_cast<size_t>(i) < raster.palette.size() ? raster.palette[static_cast<size_t>(i)][c] : 0);
  }
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(hostPath.c_str(), "wb"), &std::fclose);
  if (!file) return kit_result::kCannotOpen;
  if (std::fwrite(out.data(), 1, out.size(), file.get()) != out.size()) return kit_result::kCannotOpen;
  return std::fclose(file.release()) == 0 ? kit_result::kOk : kit_result::kCannotOpen;
}

std::unique_ptr<KitRowWriter> KitOpenRowWriter(const std::string&, const KitRaster&, const KitOptions&) {
  return nullptr;
}
