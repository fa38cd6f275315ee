// The chunk layer of animation files: chunk headers, field records and
// data records, each read only within the bounds of its parent.
#include "animplayer/kp_reader.h"

#include <platform/memory.h>
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace kp {
namespace {

struct CatalogueEntry {
  char tag[5];
  LONG number;
};

constexpr std::array<CatalogueEntry, 31> kCatalogue = {{
    {"BXKT", kBXKT}, {"VERS", kVERS}, {"PREF", kPREF}, {"RSRC", kRSRC}, {"RLE4", kRLE4}, {"RLE8", kRLE8},
    {"PALT", kPALT}, {"ACTR", kACTR}, {"BKGD", kBKGD}, {"WIPE", kWIPE}, {"SWND", kSWND}, {"SEEN", kSEEN},
    {"FRAM", kFRAM}, {"CMNT", kCMNT}, {"PATH", kPATH}, {"PRTK", kPRTK}, {"CHTK", kCHTK}, {"PTIN", kPTIN},
    {"SCEV", kSCEV}, {"WPEV", kWPEV}, {"TMEV", kTMEV}, {"PLEV", kPLEV}, {"MKEV", kMKEV}, {"SNEV", kSNEV},
    {"BKEV", kBKEV}, {"MCEV", kMCEV}, {"PTEV", kPTEV}, {"CREV", kCREV}, {"EAEV", kEAEV}, {"DSEV", kDSEV},
    {"VDEV", kVDEV},
}};

// Unpacked "tz" data larger than this is taken for a damaged record.
constexpr uint32_t kMaxPlainSize = 64u << 20;

uint32_t Word32(const BYTE* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

LONG CatalogueNumber(const BYTE* tag) {
  for (const auto& entry : kCatalogue)
    if (std::memcmp(entry.tag, tag, 4) == 0) return entry.number;
  return 0;
}

// The chunk walk, with the load's cancel flag (none for the flat entry).
LONG ChunkHeader(LONG stream, LONG& position, LONG end, LONG& chunkEnd, const bool* cancelled) {
  while (true) {
    // A load that cannot get a working block stops before it runs short
    // half way through building its objects.
    HGLOBAL probe = GlobalAlloc(GMEM_MOVEABLE, 65536);
    if (!probe) return kCancelled;
    GlobalFree(probe);
    if (cancelled && *cancelled) return kCancelled;
    if (int64_t{end} - position < 8) {
      position = end;
      return kEndReached;
    }
    if (bxSetPos(stream, position, 0) != position) return kReadError;
    BYTE header[8];
    LONG got = bxLread(stream, header, 8);
    if (got < 0) return kReadError;
    if (got < 8) return kShortRead;
    position += 8;
    // A body that claims more than its parent holds ends with the parent.
    chunkEnd = static_cast<LONG>(std::min<int64_t>(int64_t{position} + Word32(header + 4), end));
    if (LONG number = CatalogueNumber(header)) return number;
    position = chunkEnd;
  }
}

}  // namespace

FieldTable::FieldTable(std::initializer_list<FieldSpec> fields) {
  entries_.push_back(flTagTable{0, 1, {}, 0, 0});
  auto add = [&](LONG code, DWORD type) {
    flTagTable e{code, type, {}, 0, 0};
    LONG id = code == kEndCode ? Id("dn") : code & 0xFFFF;
    e.tag[0] = static_cast<char>(id & 0xFF);
    e.tag[1] = static_cast<char>(id >> 8);
    entries_.push_back(e);
  };
  for (const FieldSpec& f : fields) add(f.code, f.type);
  add(kEndCode, FLT_nn);
  entries_.push_back(flTagTable{0, 0, {}, 0, 0});
}

LONG FieldValue::word(int i) const {
  LONG w;
  std::memcpy(&w, bytes + 4 * i, 4);
  return w;
}

Reader::Reader(LONG stream, LONG base, LONG limit, const ReadOptions& options, File& file)
    : stream_(stream), base_(base), limit_(limit), options_(options), file_(file) {}

LONG Reader::chunkHeader(LONG& position, LONG end, LONG& chunkEnd) {
  LONG result = ChunkHeader(stream_, position, end, chunkEnd, &cancelled_);
  if (result == kCancelled) cancelled_ = true;
  return result;
}

LONG Reader::field(LONG& position, LONG end, FieldTable& table, FieldValue& value) {
  return kpReadFields(stream_, &position, end, table.data(), value.bytes, sizeof value.bytes);
}

bool Reader::skipTo(LONG& position, LONG target) {
  bxFileCompressed(stream_, BX_COMPRESS_NONE);
  if (bxSetPos(stream_, target, 0) != target) return false;
  position = target;
  return true;
}

bool Reader::data(LONG& position, LONG length, std::vector<uint8_t>& out, bool keep, bool always) {
  bool packed = bxFileCompressed(stream_, BX_COMPRESS_QUERY) == BX_COMPRESS_IMPLODE;
  LONG next = position + length;  // the record reader kept it within the chunk
  out.clear();
  if (keep && (always || !options_.headerOnly)) {
    bxFileCompressed(stream_, BX_COMPRESS_NONE);
    if (!packed) {
      out.resize(static_cast<size_t>(length));
      if (length > 0 && bxLread(stream_, out.data(), length) != length) return false;
    } else {
      BYTE header[8];
      if (length < 8 || bxLread(stream_, header, 8) != 8) return false;
      uint32_t packedSize = Word32(header), plainSize = Word32(header + 4);
      if (uint64_t{packedSize} + 8 > static_cast<uint64_t>(length) || plainSize > kMaxPlainSize) return false;
      if (plainSize > 0) {
        out.resize(plainSize);
        if (bxSetPos(stream_, position, 0) != position) return false;
        bxFileCompressed(stream_, BX_COMPRESS_IMPLODE);
        LONG got = bxHread(stream_, out.data(), static_cast<LONG>(plainSize));
        bxFileCompressed(stream_, BX_COMPRESS_NONE);
        if (got != static_cast<LONG>(plainSize)) return false;
      }
    }
  }
  return skipTo(position, next);
}

LONG Reader::embeddedChunk(LONG position, LONG length, LONG& body, LONG& bodyEnd) {
  body = position;
  LONG number = chunkHeader(body, position + length, bodyEnd);
  return number;
}

}  // namespace kp

extern "C" LONG kpReadChunkHeader(LONG stream, LONG* position, LONG end, LONG* chunkEnd) {
  if (!position || !chunkEnd) return kp::kReadError;
  return kp::ChunkHeader(stream, *position, end, *chunkEnd, nullptr);
}

extern "C" LONG kpReadFields(LONG stream, LONG* position, LONG end, flTagTable* table, void* buffer, LONG bufferSize) {
  if (!position || !table || !buffer || bufferSize < 16) return -1;
  LONG code = flReadLL(stream, position, end, table, buffer, bufferSize, 0);
  if (code == FL_NOMATCH) {
    // Records that simply run out at the chunk's end close it like the end
    // record; anything else is a damaged record.
    return *position == end ? 0 : -1;
  }
  return code == kp::kEndCode ? 0 : code;
}
