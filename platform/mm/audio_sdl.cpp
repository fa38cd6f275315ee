/*
 * Plays and records waveform audio through SDL's queue, without a callback. Both open functions go
 * through the same steps: check that SDL audio is usable, open the default device, start it, and
 * wrap its id in an object that closes it when destroyed. A null result at any step leaves the
 * caller with a null device.
 */
#include "mm/audio_sdl.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace platform::mm {

namespace {

bool WantsNull() {
  const char* audio = std::getenv("QND_AUDIO");
  return audio != nullptr && std::strcmp(audio, "null") == 0;
}

// SDL's audio starts once, on first use.
bool AudioReady(int capture) {
  // The environment and SDL's start are tried once per process, so a failure is kept for good; the
  // device count is asked anew on each open.
  static const bool ready = !WantsNull() && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  return ready && SDL_GetNumAudioDevices(capture) > 0;
}

SDL_AudioDeviceID Open(const WAVEFORMATEX& f, int capture) {
  if (!AudioReady(capture)) return 0;
  SDL_AudioSpec want{};
  want.freq = static_cast<int>(f.nSamplesPerSec);
  // Any width other than 8 bits is opened as signed 16-bit little-endian.
  want.format = f.wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(f.nChannels);
  want.samples = 1024;
  SDL_AudioSpec have{};
  // With 0 for allowed changes SDL converts to the requested format itself, so have needs no
  // check.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, capture, &want, &have, 0);
  // SDL opens devices paused; without this nothing would play or record.
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  return device;
}

class SdlSink : public AudioSink {
 public:
  explicit SdlSink(SDL_AudioDeviceID device) : device_(device) {}
  ~SdlSink() override { SDL_CloseAudioDevice(device_); }
  void play(const BYTE* bytes, size_t count) override {
    // SDL copies the bytes, so the caller may reuse its buffer at once.
    SDL_QueueAudio(device_, bytes, static_cast<Uint32>(count));
  }
  void pause(bool paused) override { SDL_PauseAudioDevice(device_, paused ? 1 : 0); }
  void clear() override { SDL_ClearQueuedAudio(device_); }

 private:
  SDL_AudioDeviceID device_;
};

class SdlSource : public AudioSource {
 public:
  explicit SdlSource(SDL_AudioDeviceID device) : device_(device) {}
  ~SdlSource() override { SDL_CloseAudioDevice(device_); }
  size_t take(BYTE* into, size_t count) override {
    return SDL_DequeueAudio(device_, into, static_cast<Uint32>(count));
  }

 private:
  SDL_AudioDeviceID device_;
};

}  // namespace

std::unique_ptr<AudioSink> OpenAudioSink(const WAVEFORMATEX& format) {
  const SDL_AudioDeviceID device = Open(format, 0);
  return device != 0 ? std::make_unique<SdlSink>(device) : nullptr;
}

std::unique_ptr<AudioSource> OpenAudioSource(const WAVEFORMATEX& format) {
  const SDL_AudioDeviceID device = Open(format, 1);
  return device != 0 ? std::make_unique<SdlSource>(device) : nullptr;
}

}  // namespace platform::mm
