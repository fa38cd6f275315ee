// A CD clip's positions: the disc's tracks in whole seconds from the disc's
// beginning, where a position lies (track and offset), the clip's stored
// form (track in bits 0-7, minutes 8-15, seconds 16-23), the rules that keep
// start before end, the transport's steps, and the device's "mm:ss" and
// "tt:mm:ss:ff" times read as seconds.
#pragma once

#include <platform/types.h>

#include <optional>
#include <string>
#include <vector>

struct bxCDTrackTime {
  BOOL valid = FALSE;
  DWORD start = 0;   // seconds from the disc's beginning
  DWORD length = 0;  // seconds
};

// The disc as the Define CD Track dialog reads it: at most 50 tracks.
struct bxCDDiscTimes {
  static constexpr size_t kMostTracks = 50;
  BOOL valid = FALSE;
  DWORD length = 0;  // seconds
  std::vector<bxCDTrackTime> tracks;

  DWORD TrackStart(size_t index) const;
  DWORD TrackLength(size_t index) const;
  // The track holding the position: one-based number and offset in seconds;
  // track 1, offset 0 when none does or the disc is not valid.
  void Locate(DWORD seconds, int* track, DWORD* offset) const;
  // The range a new clip starts with: 0 to the last second of track 1 when
  // there is a second track, else to the disc's end.
  DWORD DefaultEnd() const;
  // The stored form of a position, and a stored position back in seconds.
  DWORD Pack(DWORD seconds) const;
  DWORD Unpack(DWORD stored) const;
  // A new start or end: the other moves when it would lie on the wrong side
  // (the end to the last second of the start's track, the start to the
  // start of the end's track).
  void SetStart(DWORD seconds, DWORD& start, DWORD& end) const;
  void SetEnd(DWORD seconds, DWORD& start, DWORD& end) const;
  // The transport's steps from a position: previous track (the current
  // track's start unless within its first 2 seconds), next track (the last
  // track's start at most), 5 seconds back and forward within the disc.
  DWORD PreviousTrack(DWORD seconds) const;
  DWORD NextTrack(DWORD seconds) const;
  DWORD Back(DWORD seconds) const;
  DWORD Forward(DWORD seconds) const;
};

// The stored form's fields.
DWORD PackCDPosition(int track, int minutes, int seconds);
void UnpackCDPosition(DWORD stored, int* track, int* minutes, int* seconds);

// Seconds of a device reply in "mm:ss:ff" (frames dropped) or, with the
// track part, "tt:mm:ss:ff" (the track's own minutes and seconds); none for
// anything else.
std::optional<DWORD> SecondsOfMsf(const std::string& text);

// A track's name in the list: the title from the player's settings with
// its number ("%s\t<%02d> "), else "Track %d" through `trackFormat`.
std::string CDTrackName(const std::string& title, int number, const std::string& trackFormat);
