/*
 * Computes sizes, times and limits from plain numbers. The functions keep no state and touch no
 * window, so they can be called in any order. Those that divide by an argument test it first,
 * except that ShrinkToScreen needs a screen height above zero.
 */
#include "views/render_output_math.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace views {

RECT ShrinkToScreen(RECT picture, int screenWidth, int screenHeight) {
  const int width = picture.right - picture.left;
  const int height = picture.bottom - picture.top;
  if (width <= 0 || height <= 0) return picture;
  if (width <= 0.8 * screenWidth && height <= 0.8 * screenHeight) return picture;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  // The side that runs out first sets the scale. A 1600x900 picture on a 1000x1000 screen becomes
  // 800 wide, and 450 high by its aspect ratio.
  if (static_cast<float>(screenWidth) / static_cast<float>(screenHeight) >= aspect) {
    picture.bottom = static_cast<LONG>(std::trunc(picture.top + 0.8 * screenHeight));
    picture.right = static_cast<LONG>(std::trunc(picture.left + (picture.bottom - picture.top) * aspect + 0.5));
  } else {
    picture.right = static_cast<LONG>(std::trunc(picture.left + 0.8 * screenWidth));
    picture.bottom = static_cast<LONG>(std::trunc(picture.top + (picture.right - picture.left) / aspect + 0.5));
  }
  return picture;
}

// Rounds to the nearest kilobyte: 1535 bytes give 1, 1536 give 2.
std::int64_t FileSizeKilobytes(std::int64_t bytes) { return (bytes + 512) / 1024; }

ClockParts ClockPartsOf(std::uint64_t seconds) {
  char hours[24], minutes[8], rest[8];
  std::snprintf(hours, sizeof hours, "%llu", static_cast<unsigned long long>(seconds / 3600));
  std::snprintf(minutes, sizeof minutes, "%02u", static_cast<unsigned>((seconds / 60) % 60));
  std::snprintf(rest, sizeof rest, "%02u", static_cast<unsigned>(seconds % 60));
  return {hours, minutes, rest};
}

std::uint64_t RemainingSeconds(std::uint64_t rowsDone, std::uint64_t rowsTotal, std::uint64_t elapsedMs) {
  if (rowsDone == 0 || rowsTotal <= rowsDone) return 0;
  // With 25 of 100 rows done in 10000 ms, 75 * 10000 / (25 * 1000) leaves 30 seconds.
  const double left = static_cast<double>(rowsTotal - rowsDone) * static_cast<double>(elapsedMs) /
                      (static_cast<double>(rowsDone) * 1000.0);
  return static_cast<std::uint64_t>(std::trunc(left));
}

int FrameCacheStep(int displayBitsPerPixel, int width, int height, int frameCount) {
  if (displayBitsPerPixel <= 0 || width <= 0 || height <= 0 || frameCount <= 0) return 1;
  const std::uint64_t bytes = static_cast<std::uint64_t>(displayBitsPerPixel / 8) * static_cast<std::uint64_t>(width) *
                              static_cast<std::uint64_t>(height) * static_cast<std::uint64_t>(frameCount);
  // Adding 1 keeps the step usable as a divisor. 100 frames of 640x480 at 32 bits take 122880000
  // bytes, so the step is 15.
  return static_cast<int>(bytes / 8'388'608u + 1);
}

UINT PlaybackPeriod(int framesPerSecond) {
  // The fraction is dropped, so 30 frames per second give 33 ms.
  return framesPerSecond > 0 ? static_cast<UINT>(std::trunc(1.0 / framesPerSecond * 1000.0)) : 0;
}

int ClampToNearer(int value, int lower, int upper) {
  if (value >= lower && value <= upper) return value;
  // The differences are taken in 64 bits because an extreme int would overflow.
  return std::llabs(static_cast<long long>(value) - lower) < std::llabs(static_cast<long long>(upper) - value) ? lower
                                                                                                              : upper;
}

}  // namespace views
