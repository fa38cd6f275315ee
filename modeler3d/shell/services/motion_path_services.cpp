/*
 * Lets the motion-path display be cancelled through the scene context's abort poll.
 */
#include "shell/services/motion_path_services.h"

#include "images/scene_context.h"

int ProgramMotionPathServices::CheckCancel() { return PollContextAbort(); }
