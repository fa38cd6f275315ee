// Scratch files for stream tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace qndtest {

inline std::string ScratchPath(const std::string& name) {
  // QND_TEST_TMP must be set, because a std::string cannot be built from the null that getenv
  // otherwise returns.
  return std::string(std::getenv("QND_TEST_TMP")) + "/" + name;
}

inline std::string WriteScratch(const std::string& name, const std::string& bytes) {
  std::string path = ScratchPath(name);
  // The temporary stream is closed at the end of this statement, so the bytes are written out
  // before the caller opens the path.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

inline std::string ReadScratch(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 260-byte in/out name buffer, as bxOpenEx takes.
struct NameBuffer {
  char text[260] = {};
  // copy adds no terminator; the zeroed array supplies it, and names are cut at 259 characters.
  explicit NameBuffer(const std::string& name) { name.copy(text, sizeof text - 1); }
};

}  // namespace qndtest
