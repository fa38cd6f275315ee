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


// Plays the picture to the host's driver: Open Device and the picture with
// its raster header when the picture begins, then each band as a cell
// array, and the picture's end and Close Device when it is over.
class Player final : public KitBandSink {
 public:
  explicit Player(const fa::FilterCallBlock& call) : call_(call), driver_(call.driver->importEntry) {}
  ~Player() override {
    if (opened_) driver_(nullptr, -1, nullptr);
  }

  bool Begun() const { return begun_; }

  int Begin(const KitRaster& header) override {
    begun_ = true;
    width_ = header.width;
    height_ = header.height;
    bits_ = header.bits;
    fa::CgiOpenBlock open{};
    open.replySize = 256;
    open.secondSize = 64;
    open.driver = call_.driver;
    int32_t description[fa::kDescriptionEntries] = {};
    open.description = description;
    if (driver_(nullptr, 0, &open) == 300) return kit_result::kOutOfMemory;
    opened_ = true;
    if (Run(1) || Run(3)) return Failed();
    std::vector<uint8_t> extent(fa::kCgiParams + 48);
    fa::Write<double>(extent.data(), 40, width_);
    fa::Write<double>(extent.data(), 48, height_);
    if (Run(518, extent) || Run(4)) return Failed();
    // The raster header: corners (0, 0) and (width, height), then its data.
    std::vector<uint8_t> gdp(24 + 2 * fa::kPointRecordSize + 4 + 28);
    fa::Write<int32_t>(gdp.data(), 16, fa::kRasterHeaderGdp);
    fa::Write<int32_t>(gdp.data(), 20, 2);
    fa::Write<double>(gdp.data(), 48, width_);
    fa::Write<double>(gdp.data(), 56, height_);
    const size_t data = 24 + 2 * fa::kPointRecordSize;
    fa::Write<uint16_t>(gdp.data(), data, 28);
    fa::Write<uint16_t>(gdp.data(), data + 4, static_cast<uint16_t>(width_));
    fa::Write<uint16_t>(gdp.data(), data + 8, static_cast<uint16_t>(height_));
    fa::Write<int32_t>(gdp.data(), data + 12, bits_);
    if (Run(1034, gdp)) return kit_result::kOutOfMemory;
    if (!header.palette.empty()) {
      std::vector<uint8_t> table(20 + header.palette.size() * 3);
      for (size_t i = 0; i < header.palette.size(); ++i) std::memcpy(&table[20 + i * 3], header.palette[i].data(), 3);
      if (Run(1314, table)) return Failed();
    }
    return kit_result::kOk;
  }

  // One band from the top down, placed row by row.
  int Rows(int top, int count, const uint8_t* rows) override {
    const fa::FilterDriverBlock* d = call_.driver;
    if (d->progress && d->progress(d->status, 0, 0, top, height_, 0, 0) != 0) return kit_result::kStopped;
    std::vector<uint8_t> band(fa::kCellData + sizeof(uintptr_t));
    fa::Write<double>(band.data(), fa::kCellP + 8, height_ - top);
    fa::Write<double>(band.data(), fa::kCellQ, width_);
    fa::Write<double>(band.data(), fa::kCellQ + 8, height_ - top - count);
    fa::Write<int32_t>(band.data(), fa::kCellColumns, width_);
    fa::Write<int32_t>(band.data(), fa::kCellRows, count);
    fa::Write<int32_t>(band.data(), fa::kCellPrecision, -bits_);
    fa::Write<uintptr_t>(band.data(), fa::kCellData, reinterpret_cast<uintptr_t>(rows));
    return Run(1033, band) ? kit_result::kOutOfMemory : kit_result::kOk;
  }

  // The bands of a picture the reader decoded whole.
  int PlayRaster(const KitRaster& raster) {
    if (const int result = Begin(raster)) return result;
    for (int top = 0; top < raster.height; top += kKitBandRows)
      if (const int result = Rows(top, std::min(kKitBandRows, raster.height - top), raster.Row(top))) return result;
    return kit_result::kOk;
  }

  int End() { return Run(5) || Run(2) ? Failed() : kit_result::kOk; }

 private:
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
  // The driver refused a function: the user pressed Escape, or an earlier
  // raster could not be had.
  static int Failed() { return kit_result::kStopped; }

  const fa::FilterCallBlock& call_;
  fa::DriverEntry driver_;
  bool begun_ = false;
  bool opened_ = false;
  int width_ = 0, height_ = 0, bits_ = 24;
};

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
  Player player(*call);
  int result = KitReadPicture(HostFileName(path), raster, &player);
  if (result == kit_result::kOk && !player.Begun()) result = player.PlayRaster(raster);
  return result == kit_result::kOk ? player.End() : result;
}
}
