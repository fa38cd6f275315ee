// Runs the outside picture tools (netpbm, ImageMagick) that judge our TGA
// files, and reads the PPM pictures they produce.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <qndtest/outside_tools.h>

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
  // Header tokens, skipping "#" comments (ImageMagick copies picture comments there).
  size_t at = 0;
  auto token = [&]() {
    std::string t;
    while (at < bytes.size()) {
      const char c = static_cast<char>(bytes[at]);
      if (c == '#') {
        while (at < bytes.size() && bytes[at] != '\n') ++at;
      } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        if (!t.empty()) break;
        ++at;
      } else {
        t += c;
        ++at;
      }
    }
    return t;
  };
  const std::string magic = token();
  const int width = std::atoi(token().c_str());
  const int height = std::atoi(token().c_str());
  const int maxval = std::atoi(token().c_str());
  if ((magic != "P6" && magic != "P5") || maxval <= 0 || maxval > 255 || width <= 0 || height <= 0) return false;
  picture.width = width;
  picture.height = height;
  const size_t offset = at + 1;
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

// Runs a tool that writes a PNM picture to standard output and parses it.
inline bool ToolPicture(const std::vector<std::string>& argv, RgbPicture& picture, const std::string& scratch) {
  if (RunTool(argv, scratch) != 0) return false;
  return ParsePnm(ReadBytes(scratch), picture);
}

// Pillow's decode of a picture file, as RGB.
inline bool PillowPicture(const std::string& path, RgbPicture& picture, const std::string& scratch) {
  return ToolPicture({"/usr/bin/python3", "-c",
                      "import sys\nfrom PIL import Image\nim=Image.open(sys.argv[1]).convert('RGB')\n"
                      "sys.stdout.buffer.write(b'P6\\n%d %d\\n255\\n'%im.size+im.tobytes())",
                      path},
                     picture, scratch);
}

// ImageMagick's decode of a picture file.
inline bool MagickPicture(const std::string& path, RgbPicture& picture, const std::string& scratch) {
  return ToolPicture({"convert", path + "[0]", "-depth", "8", "ppm:-"}, picture, scratch);
}
