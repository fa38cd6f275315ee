// The entry points of a vector import filter of the kit: a setup, and
// ImportFile, which reads the file whole and plays it to the host's driver.
#include "kit_raster.h"
#include "kit_vector.h"

namespace fa = filter_abi;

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
  std::vector<uint8_t> bytes;
  if (!KitReadFile(path, &bytes)) return kit_result::kCannotOpen;
  KitVectorPlayer player(*call);
  const int result = kKitVectorReader(bytes, player);
  const int finished = player.Finish();
  return result != kit_result::kOk ? result : finished;
}
}
