// Real sound for the waveform devices: an SDL2 output that plays the bytes
// the device moves on, and a capture that records. Without SDL2 in the
// build, or with QND_AUDIO=null, or when SDL finds no device, the devices
// stay null devices.
#pragma once

#include <platform/wave.h>

#include <cstddef>
#include <memory>

namespace platform::mm {

class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void play(const BYTE* bytes, size_t count) = 0;
  virtual void pause(bool paused) = 0;
  virtual void clear() = 0;
};

class AudioSource {
 public:
  virtual ~AudioSource() = default;
  // Up to `count` recorded bytes; fewer when the device has no more yet.
  virtual size_t take(BYTE* into, size_t count) = 0;
};

// Null when the waveform devices are null devices.
std::unique_ptr<AudioSink> OpenAudioSink(const WAVEFORMATEX& format);
std::unique_ptr<AudioSource> OpenAudioSource(const WAVEFORMATEX& format);

}  // namespace platform::mm
