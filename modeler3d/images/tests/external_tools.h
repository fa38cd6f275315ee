// Runs the outside picture tools (netpbm, ImageMagick) that judge our TGA
// files, and reads the PPM pictures they produce.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "test_files.h"

// Runs argv with standard output sent to a file; answers the exit status.
inline int RunTool(const std::vector<std::string>& argv, const std::string& outputPath) {
  const pid_t pid = fork();
  if (pid == 0) {
    FILE* out = std::fopen(outputPath.c_str(), "wb");
    if (!out) _exit(126);
    dup2(fileno(out), STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // rows top-down, red, green, blue
};

// Parses a binary PPM (P6) or PGM (P5) picture with one byte per sample,
// scaling samples to 0..255.
inline bool ParsePnm(const std::vector<uint8_t>& bytes, RgbPicture& picture) {
  std::string head(bytes.begin(), bytes.begin() + std::min<size_t>(bytes.size(), 64));
  std::istringstream in(head);
  std::string magic;
  int maxval = 0;
  in >> magic >> picture.width >> picture.height >> maxval;
  if ((magic != "P6" && magic != "P5") || maxval <= 0 || maxval > 255) return false;
  const size_t offset = static_cast<size_t>(in.tellg()) + 1;
  const size_t channels = magic == "P6" ? 3 : 1;
  const size_t n = static_cast<size_t>(picture.width) * picture.height;
  if (bytes.size() < offset + n * channels) return false;
  picture.rgb.resize(n * 3);
  for (size_t i = 0; i < n; ++i)
    for (size_t c = 0; c < 3; ++c) {
      const int sample = bytes[offset + i * channels + (channels == 3 ? c : 0)];
      picture.rgb[i * 3 + c] = static_cast<uint8_t>((sample * 255 + maxval / 2) / maxval);
    }
  return true;
}

inline void WritePpm(const std::string& path, const RgbPicture& picture) {
  std::string head = "P6\n" + std::to_string(picture.width) + " " + std::to_string(picture.height) + "\n255\n";
  std::vector<uint8_t> bytes(head.begin(), head.end());
  bytes.insert(bytes.end(), picture.rgb.begin(), picture.rgb.end());
  WriteBytes(path, bytes);
}
