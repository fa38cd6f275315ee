#include "geometry/out_of_memory.h"

#include "geometry/scene_state.h"
#include "geometry/services.h"

namespace {
constexpr int kQueryNotEnoughMemory = 1;
}

void ReportOutOfMemory() {
  Services().AskUser(kQueryNotEnoughMemory);
  StopFlag = 1;
}
