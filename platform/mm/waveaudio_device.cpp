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
    WaveFileInfo info;
    const WaveFileResult r = ReadWaveFile(mmio, &info);
    bool ok = r == WaveFileResult::Ok;
    const WaveFileFormat& f = info.format;
    ok = ok && f.tag == WAVE_FORMAT_PCM && f.blockAlign != 0 && f.bytesPerSecond != 0;
    if (ok) {
      data_.resize(info.length);
      ok = mmioSeek(mmio, info.dataOffset, SEEK_SET) == info.dataOffset &&
           mmioRead(mmio, data_.data(), static_cast<LONG>(info.length)) == static_cast<LONG>(info.length);
    }
    mmioClose(mmio, 0);
    if (!ok) return MCIERR_INVALID_FILE;
    format_ = {f.tag, f.channels, f.rate, f.bytesPerSecond, f.blockAlign, f.bits, 0};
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
