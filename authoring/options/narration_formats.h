// The narration formats the Slideshow options page offers: a fixed list of
// the standard PCM formats, of which the list shows those the recording
// device takes.
#pragma once

#include <platform/types.h>

#include <array>
#include <string>
#include <vector>

struct bxNarrationFormat {
  DWORD flag;  // the wave-input capability bit, kept as the list item's data
  int rate;    // samples per second
  int bits;
  int channels;
};

// The list's order: by rate, then mono 8, mono 16, stereo 8, stereo 16.
extern const std::array<bxNarrationFormat, 12> kNarrationFormats;

struct bxNarrationChoice {
  std::string text;
  DWORD flag;
};

// The formats among `supported` (capability bits), in the list's order,
// each named by `format` ("%d.%03d Khz, %d-bit %s": kilohertz, the hertz
// left over, bits, then `mono` or `stereo`).
std::vector<bxNarrationChoice> NarrationChoices(DWORD supported, const char* format, const char* mono,
                                                const char* stereo);
