// The loader: turns an animation file into the player's objects inside a
// context.
#pragma once

#include "animplayer/kp_context.h"

#include <functional>

namespace kp {

// Host notification codes the loader sends.
constexpr LONG kNotifyLoaded = 1;
constexpr LONG kNotifyRedraw = 5;
constexpr LONG kNotifyFrames = 6;
constexpr LONG kNotifyResources = 14;
constexpr LONG kNotifyChanged = 16;
constexpr LONG kNotifyMode = 23;
// Answers.
constexpr LONG kAnswerCancel = 10;
constexpr LONG kAnswerKeep = 14;

struct LoadOptions {
  bool headerOnly = false;
  bool quiet = false;
  // The host's answer to a notification (code, argument); none: no choice.
  std::function<LONG(LONG, LONG_PTR)> notify;
};

// Replaces the context's movie with the one at the stream's position; what
// was read before a failure stays usable. True on success.
bool LoadMovie(Context& context, LONG stream, const LoadOptions& options);

// Replaces the movie by an empty one: built-in palettes, one frame, and the
// default events at frame 1. False when the host cancelled.
bool ResetMovie(Context& context, const LoadOptions& options);

// Adds the actor file at the stream's position to the movie: the stage
// takes the actor's size and a new placement shows its cels one per frame
// for ten rounds from the current frame. The frames added, 0 on failure.
LONG ImportActorFile(Context& context, LONG stream, bool headerOnly);

}  // namespace kp

extern "C" {
LONG kpImportActorFile(LONG stream, BOOL headerOnly);
// Loads into the current instance: 1 on success, 0 on failure.
LONG kpLoadMovie(LONG stream);
}
