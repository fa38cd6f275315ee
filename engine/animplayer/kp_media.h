// What a frame starts once it is drawn in forward playback: media-control
// commands and program launches.
#pragma once

#include "animplayer/kp_context.h"

namespace kp {

// Every "$moviedir$" (in any case) replaced by the movie file's folder.
std::string WithMovieFolder(const Context& context, const std::string& command);

// The frame's media commands and launch, each once while playing forward.
void FrameMedia(Context& context);

}  // namespace kp
