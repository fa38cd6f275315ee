#include <platform/afx/mem_file.h>
#include <platform/core.h>
#include <platform/files.h>

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes) : growBytes_(growBytes) {}

CMemFile::CMemFile(const BYTE* buffer, UINT size, UINT growBytes) : growBytes_(growBytes) {
  Attach(buffer, size, growBytes);
}

BOOL CMemFile::Open(LPCSTR, UINT, CFileException* error) {
  if (error) *error = CFileException(CFileException::generic, ERROR_NOT_SUPPORTED);
  return FALSE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
  if (position_ >= data_.size() || count == 0) return 0;
  UINT n = std::min<UINT>(count, static_cast<UINT>(data_.size() - position_));
  std::memcpy(buffer, data_.data() + position_, n);
  position_ += n;
  return n;
}

void CMemFile::Write(const void* buffer, UINT count) {
  if (count == 0) return;
  uint64_t end = static_cast<uint64_t>(position_) + count;
  if (end > 0xFFFFFFFFu) AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL);
  if (end > data_.size()) SetLength(static_cast<DWORD>(end));
  std::memcpy(data_.data() + position_, buffer, count);
  position_ = static_cast<DWORD>(end);
}

LONG CMemFile::Seek(LONG offset, UINT from) {
  int64_t base = from == begin ? 0 : from == current ? static_cast<int64_t>(position_) : static_cast<int64_t>(data_.size());
  int64_t target = base + offset;
  if (from > end || target < 0 || target > 0x7FFFFFFF)
    AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK);
  position_ = static_cast<DWORD>(target);
  return static_cast<LONG>(target);
}

void CMemFile::SetLength(DWORD newLength) {
  if (newLength > data_.size()) {
    if (growBytes_ == 0) AfxThrowMemoryException();
    // Capacity grows in whole steps so repeated small writes stay cheap.
    size_t steps = (newLength + growBytes_ - 1) / growBytes_;
    data_.reserve(std::max(data_.capacity(), steps * growBytes_));
  }
  data_.resize(newLength);
  position_ = std::min<DWORD>(position_, newLength);
}

void CMemFile::Close() {
  data_.clear();
  data_.shrink_to_fit();
  position_ = 0;
}

void CMemFile::Attach(const BYTE* buffer, UINT size, UINT growBytes) {
  data_.assign(buffer, buffer + size);
  position_ = 0;
  growBytes_ = growBytes;
}

std::vector<BYTE> CMemFile::Detach() {
  std::vector<BYTE> out = std::move(data_);
  data_.clear();
  position_ = 0;
  return out;
}
