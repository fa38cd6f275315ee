// Memory streams and a file session for the file layer's tests.
#pragma once

#include <gtest/gtest.h>
#include <qndul50/compress.h>
#include <qndul50/streams.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "errors/error_state.h"
#include "spfileio/spfileio.h"

using Bytes = std::vector<uint8_t>;

// A stream over memory: a growable one to write, or one over given bytes to read.
class MemStream {
 public:
  MemStream() : handle_(bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0)) {}
  // No bytes give an empty growable stream: a length of 0 over a plain pointer means "its block's size".
  explicit MemStream(Bytes bytes)
      : source_(std::move(bytes)),
        handle_(source_.empty() ? bxOpenMemFileEx(nullptr, BXF_CREATE | BXF_READWRITE, 0)
                                : bxOpenMemFileEx(source_.data(), BXF_MEMPTR, static_cast<LONG>(source_.size()))) {}
  ~MemStream() { bxClose(handle_, nullptr); }
  MemStream(const MemStream&) = delete;
  MemStream& operator=(const MemStream&) = delete;

  LONG handle() const { return handle_; }
  // Everything the stream holds; leaves the position and the compression mode as they were.
  Bytes bytes() const {
    const LONG mode = bxFileCompressed(handle_, BX_COMPRESS_QUERY);
    const LONG at = bxGetPos(handle_);
    const LONG size = bxGetSize(handle_);
    Bytes out(size > 0 ? static_cast<size_t>(size) : 0);
    bxSetPos(handle_, 0, 0);
    if (size > 0) bxLread(handle_, out.data(), size);
    bxSetPos(handle_, at, 0);
    if (mode != BX_COMPRESS_NONE) bxFileCompressed(handle_, mode);
    return out;
  }
  LONG position() const { return bxGetPos(handle_); }

 private:
  Bytes source_;
  LONG handle_;
};

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A tag from its four characters, and back.
inline DWORD TagOf(const char* s) {
  return static_cast<BYTE>(s[0]) | static_cast<BYTE>(s[1]) << 8 | static_cast<DWORD>(static_cast<BYTE>(s[2])) << 16 |
         static_cast<DWORD>(static_cast<BYTE>(s[3])) << 24;
}
inline std::string TagText(DWORD tag) {
  return {static_cast<char>(tag), static_cast<char>(tag >> 8), static_cast<char>(tag >> 16), static_cast<char>(tag >> 24)};
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Each test starts with a clear error state and runs inside a file session.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override { engSetError(0, 0); }
  void TearDown() override { engSetError(0, 0); }

  // Opens a session of the kind on the stream; the last one stays current.
  spFileState& session(LONG handle, spFileSession::Kind kind = spFileSession::Kind::Load) {
    session_.reset();
    session_ = std::make_unique<spFileSession>(kind, handle);
    return session_->state();
  }

  static LONG pending() { return engGetErrorState().pending; }

 private:
  std::unique_ptr<spFileSession> session_;
};
