// A build without SDL2: the waveform devices are null devices.
#include "mm/audio_sdl.h"

namespace platform::mm {

std::unique_ptr<AudioSink> OpenAudioSink(const WAVEFORMATEX&) { return nullptr; }
std::unique_ptr<AudioSource> OpenAudioSource(const WAVEFORMATEX&) { return nullptr; }

}  // namespace platform::mm
