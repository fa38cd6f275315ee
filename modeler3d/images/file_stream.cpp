#include "images/file_stream.h"

#include <platform/files.h>

#include <cstring>
#include <limits>

namespace {

constexpr DWORD kSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr std::int32_t kFailed = -1;

// A file position as the stream reports it: positions past the signed
// 32-bit range cannot be told from failure, so they count as one.
std::int32_t StreamPosition(DWORD position) {
  if (position == INVALID_SET_FILE_POINTER || position > static_cast<DWORD>(std::numeric_limits<std::int32_t>::max()))
    return kFailed;
  return static_cast<std::int32_t>(position);
}

}  // namespace

FileStream::~FileStream() {
  if (IsOpen()) Close();
}

int FileStream::OpenFile(const char* name, DWORD access, DWORD disposition) {
  if (IsOpen()) Close();
  error_ = 0;
  if (!name) return 1;
  file_ = CreateFileA(name, access, kSharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, 0);
  return IsOpen() ? 0 : 1;
}

int FileStream::Open(const char* name, int complement) {
  if (OpenFile(name, GENERIC_READ, OPEN_EXISTING) != 0) return 1;
  complement_ = complement;
  return 0;
}

int FileStream::Create(const char* name) { return OpenFile(name, GENERIC_WRITE, CREATE_ALWAYS); }

int FileStream::GetError() { return IsOpen() ? error_ : -1; }

int FileStream::Close() {
  if (!IsOpen()) return -1;
  if (!CloseHandle(file_)) error_ = -1;
  file_ = INVALID_HANDLE_VALUE;
  return error_;
}

// Writes go straight to the file, so nothing waits to be written out.
int FileStream::FlushClose() { return Close(); }

int FileStream::MovePointer(std::int32_t offset, int origin) {
  if (!IsOpen() || origin < FILE_BEGIN || origin > FILE_END) return 1;
  return StreamPosition(SetFilePointer(file_, offset, nullptr, static_cast<DWORD>(origin))) == kFailed ? 1 : 0;
}

int FileStream::SeekRead(std::int32_t offset, int origin) {
  if (MovePointer(offset, origin) != 0) return 1;
  if (origin != FILE_CURRENT) error_ = 0;
  return 0;
}

int FileStream::SeekWrite(std::int32_t offset, int origin) { return MovePointer(offset, origin); }

std::int32_t FileStream::TellRead() {
  if (!IsOpen()) return kFailed;
  return StreamPosition(SetFilePointer(file_, 0, nullptr, FILE_CURRENT));
}

std::int32_t FileStream::TellWrite() { return TellRead(); }

std::int32_t FileStream::Length() {
  if (!IsOpen()) return kFailed;
  DWORD high = 0;
  const DWORD size = GetFileSize(file_, &high);
  if (high != 0) return kFailed;
  return StreamPosition(size);
}

int FileStream::Read(void* buffer, std::uint32_t count) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::uint32_t got = 0;
  while (IsOpen() && got < count) {
    DWORD n = 0;
    if (!ReadFile(file_, bytes + got, count - got, &n, nullptr) || n == 0) break;
    got += n;
  }
  if (got < count) {
    std::memset(bytes + got, 0, count - got);
    error_ = -1;
  }
  return GetError() != 0 ? 1 : 0;
}

int FileStream::Write(const void* buffer, std::uint32_t count) {
  if (GetError() != 0) return 1;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::uint32_t put = 0;
  while (put < count) {
    DWORD n = 0;
    if (!WriteFile(file_, bytes + put, count - put, &n, nullptr) || n == 0) {
      error_ = -1;
      return 1;
    }
    put += n;
  }
  return 0;
}
