// The player's clock: the current frame moved forward and back with every
// event kind and the placements kept in step, and playback driven by a
// timer through tempo, pauses, loops, jumps, range calls and the end.
#pragma once

#include "animplayer/kp_context.h"

namespace kp {

// Host notification codes of playback.
constexpr LONG kNotifyFrameDrawn = 4;
constexpr LONG kNotifyStopped = 7;
constexpr LONG kNotifyMovieMessage = 18;
constexpr LONG kNotifyMovieMessageAlternate = 19;

// Pause trigger bits.
constexpr uint16_t kPauseKey = 1, kPauseAnyKey = 2, kPauseLeftClick = 4, kPauseRightClick = 8;
constexpr uint16_t kPauseWhileSound = 0x10, kPauseWhileVideo = 0x20;

bool StepForward(Context& context);
bool StepBack(Context& context);
// Steps toward `frame`; true when it was reached.
bool GotoFrame(Context& context, int frame);
void Rewind(Context& context);
void kpApplySegmentEvents(Context& context, Segment& segment, bool forward);

// Milliseconds a frame lasts at the tempo in force.
DWORD FramePeriod(const Context& context);
// Milliseconds of the whole movie: its frames at their tempos and its pauses.
uint32_t MovieDuration(Context& context);

// The frame a marker of that name is at, 0 when there is none.
int MarkerFrame(Context& context, const std::string& name);

// The Escape rule of a wait: a loop waiting on a sound or video that has
// stopped moves on, or the Escape key is down while playing.
bool EscapeFires(Context& context);

// One timer step of playback, and its drawing and waiting part.
void PlayStep(Context& context);
void Tick(Context& context);
// Starts playing `count` frames from `from` (0: the current frame; count 0:
// to the end); false when the frames cannot be played.
bool Play(Context& context, int from, int count);
void Stop(Context& context);

}  // namespace kp

extern "C" {
LONG kpGotoFrame(LONG frame);
LONG kpStepForward();
LONG kpStepBack();
void kpRewind();
void kpPlayStep();
void kpTick();
}
