/*
 * Lets picture tracing be interrupted through the scene context's abort poll.
 */
#include "shell/services/trace_services.h"

#include "images/scene_context.h"

int ProgramTraceServices::UserBreak() { return PollContextAbort(); }
