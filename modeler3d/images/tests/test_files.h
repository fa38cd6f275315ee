// Scratch files for the image tests, in the run's own temporary folder.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Uses /tmp when QND_TEST_TMP is unset. Folders within the name must already exist.
inline std::string ScratchPath(const std::string& name) {
  const char* dir = std::getenv("QND_TEST_TMP");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

// An older file of the same name is emptied first, so names can be reused.
inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
