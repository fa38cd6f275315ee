// The narration list: only the device's formats, always in the list's
// order, each named by the program's format text.
#include "options/narration_formats.h"

#include <platform/wave.h>

#include <gtest/gtest.h>

namespace {

// Takes the whole kHz, the thousandths, the bits and the channel word. The %03d keeps leading
// zeros: 11025 Hz is 11 and 25, shown as 11.025.
constexpr const char* kFormat = "%d.%03d Khz, %d-bit %s";

// Reduces the choices to their texts, so a case can compare content and order in one step.
std::vector<std::string> Texts(DWORD supported) {
  std::vector<std::string> texts;
  for (const bxNarrationChoice& choice : NarrationChoices(supported, kFormat, "Mono", "Stereo"))
    texts.push_back(choice.text);
  return texts;
}

TEST(NarrationFormats, TheDeviceFormatsComeInTheListsOrder) {
  const struct {
    const char* what;
    DWORD supported;
    std::vector<std::string> texts;
  } cases[] = {
      {"none", 0, {}},
      {"the first", WAVE_FORMAT_1M08, {"11.025 Khz, 8-bit Mono"}},
      {"mono 16 before stereo 8, whatever the bits' order",
       WAVE_FORMAT_1S08 | WAVE_FORMAT_1M16,
       {"11.025 Khz, 16-bit Mono", "11.025 Khz, 8-bit Stereo"}},
      {"one of each rate",
       WAVE_FORMAT_4S16 | WAVE_FORMAT_2M08 | WAVE_FORMAT_1S16,
       {"11.025 Khz, 16-bit Stereo", "22.050 Khz, 8-bit Mono", "44.100 Khz, 16-bit Stereo"}},
      {"bits beyond the twelve formats are not formats", 0xFFFFF000u | WAVE_FORMAT_2S16, {"22.050 Khz, 16-bit Stereo"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(c.supported), c.texts) << c.what;
}

TEST(NarrationFormats, EveryFormatKeepsItsCapabilityBitAsData) {
  const std::vector<bxNarrationChoice> all = NarrationChoices(0xFFF, kFormat, "Mono", "Stereo");
  ASSERT_EQ(all.size(), 12u);
  // Within a rate the list goes mono 8, mono 16, stereo 8, stereo 16, while the bits run mono 8,
  // stereo 8, mono 16, stereo 16. That gives 1, 4, 2, 8, then the same pattern times 16 and times
  // 256.
  const DWORD order[] = {0x1, 0x4, 0x2, 0x8, 0x10, 0x40, 0x20, 0x80, 0x100, 0x400, 0x200, 0x800};
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].flag, order[i]) << i;
  EXPECT_EQ(all.back().text, "44.100 Khz, 16-bit Stereo");
}

}  // namespace
