// FLI and FLC headers and frame chunks.
#pragma once

#include <qndul50/dib.h>

#include <optional>
#include <span>

namespace qnd::movie {

constexpr size_t kFileHeader = 128;
constexpr size_t kChunkHeader = 16;
constexpr WORD kFrameType = 0xF1FA;

struct Header {
  WORD magic;
  LONG frames;
  LONG width;
  LONG height;
  LONG msPerFrame;
};

// The accepted header, or nothing.
std::optional<Header> ParseHeader(std::span<const BYTE, kFileHeader> bytes);

struct ChunkResult {
  WORD type = 0;  // 0 on a short read
  bool colors = false;  // the frame holds a colour chunk
};

// Decodes the chunk at the stream position onto the picture (which may be
// null: then only the first sub-chunk is looked at) and leaves the stream
// at the chunk's end. A chunk smaller than its header is reported as type 0.
// With `applied` the changes are written into the plain 8-bit picture
// itself, and `applied` gets the bounds of the pixels they altered;
// otherwise the pixel area takes them as RLE8 data.
ChunkResult DecodeChunk(LONG stream, bxPackedDib dib, RECT* applied = nullptr);

}  // namespace qnd::movie
