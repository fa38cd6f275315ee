// Frame sequences of the animation player: run-length frames read from the
// movie file (or decoded from an imported FLI/FLC stream) into a 50-entry
// cache, and whole frames composed from a key frame and the changes after it.
#include "animplayer/kp_sequence.h"

#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_palettes.h"

#include <platform/clock.h>
#include <platform/gdi.h>
#include <platform/memory.h>
#include <platform/mmio.h>
#include <qndul50/halftone.h>
#include <qndul50/movie.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace kp {
namespace {

constexpr LONG kSlice = 2048;
constexpr LONG kReadBuffer = 256 * 1024;

const BackgroundResource* SequenceAt(Context& c, int frame) {
  const PlayerEvent* e = EventInForce(c, kBackgroundKind, frame);
  if (!e) return nullptr;
  const BackgroundResource* r = c.backgrounds.find(std::get<BackgroundEvent>(e->body).background);
  return r && r->source == 2 ? r : nullptr;
}

const FrameRecord* RecordOf(Context& c, int at, int from, int to) {
  const BackgroundResource* r = SequenceAt(c, at);
  if (!r) return nullptr;
  for (const FrameRecord& f : r->record.frames)
    if (f.from == from && f.to == to) return &f;
  return nullptr;
}

// The colours of the palette in force at the frame, as a DIB colour table
// of 256 entries (16 for a 4-bit picture).
void ColoursAt(Context& c, int frame, RGBQUAD* table, UINT count = 256) {
  const PlayerEvent* e = EventInForce(c, kPaletteKind, frame);
  const PaletteResource* p = e ? c.palettes.find(std::get<PaletteEvent>(e->body).palette) : nullptr;
  PALETTEENTRY entries[256] = {};
  const UINT n = p && p->palette.get() ? GetPaletteEntries(p->palette.get(), 0, 256, entries) : 0;
  for (UINT i = 0; i < count; ++i) {
    const PALETTEENTRY& pe = i < n ? entries[i] : PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
    table[i] = {pe.peBlue, pe.peGreen, pe.peRed, 0};
  }
}

// Whether a stored record is read in its 4-bit form: on 16-colour displays,
// and where it has no 8-bit data.
bool FourBit(const FrameRecord& r) {
  return (r.flags & kFrameImported) == 0 && (DisplayColours() == 16 || r.rle8Size == 0);
}

// An 8-bit (or 4-bit) DIB block of the stage's size with room for `data`
// bytes of pixels, which the record's read or decoding fills (the room is
// not cleared: an imported change can take four times the picture).
bxPackedDib NewPicture(Context& c, int frame, LONG width, LONG height, size_t data, DWORD compression, WORD bits = 8) {
  const UINT colours = bits == 4 ? 16 : 256;
  const size_t head = sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD);
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, head + data);
  auto* p = static_cast<uint8_t*>(block ? GlobalLock(block) : nullptr);
  if (!p) return nullptr;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = bits;
  info.biCompression = compression;
  info.biSizeImage = static_cast<DWORD>(data);
  info.biClrUsed = info.biClrImportant = colours;
  std::memcpy(p, &info, sizeof(info));
  ColoursAt(c, frame, reinterpret_cast<RGBQUAD*>(p + sizeof(info)), colours);
  return p;
}

// The rows of the picture that hold a pixel whose colour differs between the
// two tables: empty when no colour changed, the whole picture when many did
// (most rows then hold one) or it is not 8-bit. Each changed colour is
// looked for from both ends of the pixels, which stops at its first and
// last rows.
RECT RowsOfNewColours(bxPackedDib picture, const RGBQUAD* was, const RGBQUAD* now, UINT count) {
  constexpr size_t kFewColours = 8;
  BITMAPINFOHEADER info{};
  if (!bxDibInfo(picture, &info)) return {};
  std::vector<BYTE> changed;
  for (UINT i = 0; i < count; ++i) {
    if (std::memcmp(&was[i], &now[i], sizeof(RGBQUAD)) != 0) changed.push_back(static_cast<BYTE>(i));
  }
  if (changed.empty()) return {};
  const LONG width = info.biWidth, height = info.biHeight;
  if (info.biBitCount != 8 || height < 2 || changed.size() > kFewColours) return {0, 0, width, std::abs(height)};
  // Rows count from the bottom and follow each other in memory.
  const BYTE* bits = bxDibXY(picture, 0, 0);
  const auto stride = static_cast<size_t>(bxDibXY(picture, 0, 1) - bits);
  const size_t bytes = stride * static_cast<size_t>(height);
  size_t lowest = bytes, highest = 0;
  for (const BYTE index : changed) {
    const auto* first = static_cast<const BYTE*>(std::memchr(bits, index, bytes));
    if (!first) continue;
    const auto* last = static_cast<const BYTE*>(memrchr(bits, index, bytes));
    lowest = std::min(lowest, static_cast<size_t>(first - bits) / stride);
    highest = std::max(highest, static_cast<size_t>(last - bits) / stride);
  }
  if (lowest == bytes) return {};
  return {0, height - 1 - static_cast<LONG>(highest), width, height - static_cast<LONG>(lowest)};
}

FrameCache& CacheOf(Context& c) {
  if (!c.frameCache) c.frameCache = std::make_unique<FrameCache>();
  return *c.frameCache;
}

bool OpenMovie(Context& c, FrameCache& cache) {
  if (cache.stream != -1) return true;
  if (c.sourcePath.empty()) return false;
  std::string path = c.sourcePath;
  cache.stream = bxOpenEx(path.data(), BXF_READ | BXF_DENYNONE);
  if (cache.stream == -1) return false;
  // Frames are read one after another while the movie plays: in large blocks.
  if (HMMIO file = bxGetMMIOFileHandle(cache.stream)) mmioSetBuffer(file, nullptr, kReadBuffer, 0);
  return true;
}

CacheEntry& EntryFor(FrameCache& cache, int from, int to, bool composed) {
  for (CacheEntry& e : cache.entries)
    if (e.filled && e.composed == composed && e.from == from && e.to == to) return e;
  for (CacheEntry& e : cache.entries)
    if (!e.filled) return e;
  CacheEntry* oldest = &cache.entries.front();
  for (CacheEntry& e : cache.entries)
    if (e.lastUse < oldest->lastUse) oldest = &e;
  cache.free(*oldest);
  return *oldest;
}

// An imported (FLI/FLC) frame decoded from the animation's chunk: into the
// cache's scratch picture, which has room for the largest change, then kept
// at the size of its changes.
bxPackedDib Decode(Context& c, FrameCache& cache, CacheEntry& e, LONG position, int from, int to) {
  const LONG width = c.stageWidth, height = c.stageHeight;
  const size_t stride = (static_cast<size_t>(width) + 3) & ~size_t{3};
  if (!cache.scratch) {
    cache.scratch = NewPicture(c, to, width, height, 4 * stride * height + 8 * static_cast<size_t>(height) + 16, BI_RGB);
    if (!cache.scratch) return nullptr;
  }
  // The decoder takes colours only into a plain picture.
  auto* header = static_cast<BITMAPINFOHEADER*>(cache.scratch);
  header->biCompression = BI_RGB;
  header->biSizeImage = static_cast<DWORD>(stride * height);
  if (bxSetPos(cache.stream, position, 0) != position || !adAddMovieFrameToDib(cache.stream, cache.scratch)) return nullptr;
  const size_t size = header->biSizeImage;
  e.picture = NewPicture(c, to, width, height, size, BI_RLE8);
  if (!e.picture) return nullptr;
  std::memcpy(bxDibXY(e.picture, 0, 0), bxDibXY(cache.scratch, 0, 0), size);
  e.filled = true;
  e.from = static_cast<uint16_t>(from);
  e.to = static_cast<uint16_t>(to);
  e.left = 0;
  return e.picture;
}

// Reads (a slice of) a stored record into its cache entry; the entry's
// picture once every byte is in.
bxPackedDib Fetch(Context& c, const FrameRecord& record, int from, int to, bool whole) {
  FrameCache& cache = CacheOf(c);
  CacheEntry& e = EntryFor(cache, from, to, false);
  e.lastUse = GetTickCount();
  if (e.filled && e.left == 0) return e.picture;
  if (!OpenMovie(c, cache)) return nullptr;
  const LONG width = c.stageWidth, height = c.stageHeight;
  const bool four = FourBit(record);
  const uint32_t size = four ? record.rle4Size : record.rle8Size;
  if (!e.filled) {
    const bool imported = (record.flags & kFrameImported) != 0;
    const LONG position = c.movieStart + static_cast<LONG>(four ? record.rle4Offset : record.rle8Offset);
    if (imported) return Decode(c, cache, e, position, from, to);
    if (size == 0) return nullptr;
    e.picture = four ? NewPicture(c, to, width, height, size, BI_RLE4, 4) : NewPicture(c, to, width, height, size, BI_RLE8);
    if (!e.picture) return nullptr;
    e.filled = true;
    e.from = static_cast<uint16_t>(from);
    e.to = static_cast<uint16_t>(to);
    e.readPosition = position;
    e.left = static_cast<LONG>(size);
  }
  auto* bits = static_cast<uint8_t*>(e.picture) + sizeof(BITMAPINFOHEADER) + (four ? 16 : 256) * sizeof(RGBQUAD);
  const LONG done = static_cast<LONG>(size) - e.left;
  const LONG count = whole ? e.left : std::min(e.left, kSlice);
  if (bxSetPos(cache.stream, e.readPosition, 0) != e.readPosition ||
      bxLread(cache.stream, bits + done, count) != count) {
    bxClose(cache.stream, nullptr);
    cache.stream = -1;
    cache.free(e);
    return nullptr;
  }
  e.readPosition += count;
  e.left -= count;
  return e.picture;
}

LONG Compose(Context& c, int to, bxPackedDib* out) {
  FrameCache& cache = CacheOf(c);
  CacheEntry& made = EntryFor(cache, 0, to, true);
  if (made.filled) {
    made.lastUse = GetTickCount();
    *out = made.picture;
    return kComposedFrame;
  }
  int key = to;
  bxPackedDib keyPicture = nullptr;
  for (; key >= 1 && !keyPicture; --key)
    if (const FrameRecord* r = RecordOf(c, key, key, key)) keyPicture = Fetch(c, *r, key, key, true);
  if (!keyPicture) return kNoFrame;
  ++key;
  bxPackedDib whole = bxCreateCompatibleDIB(keyPicture, c.stageWidth, c.stageHeight);
  if (!whole || !dibPlayRLEDib(whole, keyPicture, TRUE)) {
    bxFreeDibBlock(whole);
    return kNoFrame;
  }
  for (int k = key; k < to; ++k) {
    const FrameRecord* r = RecordOf(c, k, k, k + 1);
    bxPackedDib change = r ? Fetch(c, *r, k, k + 1, true) : nullptr;
    if (change) dibPlayRLEDib(whole, change, FALSE);
  }
  ColoursAt(c, to, static_cast<RGBQUAD*>(bxDibPalettePtr(whole)), static_cast<UINT>(std::min<LONG>(bxDibNumColors(whole), 256)));
  // The slot may have gone to a record read above.
  CacheEntry& slot = EntryFor(cache, 0, to, true);
  slot = {true, true, 0, static_cast<uint16_t>(to), GetTickCount(), whole, 0, 0};
  *out = whole;
  return kComposedFrame;
}

LONG Lookup(Context& c, int from, int to, bxPackedDib* out, bool whole) {
  const FrameRecord* r = RecordOf(c, from, from, to);
  int recordFrom = from;
  if (!r) {
    r = RecordOf(c, to, to, to);
    recordFrom = to;
  }
  if (r) {
    bxPackedDib p = Fetch(c, *r, recordFrom, to, whole);
    if (p) {
      *out = p;
      return kStoredFrame;
    }
    if (!whole) return kNoFrame;
  }
  return whole ? Compose(c, to, out) : kNoFrame;
}

// An imported change to the frame after the one shown that is not in the
// cache yet: decoded from the animation straight onto the shown frame. The
// bounds of what changed, or nothing when it does not apply.
std::optional<RECT> ApplyImportedChange(Context& c, FrameCache& cache, int from) {
  BITMAPINFOHEADER was{};
  if (from == c.frame || !cache.shown || !bxDibInfo(cache.shown, &was) || was.biBitCount != 8) return std::nullopt;
  const FrameRecord* r = RecordOf(c, from, from, c.frame);
  if (!r || (r->flags & kFrameImported) == 0) return std::nullopt;
  const bool cached = std::any_of(cache.entries.begin(), cache.entries.end(), [&](const CacheEntry& e) {
    return e.filled && !e.composed && e.from == from && e.to == c.frame && e.left == 0;
  });
  if (cached || !OpenMovie(c, cache)) return std::nullopt;
  const LONG position = c.movieStart + static_cast<LONG>(r->rle8Offset);
  RECT moved{};
  if (bxSetPos(cache.stream, position, 0) != position || !adApplyMovieFrameToDib(cache.stream, cache.shown, &moved))
    return std::nullopt;
  return moved;
}

}  // namespace

void FrameCache::free(CacheEntry& e) {
  bxFreeDibBlock(e.picture);
  e = CacheEntry{};
}

FrameCache::~FrameCache() {
  for (CacheEntry& e : entries) free(e);
  bxFreeDibBlock(shown);
  bxFreeDibBlock(scratch);
  if (stream != -1) bxClose(stream, nullptr);
}

LONG kpGetSequenceFrame(Context& c, int from, int to, bxPackedDib* picture, bool whole) {
  *picture = nullptr;
  LONG result = Lookup(c, from, to, picture, whole);
  if (result == kNoFrame && !c.navigating) {
    // The cache may have held on to a failed read: start again once.
    FreeFrameCache(c);
    result = Lookup(c, from, to, picture, whole);
  }
  return result;
}

void FreeFrameCache(Context& c) { c.frameCache.reset(); }

bool FreeFarEntry(Context& c) {
  if (!c.frameCache) return false;
  // Within a short loop that playback is in, the loop's frames stay.
  int keepFrom = 0, keepTo = -1;
  if (const PlayerEvent* loop = c.current[kLoopKind]) {
    const auto* body = std::get_if<PlayEvent>(&loop->body);
    const int marker = body ? MarkerFrame(c, body->targetMarker) : 0;
    if (marker > 0 && loop->frame - marker <= 25 && c.lastDrawn >= marker && c.lastDrawn <= loop->frame) {
      keepFrom = marker;
      keepTo = loop->frame;
    }
  }
  CacheEntry* farthest = nullptr;
  for (CacheEntry& e : c.frameCache->entries) {
    if (!e.filled || (e.from >= keepFrom && e.from <= keepTo)) continue;
    if (!farthest || e.from < farthest->from) farthest = &e;
  }
  // An entry at or after the frame before the last drawn is still ahead of playback.
  if (!farthest || farthest->from >= c.lastDrawn - 1) return false;
  c.frameCache->free(*farthest);
  return true;
}

bool kpReadAhead(Context& c) {
  const PlayerEvent* background = c.current[kBackgroundKind];
  if (!c.playing || !background || std::get<BackgroundEvent>(background->body).placement != kSequence) return false;
  // Reading ahead far is for when memory is plentiful.
  HGLOBAL probe = GlobalAlloc(GMEM_FIXED, 128 * 1024);
  const int ahead = probe ? 25 : 4;
  if (probe)
    GlobalFree(probe);
  else
    FreeFarEntry(c);
  const int first = std::max<int>(c.lastDrawn, 1);
  for (int i = first; i < first + ahead && i < c.frameCount; ++i) {
    const FrameRecord* r = RecordOf(c, i, i, i + 1);
    if (!r) continue;
    const bool read = std::any_of(CacheOf(c).entries.begin(), CacheOf(c).entries.end(), [&](const CacheEntry& e) {
      return e.filled && !e.composed && e.from == i && e.to == i + 1 && e.left == 0;
    });
    if (read) continue;
    Fetch(c, *r, i, i + 1, false);
    return true;
  }
  return false;
}

RECT kpShowSequenceFrame(Context& c, HDC dc) {
  const int from = c.lastDrawn > 0 ? c.lastDrawn : c.frame;
  FrameCache& cache = CacheOf(c);
  const LONG width = c.stageWidth, height = c.stageHeight;
  RECT changed{0, 0, width, height};
  std::array<RGBQUAD, 256> colours{};
  if (cache.shown)
    std::memcpy(colours.data(), bxDibPalettePtr(cache.shown), std::min<size_t>(bxDibNumColors(cache.shown), 256) * sizeof(RGBQUAD));
  UINT colourCount = 256;
  bool change = false;
  RECT moved{};
  if (const std::optional<RECT> applied = ApplyImportedChange(c, cache, from)) {
    change = true;
    moved = *applied;
  } else {
    bxPackedDib picture = nullptr;
    const LONG got = kpGetSequenceFrame(c, from, c.frame, &picture, true);
    if (got == kNoFrame) return {};
    BITMAPINFOHEADER info{};
    bxDibInfo(picture, &info);
    // A change lands on the frame shown; anything else starts it afresh.
    const LONG depth = info.biBitCount == 4 ? 4 : 8;
    colourCount = depth == 4 ? 16 : 256;
    BITMAPINFOHEADER was{};
    change = got == kStoredFrame && from != c.frame && cache.shown && bxDibInfo(cache.shown, &was) &&
             was.biBitCount == depth;
    if (change) {
      if (!dibPlayRLEDibEx(cache.shown, picture, FALSE, &moved)) return {};
    } else {
      bxFreeDibBlock(cache.shown);
      cache.shown = bxCreateDib(depth, width, height);
      if (!cache.shown || !dibPlayRLEDib(cache.shown, picture, TRUE)) {
        bxFreeDibBlock(cache.shown);
        cache.shown = nullptr;
        return {};
      }
      ColoursAt(c, c.frame, static_cast<RGBQUAD*>(bxDibPalettePtr(cache.shown)), colourCount);
    }
  }
  if (change) {
    auto* now = static_cast<RGBQUAD*>(bxDibPalettePtr(cache.shown));
    ColoursAt(c, c.frame, now, colourCount);
    // What looks different: the pixels the change altered and those of the colours that changed.
    const RECT recoloured = RowsOfNewColours(cache.shown, colours.data(), now, colourCount);
    UnionRect(&changed, &moved, &recoloured);
    if (IsRectEmpty(&changed)) return {};
  }
  // Placements drawn over the last frame go with it.
  if (!c.displayList.empty() || (c.snapshot && !c.snapshot->entries.empty())) changed = {0, 0, width, height};
  bxBltParams blit{};
  blit.flags = BXBLT_SOURCE | BXBLT_NOFAST;
  blit.dc = dc;
  blit.x = changed.left;
  blit.y = changed.top;
  blit.width = changed.right - changed.left;
  blit.height = changed.bottom - changed.top;
  blit.dib = cache.shown;
  blit.source = changed;
  bxBltDIB(&blit);
  return changed;
}

}  // namespace kp
