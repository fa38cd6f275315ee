// Deterministic sample buffers for the implode tests and benchmarks: random
// bytes, English-like text and a 24-bit picture (gradients with noise).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace qnd::implode::samples {

inline std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed = 1) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> data(size);
  for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
  return data;
}

inline std::vector<uint8_t> Text(size_t size, uint32_t seed = 2) {
  static constexpr std::string_view kWords[] = {
      "the", "of", "and", "to", "in", "a", "is", "that", "for", "it", "as", "was", "with",
      "be", "by", "on", "not", "he", "this", "are", "or", "his", "from", "at", "which",
      "but", "have", "an", "had", "they", "you", "were", "their", "one", "all", "we",
      "presentation", "slide", "picture", "sound", "movie", "transition", "master",
      "background", "colour", "scheme", "outline", "text", "bullet", "paragraph",
      "window", "document", "stream", "compression", "dictionary", "literal"};
  std::mt19937 rng(seed);
  std::vector<uint8_t> data;
  data.reserve(size + 16);
  size_t sentence = 0;
  while (data.size() < size) {
    std::string_view word = kWords[rng() % std::size(kWords)];
    for (size_t i = 0; i < word.size(); ++i) {
      char c = word[i];
      if (i == 0 && sentence == 0) c = static_cast<char>(c - 'a' + 'A');
      data.push_back(static_cast<uint8_t>(c));
    }
    if (++sentence > 6 + rng() % 10) {
      data.push_back('.');
      if (rng() % 4 == 0) data.push_back('\r'), data.push_back('\n');
      sentence = 0;
    } else if (rng() % 9 == 0) {
      data.push_back(',');
    }
    data.push_back(' ');
  }
  data.resize(size);
  return data;
}

// Rows of 24-bit pixels: smooth gradients with a little noise.
inline std::vector<uint8_t> Picture(size_t size, uint32_t seed = 3) {
  constexpr size_t kWidth = 640;
  std::mt19937 rng(seed);
  std::vector<uint8_t> data(size);
  for (size_t i = 0; i < size; ++i) {
    const size_t pixel = i / 3;
    const size_t x = pixel % kWidth;
    const size_t y = pixel / kWidth;
    const unsigned noise = rng() % 4;
    unsigned value = 0;
    switch (i % 3) {
      case 0: value = static_cast<unsigned>(x * 255 / kWidth); break;
      case 1: value = static_cast<unsigned>(y % 256); break;
      default: value = static_cast<unsigned>((x + y) / 8 % 256); break;
    }
    data[i] = static_cast<uint8_t>(value + noise);
  }
  return data;
}

}  // namespace qnd::implode::samples
