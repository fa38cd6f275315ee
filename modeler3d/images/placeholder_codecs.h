// Codecs of the picture types without a file format: A accepts every file
// operation and does nothing, B and C refuse them (3).
#pragma once

#include "images/picture_codec.h"

// Success here only means that nothing was refused. The two Reserved calls are the exception and
// answer 3.
class PlaceholderCodecA : public PictureCodec {
 public:
  explicit PlaceholderCodecA(const char* name) : PictureCodec(name) {}
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  int Open(int, int) override { return 0; }
  int Close() override { return 0; }
  // The output arguments stay untouched although the answer is 0, so a caller has to initialise
  // them itself.
  int ReadHeader(int*, int*, double*, PixelFormat*) override { return 0; }
  int WriteHeader(int, int, double, const PixelFormat*, int, int) override { return 0; }
  int WriteFileHeader() override { return 0; }
  // Likewise leaves the row buffer as it was.
  int ReadRows(int, int, uint8_t*, const PixelFormat*) override { return 0; }
  int WriteRows(int, int, const uint8_t*, const PixelFormat*) override { return 0; }
  int Reserved1(int) override { return 3; }
  int Reserved2(int) override { return 3; }
};

// The mirror image of PlaceholderCodecA: the file operations answer 3 and the two Reserved calls
// answer 0. GetSize still reports 0 by 0, so the size alone does not tell the two apart.
class PlaceholderCodecB : public PictureCodec {
 public:
  explicit PlaceholderCodecB(const char* name) : PictureCodec(name) {}
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  int Open(int, int) override { return 3; }
  // Even closing is refused, so a non-zero answer from Close does not mean that a file was open.
  int Close() override { return 3; }
  int ReadHeader(int*, int*, double*, PixelFormat*) override { return 3; }
  int WriteHeader(int, int, double, const PixelFormat*, int, int) override { return 3; }
  int WriteFileHeader() override { return 3; }
  int ReadRows(int, int, uint8_t*, const PixelFormat*) override { return 3; }
  int WriteRows(int, int, const uint8_t*, const PixelFormat*) override { return 3; }
  int Reserved1(int) override { return 0; }
  int Reserved2(int) override { return 0; }
};

// The in-memory picture: rows bottom-up, no file behind it.
class PlaceholderCodecC : public PictureCodec {
 public:
  // The flag value 2 sets this codec apart from the other two, which use the base constructor
  // without flags.
  explicit PlaceholderCodecC(const char* name) : PictureCodec(name, FlagWord(2)) {}
  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  // The file operations overridden here refuse as in PlaceholderCodecB, but Close is left to the
  // base class.
  int Open(int, int) override { return 3; }
  int ReadHeader(int*, int*, double*, PixelFormat*) override { return 3; }
  int WriteHeader(int, int, double, const PixelFormat*, int, int) override { return 3; }
  int WriteFileHeader() override { return 3; }
  int ReadRows(int, int, uint8_t*, const PixelFormat*) override { return 3; }
  int WriteRows(int, int, const uint8_t*, const PixelFormat*) override { return 3; }
  // Both Reserved calls answer 3 as in PlaceholderCodecA, not 0 as in PlaceholderCodecB.
  int Reserved1(int) override { return 3; }
  int Reserved2(int) override { return 3; }
};
