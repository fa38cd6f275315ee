// The "sequencer" MCI device: a MIDI file rendered by FluidSynth with the
// General MIDI sound font into PCM, then played through the waveform
// output. Without a sound font the device is not available.
#include <fluidsynth.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "mm/midi_file.h"
#include "mm/pcm_device.h"

namespace platform::mm {

namespace {

constexpr int kRate = 32000;  // a whole number of frames a millisecond
constexpr int kChannels = 2;
constexpr int kChunk = 1024;
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// QND_SOUNDFONT names another sound font.
std::string SoundFont() {
  const char* chosen = std::getenv("QND_SOUNDFONT");
  std::string path = chosen != nullptr && *chosen != 0 ? chosen : kSoundFont;
  return std::ifstream(path).good() ? path : std::string();
}

struct Synth {
  fluid_settings_t* settings = new_fluid_settings();
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  ~Synth() {
    if (player != nullptr) delete_fluid_player(player);
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
  }
};

class SequencerDevice : public PcmDevice {
 protected:
  MCIERROR opensWithoutElement() override { return SoundFont().empty() ? MCIERR_CANNOT_LOAD_DRIVER : 0; }

  MCIERROR load(const std::string& element) override {
    const std::string font = SoundFont();
    if (font.empty()) return MCIERR_CANNOT_LOAD_DRIVER;
    std::string name = element;
    HMMIO mmio = mmioOpenA(name.data(), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (mmio == 0) return MCIERR_FILE_NOT_FOUND;
    std::vector<char> bytes;
    char buffer[4096];
    for (LONG n; (n = mmioRead(mmio, buffer, sizeof buffer)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    mmioClose(mmio, 0);
    DWORD ms = 0;
    if (!MidiFileLength(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), &ms)) return MCIERR_INVALID_FILE;
    Synth s;
    if (s.settings == nullptr) return MCIERR_OUT_OF_MEMORY;
    fluid_settings_setnum(s.settings, "synth.sample-rate", kRate);
    fluid_settings_setstr(s.settings, "player.timing-source", "sample");  // the synth's own sample clock
    s.synth = new_fluid_synth(s.settings);
    if (s.synth == nullptr || fluid_synth_sfload(s.synth, font.c_str(), 1) == FLUID_FAILED) return MCIERR_HARDWARE;
    s.player = new_fluid_player(s.synth);
    if (s.player == nullptr || fluid_player_add_mem(s.player, bytes.data(), bytes.size()) != FLUID_OK ||
        fluid_player_play(s.player) != FLUID_OK) {
      return MCIERR_INVALID_FILE;
    }
    // The piece is rendered whole: exactly its length, from its first tick.
    const size_t frames = static_cast<size_t>(ms) * (kRate / 1000);
    data_.assign(frames * kChannels * sizeof(int16_t), 0);
    auto* samples = reinterpret_cast<int16_t*>(data_.data());
    for (size_t done = 0; done < frames;) {
      const int n = static_cast<int>(std::min<size_t>(kChunk, frames - done));
      fluid_synth_write_s16(s.synth, n, samples + done * kChannels, 0, kChannels, samples + done * kChannels, 1,
                            kChannels);
      done += static_cast<size_t>(n);
    }
    format_ = {WAVE_FORMAT_PCM, kChannels, kRate, kRate * kChannels * 2, kChannels * 2, 16, 0};
    return 0;
  }

  const char* typeName() const override { return "sequencer"; }
  bool canSave() const override { return false; }
};

// Registered with the core when the library loads; FluidSynth speaks only of errors.
const bool kRegistered = [] {
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  RegisterDeviceType("sequencer", [] { return std::unique_ptr<Device>(new SequencerDevice); }, {"mid", "rmi"});
  return true;
}();

}  // namespace

}  // namespace platform::mm
