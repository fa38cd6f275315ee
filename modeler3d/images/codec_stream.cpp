/*
 * Serves reads from a block held in front of the file and swaps the coder that rows pass through.
 * Unread bytes are the last left_ of the first filled_ in the block, so after a refill the file
 * itself stands ahead of the logical position_. The plain coder reads through the buffer but
 * writes straight to the file, which is why DropBuffer moves the file back to the logical position
 * before the buffer goes.
 */
#include "images/codec_stream.h"

#include "images/lzw_coders.h"
#include "images/run_coders.h"

ReadAheadBuffer::ReadAheadBuffer(CodecFile* file)
    : file_(file), position_(file->IsOpen() ? file->Tell() : 0), block_(std::make_unique<uint8_t[]>(kSize)) {}

void ReadAheadBuffer::Read(void* destination, uint32_t n) {
  if (n == 0) return;
  auto* out = static_cast<uint8_t*>(destination);
  // A request larger than the block goes straight to the file; the seek is needed because the file
  // may have run ahead by left_.
  if (n > kSize) {
    atEnd_ = false;
    file_->Seek(position_, SEEK_SET);
    file_->Read(out, n);
    position_ = file_->Tell();
    left_ = 0;
    return;
  }
  if (left_ < n) {
    // Unread bytes move to the front and the rest of the block is refilled. With left_ 10 and n
    // 30, 65526 bytes are requested, left_ becomes 65506 and the next byte is at 65536 - 65506 =
    // 30.
    std::memmove(block_.get(), block_.get() + (filled_ - left_), left_);
    const bool wasFailed = file_->Failed();
    // Past the end of a failed stream a read would answer nothing again: a
    // decoder running on over a truncated file costs no call per byte.
    const size_t got = atEnd_ && wasFailed ? 0 : file_->Read(block_.get() + left_, kSize - left_);
    if (file_->Failed()) {
      atEnd_ = true;
      filled_ = left_ + static_cast<uint32_t>(got);
      // A short final refill that still covers the request is no failure.
      if (filled_ >= n && !wasFailed) file_->ClearState();
      left_ = filled_ > n ? filled_ - n : 0;
      // Bytes past the end read as zero, and position_ still advances by n.
      if (filled_ < n) std::memset(block_.get() + filled_, 0, n - filled_);
    } else {
      filled_ = kSize;
      left_ = kSize - n;
    }
    std::memcpy(out, block_.get(), n);
  } else {
    std::memcpy(out, block_.get() + (filled_ - left_), n);
    left_ -= n;
  }
  position_ += n;
}

void ReadAheadBuffer::Seek(int64_t offset, int whence) {
  if (whence == 0 && offset >= position_ && offset < position_ + left_) {
    left_ -= static_cast<uint32_t>(offset - position_);
    position_ = offset;
    return;
  }
  if (whence == 1 && offset >= 0 && offset < left_) {
    position_ += offset;
    left_ -= static_cast<uint32_t>(offset);
    return;
  }
  atEnd_ = false;
  if (whence == 1) {
    // Counted from position_, since the file's own position may be ahead.
    file_->Seek(position_ + offset, SEEK_SET);
  } else {
    file_->Seek(offset, whence == 2 ? SEEK_END : SEEK_SET);
  }
  left_ = 0;
  position_ = file_->Tell();
}

void ReadAheadBuffer::Skip(uint32_t n) {
  if (n < left_) {
    position_ += n;
    left_ -= n;
    return;
  }
  atEnd_ = false;
  file_->Seek(position_ + n, SEEK_SET);
  left_ = 0;
  position_ = file_->Tell();
}

void StreamCoder::Encode(const uint8_t* row, int count, CodecFile& file) {
  if (count > 0) file.Write(row, static_cast<size_t>(count));
}

void StreamCoder::Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) {
  if (count <= 0) return;
  if (destination) {
    buffer.Read(destination, static_cast<uint32_t>(count));
  } else {
    buffer.Skip(static_cast<uint32_t>(count));
  }
}

CodecStream::CodecStream() : coder_(std::make_unique<StreamCoder>()) {}

CodecStream::~CodecStream() { DropBuffer(); }

void CodecStream::DropBuffer() {
  if (!buffer_) return;
  if (file_.IsOpen()) file_.Seek(buffer_->Position(), SEEK_SET);
  buffer_.reset();
}

void CodecStream::Open(const char* name, int mode, int share) {
  // The old buffer must go while its file is still open; the new one follows Open because its
  // constructor asks the file for its position.
  DropBuffer();
  file_.Open(name, mode, share);
  buffer_ = std::make_unique<ReadAheadBuffer>(&file_);
}

void CodecStream::Close() {
  DropBuffer();
  file_.Close();
}

int CodecStream::SetCoder(int kind, int p1, int p2, int p3, int p4, int p5) {
  switch (kind) {
    case coder_kind::kTgaRun: coder_ = std::make_unique<TgaRunCoder>(p1); return 0;
    case coder_kind::kTiffLzw: coder_ = std::make_unique<TiffLzwCoder>(p1); return 0;
    case coder_kind::kGifLzw: coder_ = std::make_unique<GifLzwCoder>(p1, p2); return 0;
    case coder_kind::kPcxRun: coder_ = std::make_unique<PcxRunCoder>(p1, p2, p3, p4, p5); return 0;
    // An unlisted kind, kPlain among them, leaves the current coder in place.
    default: return 6;
  }
}
