// A CD drive for the "cdaudio" device that the tests script: the disc it
// holds (tracks of given lengths after the two-second lead-in), whether a
// disc is in, and the stretches it was asked to play, in frames.
#pragma once

#include <platform/types.h>

#include <memory>
#include <utility>
#include <vector>

#include "mm/cd_drive.h"

namespace qndtest_cd {

constexpr DWORD kFrames = 75;

struct DriveState {
  bool disc = true;
  platform::mm::CdDisc contents;
  std::vector<std::pair<DWORD, DWORD>> plays;
  bool playing = false;
};

// The one drive every test's device opens.
inline DriveState& Drive() {
  static DriveState state;
  return state;
}

class RecordingDrive : public platform::mm::CdDrive {
 public:
  bool readDisc(platform::mm::CdDisc& disc) override {
    if (Drive().disc) disc = Drive().contents;
    return Drive().disc;
  }
  bool play(DWORD from, DWORD to) override {
    Drive().plays.emplace_back(from, to);
    Drive().playing = true;
    return true;
  }
  bool stop() override {
    Drive().playing = false;
    return true;
  }
  bool playing(DWORD& at) override {
    at = Drive().plays.empty() ? 0 : Drive().plays.back().first;
    return Drive().playing && Drive().disc;
  }
};

inline std::unique_ptr<platform::mm::CdDrive> MakeDrive() { return std::make_unique<RecordingDrive>(); }
inline std::unique_ptr<platform::mm::CdDrive> NoDrive() { return nullptr; }

// Tracks of the given lengths in seconds after the two-second lead-in.
inline platform::mm::CdDisc Disc(const std::vector<DWORD>& lengths) {
  platform::mm::CdDisc disc;
  DWORD at = 2 * kFrames;
  for (DWORD length : lengths) {
    disc.trackStarts.push_back(at);
    at += length * kFrames;
  }
  disc.leadOut = at;
  return disc;
}

}  // namespace qndtest_cd
