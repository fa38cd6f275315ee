// The built-in compressor list that stands in for installable drivers:
// full frames ("DIB ") for 8-, 24- and 32-bit frames and the run-length
// encoder "MRLE" for 8-bit frames. Open compressors are handles.
#include <platform/vfw.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "vfw/frame_codecs.h"

namespace platform::vfw {
namespace {

constexpr DWORD kDib = mmioFOURCC('D', 'I', 'B', ' ');
constexpr DWORD kMrle = mmioFOURCC('M', 'R', 'L', 'E');

struct InputFormat {
  LONG width = 0;
  LONG height = 0;
  int bits = 0;
  DWORD compression = 0;
};

InputFormat ReadInput(const void* header) {
  const auto* b = static_cast<const std::uint8_t*>(header);
  auto le = [&](int at) {
    return static_cast<DWORD>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<DWORD>(b[at + 3]) << 24);
  };
  return {static_cast<LONG>(le(4)), static_cast<LONG>(le(8)), b[14] | b[15] << 8, le(16)};
}

class UncompressedEncoder final : public FrameEncoder {
 public:
  bool SetFormat(std::span<const std::uint8_t> input, std::vector<std::uint8_t>& stored) override {
    if (input.size() < 40) return false;
    const InputFormat f = ReadInput(input.data());
    if (f.compression != 0 || (f.bits != 8 && f.bits != 24 && f.bits != 32) || f.width <= 0 || f.height == 0)
      return false;
    size_ = DibStride(f.width, f.bits) * static_cast<std::size_t>(std::abs(f.height));
    stored.assign(input.begin(), input.end());
    return true;
  }
  DWORD Handler() const override { return kDib; }
  bool Encode(std::span<const std::uint8_t> frame, std::vector<std::uint8_t>& out, bool& key) override {
    if (size_ == 0 || frame.size() < size_) return false;
    out.assign(frame.begin(), frame.begin() + static_cast<long>(size_));
    key = true;
    return true;
  }

 private:
  std::size_t size_ = 0;
};

struct Compressor {
  DWORD handler;
  std::string_view name;
  std::string_view description;
  DWORD flags;
  DWORD defaultQuality;
  DWORD defaultKeyFrameRate;
  bool (*accepts)(const InputFormat&);
  std::unique_ptr<FrameEncoder> (*make)(DWORD keyEvery);
};

const std::array<Compressor, 2>& List() {
  static const std::array<Compressor, 2> list{{
      {kMrle, "MRLE", "Run-length encoder (8-bit)", VIDCF_TEMPORAL | VIDCF_FASTTEMPORALC, 10000, 15,
       [](const InputFormat& f) { return f.compression == 0 && f.bits == 8 && f.width > 0 && f.height > 0; },
       [](DWORD keyEvery) { return MakeRle8Encoder(keyEvery); }},
      {kDib, "Uncompressed", "Full frames (uncompressed)", 0, 10000, 1,
       [](const InputFormat& f) {
         return f.compression == 0 && (f.bits == 8 || f.bits == 24 || f.bits == 32) && f.width > 0 && f.height != 0;
       },
       [](DWORD) -> std::unique_ptr<FrameEncoder> { return std::make_unique<UncompressedEncoder>(); }},
  }};
  return list;
}

bool IsVideoType(DWORD type) { return UpperFourcc(type) == UpperFourcc(ICTYPE_VIDEO); }

// The entry for a handler; 0 and "DIB " both name full frames.
const Compressor* Find(DWORD handler) {
  if (handler == 0) handler = kDib;
  for (const Compressor& c : List()) {
    if (UpperFourcc(c.handler) == UpperFourcc(handler)) return &c;
  }
  return nullptr;
}

struct OpenCompressor {
  const Compressor* entry;
};

// Open compressors by id. Every handle kind of the layer's tables is taken,
// so ids keep the kind bits (the top five) zero, which no table hands out,
// and are not reused before the count wraps.
class OpenCompressors {
 public:
  HIC Add(const Compressor* entry) {
    std::lock_guard lock(mutex_);
    next_ = next_ % kLastId + 1;
    if (open_.contains(next_)) return 0;
    open_.emplace(next_, OpenCompressor{entry});
    return next_;
  }
  std::optional<OpenCompressor> Get(HIC hic) const {
    std::lock_guard lock(mutex_);
    const auto it = open_.find(hic);
    if (it == open_.end()) return std::nullopt;
    return it->second;
  }
  bool Remove(HIC hic) {
    std::lock_guard lock(mutex_);
    return open_.erase(hic) > 0;
  }

 private:
  static constexpr HIC kLastId = 0x07FFFFFF;
  mutable std::mutex mutex_;
  std::map<HIC, OpenCompressor> open_;
  HIC next_ = 0;
};

OpenCompressors& Open() {
  static OpenCompressors open;
  return open;
}

// The list only compresses; reading decodes inside the stream calls.
HIC Add(const Compressor* entry, UINT mode) {
  if (mode & ICMODE_DECOMPRESS) return 0;
  return Open().Add(entry);
}

void PutWide(WCHAR* out, std::size_t capacity, std::string_view text) {
  const std::size_t n = std::min(text.size(), capacity - 1);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(text[i]);
  out[n] = 0;
}

LRESULT FillInfo(const Compressor& c, ICINFO* info, DWORD size) {
  if (!info) return 0;
  ICINFO full{};
  full.dwSize = sizeof(ICINFO);
  full.fccType = ICTYPE_VIDEO;
  full.fccHandler = c.handler;
  full.dwFlags = c.flags;
  full.dwVersion = 1;
  full.dwVersionICM = 0x0104;
  PutWide(full.szName, std::size(full.szName), c.name);
  PutWide(full.szDescription, std::size(full.szDescription), c.description);
  PutWide(full.szDriver, std::size(full.szDriver), "built-in");
  const DWORD n = std::min<DWORD>(size, sizeof(ICINFO));
  std::memcpy(info, &full, n);
  return n;
}

}  // namespace
}  // namespace platform::vfw

using namespace platform::vfw;

extern "C" HIC ICOpen(DWORD fccType, DWORD fccHandler, UINT mode) {
  if (!IsVideoType(fccType)) return 0;
  const Compressor* c = Find(fccHandler);
  return c ? Add(c, mode) : 0;
}

extern "C" HIC ICLocate(DWORD fccType, DWORD fccHandler, const void* biIn, const void*, WORD mode) {
  if (!IsVideoType(fccType)) return 0;
  if (fccHandler == 0 || fccHandler == 0xFFFFFFFFu) {
    if (!biIn) return 0;
    const InputFormat f = ReadInput(biIn);
    for (const Compressor& c : List()) {
      if (c.accepts(f)) return Add(&c, mode);
    }
    return 0;
  }
  const Compressor* c = Find(fccHandler);
  if (!c || (biIn && !c->accepts(ReadInput(biIn)))) return 0;
  return Add(c, mode);
}

extern "C" BOOL ICInfo(DWORD fccType, DWORD fccHandler, ICINFO* info) {
  if (!info || (fccType != 0 && !IsVideoType(fccType))) return FALSE;
  const Compressor* c = fccHandler < List().size() ? &List()[fccHandler] : Find(fccHandler);
  return c && FillInfo(*c, info, sizeof(ICINFO)) != 0;
}

extern "C" LRESULT ICGetInfo(HIC hic, ICINFO* info, DWORD cb) {
  const std::optional<OpenCompressor> open = Open().Get(hic);
  return open ? FillInfo(*open->entry, info, cb) : 0;
}

extern "C" LRESULT ICSendMessage(HIC hic, UINT message, DWORD_PTR param1, DWORD_PTR param2) {
  const std::optional<OpenCompressor> open = Open().Get(hic);
  if (!open) return ICERROR_BADPARAM;
  const Compressor& c = *open->entry;
  auto* value = reinterpret_cast<DWORD*>(param1);
  switch (message) {
    case ICM_GETDEFAULTQUALITY:
    case ICM_GETDEFAULTKEYFRAMERATE:
      if (!value) return ICERROR_BADPARAM;
      *value = message == ICM_GETDEFAULTQUALITY ? c.defaultQuality : c.defaultKeyFrameRate;
      return ICERROR_OK;
    case ICM_GETSTATE:
    case ICM_SETSTATE:
      // The built-in compressors keep no settings of their own.
      return 0;
    case ICM_GETINFO:
      return FillInfo(c, reinterpret_cast<ICINFO*>(param1), static_cast<DWORD>(param2));
    case ICM_COMPRESS_QUERY:
      if (!param1) return ICERROR_BADPARAM;
      return c.accepts(ReadInput(reinterpret_cast<const void*>(param1))) ? ICERROR_OK : ICERROR_BADFORMAT;
    default:
      return ICERROR_UNSUPPORTED;
  }
}

extern "C" LRESULT ICClose(HIC hic) { return Open().Remove(hic) ? ICERROR_OK : ICERROR_BADPARAM; }

extern "C" HRESULT AVIMakeCompressedStream(PAVISTREAM* compressed, PAVISTREAM source,
                                           const AVICOMPRESSOPTIONS* options, const void*) {
  if (!compressed || !options) return AVIERR_BADPARAM;
  *compressed = 0;
  const Compressor* c = Find(options->fccHandler);
  if (!c) return AVIERR_NOCOMPRESSOR;
  const DWORD keyEvery = (options->dwFlags & AVICOMPRESSF_KEYFRAMES) ? options->dwKeyFrameEvery : 0;
  return AddCompressedStream(source, c->make(keyEvery), compressed);
}
