#include "tests/vkr_assembler.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

const std::map<std::string, int>& Opcodes() {
  static const std::map<std::string, int> opcodes = {
      {"rect", 1},      {"line", 2},      {"ellipse", 3},   {"poly", 4},      {"arc", 5},
      {"bezier", 6},    {"cpoint", 8},    {"connector", 9}, {"group", 10},    {"end", 11},
      {"text", 12},     {"rrect", 15},    {"compound", 16}, {"nodes", 120},   {"layer", 121},
      {"page", 122},    {"fonts", 150},   {"settings", 151}, {"colors", 153}, {"skip154", 154},
      {"skip155", 155}, {"layers", 157},  {"skip160", 160}, {"named", 162},   {"skip164", 164},
      {"pages", 165},   {"blocks", 166},  {"lzss", 168},    {"skip169", 169}, {"skip170", 170},
      {"end180", 180}};
  return opcodes;
}

void Put(std::vector<uint8_t>& out, int64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>((value >> (8 * i)) & 0xFF));
}

int64_t Number(std::istringstream& in) {
  std::string token;
  if (!(in >> token)) throw std::runtime_error("number expected");
  return std::stoll(token, nullptr, 0);
}

}  // namespace

std::vector<uint8_t> vkrAssemble(const std::string& text) {
  std::string clean;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) clean += line.substr(0, line.find('#')) + "\n";
  std::istringstream in(clean);
  std::vector<uint8_t> out;
  std::vector<uint8_t> tail;
  bool compressing = false;
  for (std::string token; in >> token;) {
    std::vector<uint8_t>& to = compressing ? tail : out;
    if (token == "gsd1") {
      to.insert(to.end(), {'G', 'S', 'D', '1'});
      Put(to, 2, 2);
      Put(to, Number(in), 2);
    } else if (token == "op") {
      std::string name;
      in >> name;
      auto found = Opcodes().find(name);
      Put(to, found != Opcodes().end() ? found->second : std::stoi(name, nullptr, 0), 1);
    } else if (token == "u8") {
      Put(to, Number(in), 1);
    } else if (token == "u16") {
      Put(to, Number(in), 2);
    } else if (token == "i32") {
      Put(to, Number(in), 4);
    } else if (token == "style") {
      Put(to, Number(in), 1);
      Put(to, Number(in), 2);
      Put(to, Number(in), 1);
      for (int i = 0; i < 2; ++i) {
        Put(to, Number(in), 1);
        Put(to, 0, 1);
        Put(to, Number(in), 4);
      }
    } else if (token == "frame") {
      int64_t cx = Number(in), cy = Number(in), hw = Number(in), hh = Number(in);
      for (int64_t v : {cx, cy, int64_t{0}, int64_t{0x10000}, int64_t{0x10000}, int64_t{0}, hw, hh}) Put(to, v, 4);
    } else if (token == "pt") {
      Put(to, Number(in), 4);
      Put(to, Number(in), 4);
    } else if (token == "bpt") {
      Put(to, Number(in), 1);
      Put(to, Number(in), 4);
      Put(to, Number(in), 4);
    } else if (token == "name30") {
      std::string name;
      in >> name;
      name.resize(30, '\0');
      to.insert(to.end(), name.begin(), name.end());
    } else if (token == "str") {
      std::string s;
      in >> s;
      to.insert(to.end(), s.begin(), s.end());
    } else if (token == "zero") {
      to.insert(to.end(), static_cast<size_t>(Number(in)), 0);
    } else if (token == "compress") {
      compressing = true;
    } else {
      throw std::runtime_error("unknown token " + token);
    }
  }
  if (compressing) {
    std::vector<uint8_t> packed = vkrLzssEncode(tail);
    out.insert(out.end(), packed.begin(), packed.end());
  }
  return out;
}

std::vector<uint8_t> vkrLzssEncode(const std::vector<uint8_t>& plain) {
  constexpr int kRing = 4096;
  constexpr int kMatch = 18;
  std::vector<uint8_t> ring(kRing, 0);
  for (int i = 0; i < kRing - kMatch; ++i) ring[i] = ' ';
  int r = kRing - kMatch;
  std::vector<uint8_t> out;
  size_t flagAt = 0;
  int bit = 8;
  size_t i = 0;
  while (i < plain.size()) {
    if (bit == 8) {
      flagAt = out.size();
      out.push_back(0);
      bit = 0;
    }
    // The longest match the decoder would reproduce, bytes it writes during
    // the copy included.
    int bestLength = 0, bestFrom = 0;
    int most = static_cast<int>(std::min<size_t>(kMatch, plain.size() - i));
    for (int p = 0; p < kRing; ++p) {
      int k = 0;
      for (; k < most; ++k) {
        int at = (p + k) & (kRing - 1);
        int written = (at - r) & (kRing - 1);
        uint8_t byte = written < k ? plain[i + written] : ring[at];
        if (byte != plain[i + k]) break;
      }
      if (k > bestLength) {
        bestLength = k;
        bestFrom = p;
      }
    }
    int length = bestLength > 2 ? bestLength : 1;
    if (bestLength > 2) {
      out.push_back(static_cast<uint8_t>(bestFrom & 0xFF));
      out.push_back(static_cast<uint8_t>(((bestFrom >> 4) & 0xF0) | (bestLength - 3)));
    } else {
      out[flagAt] |= static_cast<uint8_t>(1 << bit);
      out.push_back(plain[i]);
    }
    ++bit;
    for (int k = 0; k < length; ++k) {
      ring[r] = plain[i + k];
      r = (r + 1) & (kRing - 1);
    }
    i += length;
  }
  return out;
}
