// Tests judged by outside programs (ImageMagick, netpbm, libwmf, Xvfb...).
// On a developer's machine without them such a test is skipped; under CI,
// where scripts/bootstrap installs them, a missing program fails the test so
// that a forgotten install step cannot pass as a skip.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace qndtest {

// What the shell command writes, its errors included.
std::string CommandOutput(const std::string& command);

// True when `name` is an executable on PATH.
bool HaveProgram(const std::string& name);

// The first of `names` that is not on PATH, or "" when all are there.
std::string FirstMissingProgram(std::initializer_list<const char*> names);

// True when a missing outside program must fail the test (CI=true).
bool MissingProgramsFail();

// The number of pixels in which the picture `snapshot` differs from the
// checked-in `golden` one, as ImageMagick's compare prints it: "0" when they
// match, its message when it cannot compare them. With QND_UPDATE_GOLDEN
// set, the snapshot first replaces the golden picture (after a deliberate
// change of look).
std::string GoldenDifference(const std::string& snapshot, const std::string& golden);

}  // namespace qndtest

// Skips the test (or fails it under CI) unless every named program is on PATH.
#define QND_REQUIRE_PROGRAMS(...)                                                   \
  do {                                                                              \
    const std::string qnd_missing_ = ::qndtest::FirstMissingProgram({__VA_ARGS__}); \
    if (!qnd_missing_.empty()) {                                                    \
      if (::qndtest::MissingProgramsFail()) FAIL() << qnd_missing_ << " is not installed"; \
      GTEST_SKIP() << qnd_missing_ << " is not installed";                         \
    }                                                                               \
  } while (0)
