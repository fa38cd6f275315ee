#include "tips_reader.h"

#include <algorithm>

namespace {

// The line at `at` without its line end, and where the next line starts.
std::string_view LineAt(std::string_view file, std::size_t at, std::size_t& next) {
  const std::size_t end = file.find('\n', at);
  next = end == std::string_view::npos ? file.size() : end + 1;
  std::string_view line = file.substr(at, (end == std::string_view::npos ? file.size() : end) - at);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool IsTipLine(std::string_view line) {
  if (line.empty()) return false;
  const char first = line.front();
  return first != '\t' && first != ' ' && first != ';' && first != '\r';
}

}  // namespace

bool ReadNextTip(std::string_view file, std::size_t& position, std::string& tip) {
  std::size_t at = std::min(position, file.size());
  // Every line once: from the position to the end, then from the start.
  for (std::size_t scanned = 0; scanned < file.size();) {
    if (at >= file.size()) at = 0;
    std::size_t next = 0;
    const std::string_view line = LineAt(file, at, next);
    scanned += next - at;
    if (IsTipLine(line)) {
      tip.assign(line.substr(0, kTipLineMaximum));
      std::replace(tip.begin(), tip.end(), '|', '\n');
      position = next;
      return true;
    }
    at = next;
  }
  return false;
}
