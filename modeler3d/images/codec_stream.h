// The stream every picture codec reads and writes through: a binary file,
// a 64 KB read-ahead buffer serving small reads and short forward skips,
// and the compression coder that pixel rows pass through.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "images/codec_file.h"

class ReadAheadBuffer {
 public:
  static constexpr uint32_t kSize = 0x10000;

  explicit ReadAheadBuffer(CodecFile* file);

  void Read(void* destination, uint32_t n);
  // whence 0 absolute, 1 relative to the logical position, 2 from the end.
  void Seek(int64_t offset, int whence);
  // Skips n bytes forward.
  void Skip(uint32_t n);

  uint8_t ReadByte() {
    if (left_ > 0) {
      ++position_;
      return block_[filled_ - left_--];
    }
    uint8_t b = 0;
    Read(&b, 1);
    return b;
  }

  int64_t Position() const { return position_; }
  uint32_t Left() const { return left_; }
  CodecFile* File() const { return file_; }

 private:
  CodecFile* file_;
  int64_t position_;
  std::unique_ptr<uint8_t[]> block_;
  uint32_t left_ = 0;
  bool atEnd_ = false;  // the last refill met the end of the file
  uint32_t filled_ = kSize;
};

// The plain coder: rows pass unchanged; counts are bytes.
class StreamCoder {
 public:
  virtual ~StreamCoder() = default;
  virtual void Encode(const uint8_t* row, int count, CodecFile& file);
  // A NULL destination decodes and discards (skipping rows).
  virtual void Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count);
  virtual void Reset() {}
};

namespace coder_kind {
inline constexpr int kPlain = 0;
inline constexpr int kTgaRun = 1;
inline constexpr int kTiffLzw = 3;
inline constexpr int kPcxRun = 4;
inline constexpr int kGifLzw = 5;
}  // namespace coder_kind

class CodecStream {
 public:
  CodecStream();
  CodecStream(const CodecStream&) = delete;
  CodecStream& operator=(const CodecStream&) = delete;
  ~CodecStream();

  void Open(const char* name, int mode, int share);
  void Close();
  // Installs a new coder; 6 for a kind this stream does not offer.
  int SetCoder(int kind, int p1 = 0, int p2 = 0, int p3 = 0, int p4 = 0, int p5 = 0);
  // Back to the plain coder, dropping any packet state of an earlier file.
  void SetPlainCoder() { coder_ = std::make_unique<StreamCoder>(); }
  // Installs a coder that has no kind number of its own.
  void SetCoderObject(std::unique_ptr<StreamCoder> coder) { coder_ = std::move(coder); }

  bool Failed() const { return file_.Failed(); }
  CodecFile& File() { return file_; }
  ReadAheadBuffer* Buffer() { return buffer_.get(); }
  StreamCoder* Coder() { return coder_.get(); }

 private:
  void DropBuffer();

  CodecFile file_;
  std::unique_ptr<StreamCoder> coder_;
  std::unique_ptr<ReadAheadBuffer> buffer_;
};
