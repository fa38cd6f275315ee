// Helpers of the GIF tests: scratch files, streams, pictures, and running
// ImageMagick.
#pragma once

#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace giftest {

struct DibDeleter {
  void operator()(void* dib) const { bxFreeDibBlock(dib); }
};
using DibPtr = std::unique_ptr<void, DibDeleter>;

// The directory comes from QND_TEST_TMP and falls back on /tmp when the variable is unset. Nothing
// is created here, so the directory must exist already.
inline std::string Scratch(const std::string& name) {
  const char* dir = std::getenv("QND_TEST_TMP");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

inline void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A file that cannot be opened gives an empty vector, the same as an empty file, so a test that
// needs the file should check the size.
inline std::vector<BYTE> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// A stream handle closed on scope exit.
class Stream {
 public:
  Stream(const std::string& path, DWORD flags) {
    // The buffer starts as zeros and takes at most 259 characters, so the name stays terminated; a
    // longer path is cut.
    std::array<char, 260> name{};
    path.copy(name.data(), name.size() - 1);
    handle_ = bxOpenEx(name.data(), flags);
  }
  ~Stream() {
    // A handle of -1 means there is nothing to close.
    if (handle_ != -1) bxClose(handle_, nullptr);
  }
  // A copy would close the same handle a second time.
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  LONG get() const { return handle_; }

 private:
  LONG handle_ = -1;
};

inline int Shell(const std::string& command) { return std::system(command.c_str()); }

// The output of a command.
inline std::vector<BYTE> Capture(const std::string& command) {
  std::vector<BYTE> out;
  FILE* pipe = popen(command.c_str(), "r");
  // A pipe that fails to open and a command that prints nothing both give an empty vector; the
  // exit status is dropped.
  if (!pipe) return out;
  std::array<BYTE, 65536> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + n);
  pclose(pipe);
  return out;
}

// Colour of pixel (x, y from the top) as 0xRRGGBB.
inline DWORD PixelOf(bxPackedDib dib, LONG x, LONG y) {
  // bxDibXY counts rows from the bottom, so y is flipped: in a picture 10 high, y 0 becomes row 9.
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  const BYTE* p = bxDibXY(dib, x, info.biHeight - 1 - y);
  if (info.biBitCount == 8) {
    const RGBQUAD c = static_cast<const RGBQUAD*>(bxDibPalettePtr(dib))[*p];
    return (c.rgbRed << 16) | (c.rgbGreen << 8) | c.rgbBlue;
  }
  // Pixels of 24 bits are stored blue, green, red, so p[2] is the red byte. Any other depth fails
  // the test and returns 0, which also stands for black.
  if (info.biBitCount == 24) return (p[2] << 16) | (p[1] << 8) | p[0];
  ADD_FAILURE() << "depth " << info.biBitCount;
  return 0;
}

// One byte is taken as one pixel, so this suits 8-bit pictures only; the depth is not checked.
inline BYTE IndexOf(bxPackedDib dib, LONG x, LONG y) {
  BITMAPINFOHEADER info{};
  bxDibInfo(dib, &info);
  return *bxDibXY(dib, x, info.biHeight - 1 - y);
}

// The colour as the reader gives it: channels 1 to 7 lifted to 8, black to
// blue 8.
inline DWORD Lifted(DWORD rgb) {
  // For example 0x030005 becomes 0x080008: the zero channel stays 0 because another channel is
  // set. Only a fully black 0x000000 becomes 0x000008.
  DWORD out = 0;
  for (int shift : {16, 8, 0}) {
    DWORD c = (rgb >> shift) & 0xFF;
    if (c >= 1 && c <= 7) c = 8;
    out |= c << shift;
  }
  return out ? out : 8;
}

// Binary PPM pixels: width, height and RGB bytes.
struct Rgb {
  int width = 0;
  int height = 0;
  std::vector<BYTE> bytes;
  DWORD at(int x, int y) const {
    // The cast widens the product before the multiplication, so large pictures do not overflow
    // int. x and y must lie inside the picture.
    const BYTE* p = &bytes[(static_cast<size_t>(y) * width + x) * 3];
    return (p[0] << 16) | (p[1] << 8) | p[2];
  }
};

inline Rgb ParsePpm(const std::vector<BYTE>& data) {
  Rgb rgb;
  size_t at = 0;
  // Skips whitespace and # comments, then collects one word and leaves `at` on the whitespace
  // behind it.
  auto token = [&]() {
    while (at < data.size() && (isspace(data[at]) || data[at] == '#')) {
      if (data[at] == '#') {
        while (at < data.size() && data[at] != '\n') ++at;
      } else {
        ++at;
      }
    }
    std::string t;
    while (at < data.size() && !isspace(data[at])) t += static_cast<char>(data[at++]);
    return t;
  };
  if (token() != "P6") return rgb;
  rgb.width = std::stoi(token());
  rgb.height = std::stoi(token());
  // The third number, the maximum value, is read and ignored. Exactly one whitespace byte follows
  // it; skipping more could swallow pixel bytes that happen to look like whitespace.
  token();
  ++at;
  rgb.bytes.assign(data.begin() + at, data.end());
  // Too few pixel bytes give an empty Rgb of width 0, just like a wrong signature; surplus bytes
  // are kept.
  if (rgb.bytes.size() < static_cast<size_t>(rgb.width) * rgb.height * 3) rgb = Rgb{};
  return rgb;
}

inline void WritePpm(const std::string& path, const Rgb& rgb) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << rgb.width << " " << rgb.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb.bytes.data()), rgb.bytes.size());
}

}  // namespace giftest
