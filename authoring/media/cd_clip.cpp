/*
 * Does the arithmetic between three forms of a CD position: seconds from the disc's beginning, a
 * track with an offset, and the packed DWORD of a stored clip. The range rules and track steps run
 * a position through Locate and rebuild seconds from TrackStart and TrackLength. Those two give 0
 * for an invalid disc, track or index, so callers index without checks of their own.
 */
#include "media/cd_clip.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

DWORD bxCDDiscTimes::TrackStart(size_t index) const {
  return valid && index < tracks.size() && tracks[index].valid ? tracks[index].start : 0;
}

DWORD bxCDDiscTimes::TrackLength(size_t index) const {
  return valid && index < tracks.size() && tracks[index].valid ? tracks[index].length : 0;
}

void bxCDDiscTimes::Locate(DWORD seconds, int* track, DWORD* offset) const {
  *track = 1;
  *offset = 0;
  if (!valid) return;
  // Searched from the last track down, so the first start at or below the position wins: with
  // starts 2, 200 and 410, second 260 gives track 2, offset 60.
  for (size_t i = tracks.size(); i-- > 0;) {
    if (TrackStart(i) <= seconds) {
      *track = static_cast<int>(i) + 1;
      *offset = seconds - TrackStart(i);
      return;
    }
  }
}

DWORD bxCDDiscTimes::DefaultEnd() const {
  if (tracks.size() >= 2 && TrackStart(1) > 0) return TrackStart(1) - 1;
  return length;
}

DWORD bxCDDiscTimes::Pack(DWORD seconds) const {
  int track = 1;
  DWORD offset = 0;
  Locate(seconds, &track, &offset);
  // For track 2 starting at 200, second 275 has offset 75 and packs as track 2, 1 minute, 15
  // seconds: 0x0F0102.
  return PackCDPosition(track, static_cast<int>(offset / 60), static_cast<int>(offset % 60));
}

DWORD bxCDDiscTimes::Unpack(DWORD stored) const {
  int track = 0, minutes = 0, secs = 0;
  UnpackCDPosition(stored, &track, &minutes, &secs);
  // The stored time is relative to its track, so the result depends on the disc now read; a stored
  // track of 0 counts as track 1.
  return TrackStart(static_cast<size_t>(std::max(track, 1) - 1)) + static_cast<DWORD>(minutes * 60 + secs);
}

void bxCDDiscTimes::SetStart(DWORD seconds, DWORD& start, DWORD& end) const {
  start = seconds;
  if (end >= start) return;
  int track = 1;
  DWORD offset = 0;
  Locate(start, &track, &offset);
  const DWORD length = TrackLength(static_cast<size_t>(track - 1));
  // With track 2 at 200 and 210 seconds long, a start of 260 past an end of 100 moves the end to
  // 409.
  end = TrackStart(static_cast<size_t>(track - 1)) + (length > 0 ? length - 1 : 0);
}

void bxCDDiscTimes::SetEnd(DWORD seconds, DWORD& start, DWORD& end) const {
  end = seconds;
  if (start <= end) return;
  int track = 1;
  DWORD offset = 0;
  Locate(end, &track, &offset);
  start = TrackStart(static_cast<size_t>(track - 1));
}

DWORD bxCDDiscTimes::PreviousTrack(DWORD seconds) const {
  int track = 1;
  DWORD offset = 0;
  Locate(seconds, &track, &offset);
  if (offset < 2 && track > 1) --track;
  return TrackStart(static_cast<size_t>(track - 1));
}

DWORD bxCDDiscTimes::NextTrack(DWORD seconds) const {
  int track = 1;
  DWORD offset = 0;
  Locate(seconds, &track, &offset);
  const size_t next = std::min(static_cast<size_t>(track), tracks.empty() ? 0 : tracks.size() - 1);
  return TrackStart(next);
}

DWORD bxCDDiscTimes::Back(DWORD seconds) const { return seconds > 5 ? seconds - 5 : 0; }

DWORD bxCDDiscTimes::Forward(DWORD seconds) const { return std::min(seconds + 5, length); }

DWORD PackCDPosition(int track, int minutes, int seconds) {
  return static_cast<DWORD>(track & 0xFF) | static_cast<DWORD>(minutes & 0xFF) << 8 |
         static_cast<DWORD>(seconds & 0xFF) << 16;
}

void UnpackCDPosition(DWORD stored, int* track, int* minutes, int* seconds) {
  *track = static_cast<int>(stored & 0xFF);
  *minutes = static_cast<int>(stored >> 8 & 0xFF);
  *seconds = static_cast<int>(stored >> 16 & 0xFF);
}

std::optional<DWORD> SecondsOfMsf(const std::string& text) {
  std::vector<DWORD> fields;
  size_t at = 0;
  // Stopping at five fields is enough for a text with too many parts to fail the size tests below.
  while (at <= text.size() && fields.size() < 5) {
    const size_t colon = std::min(text.find(':', at), text.size());
    const std::string part = text.substr(at, colon - at);
    char* end = nullptr;
    const unsigned long v = std::strtoul(part.c_str(), &end, 10);
    if (part.empty() || *end != 0 || part[0] == '-' || part[0] == '+') return std::nullopt;
    fields.push_back(static_cast<DWORD>(v));
    at = colon + 1;
  }
  if (fields.size() == 3) return fields[0] * 60 + fields[1];
  if (fields.size() == 4) return fields[1] * 60 + fields[2];
  return std::nullopt;
}

std::string CDTrackName(const std::string& title, int number, const std::string& trackFormat) {
  char text[320];
  // The title is cut to 256 characters so that the tab and the number fit in the buffer; the tab
  // is where the dialog splits the entry.
  if (!title.empty()) std::snprintf(text, sizeof text, "%.256s\t<%02d> ", title.c_str(), number);
  else std::snprintf(text, sizeof text, trackFormat.c_str(), number);
  return text;
}
