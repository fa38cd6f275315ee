// StormLib's implementation of the implode format, called as a black box to
// check that both sides read each other's data, and to measure against.
#pragma once

#include <StormLib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The kit's raw entry points, exported by StormLib; the callbacks move data
// in pieces whose size the kit chooses.
extern "C" {
unsigned int implode(unsigned int (*readBuf)(char* buf, unsigned int* size, void* param),
                     void (*writeBuf)(char* buf, unsigned int* size, void* param), char* workBuf,
                     void* param, unsigned int* type, unsigned int* dictionarySize);
unsigned int explode(unsigned int (*readBuf)(char* buf, unsigned int* size, void* param),
                     void (*writeBuf)(char* buf, unsigned int* size, void* param), char* workBuf,
                     void* param);
}

namespace qnd::implode::storm {

// Generous for both work areas of the kit.
inline constexpr size_t kWorkArea = 64 * 1024;

struct Pipe {
  std::span<const uint8_t> input;
  size_t read = 0;
  std::vector<uint8_t> output;
};

inline unsigned int ReadPiece(char* buf, unsigned int* size, void* param) {
  Pipe& pipe = *static_cast<Pipe*>(param);
  const size_t n = std::min<size_t>(*size, pipe.input.size() - pipe.read);
  if (n != 0) std::memcpy(buf, pipe.input.data() + pipe.read, n);
  pipe.read += n;
  return static_cast<unsigned int>(n);
}

inline void WritePiece(char* buf, unsigned int* size, void* param) {
  Pipe& pipe = *static_cast<Pipe*>(param);
  pipe.output.insert(pipe.output.end(), buf, buf + *size);
}

// type 0 binary, 1 ASCII; dictionarySize 1024, 2048 or 4096.
inline std::vector<uint8_t> Implode(std::span<const uint8_t> input, unsigned type = 0,
                                    unsigned dictionarySize = 2048) {
  std::vector<char> work(kWorkArea);
  Pipe pipe;
  pipe.input = input;
  pipe.output.reserve(input.size() + 64);
  ::implode(ReadPiece, WritePiece, work.data(), &pipe, &type, &dictionarySize);
  return std::move(pipe.output);
}

// nullopt when the kit reports an error.
inline std::optional<std::vector<uint8_t>> Explode(std::span<const uint8_t> input,
                                                   size_t expectedSize = 0) {
  std::vector<char> work(kWorkArea);
  Pipe pipe;
  pipe.input = input;
  pipe.output.reserve(expectedSize);
  if (::explode(ReadPiece, WritePiece, work.data(), &pipe) != 0) return std::nullopt;
  return std::move(pipe.output);
}

}  // namespace qnd::implode::storm
