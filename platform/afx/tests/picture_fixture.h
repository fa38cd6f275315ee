// Pictures for the tests of client items and their dialogs: a striped
// DIB, global blocks, .bmp files and the DIB of a bitmap's pixels.
#pragma once

#include <platform/afx.h>
#include <platform/gdi.h>
#include <platform/memory.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace afx_testing {

// A 40 x 30 24-bit DIB of stripes and a diagonal, 2835 pixels a metre;
// `shift` changes its blues.
inline std::vector<BYTE> StripedDib(int shift = 0) {
  const int width = 40, height = 30, stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> dib(40 + static_cast<size_t>(stride) * height);
  BITMAPINFOHEADER header{};
  header.biSize = 40;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biXPelsPerMeter = header.biYPelsPerMeter = 2835;
  std::memcpy(dib.data(), &header, 40);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = dib.data() + 40 + static_cast<size_t>(y) * stride + x * 3;
      pixel[0] = static_cast<BYTE>(x * 6 + shift);
      pixel[1] = static_cast<BYTE>(y % 5 == 0 ? 250 : 40);
      pixel[2] = static_cast<BYTE>(x == y ? 255 : 90);
    }
  return dib;
}

inline HGLOBAL Block(const std::vector<BYTE>& bytes) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
  std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
  GlobalUnlock(block);
  return block;
}

// A .bmp file of a packed DIB.
inline bool WriteBmp(const std::vector<BYTE>& dib, const std::string& host_path) {
  const DWORD size = static_cast<DWORD>(14 + dib.size());
  const DWORD offset = 14 + 40;
  BYTE header[14] = {'B', 'M'};
  for (int i = 0; i < 4; ++i) {
    header[2 + i] = static_cast<BYTE>(size >> (8 * i));
    header[10 + i] = static_cast<BYTE>(offset >> (8 * i));
  }
  std::ofstream out(host_path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write(reinterpret_cast<const char*>(dib.data()), static_cast<std::streamsize>(dib.size()));
  return static_cast<bool>(out);
}

// A bitmap's pixels as a 24-bit packed DIB.
inline std::vector<BYTE> DibOf(HBITMAP bitmap, int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> dib(40 + static_cast<size_t>(stride) * height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  HDC screen = GetDC(0);
  GetDIBits(screen, bitmap, 0, height, dib.data() + 40, &info, DIB_RGB_COLORS);
  ReleaseDC(0, screen);
  std::memcpy(dib.data(), &info.bmiHeader, 40);
  return dib;
}

// The item drawn at width x height on a memory bitmap, as a 24-bit DIB;
// empty when it does not draw.
inline std::vector<BYTE> DrawnDib(COleClientItem& item, int width, int height) {
  HDC screen = GetDC(0);
  CDC dc;
  dc.Attach(CreateCompatibleDC(screen));
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(0, screen);
  HGDIOBJ old = SelectObject(dc.m_hDC, bitmap);
  const CRect bounds(0, 0, width, height);
  const bool drawn = item.Draw(&dc, bounds);
  SelectObject(dc.m_hDC, old);
  std::vector<BYTE> dib;
  if (drawn) dib = DibOf(bitmap, width, height);
  DeleteObject(bitmap);
  ::DeleteDC(dc.Detach());
  return dib;
}

// The item drawn at the striped DIB's size has that DIB's pixels.
inline bool DrawsAsStripes(COleClientItem& item, int shift = 0) {
  const std::vector<BYTE> drawn = DrawnDib(item, 40, 30);
  const std::vector<BYTE> dib = StripedDib(shift);
  return drawn.size() == dib.size() && std::equal(drawn.begin() + 40, drawn.end(), dib.begin() + 40);
}

}  // namespace afx_testing
