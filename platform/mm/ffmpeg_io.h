// What the FFmpeg decoders share: the demuxer reading the kernel's buffered
// files or bytes in memory, frames owned by a pointer, and a sound stream
// decoded whole into 16-bit PCM.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <platform/mmio.h>
#include <platform/wave.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace platform::mm {

inline constexpr int kIoBuffer = 64 * 1024;
// Sound tracks beyond this many bytes of PCM are not kept (about 25 minutes of CD sound).
inline constexpr size_t kMaxAudioBytes = 256u * 1024 * 1024;

// Where the demuxer's bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual int read(uint8_t* buffer, int size) = 0;
  virtual int64_t seek(int64_t offset, int whence) = 0;
};

class MmioSource : public ByteSource {
 public:
  explicit MmioSource(HMMIO mmio) : mmio_(mmio) {}
  ~MmioSource() override { mmioClose(mmio_, 0); }
  int read(uint8_t* buffer, int size) override {
    const LONG n = mmioRead(mmio_, reinterpret_cast<HPSTR>(buffer), size);
    return n > 0 ? n : AVERROR_EOF;
  }
  int64_t seek(int64_t offset, int whence) override {
    if (whence == AVSEEK_SIZE) {
      const LONG here = mmioSeek(mmio_, 0, SEEK_CUR);
      const LONG end = mmioSeek(mmio_, 0, SEEK_END);
      mmioSeek(mmio_, here, SEEK_SET);
      return end;
    }
    if (offset < 0 || offset > std::numeric_limits<LONG>::max()) return -1;
    return mmioSeek(mmio_, static_cast<LONG>(offset), whence & ~AVSEEK_FORCE);
  }

 private:
  HMMIO mmio_;
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}
  int read(uint8_t* buffer, int size) override {
    const size_t n = std::min<size_t>(static_cast<size_t>(size), bytes_.size() - position_);
    if (n == 0) return AVERROR_EOF;
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return static_cast<int>(n);
  }
  int64_t seek(int64_t offset, int whence) override {
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return static_cast<int64_t>(bytes_.size());
    int64_t base = whence == SEEK_CUR ? static_cast<int64_t>(position_) : whence == SEEK_END ? static_cast<int64_t>(bytes_.size()) : 0;
    const int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(bytes_.size())) return -1;
    position_ = static_cast<size_t>(target);
    return target;
  }

 private:
  std::vector<BYTE> bytes_;
  size_t position_ = 0;
};

inline int ReadPacket(void* opaque, uint8_t* buffer, int size) { return static_cast<ByteSource*>(opaque)->read(buffer, size); }
inline int64_t SeekSource(void* opaque, int64_t offset, int whence) {
  return static_cast<ByteSource*>(opaque)->seek(offset, whence);
}

struct FrameDeleter {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

// Decodes every packet of the sound stream into 16-bit PCM at the stream's
// rate, at most two channels; false (and no PCM) when it cannot. A stream
// that stops early keeps what was decoded; with `mostMs` a longer one (a
// live stream without end) is cut after that many milliseconds.
bool DecodeSound(AVFormatContext* format, int index, WAVEFORMATEX* wave, std::vector<char>* pcm, DWORD mostMs = 0);

}  // namespace platform::mm
