// The CD drive under the "cdaudio" device in tests: a disc of tracks at
// whole seconds (75 frames each), the ranges it is told to play, whether it
// still plays, and a stop it may refuse.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "mm/cd_drive.h"

namespace engine_test {

struct CdScript {
  platform::mm::CdDisc disc;
  std::vector<std::pair<DWORD, DWORD>> plays;
  bool playing = false, stops = true;
  int opened = 0;
};

inline CdScript& Cd() {
  static CdScript script;
  return script;
}

class ScriptedCd : public platform::mm::CdDrive {
 public:
  bool readDisc(platform::mm::CdDisc& disc) override {
    disc = Cd().disc;
    return true;
  }
  bool play(DWORD from, DWORD to) override {
    Cd().plays.emplace_back(from, to);
    Cd().playing = true;
    return true;
  }
  bool stop() override {
    if (Cd().stops) Cd().playing = false;
    return true;
  }
  bool playing(DWORD& at) override {
    if (!Cd().plays.empty()) at = Cd().plays.back().first;
    return Cd().playing;
  }
};

inline std::unique_ptr<platform::mm::CdDrive> ScriptedCdDrive() {
  ++Cd().opened;
  return std::make_unique<ScriptedCd>();
}

constexpr DWORD Second(DWORD s) { return 75 * s; }

// Tracks at 2, 62, 182, 242 and 292 seconds of a disc that ends at 302.
inline platform::mm::CdDisc FiveTracks() {
  return {{Second(2), Second(62), Second(182), Second(242), Second(292)}, Second(302)};
}

}  // namespace engine_test
