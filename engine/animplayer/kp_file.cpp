// The top level of animation files: a movie (BXKT with its version,
// preferences, resources and scene) or an actor file (one ACTR).
#include "animplayer/kp_reader.h"

#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <cstring>

namespace kp {
namespace {

// The first chunk's body when its tag is `tag`; false otherwise.
bool FirstChunk(LONG stream, LONG start, LONG limit, const char* tag, LONG& body, LONG& end) {
  BYTE header[8];
  // The subtraction is done in 64 bits, and fewer than 8 bytes left means there is no room for a
  // header.
  if (int64_t{limit} - start < 8 || bxSetPos(stream, start, 0) != start || bxLread(stream, header, 8) != 8) return false;
  if (std::memcmp(header, tag, 4) != 0) return false;
  // The length is stored low byte first: 10 01 00 00 in hexadecimal is 272. The top byte is
  // widened to unsigned first, because shifting it as an int could run into the sign bit.
  uint32_t length = header[4] | (header[5] << 8) | (header[6] << 16) | (static_cast<uint32_t>(header[7]) << 24);
  body = start + 8;
  // A length that reaches past the stream is cut to its limit; the sum is formed in 64 bits
  // because it may not fit a LONG.
  end = static_cast<LONG>(std::min<int64_t>(int64_t{body} + length, limit));
  return true;
}

// Reading starts at the stream's current position, not at 0, and runs to the stream's size. A
// negative position or a size before the start fails.
bool Limits(LONG stream, LONG& start, LONG& limit) {
  start = bxGetPos(stream);
  limit = bxGetSize(stream);
  return start >= 0 && limit >= start && bxSetPos(stream, start, 0) == start;
}

}  // namespace

bool Reader::readVersion(LONG position, LONG end) {
  FieldTable table{{Id("vr"), FLT_dw}, {Id("cr"), FLT_ps}, {Id("dt"), FLT_dw}};
  FieldValue v;
  // Holds for a version chunk without "vr"; a movie with no such chunk keeps the default of File.
  file_.version = 0x10000;
  LONG code;
  while ((code = field(position, end, table, v)) > 0)
    if (code == Id("vr")) file_.version = static_cast<uint32_t>(v.word(0));
  return code == 0;
}

bool Reader::readPreferences(LONG position, LONG end) {
  FieldTable table{{Id("ex"), FLT_pt}, {Id("an"), FLT_pt}, {Id("zz"), FLT_wd},
                   {Id("ac"), FLT_wd}, {Id("pi"), FLT_tz}, {Id("du"), FLT_ps}};
  FieldValue v;
  std::vector<uint8_t> none;
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    switch (code) {
      case Id("ex"): file_.prefs.stage = v.point(); break;
      case Id("an"): file_.prefs.second = v.point(); break;
      case Id("zz"): file_.prefs.compression = v.u16(); break;
      case Id("ac"): file_.prefs.mode = v.u16(); break;
      case Id("pi"):
        // The poster is for the poster reader only.
        file_.prefs.hasPoster = true;
        // Called with false, so nothing is kept in the vector, but a failure here still fails the
        // preferences.
        if (!data(position, v.length(), none, false)) return false;
        break;
      case Id("du"): file_.prefs.clickText = v.text(); break;
    }
  }
  return code == 0;
}

bool Reader::readMovie() {
  LONG position, end;
  if (!FirstChunk(stream_, base_, limit_, "BXKT", position, end)) return false;
  while (position < end) {
    LONG chunkEnd = end;
    LONG number = chunkHeader(position, end, chunkEnd);
    // Running out of chunks is the normal end, although its code is negative like the errors, so
    // it must be tested before them.
    if (number == kEndReached) break;
    if (number == kCancelled) warn(kCancelled);
    if (number < 0) return false;
    bool ok = true;
    switch (number) {
      case kVERS: ok = readVersion(position, chunkEnd); break;
      case kPREF: ok = readPreferences(position, chunkEnd); break;
      case kRSRC: ok = readResources(position, chunkEnd); break;
      case kSEEN: ok = readScene(position, chunkEnd); break;
      // An unexpected chunk is recorded and passed over, and the movie goes on loading.
      default: warn(kUnexpectedChunk); break;
    }
    if (!ok) return false;
    // Moves to the chunk's end however much of it its reader used.
    if (!skipTo(position, chunkEnd)) return false;
  }
  return true;
}

bool Reader::readActorFile() {
  LONG position, end;
  if (!FirstChunk(stream_, base_, limit_, "ACTR", position, end)) return false;
  file_.actorFile = true;
  Actor actor;
  if (!readActor(position, end, actor)) return false;
  // Added only when read completely, so a failure leaves no partial actor in the list.
  file_.actors.push_back(std::move(actor));
  return true;
}

bool ReadMovie(LONG stream, const ReadOptions& options, File& file) {
  LONG start, limit;
  if (!Limits(stream, start, limit)) return false;
  Reader reader(stream, start, limit, options, file);
  bool ok = reader.readMovie();
  // Runs after success and failure alike, so the caller gets the stream back with compression off.
  // On false, the file may be partly filled.
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  return ok;
}

bool ReadActorFile(LONG stream, const ReadOptions& options, File& file) {
  LONG start, limit;
  if (!Limits(stream, start, limit)) return false;
  Reader reader(stream, start, limit, options, file);
  bool ok = reader.readActorFile();
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  return ok;
}

}  // namespace kp
