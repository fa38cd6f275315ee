// Arbitrary BITMAPINFO headers, colour tables and pixel bytes through the
// calls that read DIBs: CreateDIBitmap, StretchDIBits, SetDIBitsToDevice and
// CreateDIBSection. The header is read field by field from the input; the
// pixel buffer always holds as many bytes as the header claims, as the
// calls' contract requires, so every read past it is the layer's fault.
#include <platform/gdi.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <class T>
  T take() {
    T value{};
    uint8_t bytes[sizeof(T)] = {};
    for (size_t i = 0; i < sizeof(T) && pos_ < size_; ++i) bytes[i] = data_[pos_++];
    for (size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((static_cast<uint64_t>(value) << 8) | bytes[i]);
    return value;
  }
  const uint8_t* rest() const { return data_ + pos_; }
  size_t left() const { return size_ - pos_; }
  void skip(size_t n) { pos_ += std::min(n, left()); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

constexpr size_t kLargestPixels = size_t{4} << 20;
constexpr size_t kTableBytes = 12 + 256 * 4;
constexpr size_t kLargestHeader = 124;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  const BYTE selector = in.take<BYTE>();
  const UINT usage = selector & 1;
  const DWORD rop = (selector & 2) ? SRCINVERT : SRCCOPY;

  // Header, table and masks in one block, as callers pass them.
  std::vector<uint8_t> block(kLargestHeader + kTableBytes, 0);
  BITMAPINFOHEADER h{};
  h.biSize = in.take<DWORD>();
  if (h.biSize == sizeof(BITMAPCOREHEADER)) {
    BITMAPCOREHEADER core{};
    core.bcSize = h.biSize;
    core.bcWidth = in.take<WORD>();
    core.bcHeight = in.take<WORD>();
    core.bcPlanes = in.take<WORD>();
    core.bcBitCount = in.take<WORD>();
    std::memcpy(block.data(), &core, sizeof core);
  } else {
    h.biWidth = in.take<LONG>();
    h.biHeight = in.take<LONG>();
    h.biPlanes = in.take<WORD>();
    h.biBitCount = in.take<WORD>();
    h.biCompression = in.take<DWORD>();
    h.biSizeImage = in.take<DWORD>();
    h.biXPelsPerMeter = in.take<LONG>();
    h.biYPelsPerMeter = in.take<LONG>();
    h.biClrUsed = in.take<DWORD>();
    h.biClrImportant = in.take<DWORD>();
    std::memcpy(block.data(), &h, sizeof h);
  }
  // The table (or masks) follows the header the size field names.
  const size_t table_at = h.biSize == sizeof(BITMAPCOREHEADER) ? h.biSize
                                                               : std::clamp<size_t>(h.biSize, sizeof h, kLargestHeader);
  const size_t table = std::min(in.left(), block.size() - table_at);
  std::memcpy(block.data() + table_at, in.rest(), table);
  in.skip(table);
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());

  // Large pictures are legal but only make the run slow; keep every header,
  // compressed ones included, to a size the calls can allocate quickly.
  {
    const bool core = h.biSize == sizeof(BITMAPCOREHEADER);
    const int64_t w = core ? reinterpret_cast<BITMAPCOREHEADER*>(block.data())->bcWidth : h.biWidth;
    const int64_t ht = core ? reinterpret_cast<BITMAPCOREHEADER*>(block.data())->bcHeight : h.biHeight;
    if ((w < 0 ? -w : w) * (ht < 0 ? -ht : ht) > static_cast<int64_t>(kLargestPixels / 4)) return 0;
  }

  // Pixels: the rest of the input, padded to what the header describes.
  size_t needed = in.left();
  const bool rle = h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4;
  if (h.biSize != sizeof(BITMAPCOREHEADER) && rle) {
    h.biSizeImage = static_cast<DWORD>(std::min<size_t>(h.biSizeImage, in.left()));
    std::memcpy(block.data() + 20, &h.biSizeImage, 4);
  } else {
    LONG width = h.biWidth, height = h.biHeight;
    WORD bits = h.biBitCount;
    if (h.biSize == sizeof(BITMAPCOREHEADER)) {
      BITMAPCOREHEADER core;
      std::memcpy(&core, block.data(), sizeof core);
      width = core.bcWidth;
      height = core.bcHeight;
      bits = core.bcBitCount;
    }
    const int64_t rows = height < 0 ? -static_cast<int64_t>(height) : height;
    const int64_t stride = ((static_cast<int64_t>(width) * bits + 31) / 32) * 4;
    if (width > 0 && stride > 0 && rows > 0) {
      if (static_cast<uint64_t>(stride) * static_cast<uint64_t>(rows) > kLargestPixels) return 0;
      needed = std::max(needed, static_cast<size_t>(stride * rows));
    }
  }
  std::vector<uint8_t> pixels(std::max<size_t>(needed, 1), 0);
  std::memcpy(pixels.data(), in.rest(), in.left());

  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP target = CreateCompatibleBitmap(screen, 64, 48);
  HGDIOBJ old = SelectObject(memory, target);

  HBITMAP made = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, pixels.data(), info, usage);
  if (made) DeleteObject(made);
  StretchDIBits(memory, 2, 3, 50, 40, 1, 1, 30, 20, pixels.data(), info, usage, rop);
  StretchDIBits(memory, 60, 40, -70, -50, -5, -5, 300, 200, pixels.data(), info, usage, SRCCOPY);
  SetDIBitsToDevice(memory, -3, 4, 100, 100, 2, 1, 1, 7, pixels.data(), info, usage);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(memory, info, usage, &bits, 0, 0);
  if (section) DeleteObject(section);

  SelectObject(memory, old);
  DeleteObject(target);
  DeleteDC(memory);
  DeleteDC(screen);
  return 0;
}
