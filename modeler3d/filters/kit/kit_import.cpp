// The entry points of an import filter of the kit: a setup, and ImportFile,
// which reads the picture and plays it to the host's device driver as Open
// Device, a picture with a raster header and cell-array bands, and Close
// Device, stopping when the progress callback says so.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "filters/filter_records.h"
#include "images/host_files.h"
#include "kit_raster.h"

namespace fa = filter_abi;

namespace {

constexpr int kBandRows = 64;

class Player {
 public:
  explicit Player(const fa::FilterCallBlock& call) : call_(call), driver_(call.driver->importEntry) {}

  int32_t Run(int32_t code, std::vector<uint8_t>& block) {
    fa::Write<int32_t>(block.data(), fa::kCgiCode, code);
    fa::Write<uint32_t>(block.data(), fa::kCgiLength, static_cast<uint32_t>(block.size() - fa::kCgiParams));
    fa::Write<uintptr_t>(block.data(), fa::kCgiUserData, call_.userData);
    return driver_(nullptr, 2, block.data());
  }
  int32_t Run(int32_t code) {
    std::vector<uint8_t> block(fa::kCgiParams);
    return Run(code, block);
  }
  bool Stop() const {
    const fa::FilterDriverBlock* d = call_.driver;
    return d->progress && d->progress(d->status, 0, 0, 0, 0, 0, 0) != 0;
  }
  int Play(const KitRaster& raster);

 private:
  const fa::FilterCallBlock& call_;
  fa::DriverEntry driver_;
};

int Player::Play(const KitRaster& raster) {
  fa::CgiOpenBlock open{};
  open.replySize = 256;
  open.secondSize = 64;
  open.driver = call_.driver;
  int32_t description[fa::kDescriptionEntries] = {};
  open.description = description;
  if (driver_(nullptr, 0, &open) == 300) return kit_result::kOutOfMemory;
  int result = kit_result::kOk;
  auto failed = [&](int32_t answer) {
    if (answer != 0 && result == kit_result::kOk) result = kit_result::kOutOfMemory;
    return result != kit_result::kOk;
  };
  const double w = raster.width, h = raster.height;
  if (!failed(Run(1)) && !failed(Run(3))) {
    std::vector<uint8_t> extent(fa::kCgiParams + 48);
    fa::Write<double>(extent.data(), 40, w);
    fa::Write<double>(extent.data(), 48, h);
    if (!failed(Run(518, extent)) && !failed(Run(4))) {
      // The raster header: corners (0, 0) and (width, height), then its data.
      std::vector<uint8_t> header(24 + 2 * fa::kPointRecordSize + 4 + 28);
      fa::Write<int32_t>(header.data(), 16, fa::kRasterHeaderGdp);
      fa::Write<int32_t>(header.data(), 20, 2);
      fa::Write<double>(header.data(), 48, w);
      fa::Write<double>(header.data(), 56, h);
      const size_t data = 24 + 2 * fa::kPointRecordSize;
      fa::Write<uint16_t>(header.data(), data, 28);
      fa::Write<uint16_t>(header.data(), data + 4, static_cast<uint16_t>(raster.width));
      fa::Write<uint16_t>(header.data(), data + 8, static_cast<uint16_t>(raster.height));
      fa::Write<int32_t>(header.data(), data + 12, raster.bits);
      failed(Run(1034, header));
      if (result == kit_result::kOk && !raster.palette.empty()) {
        std::vector<uint8_t> table(20 + raster.palette.size() * 3);
        for (size_t i = 0; i < raster.palette.size(); ++i) std::memcpy(&table[20 + i * 3], raster.palette[i].data(), 3);
        failed(Run(1314, table));
      }
      // Bands from the top down, each placed row by row.
      for (int top = 0; result == kit_result::kOk && top < raster.height; top += kBandRows) {
        if (Stop()) {
          result = kit_result::kStopped;
          break;
        }
        const int rows = std::min(kBandRows, raster.height - top);
        std::vector<uint8_t> band(fa::kCellData + sizeof(uintptr_t));
        fa::Write<double>(band.data(), fa::kCellP + 8, h - top);
        fa::Write<double>(band.data(), fa::kCellQ, w);
        fa::Write<double>(band.data(), fa::kCellQ + 8, h - top - rows);
        fa::Write<int32_t>(band.data(), fa::kCellColumns, raster.width);
        fa::Write<int32_t>(band.data(), fa::kCellRows, rows);
        fa::Write<int32_t>(band.data(), fa::kCellPrecision, -raster.bits);
        fa::Write<uintptr_t>(band.data(), fa::kCellData, reinterpret_cast<uintptr_t>(raster.Row(top)));
        failed(Run(1033, band));
      }
      if (result == kit_result::kOk) failed(Run(5));
    }
  }
  if (result == kit_result::kOk) failed(Run(2));
  driver_(nullptr, -1, nullptr);
  return result;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uint32_t CreateSetup(int32_t, int32_t, int32_t, int32_t) { return 1; }
__attribute__((visibility("default"))) int32_t DestroySetup(uint32_t) { return 0; }
__attribute__((visibility("default"))) int32_t EscapeSetup(uint32_t, int32_t, int32_t, void*, int32_t, int32_t) {
  return 0;
}
__attribute__((visibility("default"))) int32_t IMSGetFilterVersion() { return 2; }

__attribute__((visibility("default"))) int32_t ImportFile(int32_t, const char*, const char*, const char* path,
                                                          fa::FilterCallBlock* call) {
  if (!path || !call || !call->driver || !call->driver->importEntry) return kit_result::kBadFile;
  KitRaster raster;
  if (const int result = KitReadPicture(HostFileName(path), raster)) return result;
  return Player(*call).Play(raster);
}
}
