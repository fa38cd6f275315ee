#include "geometry/out_of_memory.h"

#include "geometry/scene_state.h"
#include "geometry/services.h"
#include "images/view_messages.h"

void ReportOutOfMemory() {
  Services().AskUser(kViewMessageNotEnoughMemory);
  StopFlag = 1;
}
