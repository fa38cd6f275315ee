// The "waveaudio" MCI device: a WAVE file played through the waveform output.
#include <memory>

#include "mm/pcm_device.h"

namespace platform::mm {

namespace {

class WaveAudioDevice : public PcmDevice {
 protected:
  MCIERROR load(const std::string& element) override {
    std::string name = element;
    HMMIO mmio = mmioOpenA(name.data(), nullptr, MMIO_READ | MMIO_ALLOCBUF);
    if (mmio == 0) return MCIERR_FILE_NOT_FOUND;
    const bool ok = ReadWavePcm(mmio, &format_, &data_);
    mmioClose(mmio, 0);
    if (!ok) return MCIERR_INVALID_FILE;
    return 0;
  }

  const char* typeName() const override { return "waveaudio"; }
  bool canSave() const override { return true; }
};

// Registered with the core when the library loads.
const bool kRegistered = [] {
  RegisterDeviceType("waveaudio", [] { return std::unique_ptr<Device>(new WaveAudioDevice); }, {"wav"});
  return true;
}();

}  // namespace

}  // namespace platform::mm
