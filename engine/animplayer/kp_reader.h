// The reader of animation files: walks chunks within their parents' bounds
// and reads their field records into the records of kp_format.h.
#pragma once

#include "animplayer/kp_format.h"

#include <qndul50/dib.h>
#include <qndul50/tagged.h>

#include <initializer_list>
#include <string>
#include <vector>

extern "C" {
// The number of the next catalogued chunk before `end`; `*position` moves
// past its header and `*chunkEnd` gets the end of its body (never past
// `end`). Below zero: -7 end reached, -4 read error, -2 short read, -8 no
// memory.
LONG kpReadChunkHeader(LONG stream, LONG* position, LONG end, LONG* chunkEnd);
// The code the table gives the next field record, 0 for the end record,
// -1 for an error.
LONG kpReadFields(LONG stream, LONG* position, LONG end, flTagTable* table, void* buffer, LONG bufferSize);
}

namespace kp {

// Field codes: the id's two characters; a second accepted type of the same
// id adds kAltType.
constexpr LONG Id(const char (&id)[3]) { return static_cast<BYTE>(id[0]) | (static_cast<BYTE>(id[1]) << 8); }
constexpr LONG kAltType = 0x10000;
constexpr LONG kEndCode = 0x7FFF0000;

// A "wd" field that holds two letters, in file order.
constexpr uint16_t Letters(const char (&code)[3]) {
  return static_cast<uint16_t>(static_cast<BYTE>(code[0]) | (static_cast<BYTE>(code[1]) << 8));
}

struct FieldSpec {
  LONG code;
  DWORD type;
};

// A chunk's field table in flReadLL's form, with the end record listed.
class FieldTable {
 public:
  FieldTable(std::initializer_list<FieldSpec> fields);
  flTagTable* data() { return entries_.data(); }

 private:
  std::vector<flTagTable> entries_;
};

// One field's value: numbers as 32-bit words, texts terminated.
struct FieldValue {
  alignas(4) char bytes[264] = {};
  LONG word(int i) const;
  uint16_t u16() const { return static_cast<uint16_t>(word(0)); }
  Point16 point() const { return {word(0), word(1)}; }
  Rect16 rect() const { return {word(0), word(1), word(2), word(3)}; }
  std::string text() const { return bytes; }
  LONG length() const { return word(0); }
};

class Reader {
 public:
  Reader(LONG stream, LONG base, LONG limit, const ReadOptions& options, File& file);

  bool readMovie();
  bool readActorFile();

  // The chunk layer.
  LONG chunkHeader(LONG& position, LONG end, LONG& chunkEnd);
  LONG field(LONG& position, LONG end, FieldTable& table, FieldValue& value);
  // After a "td" or "tz" record of `length` bytes: reads its data (unpacking
  // "tz"), or only passes over it when `keep` is false or the load is
  // header-only. False on a damaged or short body.
  // `always` reads it even in a header-only load (palettes, texts, wipes).
  bool data(LONG& position, LONG length, std::vector<uint8_t>& out, bool keep = true, bool always = false);
  bool skipTo(LONG& position, LONG target);
  void warn(LONG code) { file_.warnings.push_back(code); }
  bool headerOnly() const { return options_.headerOnly; }
  LONG base() const { return base_; }
  LONG limit() const { return limit_; }

  // Chunk readers: true when the chunk was read, false when it failed.
  bool readVersion(LONG position, LONG end);
  bool readPreferences(LONG position, LONG end);
  bool readResources(LONG position, LONG end);
  bool readPalette(LONG position, LONG end, Palette& out);
  bool readBackground(LONG position, LONG end, Background& out);
  bool readActor(LONG position, LONG end, Actor& out);
  bool readWipe(LONG position, LONG end, Wipe& out);
  bool readSound(LONG position, LONG end, Sound& out);
  bool readScene(LONG position, LONG end);
  bool readFrames(LONG position, LONG end);
  bool readTrack(LONG position, LONG end, std::vector<Placement>& into);
  bool readPlacement(LONG position, LONG end, std::vector<Placement>& into);
  // An event chunk; `inPlacement` allows frame 0 (an interaction's action or
  // a cel's sound).
  bool readEvent(LONG chunk, LONG position, LONG end, bool inPlacement, Event& out);
  // Posters: the movie's "pi" picture, an actor's first cel picture.
  bxPackedDib moviePoster(LONG position, LONG end);
  bxPackedDib actorPoster(LONG position, LONG end, DWORD& colour);
  // One chunk held in a "td" record of `length` bytes at `position`: its
  // number and body, or a value below zero.
  LONG embeddedChunk(LONG position, LONG length, LONG& body, LONG& bodyEnd);

 private:
  LONG stream_;
  LONG base_;
  LONG limit_;
  ReadOptions options_;
  File& file_;
  bool cancelled_ = false;
};

// Reads a whole movie (its first chunk BXKT) or actor file (first chunk
// ACTR) from the stream's position; what was read before a failure stays in
// `file`.
bool ReadMovie(LONG stream, const ReadOptions& options, File& file);
bool ReadActorFile(LONG stream, const ReadOptions& options, File& file);

}  // namespace kp
