// A file-type detector that answers whatever QND_DETECTOR_ANSWER says.
#include <cstdlib>

#include "filters/filter_records.h"

extern "C" __attribute__((visibility("default"))) uint16_t IMSGetFileTypeInstalled(
    int32_t, const char*, const filter_abi::FileTypeCandidate*, uint32_t, int32_t, int32_t) {
  const char* answer = std::getenv("QND_DETECTOR_ANSWER");
  return static_cast<uint16_t>(answer ? std::atoi(answer) : 0xFFFF);
}
