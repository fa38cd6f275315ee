// The streamed sound device's FFmpeg reader over arbitrary bytes as a sound
// file: open, length, a play from the middle, and close.
#include <platform/mm.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = fuzz_scratch::Path("stream_sound_fuzz", ".snd");
  if (!fuzz_scratch::Write(path, data, size)) return 0;
  char reply[64] = "";
  if (mciSendStringA(("open \"" + path + "\" type StreamAudio alias s").c_str(), nullptr, 0, 0) != 0) return 0;
  mciSendStringA("status s length", reply, sizeof reply, 0);
  const std::string middle = std::to_string(std::atol(reply) / 2);
  mciSendStringA(("play s from " + middle).c_str(), nullptr, 0, 0);
  mciSendStringA("close s", nullptr, 0, 0);
  return 0;
}
