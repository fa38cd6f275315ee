/*
 * Reads and writes primitive values, strings and text lines over a CFile, with numbers stored low
 * byte first. Stored data collects in pending_ and reaches the file when the threshold is met or
 * on Flush, Close or destruction; loading goes straight to the file. The operators go through
 * storeUnsigned and loadUnsigned, so byte order and the end-of-file check sit in one place. Values
 * carry no type tag and must be read back in the order and types in which they were written.
 */
#include <platform/afx/archive.h>
#include <platform/core.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

CArchive::CArchive(CFile* file, UINT mode, int bufferSize, void*)
    : file_(file), mode_(mode), flushAt_(bufferSize > 0 ? static_cast<size_t>(bufferSize) : 4096) {}

CArchive::~CArchive() {
  // Closing or aborting sets closed_, so the destructor does not flush again.
  if (closed_ || IsLoading() || (mode_ & bNoFlushOnDelete)) return;
  try {
    Flush();
  } catch (const CException&) {
    // A destructor must not throw; callers who care call Close first.
  }
}

void CArchive::requireLoading() const {
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, file_ ? file_->GetFilePath() : nullptr);
}

void CArchive::requireStoring() const {
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, file_ ? file_->GetFilePath() : nullptr);
}

// The file may deliver less than asked, so reading goes on until the count is met or a read
// returns 0. The caller must check for a short total; no exception is raised for it here.
UINT CArchive::Read(void* buffer, UINT count) {
  requireLoading();
  UINT total = 0;
  auto* out = static_cast<BYTE*>(buffer);
  while (total < count) {
    UINT n = file_->Read(out + total, count - total);
    if (n == 0) break;
    total += n;
  }
  return total;
}

void CArchive::Write(const void* buffer, UINT count) {
  requireStoring();
  const auto* in = static_cast<const BYTE*>(buffer);
  // The buffer grows to hold the whole block, even one larger than the threshold, and is then
  // written in one piece.
  pending_.insert(pending_.end(), in, in + count);
  if (pending_.size() >= flushAt_) Flush();
}

void CArchive::Flush() {
  if (IsLoading() || pending_.empty()) return;
  file_->Write(pending_.data(), static_cast<UINT>(pending_.size()));
  pending_.clear();
}

void CArchive::Close() {
  // If the flush throws, closed_ stays false and the destructor tries again, unless
  // bNoFlushOnDelete is set.
  Flush();
  closed_ = true;
}

void CArchive::Abort() {
  // Drops only what is still pending; bytes flushed earlier remain in the file.
  pending_.clear();
  closed_ = true;
}

void CArchive::storeUnsigned(DWORD value, int bytes) {
  BYTE out[4];
  // Low byte first: 0x1234 in two bytes goes out as 34 12. The local buffer limits bytes to 4.
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<BYTE>(value >> (8 * i));
  Write(out, static_cast<UINT>(bytes));
}

DWORD CArchive::loadUnsigned(int bytes) {
  BYTE in[4];
  if (Read(in, static_cast<UINT>(bytes)) != static_cast<UINT>(bytes))
    AfxThrowArchiveException(CArchiveException::endOfFile, file_->GetFilePath());
  DWORD value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<DWORD>(in[i]) << (8 * i);
  return value;
}

// The result tells an empty line from the end of the data. "ab\r\ncd" gives "ab", then "cd"
// although no newline follows, and then FALSE with an empty string.
BOOL CArchive::ReadString(CString& line) {
  requireLoading();
  std::string text;
  char c;
  bool any = false;
  while (Read(&c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    text += c;
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  line = CString(std::string_view(text));
  return any;
}

// Writes neither length nor line end, so a caller who wants ReadString to find the line must add
// the newline.
void CArchive::WriteString(LPCSTR text) {
  if (text) Write(text, static_cast<UINT>(std::strlen(text)));
}

CArchive& CArchive::operator<<(BYTE value) { storeUnsigned(value, 1); return *this; }
CArchive& CArchive::operator<<(WORD value) { storeUnsigned(value, 2); return *this; }
CArchive& CArchive::operator<<(DWORD value) { storeUnsigned(value, 4); return *this; }
CArchive& CArchive::operator<<(LONG value) { storeUnsigned(static_cast<DWORD>(value), 4); return *this; }
CArchive& CArchive::operator<<(SHORT value) { storeUnsigned(static_cast<WORD>(value), 2); return *this; }
CArchive& CArchive::operator<<(char value) { storeUnsigned(static_cast<BYTE>(value), 1); return *this; }
CArchive& CArchive::operator<<(float value) { storeUnsigned(std::bit_cast<DWORD>(value), 4); return *this; }

CArchive& CArchive::operator<<(double value) {
  // The low half goes first, which makes the eight bytes little-endian as a whole.
  uint64_t bits = std::bit_cast<uint64_t>(value);
  storeUnsigned(static_cast<DWORD>(bits), 4);
  storeUnsigned(static_cast<DWORD>(bits >> 32), 4);
  return *this;
}

// The length prefix grows with the string: 5 is 05, 300 is FF 2C 01, and 70000 is FF FF FF 70 11
// 01 00. Two-byte lengths stop below 0xFFFE because the reader takes that value as the mark of a
// wide string and 0xFFFF as the mark of a four-byte length.
CArchive& CArchive::operator<<(const CString& value) {
  DWORD length = static_cast<DWORD>(value.GetLength());
  if (length < 0xFF) {
    storeUnsigned(length, 1);
  } else if (length < 0xFFFE) {
    storeUnsigned(0xFF, 1);
    storeUnsigned(length, 2);
  } else {
    storeUnsigned(0xFF, 1);
    storeUnsigned(0xFFFF, 2);
    storeUnsigned(length, 4);
  }
  Write(static_cast<LPCSTR>(value), length);
  return *this;
}

CArchive& CArchive::operator>>(BYTE& value) { value = static_cast<BYTE>(loadUnsigned(1)); return *this; }
CArchive& CArchive::operator>>(WORD& value) { value = static_cast<WORD>(loadUnsigned(2)); return *this; }
CArchive& CArchive::operator>>(DWORD& value) { value = loadUnsigned(4); return *this; }
CArchive& CArchive::operator>>(LONG& value) { value = static_cast<LONG>(loadUnsigned(4)); return *this; }
CArchive& CArchive::operator>>(SHORT& value) { value = static_cast<SHORT>(loadUnsigned(2)); return *this; }
CArchive& CArchive::operator>>(char& value) { value = static_cast<char>(loadUnsigned(1)); return *this; }
CArchive& CArchive::operator>>(float& value) { value = std::bit_cast<float>(loadUnsigned(4)); return *this; }

CArchive& CArchive::operator>>(double& value) {
  uint64_t low = loadUnsigned(4);
  uint64_t high = loadUnsigned(4);
  value = std::bit_cast<double>(low | (high << 32));
  return *this;
}

CArchive& CArchive::operator>>(CString& value) {
  bool wide = false;
  DWORD length = loadUnsigned(1);
  if (length == 0xFF) {
    length = loadUnsigned(2);
    // The mark FF FE FF announces UTF-16 text, whose length then starts over in the same growing
    // form but counts units, not bytes: FF FE FF 03 is followed by six bytes.
    if (length == 0xFFFE) {
      wide = true;
      length = loadUnsigned(1);
      if (length == 0xFF) length = loadUnsigned(2);
    }
    if (length == 0xFFFF) length = loadUnsigned(4);
  }
  // Read in slices so a damaged length cannot ask for a huge block up front.
  if (wide && length > 0x7FFFFFFF) AfxThrowArchiveException(CArchiveException::badIndex, file_->GetFilePath());
  // The check above keeps the doubling within 32 bits: 0x7FFFFFFF gives 0xFFFFFFFE, while
  // 0x80000000 would wrap to 0.
  DWORD bytes = wide ? length * 2 : length;
  std::vector<BYTE> data;
  while (data.size() < bytes) {
    size_t slice = std::min<size_t>(bytes - data.size(), 65536);
    size_t at = data.size();
    data.resize(at + slice);
    if (Read(data.data() + at, static_cast<UINT>(slice)) != slice)
      AfxThrowArchiveException(CArchiveException::endOfFile, file_->GetFilePath());
  }
  if (!wide) {
    value = CString(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    return *this;
  }
  std::vector<WCHAR> units(length);
  for (DWORD i = 0; i < length; ++i) units[i] = static_cast<WCHAR>(data[2 * i] | (data[2 * i + 1] << 8));
  // The first call only measures the converted text, the second fills it. Empty text skips both,
  // since the function fails on a length of 0.
  int n = length ? WideCharToMultiByte(CP_ACP, 0, units.data(), static_cast<int>(length), nullptr, 0, nullptr, nullptr) : 0;
  std::string text(static_cast<size_t>(n), '\0');
  if (n) WideCharToMultiByte(CP_ACP, 0, units.data(), static_cast<int>(length), text.data(), n, nullptr, nullptr);
  value = CString(std::string_view(text));
  return *this;
}
