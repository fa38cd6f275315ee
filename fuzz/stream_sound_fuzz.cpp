// The streamed sound device's FFmpeg reader over arbitrary bytes as a sound
// file: open, length, a play from the middle, and close.
#include <platform/mm.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/stream_sound_fuzz." + std::to_string(getpid()) + ".snd";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  char reply[64] = "";
  if (mciSendStringA(("open \"" + path + "\" type StreamAudio alias s").c_str(), nullptr, 0, 0) != 0) return 0;
  mciSendStringA("status s length", reply, sizeof reply, 0);
  const std::string middle = std::to_string(std::atol(reply) / 2);
  mciSendStringA(("play s from " + middle).c_str(), nullptr, 0, 0);
  mciSendStringA("close s", nullptr, 0, 0);
  return 0;
}
