// The 200-slide presentation file of the load and save benchmarks: two
// texts, eight shapes (the first with a gradient fill where asked for) and
// a 400 x 300 picture stored compressed on each slide, with where its
// compressed payloads lie; and the timing and memory probes the benchmarks
// share.
#pragma once

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <qndul50/compress.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include "text/txengine.h"

namespace presentation_fixture {

constexpr int kSlides = 200;
constexpr int kWidth = 400;
constexpr int kHeight = 300;

using Bytes = std::vector<BYTE>;

inline double ThreadNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// Resident memory in kB: the current size, or the peak since the last reset.
inline long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
  }
  return 0;
}
inline void ResetPeak() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

inline void PutBig(Bytes& out, uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) out.push_back(static_cast<BYTE>(v >> (8 * i)));
}
inline void PutTag(Bytes& out, const char* t) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(t[i]));
}

// A compound record: the tag, its length, the body and "END ".
inline void PutRecord(Bytes& out, const char* tag, const Bytes& body) {
  PutTag(out, tag);
  PutBig(out, body.size() + 4, 4);
  out.insert(out.end(), body.begin(), body.end());
  PutTag(out, "END ");
}

inline Bytes StreamBytes(LONG stream) {
  Bytes bytes(static_cast<size_t>(bxGetSize(stream)));
  bxSetPos(stream, 0, 0);
  bxLread(stream, bytes.data(), static_cast<LONG>(bytes.size()));
  return bytes;
}

// The plain bytes as the stream writer packs them: implode blocks with their headers.
inline Bytes Implode(const Bytes& plain) {
  const LONG stream = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
  bxHwrite(stream, plain.data(), static_cast<LONG>(plain.size()));
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  Bytes packed = StreamBytes(stream);
  bxClose(stream, nullptr);
  return packed;
}

// Slide n's picture as a DIB block (freed with bxFreeDibBlock).
inline bxPackedDib PictureBlock(int n) {
  bxPackedDib dib = bxCreateDib(24, kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      BYTE* p = bxDibXY(dib, x, y);
      p[0] = static_cast<BYTE>(x + n);
      p[1] = static_cast<BYTE>(y * 2);
      p[2] = static_cast<BYTE>((x ^ y) + n);
    }
  }
  return dib;
}

// Slide n's picture as a DIB file.
inline Bytes PictureDib(int n) {
  bxPackedDib dib = PictureBlock(n);
  const LONG memory = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  bxWriteDIB(memory, dib);
  bxFreeDibBlock(dib);
  Bytes bytes = StreamBytes(memory);
  bxClose(memory, nullptr);
  return bytes;
}

// A text instance in the text engine's own form.
inline Bytes TextRecord(const char* text) {
  void* context = txNewContext();
  void* instance = txNewInstance(context);
  txReplaceSelection(instance, text);
  const LONG memory = bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0);
  txSerialize(memory, instance, 0);
  Bytes serialized = StreamBytes(memory);
  bxClose(memory, nullptr);
  txDestroy(instance);
  txDestroyContext(context);
  Bytes out;
  PutTag(out, "TXIT");
  PutBig(out, serialized.size(), 4);
  out.insert(out.end(), serialized.begin(), serialized.end());
  return out;
}

// A shape filled with a colour of its own; with `gradient` the fill runs
// from that colour to a second one (the flag word's gradient bit, "SHSW").
inline Bytes Shape(int kind, int i, bool gradient = false) {
  Bytes body;
  PutTag(body, "SHTY");
  PutBig(body, kind, 2);
  PutTag(body, "reDR");
  for (int v : {i, i, i + 2, i + 3}) PutBig(body, static_cast<uint32_t>(v * 0x8000), 4);
  Bytes style;
  PutTag(style, "CLFF");
  for (int c : {0xFF00, 0x8000, i * 0x1000}) PutBig(style, c, 2);
  if (gradient) {
    PutTag(style, "CLFB");
    for (int c : {0x4000, 0xC000, 0xFF00}) PutBig(style, c, 2);
    PutTag(style, "BYFP");
    style.push_back(1);
    PutTag(style, "SHSW");
    PutBig(style, 0x0201, 2);
  }
  PutRecord(body, "ATIT", style);
  Bytes item;
  PutRecord(item, "ITIT", body);
  return item;
}

struct Fixture {
  Bytes file;
  std::string path;
  size_t exploded = 0;  // plain bytes of the compressed blocks
  std::vector<std::pair<size_t, size_t>> packed;  // where each compressed payload lies

  // With `gradientShapes` the first shape of every slide has a gradient fill.
  explicit Fixture(std::string name = "bench_presentation_load.qnd", bool gradientShapes = false,
                   int slideCount = kSlides)
      : path(std::move(name)) {
    Bytes slides;
    Bytes pictures;
    const Bytes titles = TextRecord("A title on the slide");
    const Bytes notes = TextRecord("Two lines of text that the slide shows below its title.");
    for (int s = 0; s < slideCount; ++s) {
      Bytes page;
      for (const Bytes* text : {&titles, &notes}) {
        Bytes body;
        PutTag(body, "SHTY");
        PutBig(body, 8, 2);
        Bytes teBody = *text;
        PutRecord(body, "TETE", teBody);
        PutRecord(page, "ITIT", body);
      }
      for (int i = 0; i < 8; ++i) {
        const Bytes shape = Shape(1 + i % 4, i, gradientShapes && i == 0);
        page.insert(page.end(), shape.begin(), shape.end());
      }
      Bytes pictureItem;
      PutTag(pictureItem, "SHTY");
      PutBig(pictureItem, 9, 2);
      PutTag(pictureItem, "SHPI");
      PutBig(pictureItem, s + 1, 2);
      PutRecord(page, "ITIT", pictureItem);
      PutRecord(slides, "SLSL", page);

      const Bytes dib = PictureDib(s);
      const Bytes block = Implode(dib);
      exploded += dib.size();
      Bytes picture;
      PutTag(picture, "SHPI");
      PutBig(picture, s + 1, 2);
      PutTag(picture, "DZPX");
      PutBig(picture, block.size(), 4);
      const size_t at = picture.size();
      picture.insert(picture.end(), block.begin(), block.end());
      Bytes record;
      PutRecord(record, "PHDP", picture);
      // The payload's place in the file, known once the record is placed.
      packed.emplace_back(pictures.size() + 8 + at, block.size());
      pictures.insert(pictures.end(), record.begin(), record.end());
    }
    PutTag(file, "KTND");
    PutBig(file, 4, 4);
    PutBig(file, 0x40000, 4);
    Bytes document;
    PutTag(document, "STNM");
    document.push_back(4);
    for (char c : std::string("Talk")) document.push_back(static_cast<BYTE>(c));
    document.insert(document.end(), slides.begin(), slides.end());
    PutRecord(file, "DCDC", document);
    const size_t picturesAt = file.size();
    for (auto& [offset, size] : packed) offset += picturesAt;
    file.insert(file.end(), pictures.begin(), pictures.end());
    PutTag(file, "END ");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                static_cast<std::streamsize>(file.size()));
  }
  ~Fixture() { std::remove(path.c_str()); }
};

inline Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

}  // namespace presentation_fixture
