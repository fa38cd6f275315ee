#include "images/flc_writer.h"

#include <algorithm>

#include "images/host_files.h"
#include "images/scene_context.h"

namespace {

constexpr int kHeaderSize = 128;
constexpr int kPollRows = 10;

void Put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<int>(v & 0xFFFF));
  Put16(out, static_cast<int>(v >> 16));
}
void Set16(std::vector<uint8_t>& out, size_t at, int v) {
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}
void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  Set16(out, at, static_cast<int>(v & 0xFFFF));
  Set16(out, at + 2, static_cast<int>(v >> 16));
}

bool Stopped(int row) {
  if (row % kPollRows != 0 || !g_sceneContext) return false;
  return g_sceneContext->PollUserAbort(0) != 0;
}

bool SameRow(const uint8_t* a, const uint8_t* b, int width) { return std::equal(a, a + width, b); }

}  // namespace

int FlcEncodeByteRun(std::span<const uint8_t> pixels, int width, int height, std::vector<uint8_t>& out) {
  for (int y = 0; y < height; ++y) {
    if (Stopped(y)) return -1;
    const uint8_t* r = pixels.data() + static_cast<size_t>(y) * width;
    const size_t countAt = out.size();
    out.push_back(0);
    int packets = 0;
    for (int x = 0; x < width;) {
      int n = 1;
      if (width - x >= 3 && r[x] == r[x + 1] && r[x] == r[x + 2]) {
        n = 3;
        while (x + n < width && n < 127 && r[x + n] == r[x]) ++n;
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(r[x]);
      } else {
        while (x + n < width && n < 127) {
          const int p = x + n;
          if (width - p > 3 && r[p] == r[p + 1] && r[p] == r[p + 2] && r[p] == r[p + 3]) break;
          ++n;
        }
        out.push_back(static_cast<uint8_t>(-n));
        out.insert(out.end(), r + x, r + x + n);
      }
      ++packets;
      x += n;
    }
    out[countAt] = static_cast<uint8_t>(packets & 0xFF);
  }
  return 1;
}

int FlcEncodeLineDelta(std::span<const uint8_t> pixels, std::span<const uint8_t> previous, int width, int height,
                       std::vector<uint8_t>& out) {
  auto row = [&](std::span<const uint8_t> s, int y) { return s.data() + static_cast<size_t>(y) * width; };
  int firstLine = 0;
  while (firstLine < height && SameRow(row(pixels, firstLine), row(previous, firstLine), width)) ++firstLine;
  if (firstLine == height) return 0;
  int lastLine = height - 1;
  while (SameRow(row(pixels, lastLine), row(previous, lastLine), width)) --lastLine;
  Put16(out, firstLine);
  Put16(out, lastLine - firstLine + 1);
  for (int y = firstLine; y <= lastLine; ++y) {
    if (Stopped(y - firstLine)) return -1;
    const uint8_t* c = row(pixels, y);
    const uint8_t* p = row(previous, y);
    // More than three unchanged bytes from q on, or the rest of the line.
    auto quiet = [&](int q) {
      int k = 0;
      while (q + k < width && c[q + k] == p[q + k] && k < 4) ++k;
      return k >= 4 || q + k == width;
    };
    const size_t countAt = out.size();
    out.push_back(0);
    int packets = 0;
    int x = 0;
    for (;;) {
      int skip = 0;
      while (x + skip < width && c[x + skip] == p[x + skip]) ++skip;
      if (x + skip == width) break;
      while (skip > 255) {
        out.push_back(255);
        out.push_back(0);
        ++packets;
        skip -= 255;
        x += 255;
      }
      x += skip;
      int n = 1;
      if (width - x > 2 && c[x] == c[x + 1] && c[x] == c[x + 2]) {
        n = 3;
        while (x + n < width && n < 128 && c[x + n] == c[x] && !quiet(x + n)) ++n;
        out.push_back(static_cast<uint8_t>(skip));
        out.push_back(static_cast<uint8_t>(-n));
        out.push_back(c[x]);
      } else {
        while (x + n < width && n < 127 && !quiet(x + n)) {
          const int q = x + n;
          if (width - q >= 6 && std::all_of(c + q + 1, c + q + 6, [&](uint8_t v) { return v == c[q]; })) break;
          ++n;
        }
        out.push_back(static_cast<uint8_t>(skip));
        out.push_back(static_cast<uint8_t>(n));
        out.insert(out.end(), c + x, c + x + n);
      }
      ++packets;
      x += n;
    }
    out[countAt] = static_cast<uint8_t>(packets & 0xFF);
  }
  return 1;
}

int FlcEncodeWordDelta(std::span<const uint8_t> pixels, std::span<const uint8_t> previous, int width, int height,
                       std::vector<uint8_t>& out) {
  auto row = [&](std::span<const uint8_t> s, int y) { return s.data() + static_cast<size_t>(y) * width; };
  int lastLine = height - 1;
  while (lastLine >= 0 && SameRow(row(pixels, lastLine), row(previous, lastLine), width)) --lastLine;
  if (lastLine < 0) return 0;
  const int even = width & ~1;
  const size_t entriesAt = out.size();
  Put16(out, 0);
  int entries = 0;
  int skippedLines = 0;
  for (int y = 0; y <= lastLine; ++y) {
    if (Stopped(y)) return -1;
    const uint8_t* c = row(pixels, y);
    const uint8_t* p = row(previous, y);
    if (SameRow(c, p, width)) {
      ++skippedLines;
      continue;
    }
    if (skippedLines) Put16(out, -skippedLines);
    skippedLines = 0;
    if ((width & 1) && c[width - 1] != p[width - 1]) Put16(out, 0x8000 | c[width - 1]);
    auto sameWord = [&](int q) { return c[q] == p[q] && c[q + 1] == p[q + 1]; };
    auto equalWords = [&](int a, int b) { return c[a] == c[b] && c[a + 1] == c[b + 1]; };
    // More than three unchanged words from q on, or the rest of the line.
    auto quiet = [&](int q) {
      int k = 0;
      while (q + 2 * k < even && sameWord(q + 2 * k) && k < 4) ++k;
      return k >= 4 || q + 2 * k >= even;
    };
    const size_t countAt = out.size();
    Put16(out, 0);
    int packets = 0;
    int x = 0;
    for (;;) {
      int skip = 0;
      while (x + skip < even && sameWord(x + skip)) skip += 2;
      if (x + skip >= even) break;
      for (int k = (skip - 1) / 254; k > 0; --k) {
        out.push_back(252);
        out.push_back(1);
        out.push_back(c[x + 252]);
        out.push_back(c[x + 253]);
        ++packets;
        x += 254;
        skip -= 254;
      }
      x += skip;
      int n = 2;
      if (even - x > 5 && equalWords(x, x + 2) && equalWords(x, x + 4)) {
        n = 6;
        while (x + n + 2 <= even && n < 254 && equalWords(x, x + n) && !quiet(x + n)) n += 2;
        out.push_back(static_cast<uint8_t>(skip));
        out.push_back(static_cast<uint8_t>(-(n / 2)));
        out.push_back(c[x]);
        out.push_back(c[x + 1]);
      } else {
        while (x + n + 2 <= even && n < 252 && !quiet(x + n)) {
          const int q = x + n;
          if (even - q > 11 && equalWords(q, q + 2) && equalWords(q, q + 4) && equalWords(q, q + 6) &&
              equalWords(q, q + 8) && equalWords(q, q + 10)) {
            break;
          }
          n += 2;
        }
        out.push_back(static_cast<uint8_t>(skip));
        out.push_back(static_cast<uint8_t>(n / 2));
        out.insert(out.end(), c + x, c + x + n);
      }
      ++packets;
      x += n;
    }
    Set16(out, countAt, packets);
    ++entries;
  }
  Set16(out, entriesAt, entries);
  return 1;
}

FlcWriter::~FlcWriter() {
  if (file_) std::fclose(file_);
}

int FlcWriter::OpenOutput(const MovieSettings* settings) {
  if (file_) std::fclose(file_);
  const char* name = settings->outputName.GetText();
  file_ = name ? std::fopen(HostFileName(name).c_str(), "w+b") : nullptr;
  if (!file_) return 1;
  firstPending_ = 1;
  return 0;
}

int FlcWriter::WriteFrame(ImageBase* frame, const MovieSettings* settings, int index) {
  MovieFrameCounter = static_cast<int16_t>(index);
  width_ = settings->area.right - settings->area.left;
  height_ = settings->area.bottom - settings->area.top;
  ReadFrameRows(frame);
  const float rc = FlcWriteStep(firstPending_ ? kFrame | kBegin : kFrame, settings);
  firstPending_ = 0;
  return rc == 0.0f ? 0 : 4;
}

int FlcWriter::CloseOutput(const MovieSettings* settings) {
  ++MovieFrameCounter;
  if (AbortState == 0 && file_ && !previous_.empty()) FlcWriteStep(kFinish, settings);
  if (file_) std::fclose(file_);
  file_ = nullptr;
  return 0;
}

void FlcWriter::ReadFrameRows(ImageBase* frame) {
  const size_t bytes = static_cast<size_t>(std::max(width_, 0)) * static_cast<size_t>(std::max(height_, 0));
  current_.assign(bytes, 0);
  PixelFormat own;
  frame->GetPixelFormat(&own);
  palette_ = MoviePalette() ? MoviePalette() : own.GetPalette();
  const PixelFormat format = own.GetCode() == pixel_code::kRgba32 ? PixelFormat(pixel_code::kIndexed8, palette_) : own;
  int size[2];
  frame->GetSize(size);
  const int x0 = static_cast<int>(static_cast<unsigned>(size[0] - width_) / 2);
  const int y0 = static_cast<int>(static_cast<unsigned>(size[1] - height_) / 2);
  std::vector<uint8_t> span(static_cast<size_t>(std::max(width_, 0)) * 4);
  for (int y = 0; y < height_; ++y) {
    const Rect rect{x0, y0 + y, x0 + width_, y0 + y + 1};
    const uint8_t* row = frame->GetRowSpan(span.data(), &rect, &format);
    if (row) std::copy_n(row, width_, current_.begin() + static_cast<std::ptrdiff_t>(y) * width_);
  }
}

bool FlcWriter::Put(long offset, std::span<const uint8_t> bytes) {
  return std::fseek(file_, offset, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool FlcWriter::FlcWriteFrameChunks(bool first, const Palette* palette) {
  std::vector<uint8_t> frame(16, 0);
  int chunks = 0;
  auto addChunk = [&](int type, const std::vector<uint8_t>& body) {
    const uint32_t size = static_cast<uint32_t>(body.size() + 6);
    const uint32_t padded = size + (size & 1);
    Put32(frame, padded);
    Put16(frame, type);
    frame.insert(frame.end(), body.begin(), body.end());
    if (size & 1) frame.push_back(0);
    ++chunks;
  };
  std::vector<uint8_t> body;
  if (first) {
    Put16(body, 1);
    body.push_back(0);
    body.push_back(0);
    Palette system(0);
    if (!palette) system.SetSystemPalette();
    const Palette& colours = palette ? *palette : system;
    for (const PaletteEntry& e : colours.entries) {
      body.push_back(e.red);
      body.push_back(e.green);
      body.push_back(e.blue);
    }
    addChunk(flc_chunk::kColor256, body);
    body.clear();
    if (FlcEncodeByteRun(current_, width_, height_, body) < 0) return false;
    addChunk(flc_chunk::kByteRun, body);
  } else {
    const bool lines = width_ == 320 && height_ == 200;
    const int rc = lines ? FlcEncodeLineDelta(current_, previous_, width_, height_, body)
                         : FlcEncodeWordDelta(current_, previous_, width_, height_, body);
    if (rc < 0) return false;
    if (rc > 0) {
      const size_t size = body.size() + 6 + ((body.size() + 6) & 1);
      if (size > static_cast<size_t>(width_) * static_cast<size_t>(height_)) {
        addChunk(flc_chunk::kCopy, current_);
      } else {
        addChunk(lines ? flc_chunk::kLineDelta : flc_chunk::kWordDelta, body);
      }
    }
  }
  Set32(frame, 0, static_cast<uint32_t>(frame.size()));
  Set16(frame, 4, 0xF1FA);
  Set16(frame, 6, chunks);
  if (!Put(static_cast<long>(fileSize_), frame)) return false;
  fileSize_ += static_cast<uint32_t>(frame.size());
  previous_ = current_;
  return true;
}

float FlcWriter::FlcWriteStep(int flags, const MovieSettings* settings) {
  if (!file_) return -3.0f;
  if (flags & kBegin) {
    const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (width_ <= 0 || height_ <= 0 || width_ > 0xFFFF || height_ > 0xFFFF) return -1.0f;
    previous_.assign(bytes, 0);
    firstFrame_.assign(bytes, 0);
    fileSize_ = kHeaderSize;
    frame1Offset_ = 0;
    frame2Offset_ = 0;
  }
  if (previous_.empty()) return -1.0f;
  const uint32_t start = fileSize_;
  if (!FlcWriteFrameChunks((flags & kBegin) != 0, palette_)) {
    fileSize_ = start;
    return -3.0f;
  }
  if (MovieFrameCounter == 1) {
    frame2Offset_ = start;
  } else if (MovieFrameCounter == 0) {
    frame1Offset_ = start;
    firstFrame_ = previous_;
  }
  if (!(flags & kFinish)) return 0.0f;

  if (MovieFrameCounter != 0) {
    // The ring frame leads from the last frame back to the first.
    current_ = firstFrame_;
    const uint32_t ringStart = fileSize_;
    if (!FlcWriteFrameChunks(false, palette_)) {
      fileSize_ = ringStart;
      --MovieFrameCounter;
      frame2Offset_ = frame1Offset_;
    }
  }
  ++MovieFrameCounter;
  const float rate = static_cast<float>(settings->frameRate);
  const int count = MovieFrameCounter;
  int speed = count > 0 ? static_cast<int>(settings->duration / static_cast<float>(count) * 1000.0f) : 0;
  if (speed == 0) speed = 1;
  std::vector<uint8_t> header;
  Put32(header, fileSize_);
  Put16(header, 0xAF12);
  Put16(header, static_cast<int>(rate * settings->leadIn) + static_cast<int>(rate * settings->tail) + count);
  Put16(header, width_);
  Put16(header, height_);
  Put16(header, 8);
  Put16(header, 3);
  Put32(header, static_cast<uint32_t>(speed));
  Put16(header, 0);
  Put32(header, 0);
  for (char ch : {'Z', 'T', '4', '0'}) header.push_back(static_cast<uint8_t>(ch));
  Put32(header, 0);
  for (char ch : {'Z', 'T', '4', '0'}) header.push_back(static_cast<uint8_t>(ch));
  Put16(header, 6);
  Put16(header, 5);
  header.resize(80, 0);
  Put32(header, frame1Offset_);
  Put32(header, frame2Offset_ ? frame2Offset_ : frame1Offset_);
  header.resize(kHeaderSize, 0);
  const bool ok = Put(0, header);
  std::fseek(file_, static_cast<long>(fileSize_), SEEK_SET);
  previous_.clear();
  firstFrame_.clear();
  return ok ? 0.0f : -3.0f;
}
