// AVI 1.0 files written stream by stream: the headers are laid out when the
// first frame arrives, frames are appended to the movi list as they come, and
// the last release writes the idx1 index and rewrites the headers with the
// final lengths and buffer sizes.
#include <platform/vfw.h>

#include <platform/files.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "internal/handle_table.h"
#include "internal/host_path.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct IndexEntry {
  DWORD chunkId;
  DWORD flags;
  DWORD offset;
  DWORD size;
};

struct AviStream;

struct AviFile {
  std::unique_ptr<std::FILE, FileCloser> host;
  // Kept until the file is finished, also after a stream's release.
  std::vector<std::shared_ptr<AviStream>> streams;
  std::vector<IndexEntry> index;
  int references = 1;
  bool released = false;
  bool headerWritten = false;
  bool failed = false;
  long moviStart = 0;  // offset of the "movi" list type
};

struct AviStream {
  HANDLE file = 0;
  int number = 0;
  AVISTREAMINFOA info{};
  std::vector<std::uint8_t> format;
  LONG length = 0;
  DWORD largestChunk = 0;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

platform::HandleTable<AviFile>& Files() {
  static platform::HandleTable<AviFile> table(platform::HandleKind::AviFile);
  return table;
}

struct StreamHandle {
  std::shared_ptr<AviStream> stream;
};

platform::HandleTable<StreamHandle>& Streams() {
  static platform::HandleTable<StreamHandle> table(platform::HandleKind::AviStream);
  return table;
}

class Bytes {
 public:
  void Four(DWORD v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Two(WORD v) {
    data.push_back(static_cast<std::uint8_t>(v));
    data.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void Raw(const std::vector<std::uint8_t>& bytes) { data.insert(data.end(), bytes.begin(), bytes.end()); }
  void PatchFour(std::size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::vector<std::uint8_t> data;
};

constexpr DWORD Fcc(const char (&s)[5]) { return mmioFOURCC(s[0], s[1], s[2], s[3]); }

LONG FormatLong(const std::vector<std::uint8_t>& format, std::size_t at) {
  if (format.size() < at + 4) return 0;
  return static_cast<LONG>(static_cast<DWORD>(format[at]) | static_cast<DWORD>(format[at + 1]) << 8 |
                           static_cast<DWORD>(format[at + 2]) << 16 | static_cast<DWORD>(format[at + 3]) << 24);
}

// Frame width and height: the stream's frame rectangle, else the format's.
void FrameSize(const AviStream& s, LONG* width, LONG* height) {
  *width = s.info.rcFrame.right - s.info.rcFrame.left;
  *height = s.info.rcFrame.bottom - s.info.rcFrame.top;
  if (*width <= 0 || *height <= 0) {
    *width = FormatLong(s.format, 4);
    *height = std::abs(FormatLong(s.format, 8));
  }
}

DWORD ChunkId(const AviStream& s) {
  const char tens = static_cast<char>('0' + s.number / 10), units = static_cast<char>('0' + s.number % 10);
  const bool compressed = s.format.size() >= 20 && FormatLong(s.format, 16) != 0;
  return mmioFOURCC(tens, units, 'd', compressed ? 'c' : 'b');
}

// Everything up to and including the "movi" list type.
std::vector<std::uint8_t> Headers(const AviFile& f, DWORD riffSize, DWORD moviSize) {
  Bytes b;
  b.Four(Fcc("RIFF"));
  b.Four(riffSize);
  b.Four(Fcc("AVI "));
  b.Four(Fcc("LIST"));
  const std::size_t hdrlSize = b.data.size();
  b.Four(0);
  b.Four(Fcc("hdrl"));
  const AviStream* video = nullptr;
  DWORD largest = 0;
  for (const auto& s : f.streams) {
    if (!video && s->info.fccType == streamtypeVIDEO) video = s.get();
    largest = std::max(largest, s->largestChunk);
  }
  LONG width = 0, height = 0;
  if (video) FrameSize(*video, &width, &height);
  const double rate = video && video->info.dwRate ? double(video->info.dwRate) / std::max<DWORD>(1, video->info.dwScale) : 0;
  b.Four(Fcc("avih"));
  b.Four(56);
  b.Four(rate > 0 ? static_cast<DWORD>(1e6 / rate) : 0);
  b.Four(rate > 0 ? static_cast<DWORD>(std::min(4294967295.0, largest * rate)) : 0);
  b.Four(0);
  b.Four(AVIF_HASINDEX);
  b.Four(video ? static_cast<DWORD>(video->length) : 0);
  b.Four(0);
  b.Four(static_cast<DWORD>(f.streams.size()));
  b.Four(largest);
  b.Four(static_cast<DWORD>(width));
  b.Four(static_cast<DWORD>(height));
  for (int i = 0; i < 4; ++i) b.Four(0);
  for (const auto& s : f.streams) {
    const std::size_t padded = s->format.size() + (s->format.size() & 1);
    b.Four(Fcc("LIST"));
    b.Four(static_cast<DWORD>(4 + 8 + 56 + 8 + padded));
    b.Four(Fcc("strl"));
    b.Four(Fcc("strh"));
    b.Four(56);
    b.Four(s->info.fccType);
    b.Four(s->info.fccHandler);
    b.Four(s->info.dwFlags);
    b.Two(s->info.wPriority);
    b.Two(s->info.wLanguage);
    b.Four(s->info.dwInitialFrames);
    b.Four(s->info.dwScale);
    b.Four(s->info.dwRate);
    b.Four(s->info.dwStart);
    b.Four(static_cast<DWORD>(s->length));
    b.Four(s->largestChunk);
    b.Four(s->info.dwQuality);
    b.Four(s->info.dwSampleSize);
    LONG w = 0, h = 0;
    FrameSize(*s, &w, &h);
    b.Two(0);
    b.Two(0);
    b.Two(static_cast<WORD>(w));
    b.Two(static_cast<WORD>(h));
    b.Four(Fcc("strf"));
    b.Four(static_cast<DWORD>(s->format.size()));
    b.Raw(s->format);
    if (s->format.size() & 1) b.data.push_back(0);
  }
  b.PatchFour(hdrlSize, static_cast<DWORD>(b.data.size() - hdrlSize - 4));
  b.Four(Fcc("LIST"));
  b.Four(moviSize);
  b.Four(Fcc("movi"));
  return b.data;
}

bool WriteAll(std::FILE* host, const std::vector<std::uint8_t>& bytes) {
  return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), host) == bytes.size();
}

bool EnsureHeaders(AviFile& f) {
  if (f.headerWritten) return true;
  const std::vector<std::uint8_t> headers = Headers(f, 0, 4);
  if (std::fseek(f.host.get(), 0, SEEK_SET) != 0 || !WriteAll(f.host.get(), headers)) return false;
  f.moviStart = static_cast<long>(headers.size()) - 4;
  f.headerWritten = true;
  return true;
}

bool AppendChunk(AviFile& f, AviStream& s, const std::uint8_t* data, DWORD size, DWORD flags) {
  if (f.failed || !EnsureHeaders(f)) return false;
  std::FILE* host = f.host.get();
  if (std::fseek(host, 0, SEEK_END) != 0) return false;
  const long at = std::ftell(host);
  Bytes b;
  b.Four(ChunkId(s));
  b.Four(size);
  if (!WriteAll(host, b.data) || (size && std::fwrite(data, 1, size, host) != size)) return false;
  if ((size & 1) && std::fputc(0, host) == EOF) return false;
  f.index.push_back({ChunkId(s), flags, static_cast<DWORD>(at - f.moviStart), size});
  s.largestChunk = std::max(s.largestChunk, size);
  ++s.length;
  return true;
}

// Writes the index and the final headers; false when the disk refused.
bool Finish(AviFile& f) {
  if (!f.host) return true;
  if (f.failed || !EnsureHeaders(f)) return false;
  std::FILE* host = f.host.get();
  if (std::fseek(host, 0, SEEK_END) != 0) return false;
  const long moviEnd = std::ftell(host);
  Bytes index;
  index.Four(Fcc("idx1"));
  index.Four(static_cast<DWORD>(f.index.size() * 16));
  for (const IndexEntry& e : f.index) {
    index.Four(e.chunkId);
    index.Four(e.flags);
    index.Four(e.offset);
    index.Four(e.size);
  }
  if (!WriteAll(host, index.data)) return false;
  const long end = std::ftell(host);
  const std::vector<std::uint8_t> headers =
      Headers(f, static_cast<DWORD>(end - 8), static_cast<DWORD>(moviEnd - f.moviStart));
  if (std::fseek(host, 0, SEEK_SET) != 0 || !WriteAll(host, headers)) return false;
  return std::fflush(host) == 0;
}

void DropReference(HANDLE fileHandle) {
  AviFile* f = Files().get(fileHandle);
  if (!f || --f->references > 0) return;
  Finish(*f);
  Files().remove(fileHandle);
}

}  // namespace

extern "C" void AVIFileInit(void) {}
extern "C" void AVIFileExit(void) {}

extern "C" HRESULT AVIFileOpenA(PAVIFILE* file, LPCSTR fileName, UINT mode, const void* handler) {
  if (!file || !fileName || handler) return AVIERR_BADPARAM;
  *file = 0;
  if ((mode & 0x3) != OF_WRITE || !(mode & OF_CREATE)) return AVIERR_UNSUPPORTED;
  const std::string host = platform::HostPath(fileName);
  if (host.empty()) return AVIERR_FILEOPEN;
  auto f = std::make_unique<AviFile>();
  f->host.reset(std::fopen(host.c_str(), "w+b"));
  if (!f->host) return AVIERR_FILEOPEN;
  std::lock_guard lock(Lock());
  const HANDLE h = Files().add(std::move(f));
  if (!h) return AVIERR_MEMORY;
  *file = h;
  return AVIERR_OK;
}

extern "C" HRESULT AVIFileCreateStreamA(PAVIFILE file, PAVISTREAM* stream, const AVISTREAMINFOA* info) {
  if (!stream || !info) return AVIERR_BADPARAM;
  *stream = 0;
  std::lock_guard lock(Lock());
  AviFile* f = Files().get(file);
  if (!f) return AVIERR_BADHANDLE;
  if (f->headerWritten || f->streams.size() >= 100) return AVIERR_UNSUPPORTED;
  auto s = std::make_shared<AviStream>();
  s->file = file;
  s->info = *info;
  s->info.dwLength = 0;
  s->number = static_cast<int>(f->streams.size());
  const HANDLE h = Streams().add(std::make_unique<StreamHandle>(StreamHandle{s}));
  if (!h) return AVIERR_MEMORY;
  f->streams.push_back(s);
  ++f->references;
  *stream = h;
  return AVIERR_OK;
}

extern "C" HRESULT AVIStreamSetFormat(PAVISTREAM stream, LONG position, LPVOID format, LONG size) {
  std::lock_guard lock(Lock());
  StreamHandle* handle = Streams().get(stream);
  if (!handle) return AVIERR_BADHANDLE;
  AviStream* s = handle->stream.get();
  if (!format || size <= 0 || position < 0) return AVIERR_BADPARAM;
  AviFile* f = Files().get(s->file);
  if (!f) return AVIERR_BADHANDLE;
  if (f->headerWritten) return AVIERR_UNSUPPORTED;
  const auto* bytes = static_cast<const std::uint8_t*>(format);
  s->format.assign(bytes, bytes + size);
  return AVIERR_OK;
}

extern "C" HRESULT AVIStreamWrite(PAVISTREAM stream, LONG start, LONG samples, LPVOID buffer, LONG size,
                                  DWORD flags, LONG* samplesWritten, LONG* bytesWritten) {
  if (samplesWritten) *samplesWritten = 0;
  if (bytesWritten) *bytesWritten = 0;
  std::lock_guard lock(Lock());
  StreamHandle* handle = Streams().get(stream);
  if (!handle) return AVIERR_BADHANDLE;
  AviStream* s = handle->stream.get();
  AviFile* f = Files().get(s->file);
  if (!f) return AVIERR_BADHANDLE;
  if (size < 0 || samples != 1 || (size > 0 && !buffer)) return AVIERR_BADPARAM;
  if (s->format.empty()) return AVIERR_BADFORMAT;
  if (start >= 0 && start < s->length) return AVIERR_UNSUPPORTED;
  while (start > s->length) {
    if (!AppendChunk(*f, *s, nullptr, 0, 0)) {
      f->failed = true;
      return AVIERR_FILEWRITE;
    }
  }
  if (!AppendChunk(*f, *s, static_cast<const std::uint8_t*>(buffer), static_cast<DWORD>(size), flags)) {
    f->failed = true;
    return AVIERR_FILEWRITE;
  }
  if (samplesWritten) *samplesWritten = 1;
  if (bytesWritten) *bytesWritten = size;
  return AVIERR_OK;
}

extern "C" LONG AVIStreamLength(PAVISTREAM stream) {
  std::lock_guard lock(Lock());
  const StreamHandle* handle = Streams().get(stream);
  return handle ? handle->stream->length : -1;
}

extern "C" ULONG AVIStreamRelease(PAVISTREAM stream) {
  std::lock_guard lock(Lock());
  std::unique_ptr<StreamHandle> handle = Streams().remove(stream);
  if (!handle) return 0;
  DropReference(handle->stream->file);
  return 0;
}

extern "C" ULONG AVIFileRelease(PAVIFILE file) {
  std::lock_guard lock(Lock());
  AviFile* f = Files().get(file);
  if (!f || f->released) return 0;
  f->released = true;
  const int left = f->references - 1;
  DropReference(file);
  return static_cast<ULONG>(std::max(left, 0));
}
