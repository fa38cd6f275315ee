// What the web export's tests share: host paths named as the engine names
// them, files read back whole, a command's output, headless Chromium,
// engine text blocks and a shaded page background.
#pragma once

#include "model/model.h"

#include <qndtest/headless_chromium.h>
#include <qndul50/memory.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace web_test {

// "C:" and the host path with backslashes.
inline std::string Win(const std::filesystem::path& p) {
  std::string name = "C:" + p.string();
  for (char& c : name)
    if (c == '/') c = '\\';
  return name;
}

inline std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the command writes on its standard output.
inline std::string Shell(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  pclose(pipe);
  return out;
}

using qndtest::Chromium;

// The text in a block of the engine's memory, as records own their texts.
inline CHAR* Copy(const std::string& text) {
  auto* block = static_cast<CHAR*>(bxNewPtrN(static_cast<LONG>(text.size() + 1)));
  std::memcpy(block, text.c_str(), text.size() + 1);
  return block;
}

inline bool HaveTool(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

// A whole-page background on the slide whose fill is a shade, not one colour.
inline void AddShadedBackground(qxPage* slide) {
  qxItem* background = objNewItem(slide);
  background->frame.unscaled = background->bounds.unscaled = {0, 0, 640, 480};
  background->frame.cached = background->bounds.cached = {-32000, 0, 0, 0};
  background->style->flags = 0x0001;
  background->style->mode = 1;
  background->style->dataPair = objNewDataPair();
  background->style->dataPair->reference = 1;
  slide->background = background;
}

}  // namespace web_test
