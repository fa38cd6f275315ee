// A movie file decoded with FFmpeg's libraries: the picture at any time as a
// bottom-up 32-bit DIB, and the whole sound track as PCM for the waveform
// output. Bytes are read through the kernel's buffered files, so movie names
// are the system's own paths.
#pragma once

#include <platform/gdi/records.h>
#include <platform/mmio.h>
#include <platform/wave.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::mm {

struct MovieFrame {
  BITMAPINFOHEADER header{};  // 32 bits, bottom-up
  std::vector<BYTE> bits;     // blue, green, red and an unused byte
  DWORD ms = 0;               // the time the frame is shown from
};

class MovieDecoder {
 public:
  // The movie in a file, or nothing when it is missing or holds no picture.
  static std::unique_ptr<MovieDecoder> Open(const std::string& element);
  // The movie in memory (the fuzz target's way in).
  static std::unique_ptr<MovieDecoder> OpenBytes(std::vector<BYTE> bytes);
  ~MovieDecoder();
  MovieDecoder(const MovieDecoder&) = delete;
  MovieDecoder& operator=(const MovieDecoder&) = delete;

  LONG width() const { return width_; }
  LONG height() const { return height_; }
  // Milliseconds from the first frame to the end of the last.
  DWORD length() const { return length_; }
  // Milliseconds one frame is shown (the nominal rate).
  DWORD frameTime() const { return frameTime_; }
  // Frames per 1000 seconds.
  DWORD frameRate() const { return frameRate_; }

  // The frame shown at a time; null when nothing could be decoded.
  const MovieFrame* frameAt(DWORD ms);
  // Part of the frame shown at a time (in its own coordinates) converted
  // straight into 32-bit rows, its row part.top + k at at + k * pitch,
  // leaving the frame's own rows as they were; false when nothing could be
  // decoded or the picture is not 4:2:0 YUV of the movie's size.
  bool drawPartAt(DWORD ms, uint8_t* at, ptrdiff_t pitch, const RECT& part);

  bool hasAudio() const { return !audio_.empty(); }
  const WAVEFORMATEX& audioFormat() const { return audioFormat_; }
  const std::vector<char>& audio() const { return audio_; }

  struct State;

 private:
  MovieDecoder();
  bool start();
  // Decodes on or back to the frame shown at a time; false when there is none.
  bool reach(DWORD ms);

  std::unique_ptr<State> state_;
  LONG width_ = 0;
  LONG height_ = 0;
  DWORD length_ = 0;
  DWORD frameTime_ = 40;
  DWORD frameRate_ = 25000;
  WAVEFORMATEX audioFormat_{};
  std::vector<char> audio_;
};

}  // namespace platform::mm
