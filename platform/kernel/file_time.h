// FILETIME values (100-ns intervals since 1601, UTC) and host times.
#pragma once

#include <platform/types.h>

#include <time.h>

#include <cstdint>

namespace platform {

inline constexpr uint64_t kFileTimeOfUnixEpoch = 116444736000000000u;

// The wall-clock time of the current clock source, as a FILETIME value.
uint64_t WallClockFileTime();

inline uint64_t FileTimeValue(const FILETIME& time) {
  return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

inline FILETIME MakeFileTime(uint64_t value) {
  return FILETIME{static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// Host times before 1601 read as 0.
inline uint64_t FileTimeFromTimespec(const timespec& time) {
  int64_t ticks = static_cast<int64_t>(time.tv_sec) * 10'000'000 + time.tv_nsec / 100;
  if (ticks < -static_cast<int64_t>(kFileTimeOfUnixEpoch)) return 0;
  return static_cast<uint64_t>(ticks + static_cast<int64_t>(kFileTimeOfUnixEpoch));
}

inline timespec TimespecFromFileTime(uint64_t value) {
  int64_t ticks = static_cast<int64_t>(value - kFileTimeOfUnixEpoch);
  if (value < kFileTimeOfUnixEpoch) ticks = -static_cast<int64_t>(kFileTimeOfUnixEpoch - value);
  int64_t seconds = ticks / 10'000'000;
  int64_t rest = ticks % 10'000'000;
  if (rest < 0) {
    rest += 10'000'000;
    --seconds;
  }
  return timespec{static_cast<time_t>(seconds), static_cast<long>(rest * 100)};
}

}  // namespace platform
