// The descriptor of a picture format: a type number that creates the codec
// for a file of that type, plus a format and an option carried for the
// caller. Constructing it from a name detects the type of an existing file.
#pragma once

#include <memory>

#include "images/pixel_format.h"

class PictureCodec;

namespace picture_type {
inline constexpr int kNone = 0;
inline constexpr int kTga = 1;
inline constexpr int kTiff = 2;
inline constexpr int kPcx = 3;
inline constexpr int kBmp = 4;
inline constexpr int kGif = 5;
inline constexpr int kPlaceholderA = 6;
inline constexpr int kJpeg = 7;
inline constexpr int kPlaceholderB = 8;
inline constexpr int kPng = 9;
inline constexpr int kAvi = 10;
inline constexpr int kMemory = 11;
}  // namespace picture_type

class PictureFile {
 public:
  PictureFile(int type, int option) : type(type), option(option) {}
  // Detects the type of the named file: each reader tries it in a fixed
  // order, TGA last; type 0 when none accepts it.
  explicit PictureFile(const char* name);
  PictureFile(const PictureFile&) = default;
  PictureFile& operator=(const PictureFile&) = default;
  ~PictureFile() = default;

  // A codec for a file of this type, or NULL when the type has none here.
  std::unique_ptr<PictureCodec> CreateCodec(const char* name) const;

  int type = 0;
  PackedPixelFormat format;
  int option = 0;
};

// The filter-mask bit of a picture type; 0 for types without a filter.
int FilterBitOfType(int type);
