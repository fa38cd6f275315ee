// The shared record reader and the size units of imports.
#include "import/biff_records.h"

#include <platform/afx/file_exception.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>
#include <cmath>

// Hands the imports their records, field values and pixel sizes. A reader fills one bxBiffRecord
// by Read and takes fields from it until the next Read replaces them; the getters check bounds,
// then assemble little-endian values. Failures leave as a CFileException whose cause is the
// import's result code, so callers test nothing after a read. The read-ahead file keeps m_base as
// the position of m_buffer[0], with m_at of the m_held bytes used.
void dshFail(int cause) { AfxThrowFileException(cause); }

bxCReadAheadFile::bxCReadAheadFile(CFile& file) : m_file(file), m_base(file.GetPosition()) {}

UINT bxCReadAheadFile::Read(void* buffer, UINT count) {
  auto* out = static_cast<uint8_t*>(buffer);
  UINT done = 0;
  while (done < count) {
    if (m_at == m_held) {
      // A refill moves m_base past the spent buffer before m_at returns to 0, so GetPosition reads
      // the same before and after.
      m_base += m_held;
      m_at = 0;
      m_held = m_file.Read(m_buffer, sizeof m_buffer);
      if (m_held == 0) break;
    }
    const UINT take = std::min(count - done, m_held - m_at);
    std::memcpy(out + done, m_buffer + m_at, take);
    m_at += take;
    done += take;
  }
  return done;
}

LONG bxCReadAheadFile::Seek(LONG offset, UINT origin) {
  int64_t target = offset;
  if (origin == CFile::current) target += GetPosition();
  if (origin == CFile::end || target < 0 || target > 0x7FFFFFFF) {
    target = m_file.Seek(offset, origin);
  } else if (target >= m_base && target <= int64_t{m_base} + m_held) {
    // Inside the held bytes only m_at moves. A target just past them counts too: m_at then equals
    // m_held and the next Read refills.
    m_at = static_cast<UINT>(target - m_base);
    return static_cast<LONG>(target);
  } else {
    target = m_file.Seek(static_cast<LONG>(target), CFile::begin);
  }
  m_base = static_cast<DWORD>(target);
  m_at = 0;
  m_held = 0;
  return static_cast<LONG>(target);
}

// Until this seek the file below stands at the end of the buffered piece, up to 64 KB past what
// was used.
void bxCReadAheadFile::Sync() { m_file.Seek(static_cast<LONG>(GetPosition()), CFile::begin); }

void bxBiffRecord::Read(CFile& file) {
  uint8_t header[4];
  if (file.Read(header, 4) != 4) dshFail(-97);
  type = static_cast<uint16_t>(header[0] | (header[1] << 8));
  fullLength = static_cast<uint16_t>(header[2] | (header[3] << 8));
  length = fullLength > kHeld ? kHeld : fullLength;
  if (file.Read(data_, length) != length) dshFail(-97);
  data_[length] = 0;
  // The rest is skipped so that the next Read starts on a header: of 600 bytes, 508 are held and
  // 92 passed over.
  if (fullLength > length) file.Seek(fullLength - length, CFile::current);
}

void bxBiffRecord::Need(size_t offset, size_t size) const {
  if (offset + size > length) dshFail(-97);
}

uint8_t bxBiffRecord::U8(size_t offset) const {
  Need(offset, 1);
  return data_[offset];
}

uint16_t bxBiffRecord::U16(size_t offset) const {
  Need(offset, 2);
  return static_cast<uint16_t>(data_[offset] | (data_[offset + 1] << 8));
}

uint32_t bxBiffRecord::U32(size_t offset) const {
  Need(offset, 4);
  return static_cast<uint32_t>(data_[offset]) | (static_cast<uint32_t>(data_[offset + 1]) << 8) |
         (static_cast<uint32_t>(data_[offset + 2]) << 16) | (static_cast<uint32_t>(data_[offset + 3]) << 24);
}

double bxBiffRecord::F64(size_t offset) const {
  Need(offset, 8);
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | data_[offset + static_cast<size_t>(i)];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string bxBiffRecord::Text(size_t offset, size_t count) const {
  if (offset + count > fullLength) dshFail(-97);
  // Returning here keeps length - offset below from wrapping. With 600 bytes in the record, 550
  // asked from offset 8 give the 500 held.
  if (offset >= length) return {};
  return std::string(reinterpret_cast<const char*>(data_ + offset), std::min<size_t>(count, length - offset));
}

namespace {

struct ScreenUnits {
  int32_t charUnit = 0;
  int32_t pixelsPerInch = 96;
};

int32_t RoundedMulDiv(int64_t a, int64_t b, int64_t c) {
  return static_cast<int32_t>(std::lround(static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c)));
}

// The average character width of the screen's default font x 5 / 3, and
// the screen's horizontal pixels per inch.
const ScreenUnits& Units() {
  // Measured once, at the first call. An average width of 7 gives 35 / 3, rounded to 12.
  static const ScreenUnits units = [] {
    ScreenUnits u;
    HDC dc = GetDC(0);
    if (dc) {
      HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
      TEXTMETRICA metrics{};
      if (GetTextMetricsA(dc, &metrics)) u.charUnit = RoundedMulDiv(metrics.tmAveCharWidth, 5, 3);
      u.pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSX);
      SelectObject(dc, old);
      ReleaseDC(0, dc);
    }
    if (u.charUnit <= 0) u.charUnit = 12;
    if (u.pixelsPerInch <= 0) u.pixelsPerInch = 96;
    return u;
  }();
  return units;
}

}  // namespace

int32_t dshWidthFrom256ths(int32_t width) { return RoundedMulDiv(width, Units().charUnit, 256); }

int32_t dshWidthFromCharacters(int32_t characters) { return characters * Units().charUnit; }

// A twip is 1/1440 inch: 255 twips at 96 pixels per inch make 17.
int32_t dshHeightFromTwips(int32_t twips) { return RoundedMulDiv(twips, Units().pixelsPerInch, 1440); }
