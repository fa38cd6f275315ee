/*
 * Builds the list of narration choices by filtering a fixed table against a capability mask and
 * writing a display name for each format that remains.
 */
#include "options/narration_formats.h"

#include <platform/core.h>
#include <platform/wave.h>

const std::array<bxNarrationFormat, 12> kNarrationFormats = {{
    {WAVE_FORMAT_1M08, 11025, 8, 1},
    {WAVE_FORMAT_1M16, 11025, 16, 1},
    {WAVE_FORMAT_1S08, 11025, 8, 2},
    {WAVE_FORMAT_1S16, 11025, 16, 2},
    {WAVE_FORMAT_2M08, 22050, 8, 1},
    {WAVE_FORMAT_2M16, 22050, 16, 1},
    {WAVE_FORMAT_2S08, 22050, 8, 2},
    {WAVE_FORMAT_2S16, 22050, 16, 2},
    {WAVE_FORMAT_4M08, 44100, 8, 1},
    {WAVE_FORMAT_4M16, 44100, 16, 1},
    {WAVE_FORMAT_4S08, 44100, 8, 2},
    {WAVE_FORMAT_4S16, 44100, 16, 2},
}};

std::vector<bxNarrationChoice> NarrationChoices(DWORD supported, const char* format, const char* mono,
                                                const char* stereo) {
  std::vector<bxNarrationChoice> choices;
  for (const bxNarrationFormat& f : kNarrationFormats) {
    // A mask with none of the table's bits gives an empty list.
    if ((supported & f.flag) == 0) continue;
    char text[1024] = {};  // wsprintf's limit, the terminator included
    // The rate is split at the thousand: 22050 gives 22 and 50, which the three-digit padding
    // shows as 22.050.
    wsprintfA(text, format, f.rate / 1000, f.rate % 1000, f.bits, f.channels == 1 ? mono : stereo);
    choices.push_back({text, f.flag});
  }
  return choices;
}
