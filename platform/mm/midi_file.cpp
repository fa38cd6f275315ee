/*
 * Checks a MIDI file's header, walks its tracks one after another and turns the latest tick into
 * milliseconds. The tracks add to two shared results, the largest end tick and a list of tempo
 * changes sorted by tick. The time can be summed only after the last track has been read, since a
 * tempo change in one track counts for them all.
 */
#include "mm/midi_file.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace platform::mm {

namespace {

constexpr DWORD kDefaultTempo = 500000;  // microseconds a quarter note
constexpr size_t kMaxTracks = 4096;

DWORD Be32(const BYTE* p) { return (DWORD{p[0]} << 24) | (DWORD{p[1]} << 16) | (DWORD{p[2]} << 8) | p[3]; }
WORD Be16(const BYTE* p) { return static_cast<WORD>((p[0] << 8) | p[1]); }

// A variable-length number of at most four bytes inside [at, end).
bool Vlq(const BYTE*& at, const BYTE* end, DWORD& value) {
  // Seven bits a byte, high bits first: 83 60 gives 3 * 128 + 96 = 480. A fourth byte that still
  // has its top bit set is an error.
  value = 0;
  for (int i = 0; i < 4; ++i) {
    if (at >= end) return false;
    const BYTE b = *at++;
    value = (value << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) return true;
  }
  return false;
}

// Walks one track: its last tick and its tempo changes.
bool Track(const BYTE* at, const BYTE* end, unsigned long long& last, std::multimap<unsigned long long, DWORD>& tempos) {
  unsigned long long tick = 0;
  BYTE running = 0;
  while (at < end) {
    DWORD delta = 0;
    if (!Vlq(at, end, delta) || at >= end) return false;
    tick += delta;
    BYTE status = *at;
    if (status >= 0x80) {
      ++at;
    } else if (running == 0) {
      return false;
    } else {
      // A data byte here reuses the last channel status; at stays put so that the byte is read as
      // data below.
      status = running;
    }
    if (status == 0xFF) {
      if (at >= end) return false;
      const BYTE type = *at++;
      DWORD length = 0;
      if (!Vlq(at, end, length) || length > static_cast<size_t>(end - at)) return false;
      if (type == 0x51 && length == 3) tempos.emplace(tick, (DWORD{at[0]} << 16) | (DWORD{at[1]} << 8) | at[2]);
      at += length;
      if (type == 0x2F) break;
    } else if (status == 0xF0 || status == 0xF7) {
      DWORD length = 0;
      if (!Vlq(at, end, length) || length > static_cast<size_t>(end - at)) return false;
      at += length;
    } else if (status >= 0xF1) {
      return false;  // system messages have no place in a file
    } else {
      running = status;
      const size_t data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (data > static_cast<size_t>(end - at)) return false;
      at += data;
    }
  }
  last = std::max(last, tick);
  return true;
}

}  // namespace

bool MidiFileLength(const BYTE* bytes, size_t size, DWORD* milliseconds) {
  if (size < 14 || std::memcmp(bytes, "MThd", 4) != 0 || Be32(bytes + 4) < 6) return false;
  const WORD tracks = Be16(bytes + 10);
  const WORD division = Be16(bytes + 12);
  if (tracks == 0 || tracks > kMaxTracks || division == 0) return false;
  size_t at = 8 + static_cast<size_t>(Be32(bytes + 4));
  if (at > size) return false;
  unsigned long long last = 0;
  std::multimap<unsigned long long, DWORD> tempos;
  for (WORD t = 0; t < tracks; ++t) {
    // at never passes size, so neither this subtraction nor the one for the track length can wrap.
    if (size - at < 8 || std::memcmp(bytes + at, "MTrk", 4) != 0) return false;
    const DWORD length = Be32(bytes + at + 4);
    if (length > size - at - 8) return false;
    if (!Track(bytes + at + 8, bytes + at + 8 + length, last, tempos)) return false;
    at += 8 + static_cast<size_t>(length);
  }
  // The bound also keeps the products below within 64 bits: 2^36 ticks times a tempo under 2^24 is
  // less than 2^60.
  if (last > (1ull << 36)) return false;  // no real piece is that long
  unsigned long long micros = 0;
  if (division & 0x8000) {
    // Frames a second and ticks a frame.
    const int fps = -static_cast<signed char>(division >> 8);
    const int perFrame = division & 0xFF;
    if (fps <= 0 || perFrame == 0) return false;
    micros = last * 1000000ull / (static_cast<unsigned long long>(fps) * perFrame);
  } else {
    unsigned long long tick = 0;
    DWORD tempo = kDefaultTempo;
    for (const auto& [when, value] : tempos) {
      if (when >= last) break;
      // Each stretch is timed with the tempo in force before the change: at division 480, 960
      // ticks at 500000 add 1000000 microseconds, one second. Of several changes at the same tick
      // the last one read wins, as the others cover no ticks.
      micros += (when - tick) * tempo / division;
      tick = when;
      tempo = value;
    }
    micros += (last - tick) * tempo / division;
  }
  if (micros / 1000 > 0x7FFFFFFF) return false;
  *milliseconds = static_cast<DWORD>((micros + 500) / 1000);
  return true;
}

}  // namespace platform::mm
