// The "StreamAudio" MCI device: the sound of a file, or of an http or https
// address, read and decoded by FFmpeg's libraries when it opens and played
// from memory like any PCM device. An address that answers nothing fails
// the open within a fixed time rather than waiting on; one that never ends
// plays what was read in the time given to reading.
#include <platform/mm.h>

#include <chrono>
#include <string>

#include "mm/ffmpeg_io.h"
#include "mm/pcm_device.h"

namespace platform::mm {

namespace {

// How long a silent server is waited for, at connection and at each read.
constexpr std::chrono::milliseconds kNetworkWait{5000};
// An address is read for at most this long, and a sound without end (a live
// stream) is cut at this length: the show waits while the sound is read.
constexpr std::chrono::milliseconds kReadingTime{20000};
constexpr DWORD kLongestStreamMs = 10 * 60 * 1000;

bool IsAddress(const std::string& element) {
  auto starts = [&](const char* prefix) {
    const size_t n = std::strlen(prefix);
    return element.size() > n && SameWord(element.substr(0, n), prefix);
  };
  return starts("http://") || starts("https://");
}

// Cuts off the opening of a stream once its time is up.
struct Deadline {
  std::chrono::steady_clock::time_point at;
  bool armed = false;
  static int Passed(void* opaque) {
    const auto* d = static_cast<const Deadline*>(opaque);
    return d->armed && std::chrono::steady_clock::now() >= d->at ? 1 : 0;
  }
};

// The demuxer of one opening, closed when the sound is decoded.
struct Demuxer {
  Deadline deadline;
  std::unique_ptr<ByteSource> source;
  AVIOContext* io = nullptr;
  AVFormatContext* format = avformat_alloc_context();
  ~Demuxer() {
    avformat_close_input(&format);
    if (io != nullptr) av_freep(&io->buffer);
    avio_context_free(&io);
  }

  // 0, or the MCI error of a stream that cannot be opened.
  MCIERROR open(const std::string& element) {
    if (format == nullptr) return MCIERR_OUT_OF_MEMORY;
    deadline = {std::chrono::steady_clock::now() + kNetworkWait, true};
    format->interrupt_callback = {&Deadline::Passed, &deadline};
    int opened = 0;
    if (IsAddress(element)) {
      AVDictionary* options = nullptr;
      const std::string wait = std::to_string(std::chrono::microseconds(kNetworkWait).count());
      av_dict_set(&options, "rw_timeout", wait.c_str(), 0);
      opened = avformat_open_input(&format, element.c_str(), nullptr, &options);
      av_dict_free(&options);
    } else {
      std::string name = element;
      HMMIO mmio = mmioOpenA(name.data(), nullptr, MMIO_READ | MMIO_ALLOCBUF);
      if (mmio == 0) return MCIERR_FILE_NOT_FOUND;
      source = std::make_unique<MmioSource>(mmio);
      auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
      if (buffer == nullptr) return MCIERR_OUT_OF_MEMORY;
      io = avio_alloc_context(buffer, kIoBuffer, 0, source.get(), &ReadPacket, nullptr, &SeekSource);
      if (io == nullptr) {
        av_free(buffer);
        return MCIERR_OUT_OF_MEMORY;
      }
      format->pb = io;
      format->flags |= AVFMT_FLAG_CUSTOM_IO;
      opened = avformat_open_input(&format, nullptr, nullptr, nullptr);
    }
    if (opened < 0) return MCIERR_FILE_NOT_FOUND;  // the context is freed
    if (avformat_find_stream_info(format, nullptr) < 0) return MCIERR_INVALID_FILE;
    deadline.armed = false;
    return 0;
  }
};

class StreamDevice : public PcmDevice {
 protected:
  MCIERROR load(const std::string& element) override {
    Demuxer d;
    if (const MCIERROR e = d.open(element)) return e;
    const int index = av_find_best_stream(d.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) return MCIERR_INVALID_FILE;
    const bool address = IsAddress(element);
    if (address) d.deadline = {std::chrono::steady_clock::now() + kReadingTime, true};
    if (!DecodeSound(d.format, index, &format_, &data_, address ? kLongestStreamMs : 0) || data_.empty())
      return MCIERR_INVALID_FILE;
    return 0;
  }

  const char* typeName() const override { return "StreamAudio"; }
  bool canSave() const override { return false; }
};

// Registered with the core when the library loads.
const bool kRegistered = [] {
  avformat_network_init();
  RegisterDeviceType("StreamAudio", [] { return std::unique_ptr<Device>(new StreamDevice); });
  return true;
}();

}  // namespace

}  // namespace platform::mm
