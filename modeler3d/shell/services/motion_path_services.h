// The program's motion-path services: the display's own, with the context's
// abort poll as the progress object's cancel test.
#pragma once

#include "animation/display_paths.h"

class ProgramMotionPathServices final : public DisplayPathServices {
 public:
  int CheckCancel() override;
};
