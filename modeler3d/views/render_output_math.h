// The arithmetic of the render output window and its movie view: the
// picture rectangle shrunk to the screen, the reported file size, the
// elapsed and remaining times, the frame cache's step, the playback timer's
// period and the colour count's clamping.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <string>

namespace views {

// A picture rectangle wider or taller than 0.8 of the screen shrinks,
// keeping its left, top and aspect ratio.
RECT ShrinkToScreen(RECT picture, int screenWidth, int screenHeight);
// Kilobytes as the status bar shows them: (bytes + 512) / 1024.
std::int64_t FileSizeKilobytes(std::int64_t bytes);
// Hours ("%d"), minutes and seconds ("%02d") of a number of seconds.
struct ClockParts {
  std::string hours, minutes, seconds;
};
ClockParts ClockPartsOf(std::uint64_t seconds);
// Seconds still to render: the rows to come at the rate of those done.
std::uint64_t RemainingSeconds(std::uint64_t rowsDone, std::uint64_t rowsTotal, std::uint64_t elapsedMs);
// Only every step-th frame is cached, 8 MB of screen pictures per step.
// The byte count is 64-bit: large movies get their true step.
int FrameCacheStep(int displayBitsPerPixel, int width, int height, int frameCount);
// The playback timer's period for a frame rate (> 0).
UINT PlaybackPeriod(int framesPerSecond);
// A value outside [lower, upper] becomes the nearer bound.
int ClampToNearer(int value, int lower, int upper);

}  // namespace views
