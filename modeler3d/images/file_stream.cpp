/*
 * Passes each operation to the BufferedFile it owns after checking that one is open and, for most
 * transfers and seeks, that its writing flag suits the call. A null file_ means closed, and Finish
 * is the one way from open to closed.
 */
#include "images/file_stream.h"

#include <cstring>

FileStream::~FileStream() {
  if (IsOpen()) Close();
}

int FileStream::Open(const char* name, int complement) {
  if (IsOpen()) Close();
  file_ = BufferedFileOpen(name);
  // On failure file_ is null and complement_ keeps its earlier value.
  if (!file_) return 1;
  complement_ = complement;
  return 0;
}

int FileStream::Create(const char* name) {
  if (IsOpen()) Close();
  file_ = BufferedFileCreate(name);
  return file_ ? 0 : 1;
}

int FileStream::GetError() { return IsOpen() ? file_->error : -1; }

int FileStream::Finish(bool flush) {
  if (!IsOpen()) return -1;
  BufferedFile* file = file_;
  // Cleared before the close call, so the stream counts as closed whatever that returns, and a
  // second Close gives -1.
  file_ = nullptr;
  return flush ? BufferedFileFlushClose(file) : BufferedFileClose(file);
}

int FileStream::Close() { return Finish(file_ && file_->writing); }

int FileStream::FlushClose() { return Finish(true); }

int FileStream::SeekRead(std::int32_t offset, int origin) {
  // A seek in the wrong mode returns 1 without setting the error state.
  return IsOpen() && !file_->writing ? BufferedFileSeekRead(file_, offset, origin) : 1;
}

int FileStream::SeekWrite(std::int32_t offset, int origin) {
  return IsOpen() && file_->writing ? BufferedFileSeekWrite(file_, offset, origin) : 1;
}

std::int32_t FileStream::TellRead() { return IsOpen() ? BufferedFileTellRead(file_) : -1; }

std::int32_t FileStream::TellWrite() { return IsOpen() ? BufferedFileTellWrite(file_) : -1; }

std::int32_t FileStream::Length() { return IsOpen() ? BufferedFileLength(file_) : -1; }

int FileStream::Read(void* buffer, std::uint32_t count) {
  if (!IsOpen()) {
    // A closed stream still fills the buffer, with zeros.
    std::memset(buffer, 0, count);
    return 1;
  }
  return BufferedFileRead(file_, buffer, count);
}

std::uint8_t FileStream::ReadByte() {
  if (!IsOpen() || file_->writing) {
    if (IsOpen()) file_->error = -1;
    // 0 is also a valid byte, so GetError has to tell the two apart.
    return 0;
  }
  return BufferedFileGetByte(file_);
}

int FileStream::Write(const void* buffer, std::uint32_t count) {
  if (!IsOpen()) return 1;
  // An earlier error refuses the whole block here, while WriteByte checks just the mode and leaves
  // the rest to the buffered file.
  if (!file_->writing || file_->error != 0) {
    file_->error = -1;
    return 1;
  }
  return BufferedFileWrite(file_, buffer, count);
}

int FileStream::WriteByte(std::uint8_t byte) {
  if (!IsOpen()) return 1;
  if (!file_->writing) {
    file_->error = -1;
    return 1;
  }
  return BufferedFilePutByte(file_, byte);
}
