// The binary file stream under the picture codecs: open modes and share
// values of the run time's stream library, buffered reads and writes,
// absolute and relative positioning, and a sticky fail state.
#pragma once

#include <cstdint>
#include <cstdio>

namespace open_mode {
inline constexpr int kRead = 1;
inline constexpr int kWrite = 2;
inline constexpr int kTruncate = 16;
inline constexpr int kMustExist = 32;
inline constexpr int kBinary = 128;
}  // namespace open_mode

namespace share_mode {
inline constexpr int kExclusive = 2048;
inline constexpr int kDenyWrite = 2560;
}  // namespace share_mode

class CodecFile {
 public:
  CodecFile() = default;
  CodecFile(const CodecFile&) = delete;
  CodecFile& operator=(const CodecFile&) = delete;
  ~CodecFile() { Close(); }

  // Opens a Windows-form name; on failure the stream is closed and failed.
  void Open(const char* name, int mode, int share);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Answers the bytes read; a short read fails the stream.
  size_t Read(void* destination, size_t n);
  void Write(const void* source, size_t n);
  void Seek(int64_t offset, int whence);
  int64_t Tell();
  int64_t Size();

  bool Failed() const { return failed_ || !file_; }
  // The C stream itself, for libraries that read and write stdio streams.
  std::FILE* Stdio() const { return file_; }
  void ClearState() { failed_ = false; }

 private:
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};
