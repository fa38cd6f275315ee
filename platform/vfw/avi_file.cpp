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
#include "vfw/frame_codecs.h"

namespace {

// Writes and reads AVI files through two handle tables, one for files and one for streams, both
// guarded by a single lock. When writing, streams are created and given formats, then
// AVIStreamWrite passes frames to AppendChunk; the first chunk fixes the size of the headers, so
// streams and formats are closed to change from then on. When reading, ParseAvi checks the file as
// it is opened and records where the frames lie, and AVIStreamGetFrame decodes from those records.
// A file lives as long as its reference count, and dropping the last reference runs Finish.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Holds one 16-byte idx1 record. The offset counts from the "movi" type to the chunk's header, so
// the first chunk has offset 4.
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
  // One reference belongs to the file handle, and one more to each open stream, compressor or
  // frame-decoder handle.
  int references = 1;
  bool reading = false;
  AVIFILEINFOA info{};
  // Set once the file handle is given up. Streams can keep the object alive after that, so the
  // flag stops a second release from taking a reference that belongs to a stream.
  bool released = false;
  bool headerWritten = false;
  // Set by AVIStreamWrite after a chunk could not be written. From then on AppendChunk and Finish
  // refuse, so no index is written behind a broken chunk.
  bool failed = false;
  long moviStart = 0;  // offset of the "movi" list type
};

// A frame chunk of a file being read: where its data starts, its size and
// whether the index marks it a key frame.
struct FrameChunk {
  long offset;
  DWORD size;
  bool key;
};

// Shared by the file and by the stream handles open on it. It refers back to the file by handle
// rather than by pointer, so the two do not own each other.
struct AviStream {
  HANDLE file = 0;
  // Becomes the two digits at the start of the chunk ids, which is why a file takes at most 100
  // streams, 0 to 99.
  int number = 0;
  AVISTREAMINFOA info{};
  std::vector<std::uint8_t> format;
  LONG length = 0;
  // Counts data bytes only, without the chunk header or pad byte; it ends up in the headers'
  // buffer size fields.
  DWORD largestChunk = 0;
  std::vector<FrameChunk> frames;
};

struct FrameDecoder;

// Not recursive. Internal helpers such as DropReference expect it to be held already, and
// AVIStreamOpenFromFileA must not hold it, because the entry points it calls lock it themselves.
std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

platform::HandleTable<AviFile>& Files() {
  static platform::HandleTable<AviFile> table(platform::HandleKind::AviFile);
  return table;
}

// One handle type serves plain streams, frame decoders and compressors; whichever of the two
// pointers is set tells them apart. Several handles may share one AviStream.
struct StreamHandle {
  std::shared_ptr<AviStream> stream;
  // Set for the handles of AVIStreamGetFrameOpen.
  std::unique_ptr<FrameDecoder> decoder;
  // Set for the handles of AVIMakeCompressedStream.
  std::unique_ptr<platform::vfw::FrameEncoder> encoder;
  // Receives the encoder's output. AVIStreamWrite points its data here, so the buffer must stay
  // unchanged until AppendChunk returns.
  std::vector<std::uint8_t> encoded;
};

platform::HandleTable<StreamHandle>& Streams() {
  static platform::HandleTable<StreamHandle> table(platform::HandleKind::AviStream);
  return table;
}

class Bytes {
 public:
  // Low byte first whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
  void Four(DWORD v) {
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void Two(WORD v) {
    data.push_back(static_cast<std::uint8_t>(v));
    data.push_back(static_cast<std::uint8_t>(v >> 8));
  }
  void Raw(const std::vector<std::uint8_t>& bytes) { data.insert(data.end(), bytes.begin(), bytes.end()); }
  // Overwrites four bytes that must already exist; it does not grow the buffer.
  void PatchFour(std::size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) data[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  std::vector<std::uint8_t> data;
};

// The array length of 5, four characters and the terminator, makes a code of the wrong length fail
// to compile.
constexpr DWORD Fcc(const char (&s)[5]) { return mmioFOURCC(s[0], s[1], s[2], s[3]); }

// Gives 0 when the format is too short to hold the field, so a caller may probe without checking
// the size. Le has no such check.
LONG FormatLong(const std::vector<std::uint8_t>& format, std::size_t at) {
  if (format.size() < at + 4) return 0;
  return static_cast<LONG>(static_cast<DWORD>(format[at]) | static_cast<DWORD>(format[at + 1]) << 8 |
                           static_cast<DWORD>(format[at + 2]) << 16 | static_cast<DWORD>(format[at + 3]) << 24);
}

// Frame width and height: the stream's frame rectangle, else the format's.
void FrameSize(const AviStream& s, LONG* width, LONG* height) {
  *width = s.info.rcFrame.right - s.info.rcFrame.left;
  *height = s.info.rcFrame.bottom - s.info.rcFrame.top;
  // Falls back to the width at offset 4 and the height at offset 8 of the bitmap header. A
  // top-down bitmap has a negative height, so -240 is taken as 240.
  if (*width <= 0 || *height <= 0) {
    *width = FormatLong(s.format, 4);
    *height = std::abs(FormatLong(s.format, 8));
  }
}

// Stream 12 gives "12dc" when the compression field at offset 16 is nonzero and "12db" otherwise.
// A format under 20 bytes has no such field and counts as uncompressed.
DWORD ChunkId(const AviStream& s) {
  const char tens = static_cast<char>('0' + s.number / 10), units = static_cast<char>('0' + s.number % 10);
  const bool compressed = s.format.size() >= 20 && FormatLong(s.format, 16) != 0;
  return mmioFOURCC(tens, units, 'd', compressed ? 'c' : 'b');
}

// Everything up to and including the "movi" list type.
std::vector<std::uint8_t> Headers(const AviFile& f, DWORD riffSize, DWORD moviSize) {
  // The length of the result depends only on the number of streams and the sizes of their formats.
  // Finish relies on this: its second set of headers covers the first exactly, without touching
  // the frames behind it.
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
    // The first video stream supplies the rate, length and picture size of the main header, while
    // the buffer size is the largest over all streams.
    if (!video && s->info.fccType == streamtypeVIDEO) video = s.get();
    largest = std::max(largest, s->largestChunk);
  }
  LONG width = 0, height = 0;
  if (video) FrameSize(*video, &width, &height);
  // Frames per second, with a scale of 0 taken as 1. A rate of 30000 over a scale of 1001 is about
  // 29.97, and the next field then holds 33366 microseconds per frame.
  const double rate = video && video->info.dwRate ? double(video->info.dwRate) / std::max<DWORD>(1, video->info.dwScale) : 0;
  b.Four(Fcc("avih"));
  b.Four(56);
  b.Four(rate > 0 ? static_cast<DWORD>(1e6 / rate) : 0);
  // Largest chunk times frame rate: 50000 bytes at 25 frames per second gives 1250000. The cap
  // keeps the product within a DWORD, since converting a larger double is undefined.
  b.Four(rate > 0 ? static_cast<DWORD>(std::min(4294967295.0, largest * rate)) : 0);
  b.Four(0);
  b.Four(AVIF_HASINDEX);
  b.Four(video ? static_cast<DWORD>(video->length) : 0);
  b.Four(0);
  b.Four(static_cast<DWORD>(f.streams.size()));
  b.Four(largest);
  b.Four(static_cast<DWORD>(width));
  b.Four(static_cast<DWORD>(height));
  // Sixteen reserved bytes bring the ten fields above, 40 bytes, to the declared 56.
  for (int i = 0; i < 4; ++i) b.Four(0);
  for (const auto& s : f.streams) {
    const std::size_t padded = s->format.size() + (s->format.size() & 1);
    b.Four(Fcc("LIST"));
    // Counts the "strl" type, the strh chunk with its 8-byte header, and the strf header with its
    // padded data. A 40-byte format gives 4 + 8 + 56 + 8 + 40 = 116.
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
    // The chunk states its true size; the pad byte is counted only in the enclosing list.
    b.Four(static_cast<DWORD>(s->format.size()));
    b.Raw(s->format);
    if (s->format.size() & 1) b.data.push_back(0);
  }
  // The size runs from just behind the size field, hence the extra 4. With one stream and a
  // 40-byte format the buffer is 212 bytes here and the field sits at 16, so 192 is stored.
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
  // Provisional sizes: 4 describes a movi list that holds nothing but its type. Finish replaces
  // both once the lengths are known.
  const std::vector<std::uint8_t> headers = Headers(f, 0, 4);
  if (std::fseek(f.host.get(), 0, SEEK_SET) != 0 || !WriteAll(f.host.get(), headers)) return false;
  // The headers end with the "movi" type, so it starts four bytes before their end: 224 bytes of
  // headers put it at 220.
  f.moviStart = static_cast<long>(headers.size()) - 4;
  f.headerWritten = true;
  return true;
}

// Needs Lock held and a stream that belongs to f. A null data pointer is fine with size 0, which
// writes an empty chunk that still counts as a frame.
bool AppendChunk(AviFile& f, AviStream& s, const std::uint8_t* data, DWORD size, DWORD flags) {
  if (f.failed || !EnsureHeaders(f)) return false;
  std::FILE* host = f.host.get();
  if (std::fseek(host, 0, SEEK_END) != 0) return false;
  const long at = std::ftell(host);
  Bytes b;
  b.Four(ChunkId(s));
  b.Four(size);
  if (!WriteAll(host, b.data) || (size && std::fwrite(data, 1, size, host) != size)) return false;
  // Chunks start on even offsets, so odd data gets a pad byte that its size does not count. A
  // 5-byte frame takes 8 + 5 + 1 = 14 bytes, and the next chunk's index offset is 18 if this one's
  // was 4.
  if ((size & 1) && std::fputc(0, host) == EOF) return false;
  // Recorded only after the bytes are written, so the index and the length never include a chunk
  // that failed.
  f.index.push_back({ChunkId(s), flags, static_cast<DWORD>(at - f.moviStart), size});
  s.largestChunk = std::max(s.largestChunk, size);
  ++s.length;
  return true;
}

// Writes the index and the final headers; false when the disk refused.
bool Finish(AviFile& f) {
  if (!f.host || f.reading) return true;
  // EnsureHeaders matters here for a file closed before its first frame: it still gets headers and
  // an empty index.
  if (f.failed || !EnsureHeaders(f)) return false;
  std::FILE* host = f.host.get();
  if (std::fseek(host, 0, SEEK_END) != 0) return false;
  // Measured before the index is appended, because idx1 follows the movi list and is not part of
  // it.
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
  // The RIFF size leaves out its own 8-byte header, and the movi size counts from the list type.
  // With 224 bytes of headers and one 5-byte frame, moviEnd is 238 and end is 262, so the sizes
  // are 254 and 18.
  const std::vector<std::uint8_t> headers =
      Headers(f, static_cast<DWORD>(end - 8), static_cast<DWORD>(moviEnd - f.moviStart));
  if (std::fseek(host, 0, SEEK_SET) != 0 || !WriteAll(host, headers)) return false;
  return std::fflush(host) == 0;
}

// Called with Lock held, once for each reference given up. The last one finishes the file and
// removes it from the table, so pointers to the AviFile must not be used afterwards.
void DropReference(HANDLE fileHandle) {
  AviFile* f = Files().get(fileHandle);
  if (!f || --f->references > 0) return;
  Finish(*f);
  Files().remove(fileHandle);
}


// Reading: every chunk must lie inside its parent and the file; the stream
// formats, the index and the frame chunks are checked before they are used.

struct ChunkHeader {
  DWORD id = 0;
  DWORD size = 0;
  long data = 0;
};

class Reader {
 public:
  // If the seek fails the size stays 0, and any read of one or more bytes is then refused.
  explicit Reader(std::FILE* host) : host_(host) {
    if (std::fseek(host_, 0, SEEK_END) == 0) size_ = std::ftell(host_);
  }
  long Size() const { return size_; }
  bool Bytes(long at, void* out, std::size_t n) {
    // Compared in 64 bits, so an offset plus a large count cannot wrap around and pass.
    if (at < 0 || static_cast<std::uint64_t>(at) + n > static_cast<std::uint64_t>(size_)) return false;
    return std::fseek(host_, at, SEEK_SET) == 0 && std::fread(out, 1, n, host_) == n;
  }
  bool Four(long at, DWORD* v) {
    std::uint8_t b[4];
    if (!Bytes(at, b, 4)) return false;
    *v = b[0] | static_cast<DWORD>(b[1]) << 8 | static_cast<DWORD>(b[2]) << 16 | static_cast<DWORD>(b[3]) << 24;
    return true;
  }
  // The chunk at `at`, refused unless it ends by `limit`.
  bool Chunk(long at, long limit, ChunkHeader* c) {
    // The 8-byte header must fit before the limit as well as the data. The pad byte is not
    // counted, so an odd last chunk may end exactly at the limit.
    if (at + 8 > limit || !Four(at, &c->id) || !Four(at + 4, &c->size)) return false;
    c->data = at + 8;
    return static_cast<std::uint64_t>(c->data) + c->size <= static_cast<std::uint64_t>(limit);
  }

 private:
  std::FILE* host_;
  long size_ = 0;
};

// Steps over the pad byte too: data at 100 with size 5 puts the next chunk at 106.
long After(const ChunkHeader& c) { return c.data + static_cast<long>(c.size) + static_cast<long>(c.size & 1); }

// Needs at + 4 bytes to be present; callers establish the size first.
DWORD Le(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | static_cast<DWORD>(b[at + 1]) << 8 | static_cast<DWORD>(b[at + 2]) << 16 |
         static_cast<DWORD>(b[at + 3]) << 24;
}

// A video format: a BITMAPINFOHEADER of sane size with at most 256 colours
// that all fit in the strf chunk.
bool ValidVideoFormat(const std::vector<std::uint8_t>& f) {
  // The reads at fixed offsets below depend on these 40 bytes being there.
  if (f.size() < 40) return false;
  const DWORD headerSize = Le(f, 0);
  const LONG width = static_cast<LONG>(Le(f, 4)), height = static_cast<LONG>(Le(f, 8));
  const int bits = f[14] | f[15] << 8;
  const DWORD colours = Le(f, 32);
  if (headerSize < 40 || headerSize > f.size() || colours > 256) return false;
  // A negative height means rows stored top-down and is allowed, but zero is not. The limits also
  // bound the buffers later sized from width and height.
  if (width <= 0 || width > 32768 || height == 0 || height < -32768 || height > 32768) return false;
  if (bits <= 0 || bits > 32) return false;
  // A 40-byte header with 256 colours needs 40 + 1024 = 1064 bytes. The colour limit above keeps
  // the product small.
  return static_cast<std::uint64_t>(headerSize) + 4ull * colours <= f.size();
}

bool ReadStreamList(Reader& r, const ChunkHeader& list, AviStream& s) {
  bool haveHeader = false, haveFormat = false;
  const long end = list.data + static_cast<long>(list.size);
  // Starts behind the four bytes of the "strl" type. Chunks other than strh and strf are stepped
  // over, and the two may come in either order.
  for (long at = list.data + 4; at + 8 <= end;) {
    ChunkHeader c;
    if (!r.Chunk(at, end, &c)) return false;
    if (c.id == Fcc("strh")) {
      // The fields read below end at byte 48. The frame rectangle that may follow is not read; for
      // video it is derived from the format instead.
      if (c.size < 48) return false;
      std::vector<std::uint8_t> h(c.size);
      if (!r.Bytes(c.data, h.data(), h.size())) return false;
      s.info.fccType = Le(h, 0);
      s.info.fccHandler = Le(h, 4);
      s.info.dwFlags = Le(h, 8);
      s.info.dwInitialFrames = Le(h, 16);
      s.info.dwScale = Le(h, 20);
      s.info.dwRate = Le(h, 24);
      s.info.dwStart = Le(h, 28);
      s.info.dwLength = Le(h, 32);
      s.info.dwSuggestedBufferSize = Le(h, 36);
      s.info.dwQuality = Le(h, 40);
      s.info.dwSampleSize = Le(h, 44);
      haveHeader = true;
    } else if (c.id == Fcc("strf")) {
      // Caps the format at 1 MiB before memory is set aside for it.
      if (c.size > (1u << 20)) return false;
      s.format.resize(c.size);
      if (!r.Bytes(c.data, s.format.data(), s.format.size())) return false;
      haveFormat = true;
    }
    at = After(c);
  }
  if (!haveHeader || !haveFormat) return false;
  if (s.info.fccType == streamtypeVIDEO) {
    if (!ValidVideoFormat(s.format)) return false;
    s.info.rcFrame = {0, 0, static_cast<LONG>(Le(s.format, 4)), std::abs(static_cast<LONG>(Le(s.format, 8)))};
  }
  return true;
}

// The stream number of a movi chunk id ("00db"), or -1.
int ChunkStream(DWORD id) {
  // Only the first two characters count: "07db" gives 7, and the two type letters are not looked
  // at.
  const char a = static_cast<char>(id & 0xFF), b = static_cast<char>((id >> 8) & 0xFF);
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

bool AddFrame(AviFile& f, Reader& r, DWORD id, long chunkAt, DWORD size, long moviData, long moviEnd, bool key) {
  const int n = ChunkStream(id);
  // A chunk that belongs to no known stream is passed over as a success; only a damaged one makes
  // the file invalid.
  if (n < 0 || n >= static_cast<int>(f.streams.size())) return true;
  ChunkHeader c;
  // The chunk found in the file must agree with what the caller said about it, so an index entry
  // with the wrong id, size or place is refused.
  if (chunkAt < moviData || !r.Chunk(chunkAt, moviEnd, &c) || c.id != id || c.size != size) return false;
  AviStream& s = *f.streams[static_cast<std::size_t>(n)];
  s.frames.push_back({c.data, c.size, key});
  s.largestChunk = std::max(s.largestChunk, c.size);
  return true;
}

bool ReadIndex(AviFile& f, Reader& r, const ChunkHeader& idx1, long moviType, long moviEnd) {
  if (idx1.size % 16 != 0) return false;
  const DWORD count = idx1.size / 16;
  if (count == 0) return true;
  // The first entry settles the base for the whole index. With the "movi" type at 220, a first
  // offset of 4 counts from there, while 224 counts from the start of the file.
  DWORD firstOffset = 0;
  if (!r.Four(idx1.data + 8, &firstOffset)) return false;
  // Offsets count from the "movi" type, or in some files from the file's start.
  const long base = static_cast<long>(firstOffset) >= moviType ? 0 : moviType;
  for (DWORD i = 0; i < count; ++i) {
    DWORD id, flags, offset, size;
    const long at = idx1.data + static_cast<long>(i) * 16;
    if (!r.Four(at, &id) || !r.Four(at + 4, &flags) || !r.Four(at + 8, &offset) || !r.Four(at + 12, &size))
      return false;
    // These entries describe groups of chunks, not frames.
    if (id == Fcc("LIST") || id == Fcc("rec ")) continue;
    // Checked in 64 bits before the offset is narrowed to long for the sum below.
    if (static_cast<std::uint64_t>(base) + offset > static_cast<std::uint64_t>(moviEnd)) return false;
    if (!AddFrame(f, r, id, base + static_cast<long>(offset), size, moviType + 4, moviEnd, flags & AVIIF_KEYFRAME))
      return false;
  }
  return true;
}

// Without an index only a stream's first frame counts as a key frame.
bool IsFirstChunk(const AviFile& f, DWORD id) {
  const int n = ChunkStream(id);
  return n >= 0 && n < static_cast<int>(f.streams.size()) && f.streams[static_cast<std::size_t>(n)]->frames.empty();
}

bool ScanMovi(AviFile& f, Reader& r, long from, long end) {
  for (long at = from; at + 8 <= end;) {
    ChunkHeader c;
    if (!r.Chunk(at, end, &c)) return false;
    DWORD type = 0;
    // A "rec " list groups frames, so its contents are scanned by the same function with the
    // list's own bounds. Other lists go to AddFrame, which passes over them because their id has
    // no stream number.
    if (c.id == Fcc("LIST") && c.size >= 4 && r.Four(c.data, &type) && type == Fcc("rec ")) {
      if (!ScanMovi(f, r, c.data + 4, c.data + static_cast<long>(c.size))) return false;
    } else if (!AddFrame(f, r, c.id, at, c.size, from, end, IsFirstChunk(f, c.id))) {
      return false;
    }
    at = After(c);
  }
  return true;
}

bool ParseAvi(AviFile& f) {
  Reader r(f.host.get());
  ChunkHeader riff;
  DWORD form = 0;
  if (!r.Chunk(0, r.Size(), &riff) || riff.id != Fcc("RIFF") || !r.Four(8, &form) || form != Fcc("AVI "))
    return false;
  const long end = riff.data + static_cast<long>(riff.size);
  long moviType = -1, moviEnd = -1;
  ChunkHeader idx1;
  bool haveIndex = false, haveHeader = false;
  DWORD microseconds = 0;
  // The first chunk comes after the RIFF id, the size and the form type, 12 bytes in all.
  for (long at = 12; at + 8 <= end;) {
    ChunkHeader c;
    if (!r.Chunk(at, end, &c)) return false;
    DWORD type = 0;
    if (c.id == Fcc("LIST") && (c.size < 4 || !r.Four(c.data, &type))) return false;
    if (c.id == Fcc("LIST") && type == Fcc("hdrl")) {
      const long listEnd = c.data + static_cast<long>(c.size);
      for (long in = c.data + 4; in + 8 <= listEnd;) {
        ChunkHeader h;
        if (!r.Chunk(in, listEnd, &h)) return false;
        DWORD inner = 0;
        if (h.id == Fcc("avih")) {
          // The last field read, the height, ends at byte 40.
          if (h.size < 40) return false;
          std::vector<std::uint8_t> a(h.size);
          if (!r.Bytes(h.data, a.data(), a.size())) return false;
          microseconds = Le(a, 0);
          f.info.dwMaxBytesPerSec = Le(a, 4);
          f.info.dwFlags = Le(a, 12);
          f.info.dwLength = Le(a, 16);
          f.info.dwSuggestedBufferSize = Le(a, 28);
          f.info.dwWidth = Le(a, 32);
          f.info.dwHeight = Le(a, 36);
          haveHeader = true;
        } else if (h.id == Fcc("LIST") && h.size >= 4 && r.Four(h.data, &inner) && inner == Fcc("strl")) {
          if (f.streams.size() >= 100) return false;
          auto s = std::make_shared<AviStream>();
          s->number = static_cast<int>(f.streams.size());
          if (!ReadStreamList(r, h, *s)) return false;
          f.streams.push_back(s);
        }
        in = After(h);
      }
    } else if (c.id == Fcc("LIST") && type == Fcc("movi")) {
      moviType = c.data;
      moviEnd = c.data + static_cast<long>(c.size);
    } else if (c.id == Fcc("idx1")) {
      // Only remembered here. Its entries can be checked once the streams and the bounds of the
      // movi list are known, which is after this loop.
      idx1 = c;
      haveIndex = true;
    }
    at = After(c);
  }
  if (!haveHeader || moviType < 0) return false;
  if (haveIndex ? !ReadIndex(f, r, idx1, moviType, moviEnd) : !ScanMovi(f, r, moviType + 4, moviEnd)) return false;
  f.info.dwStreams = static_cast<DWORD>(f.streams.size());
  // Microseconds per frame over a million per second: 40000 gives 1000000 / 40000, or 25 frames
  // per second. The first video stream's own rate replaces this below.
  f.info.dwScale = microseconds ? microseconds : 1;
  f.info.dwRate = microseconds ? 1000000 : 0;
  for (const auto& s : f.streams) {
    // The length is the number of frames actually found, not the count the header claims.
    s->length = static_cast<LONG>(std::min<std::size_t>(s->frames.size(), 0x7FFFFFFF));
  }
  for (const auto& s : f.streams) {
    if (s->info.fccType == streamtypeVIDEO) {
      f.info.dwScale = s->info.dwScale;
      f.info.dwRate = s->info.dwRate;
      break;
    }
  }
  std::strncpy(f.info.szFileType, "AVI", sizeof f.info.szFileType - 1);
  return true;
}

// Opens and parses without Lock, since no other thread can reach the file until it is in the
// table. On failure the unique_ptr closes it.
HRESULT OpenForReading(PAVIFILE* file, LPCSTR fileName) {
  const std::string host = platform::HostPath(fileName);
  if (host.empty()) return AVIERR_FILEOPEN;
  auto f = std::make_unique<AviFile>();
  f->reading = true;
  f->host.reset(std::fopen(host.c_str(), "rb"));
  if (!f->host) return AVIERR_FILEOPEN;
  if (!ParseAvi(*f)) return AVIERR_BADFORMAT;
  std::lock_guard lock(Lock());
  const HANDLE h = Files().add(std::move(f));
  if (!h) return AVIERR_MEMORY;
  *file = h;
  return AVIERR_OK;
}

// Turns the stream's frames into packed DIBs of the wanted depth.
struct FrameDecoder {
  std::shared_ptr<AviStream> stream;
  // For compressed streams this becomes the depth of the codec's canvas, not the one in the
  // format.
  int sourceBits = 0;
  int wantedBits = 24;
  LONG width = 0;
  LONG height = 0;
  bool bottomUp = true;
  std::vector<std::uint8_t> palette;  // blue, green, red, reserved
  std::vector<std::uint8_t> source;
  std::vector<std::uint8_t> output;  // header, colours, rows
  // Compressed frames are decoded onto the source rows, one after another
  // from a key frame; canvasFrame is the frame they hold.
  std::unique_ptr<platform::vfw::FrameDecoderCodec> codec;
  LONG canvasFrame = -1;
  std::vector<std::uint8_t> chunk;
  std::size_t bitsOffset = 0;
  // The position whose picture is in output, or -1 for none. Asking for it again costs no
  // decoding.
  LONG decoded = -1;
};

std::size_t Stride(LONG width, int bits) { return platform::vfw::DibStride(width, bits); }

constexpr DWORD BI_RLE8_CODE = 1;

// Runs the codec from the key frame at or before the position (or on from
// the frame the canvas holds) up to the position.
bool DecodeCompressed(FrameDecoder& d, AviFile& f, LONG position) {
  const auto& frames = d.stream->frames;
  LONG key = position;
  while (key > 0 && !frames[static_cast<std::size_t>(key)].key) --key;
  LONG from = key;
  // With key frames at 0 and 10 and position 14, a canvas holding 12 needs only 13 and 14. One
  // holding 8 or 15 is of no use, so the codec restarts on a cleared canvas at 10.
  if (d.canvasFrame >= key && d.canvasFrame <= position) {
    from = d.canvasFrame + 1;
  } else {
    d.codec->Restart();
    d.source.assign(Stride(d.width, d.sourceBits) * static_cast<std::size_t>(d.height), 0);
  }
  Reader r(f.host.get());
  for (LONG i = from; i <= position; ++i) {
    const FrameChunk& c = frames[static_cast<std::size_t>(i)];
    // Marks the canvas as unusable while a frame is being decoded; if that fails, the next call
    // restarts from a key frame instead of building on half a picture.
    d.canvasFrame = -1;
    // An empty chunk leaves the canvas as it is, yet the canvas still moves on to that frame.
    if (c.size > 0) {
      d.chunk.resize(c.size);
      if (!r.Bytes(c.offset, d.chunk.data(), c.size) || !d.codec->Decode(d.chunk, d.source)) return false;
    }
    d.canvasFrame = i;
  }
  return true;
}

// Returns null for whatever it cannot convert. The decoder it builds has its output header and
// palette filled in already, so later frames only replace the rows.
std::unique_ptr<FrameDecoder> MakeDecoder(const std::shared_ptr<AviStream>& s, const void* wanted) {
  const std::vector<std::uint8_t>& f = s->format;
  if (s->info.fccType != streamtypeVIDEO || !ValidVideoFormat(f)) return nullptr;
  auto d = std::make_unique<FrameDecoder>();
  d->stream = s;
  d->sourceBits = f[14] | f[15] << 8;
  const DWORD compression = Le(f, 16);
  d->width = static_cast<LONG>(Le(f, 4));
  const LONG h = static_cast<LONG>(Le(f, 8));
  d->height = std::abs(h);
  d->bottomUp = h > 0;
  if (compression != 0) {
    // Compressed rows are always stored bottom-up.
    if (!d->bottomUp) return nullptr;
    if (compression == BI_RLE8_CODE && d->sourceBits == 8) {
      d->codec = platform::vfw::MakeRle8Decoder(d->width, d->height);
    } else {
      d->codec = platform::vfw::MakeLibavDecoder(f, s->info.fccHandler, d->width, d->height);
    }
    if (!d->codec) return nullptr;
    d->sourceBits = d->codec->CanvasBits();
  }
  if (d->sourceBits != 8 && d->sourceBits != 24 && d->sourceBits != 32) return nullptr;
  if (d->sourceBits == 8) {
    // A colour count of 0 means the full 256.
    const DWORD colours = Le(f, 32) ? Le(f, 32) : 256;
    const std::size_t from = Le(f, 0);
    d->palette.assign(1024, 0);
    // Copies no more colours than the format holds; the rest stay black. ValidVideoFormat has made
    // sure the header size is within the format, so the subtraction cannot wrap.
    const std::size_t n = std::min<std::size_t>(colours * 4, f.size() - from);
    std::copy(f.begin() + static_cast<long>(from), f.begin() + static_cast<long>(from + n), d->palette.begin());
  }
  if (wanted) {
    const auto* w = static_cast<const std::uint8_t*>(wanted);
    // Only the depth and compression of the wanted format are read, so it must hold at least 20
    // bytes. Its width and height play no part: the output keeps the stream's size.
    const int bits = w[14] | w[15] << 8;
    const DWORD wantedCompression = static_cast<DWORD>(w[16] | w[17] << 8 | w[18] << 16 | w[19] << 24);
    if (wantedCompression != 0 || (bits != 24 && bits != 8 && bits != 32)) return nullptr;
    // Palette output needs a palette source, as true colour is not reduced to 256 colours.
    if (bits == 8 && d->sourceBits != 8) return nullptr;
    d->wantedBits = bits;
  } else {
    d->wantedBits = d->sourceBits == 8 ? 8 : 24;
  }
  const std::size_t colours = d->wantedBits == 8 ? 256 : 0;
  // Rows begin at 40 + 1024 = 1064 with a palette and at 40 without.
  d->bitsOffset = 40 + colours * 4;
  const std::size_t imageSize = Stride(d->width, d->wantedBits) * static_cast<std::size_t>(d->height);
  d->output.assign(d->bitsOffset + imageSize, 0);
  std::vector<std::uint8_t> header;
  auto put = [&](DWORD v) {
    for (int i = 0; i < 4; ++i) header.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put(40);
  put(static_cast<DWORD>(d->width));
  // A positive height declares the output bottom-up; DecodeFrame orders the rows to match.
  put(static_cast<DWORD>(d->height));
  // The plane count and the depth are two 16-bit fields written as one: 24 bits gives 0x00180001.
  put(1u | static_cast<DWORD>(d->wantedBits) << 16);
  put(0);
  put(static_cast<DWORD>(imageSize));
  put(0);
  put(0);
  put(static_cast<DWORD>(colours));
  put(0);
  std::copy(header.begin(), header.end(), d->output.begin());
  if (colours) std::copy(d->palette.begin(), d->palette.end(), d->output.begin() + 40);
  return d;
}

bool DecodeFrame(FrameDecoder& d, AviFile& f, LONG position) {
  const FrameChunk& chunk = d.stream->frames[static_cast<std::size_t>(position)];
  if (chunk.size == 0) return true;  // an empty frame repeats the one before
  const std::size_t sourceStride = Stride(d.width, d.sourceBits);
  const std::size_t needed = sourceStride * static_cast<std::size_t>(d.height);
  if (d.codec) {
    if (!DecodeCompressed(d, f, position)) return false;
  } else {
    // Extra bytes behind the picture are tolerated, but a chunk too short for all rows is refused.
    if (chunk.size < needed) return false;
    d.source.resize(needed);
    Reader r(f.host.get());
    if (!r.Bytes(chunk.offset, d.source.data(), needed)) return false;
  }
  const std::size_t outStride = Stride(d.width, d.wantedBits);
  for (LONG row = 0; row < d.height; ++row) {
    // Top-down sources are flipped: with a height of 3, output row 0 comes from source row 2.
    const LONG from = d.bottomUp ? row : d.height - 1 - row;
    const std::uint8_t* in = d.source.data() + static_cast<std::size_t>(from) * sourceStride;
    std::uint8_t* out = d.output.data() + d.bitsOffset + static_cast<std::size_t>(row) * outStride;
    for (LONG x = 0; x < d.width; ++x) {
      const std::uint8_t* pixel;
      if (d.sourceBits == 8) {
        if (d.wantedBits == 8) {
          out[x] = in[x];
          continue;
        }
        // Any byte value is a valid index, because the palette is always 256 entries of four
        // bytes.
        pixel = d.palette.data() + in[x] * 4;
      } else {
        pixel = in + static_cast<std::size_t>(x) * (d.sourceBits / 8);
      }
      std::uint8_t* target = out + static_cast<std::size_t>(x) * (d.wantedBits / 8);
      target[0] = pixel[0];
      target[1] = pixel[1];
      target[2] = pixel[2];
      if (d.wantedBits == 32) target[3] = 0;
    }
  }
  return true;
}

}  // namespace

extern "C" void AVIFileInit(void) {}
extern "C" void AVIFileExit(void) {}

extern "C" HRESULT AVIFileOpenA(PAVIFILE* file, LPCSTR fileName, UINT mode, const void* handler) {
  if (!file || !fileName || handler) return AVIERR_BADPARAM;
  *file = 0;
  if ((mode & 0x3) == OF_READ) return OpenForReading(file, fileName);
  // The low two bits of mode hold the access. Writing is offered only together with OF_CREATE, and
  // the "w+b" below empties a file that already exists.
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
  if (f->reading) return AVIERR_READONLY;
  // Another stream would lengthen the headers, which cannot grow once frames lie behind them.
  if (f->headerWritten || f->streams.size() >= 100) return AVIERR_UNSUPPORTED;
  auto s = std::make_shared<AviStream>();
  s->file = file;
  s->info = *info;
  s->info.dwLength = 0;
  s->number = static_cast<int>(f->streams.size());
  // The handle is made before the stream joins the file, so a full table leaves the file
  // unchanged.
  const HANDLE h = Streams().add(std::make_unique<StreamHandle>(StreamHandle{s, nullptr, nullptr, {}}));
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
  if (f->reading) return AVIERR_READONLY;
  if (f->headerWritten) return AVIERR_UNSUPPORTED;
  const auto* bytes = static_cast<const std::uint8_t*>(format);
  // With a compressor attached, the caller's format describes the raw input, and the encoder puts
  // the format of its output into the stream.
  if (handle->encoder) {
    if (!handle->encoder->SetFormat(std::span(bytes, static_cast<std::size_t>(size)), s->format)) {
      // Left empty after a refusal, so a later AVIStreamWrite stops with AVIERR_BADFORMAT.
      s->format.clear();
      return AVIERR_BADFORMAT;
    }
    s->info.fccHandler = handle->encoder->Handler();
    return AVIERR_OK;
  }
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
  if (f->reading || handle->decoder) return AVIERR_READONLY;
  if (size < 0 || samples != 1 || (size > 0 && !buffer)) return AVIERR_BADPARAM;
  if (s->format.empty()) return AVIERR_BADFORMAT;
  // Frames are only ever appended. A negative start means the next position, and one already
  // written is refused.
  if (start >= 0 && start < s->length) return AVIERR_UNSUPPORTED;
  // Fills a gap with empty chunks, which readers show as repeats. With 3 frames written, a start
  // of 5 adds two empty ones and the new frame lands at 5.
  while (start > s->length) {
    if (!AppendChunk(*f, *s, nullptr, 0, 0)) {
      f->failed = true;
      return AVIERR_FILEWRITE;
    }
  }
  const auto* data = static_cast<const std::uint8_t*>(buffer);
  if (handle->encoder) {
    // The compressor decides which frames are key frames.
    bool key = false;
    // Nothing has reached the file yet for this frame, so a failure here does not mark the file as
    // failed.
    if (!handle->encoder->Encode(std::span(data, static_cast<std::size_t>(size)), handle->encoded, key))
      return AVIERR_BADSIZE;
    data = handle->encoded.data();
    size = static_cast<LONG>(handle->encoded.size());
    flags = key ? AVIIF_KEYFRAME : 0;
  }
  if (!AppendChunk(*f, *s, data, static_cast<DWORD>(size), flags)) {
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
  // The removed handle still owns the stream here, so its file field can be read even though the
  // table entry is gone.
  DropReference(handle->stream->file);
  return 0;
}

extern "C" ULONG AVIFileRelease(PAVIFILE file) {
  std::lock_guard lock(Lock());
  AviFile* f = Files().get(file);
  if (!f || f->released) return 0;
  f->released = true;
  // Worked out first, because DropReference may destroy the file.
  const int left = f->references - 1;
  DropReference(file);
  return static_cast<ULONG>(std::max(left, 0));
}

extern "C" HRESULT AVIFileInfoA(PAVIFILE file, LPAVIFILEINFOA info, LONG size) {
  if (!info || size < static_cast<LONG>(sizeof(AVIFILEINFOA))) return AVIERR_BADPARAM;
  std::lock_guard lock(Lock());
  const AviFile* f = Files().get(file);
  if (!f || f->released) return AVIERR_BADHANDLE;
  if (!f->reading) return AVIERR_UNSUPPORTED;
  *info = f->info;
  return AVIERR_OK;
}

extern "C" HRESULT AVIFileGetStream(PAVIFILE file, PAVISTREAM* stream, DWORD type, LONG n) {
  if (!stream) return AVIERR_BADPARAM;
  *stream = 0;
  std::lock_guard lock(Lock());
  AviFile* f = Files().get(file);
  if (!f || f->released) return AVIERR_BADHANDLE;
  if (!f->reading) return AVIERR_UNSUPPORTED;
  for (const auto& s : f->streams) {
    if (type != 0 && s->info.fccType != type) continue;
    // Counts matching streams only: type video with n = 1 picks the second video stream, and type
    // 0 matches any.
    if (n-- > 0) continue;
    // Streams read from a file get their file handle here, since it did not exist while the file
    // was being parsed.
    s->file = file;
    const HANDLE h = Streams().add(std::make_unique<StreamHandle>(StreamHandle{s, nullptr, nullptr, {}}));
    if (!h) return AVIERR_MEMORY;
    ++f->references;
    *stream = h;
    return AVIERR_OK;
  }
  return AVIERR_NODATA;
}

extern "C" HRESULT AVIStreamOpenFromFileA(PAVISTREAM* stream, LPCSTR fileName, DWORD type, LONG n, UINT mode,
                                          const void* handler) {
  if (!stream) return AVIERR_BADPARAM;
  *stream = 0;
  if ((mode & 0x3) != OF_READ) return AVIERR_UNSUPPORTED;
  PAVIFILE file = 0;
  const HRESULT opened = AVIFileOpenA(&file, fileName, mode, handler);
  if (opened != AVIERR_OK) return opened;
  const HRESULT got = AVIFileGetStream(file, stream, type, n);
  // After a success the stream's own reference keeps the file open; after a failure this was the
  // last reference and the file closes.
  AVIFileRelease(file);
  return got;
}

extern "C" HRESULT AVIStreamInfoA(PAVISTREAM stream, LPAVISTREAMINFOA info, LONG size) {
  if (!info || size < static_cast<LONG>(sizeof(AVISTREAMINFOA))) return AVIERR_BADPARAM;
  std::lock_guard lock(Lock());
  const StreamHandle* handle = Streams().get(stream);
  if (!handle || handle->decoder) return AVIERR_BADHANDLE;
  *info = handle->stream->info;
  // The length found or written so far replaces the one in the stored header.
  info->dwLength = static_cast<DWORD>(handle->stream->length);
  return AVIERR_OK;
}

extern "C" HRESULT AVIStreamReadFormat(PAVISTREAM stream, LONG position, LPVOID format, LONG* size) {
  if (!size || position < 0) return AVIERR_BADPARAM;
  std::lock_guard lock(Lock());
  const StreamHandle* handle = Streams().get(stream);
  if (!handle || handle->decoder) return AVIERR_BADHANDLE;
  const std::vector<std::uint8_t>& f = handle->stream->format;
  if (!format) {
    *size = static_cast<LONG>(f.size());
    return AVIERR_OK;
  }
  if (*size < 0) return AVIERR_BADPARAM;
  // A short buffer still gets what fits: for a 1064-byte format and room for 40, the first 40
  // bytes are copied and AVIERR_BUFFERTOOSMALL is returned.
  const std::size_t n = std::min(f.size(), static_cast<std::size_t>(*size));
  std::copy(f.begin(), f.begin() + static_cast<long>(n), static_cast<std::uint8_t*>(format));
  *size = static_cast<LONG>(n);
  return f.size() > n ? AVIERR_BUFFERTOOSMALL : AVIERR_OK;
}

extern "C" PGETFRAME AVIStreamGetFrameOpen(PAVISTREAM stream, const void* wanted) {
  std::lock_guard lock(Lock());
  const StreamHandle* handle = Streams().get(stream);
  if (!handle || handle->decoder) return 0;
  const AviFile* f = Files().get(handle->stream->file);
  if (!f || !f->reading) return 0;
  std::unique_ptr<FrameDecoder> decoder = MakeDecoder(handle->stream, wanted);
  if (!decoder) return 0;
  AviFile* owner = Files().get(handle->stream->file);
  // The new handle shares the stream but has its own decoder, so several can stand at different
  // positions of one stream.
  const HANDLE h =
      Streams().add(std::make_unique<StreamHandle>(StreamHandle{handle->stream, std::move(decoder), nullptr, {}}));
  if (h) ++owner->references;
  return h;
}

extern "C" LPVOID AVIStreamGetFrame(PGETFRAME frames, LONG position) {
  std::lock_guard lock(Lock());
  StreamHandle* handle = Streams().get(frames);
  if (!handle || !handle->decoder) return nullptr;
  FrameDecoder& d = *handle->decoder;
  AviFile* f = Files().get(handle->stream->file);
  if (!f || position < 0 || position >= d.stream->length) return nullptr;
  if (position != d.decoded) {
    // Empty frames repeat the last real frame at or before them.
    LONG first = position;
    while (first > 0 && d.stream->frames[static_cast<std::size_t>(first)].size == 0) --first;
    // If frames 6 and 7 are empty, position 7 decodes frame 5. On failure the output may no longer
    // match any position, hence the reset to -1.
    if (!DecodeFrame(d, *f, first)) {
      d.decoded = -1;
      return nullptr;
    }
    d.decoded = position;
  }
  // Points into the decoder's own buffer: the next frame overwrites it, and closing the handle
  // frees it.
  return d.output.data();
}

extern "C" HRESULT AVIStreamGetFrameClose(PGETFRAME frames) {
  std::lock_guard lock(Lock());
  StreamHandle* handle = Streams().get(frames);
  // A plain stream handle is refused here and has to go through AVIStreamRelease.
  if (!handle || !handle->decoder) return AVIERR_BADHANDLE;
  std::unique_ptr<StreamHandle> removed = Streams().remove(frames);
  DropReference(removed->stream->file);
  return AVIERR_OK;
}

namespace platform::vfw {

HRESULT AddCompressedStream(PAVISTREAM source, std::unique_ptr<FrameEncoder> encoder, PAVISTREAM* compressed) {
  std::lock_guard lock(Lock());
  const StreamHandle* handle = Streams().get(source);
  // A compressor cannot be stacked on another compressor or on a frame decoder.
  if (!handle || handle->decoder || handle->encoder) return AVIERR_BADHANDLE;
  AviFile* f = Files().get(handle->stream->file);
  if (!f) return AVIERR_BADHANDLE;
  if (f->reading) return AVIERR_READONLY;
  if (f->headerWritten) return AVIERR_UNSUPPORTED;
  // Both handles now lead to the same stream, each with its own reference, so the source may be
  // released first. Only writes through the new handle are compressed.
  const HANDLE h =
      Streams().add(std::make_unique<StreamHandle>(StreamHandle{handle->stream, nullptr, std::move(encoder), {}}));
  if (!h) return AVIERR_MEMORY;
  ++f->references;
  *compressed = h;
  return AVIERR_OK;
}

}  // namespace platform::vfw
