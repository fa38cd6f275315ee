// The entry points of an export filter of the kit: setups that keep the
// escapes the host sends, and the device driver the GDI support library
// plays the picture to. The picture is written when it ends, with the
// "Standard Options" of the filter's option file.
#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <platform/profile.h>

#include "filters/filter_records.h"
#include "images/host_files.h"
#include "kit_raster.h"

namespace fa = filter_abi;

namespace {

struct Setup {
  KitOptions options;
};

std::map<uint32_t, Setup> setups;
uint32_t nextSetup = 1;

// The picture being received: rows go straight to a writer that takes
// them as they come, else into the raster, written when the picture ends.
struct Device {
  uint32_t setup = 0;
  std::string path;
  KitRaster raster;
  bool haveRaster = false;
  std::unique_ptr<KitRowWriter> writer;
  int nextRow = 0;
  std::vector<uint8_t> row;
};
Device device;

std::string OwnFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&OwnFolder), &info) || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  path.resize(path.rfind('/') + 1);
  return WindowsFolderName(path);
}

int Option(const char* key, int otherwise) {
  if (!*kKitOptionFile) return otherwise;
  return static_cast<int>(GetPrivateProfileIntA("Standard Options", key, otherwise, (OwnFolder() + kKitOptionFile).c_str()));
}

KitOptions OptionsFor(uint32_t setup) {
  KitOptions options = setups[setup].options;
  const int compression = Option("Compression Mode", 0);
  options.compression = compression == 228 || compression == 225;
  options.quality = std::clamp(Option("Quality", 75), 1, 100);
  options.progressive = Option("Operation", 245) == 246;
  options.bitmapMode = Option("Bitmap Mode", 0);
  return options;
}

// A row of cells as red, green and blue. Reversed cells but the last move
// as one word, whose spare byte the next cell overwrites.
void StoreCells(uint8_t* out, const uint8_t* cells, int width) {
  if (!kKitCellsBlueFirst) {
    std::memcpy(out, cells, static_cast<size_t>(width) * 3);
    return;
  }
  if (width <= 0) return;
  static_assert(std::endian::native == std::endian::little);
  for (int x = 1; x < width; ++x, cells += 3, out += 3) {
    uint32_t cell;
    std::memcpy(&cell, cells, 4);
    cell = __builtin_bswap32(cell) >> 8;
    std::memcpy(out, &cell, 4);
  }
  out[0] = cells[2];
  out[1] = cells[1];
  out[2] = cells[0];
}

int32_t Function(const uint8_t* block) {
  const int32_t code = fa::Read<int32_t>(block, fa::kCgiCode);
  const uint32_t length = fa::Read<uint32_t>(block, fa::kCgiLength);
  switch (code) {
    case 1: {  // Open Device: the setup and the output path
      device = Device();
      device.setup = fa::Read<uint32_t>(block, 16);
      const uint32_t size = fa::Read<uint32_t>(block, 20);
      device.path.assign(reinterpret_cast<const char*>(block + 24), std::min(size, length > 8 ? length - 8 : 0));
      return 0;
    }
    case 1034: {  // the raster's size and depth
      const int columns = fa::Read<uint16_t>(block, 76), rows = fa::Read<uint16_t>(block, 80);
      const int bits = std::abs(fa::Read<int32_t>(block, 84));
      if ((bits != 8 && bits != 24) || columns <= 0 || rows <= 0) return 1;
      device.raster.width = columns;
      device.raster.height = rows;
      device.raster.bits = bits;
      device.writer = KitOpenRowWriter(HostFileName(device.path.c_str()), device.raster, OptionsFor(device.setup));
      device.haveRaster = device.writer ? true : device.raster.Allocate(columns, rows, bits);
      device.row.resize(static_cast<size_t>(device.raster.Stride()));
      return device.haveRaster ? 0 : kit_result::kOutOfMemory;
    }
    case 1314: {
      if (length < 4) return 1;
      device.raster.palette.assign(std::min<uint32_t>((length - 4) / 3, 256), {});
      for (size_t i = 0; i < device.raster.palette.size(); ++i)
        std::memcpy(device.raster.palette[i].data(), block + 20 + i * 3, 3);
      return 0;
    }
    case 1033: {  // one row, top row first
      const int row = static_cast<int>(fa::Read<double>(block, fa::kCellP + 8));
      const auto* cells = reinterpret_cast<const uint8_t*>(fa::Read<uintptr_t>(block, fa::kCellData));
      if (!device.haveRaster || row < 0 || row >= device.raster.height || !cells) return 1;
      // A writer takes the rows in order only.
      if (device.writer && row != device.nextRow++) return 1;
      uint8_t* out = device.writer ? device.row.data() : device.raster.Row(row);
      const int width = device.raster.width;
      if (device.raster.bits == 8)
        std::memcpy(out, cells, static_cast<size_t>(width));
      else
        StoreCells(out, cells, width);
      return device.writer ? device.writer->Row(device.row.data()) : 0;
    }
    case 5:  // End Picture: the file is written
      if (!device.haveRaster) return 1;
      if (device.writer) return device.nextRow == device.raster.height ? device.writer->Finish() : 1;
      return KitWritePicture(HostFileName(device.path.c_str()), device.raster, OptionsFor(device.setup));
    default: return 0;
  }
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) uint32_t CreateSetup(int32_t, int32_t, int32_t, int32_t) {
  const uint32_t id = nextSetup++;
  setups[id] = Setup();
  return id;
}

__attribute__((visibility("default"))) int32_t DestroySetup(uint32_t setup) {
  setups.erase(setup);
  return 0;
}

__attribute__((visibility("default"))) int32_t EscapeSetup(uint32_t setup, int32_t code, int32_t, void* data, int32_t,
                                                           int32_t) {
  auto found = setups.find(setup);
  if (found == setups.end() || !data) return 1;
  KitOptions& options = found->second.options;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (code == 63) options.interlace = fa::Read<int32_t>(bytes, 0) != 0;
  if (code == 65) {
    options.transparent = fa::Read<int32_t>(bytes, 0) != 0;
    std::memcpy(options.transparentColour.data(), bytes + 4, 3);
  }
  return 0;
}

__attribute__((visibility("default"))) int32_t IMSGetFilterVersion() { return 2; }

__attribute__((visibility("default"))) int32_t RASTER_dd_entry(void*, int16_t request, void* block) {
  if (request == -2 && block) {
    fa::Write<int32_t>(block, 0, fa::kDriverVersion);
    return 4;
  }
  if (request == -1) device = Device();
  if (request != 2 || !block) return 0;
  return Function(static_cast<const uint8_t*>(block));
}
}
