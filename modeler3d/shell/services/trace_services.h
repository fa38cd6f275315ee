// The program's trace services: a user break is the context's abort poll.
#pragma once

#include "solids/picture_tracing.h"

class ProgramTraceServices final : public TraceServices {
 public:
  int UserBreak() override;
};
