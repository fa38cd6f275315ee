/*
 * Turns icon and cursor bytes into a pair of gdi bitmaps and draws them. Group and file
 * directories both go through entries() into one list, from which best() picks a key.
 * LoadIconImage and ReadIconFile follow that key to the picture's bytes and end in
 * DecodeIconImage, whose cursor input must begin with a four-byte hot spot. The IconImage that
 * results owns both bitmaps, and DrawIconImage selects them one after the other into a temporary
 * DC.
 */
#include "user/images/icon_image.h"

#include "gdi/dib.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user/metrics.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace platform::user {
namespace {

// 1160 bytes: the largest header, three 4-byte masks and 256 colours of 4 bytes. DecodeIconImage
// pads its copy to this length before the header is read.
constexpr size_t kHeaderReach = 124 + 12 + 256 * 4;

// Little-endian and without a bounds check, so callers compare the size first. Bytes 0x20 0x01
// give 0x0120, which is 288.
WORD word(std::span<const BYTE> b, size_t at) { return static_cast<WORD>(b[at] | (b[at + 1] << 8)); }
// The cast comes before the shift so that a high word of 0x8000 or more is not shifted into the
// sign of an int.
DWORD dword(std::span<const BYTE> b, size_t at) { return word(b, at) | (static_cast<DWORD>(word(b, at + 2)) << 16); }

// A nullopt_t converts to any optional, so functions with different result types can share this.
std::nullopt_t invalid() {
  SetLastError(ERROR_INVALID_DATA);
  return std::nullopt;
}

// An entry of a directory: its size, depth and where its picture is.
struct Entry {
  int width;
  int height;
  int bits;
  DWORD key;  // the image id in a group, the entry's index in a file
};

int systemSize(bool cursor, bool horizontal) {
  return GetSystemMetrics(cursor ? (horizontal ? SM_CXCURSOR : SM_CYCURSOR) : (horizontal ? SM_CXICON : SM_CYICON));
}

// Nearest in size, then deepest in colour.
std::optional<DWORD> best(const std::vector<Entry>& entries, bool cursor, int width, int height) {
  if (entries.empty()) return std::nullopt;
  if (width <= 0) width = systemSize(cursor, true);
  if (height <= 0) height = systemSize(cursor, false);
  const Entry* chosen = nullptr;
  int chosenDistance = 0;
  for (const Entry& e : entries) {
    // For a wanted 32x32, pictures of 16x16 and 48x48 both lie at distance 32, and the deeper one
    // wins. With equal depth too, the earlier entry stays.
    const int distance = std::abs(e.width - width) + std::abs(e.height - height);
    if (!chosen || distance < chosenDistance || (distance == chosenDistance && e.bits > chosen->bits)) {
      chosen = &e;
      chosenDistance = distance;
    }
  }
  // Never null here: the list is not empty and the first entry is taken unconditionally.
  return chosen->key;
}

// The directory's entries; a group's are 14 bytes, a file's 16.
std::optional<std::vector<Entry>> entries(std::span<const BYTE> dir, bool cursor, bool file) {
  // The length test comes first, so the three header words are read only when they exist. The
  // second word must be 1 for icons and 2 for cursors.
  if (dir.size() < 6 || word(dir, 0) != 0 || word(dir, 2) != (cursor ? 2 : 1)) return std::nullopt;
  const size_t count = word(dir, 4), size = file ? 16 : 14;
  // The count is a 16-bit word, so this sum is at most about one megabyte and cannot overflow.
  if (dir.size() < 6 + count * size) return std::nullopt;
  std::vector<Entry> out;
  for (size_t i = 0; i < count; ++i) {
    const size_t e = 6 + i * size;
    Entry entry{};
    if (cursor && !file) {
      entry.width = word(dir, e);
      // A cursor group stores sizes as words, and its height counts picture and mask together: 32
      // by 64 means a 32x32 cursor.
      entry.height = word(dir, e + 2) / 2;
      entry.bits = word(dir, e + 6);
    } else {
      // One byte cannot hold 256, so the format stores it as 0.
      entry.width = dir[e] ? dir[e] : 256;
      entry.height = dir[e + 1] ? dir[e + 1] : 256;
      // In a cursor file this word is the hot spot's y, not a depth, so entries of equal distance
      // keep file order.
      entry.bits = cursor ? 0 : word(dir, e + 6);
    }
    entry.key = file ? static_cast<DWORD>(i) : word(dir, e + 12);
    out.push_back(entry);
  }
  return out;
}

// A bitmap of the rows given in the DIB's format, through a header copy.
HBITMAP bitmapOf(const std::vector<BYTE>& info, const BYTE* bits, int height, bool monochrome) {
  const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
  // The mask must stay one bit deep, because DrawIconImage relies on how a monochrome source is
  // converted.
  HBITMAP bitmap = monochrome ? CreateBitmap(bmi->bmiHeader.biWidth, height, 1, 1, nullptr)
                              : CreateDIBitmap(0, &bmi->bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS);
  if (bitmap && SetDIBits(0, bitmap, 0, static_cast<UINT>(height), bits, bmi, DIB_RGB_COLORS) == 0) {
    DeleteObject(bitmap);
    bitmap = 0;
  }
  return bitmap;
}

}  // namespace

IconImage::IconImage(IconImage&& other) noexcept
    : width_(other.width_), height_(other.height_), hotSpot_(other.hotSpot_), color_(other.color_), mask_(other.mask_) {
  // The source is left with zero handles, so its destructor deletes nothing that now belongs here.
  other.color_ = other.mask_ = 0;
}

IconImage& IconImage::operator=(IconImage&& other) noexcept {
  // Without this test, self-assignment would delete the bitmaps it is about to keep.
  if (this != &other) {
    release();
    width_ = other.width_;
    height_ = other.height_;
    hotSpot_ = other.hotSpot_;
    color_ = std::exchange(other.color_, 0);
    mask_ = std::exchange(other.mask_, 0);
  }
  return *this;
}

IconImage::~IconImage() { release(); }

void IconImage::release() {
  if (color_) DeleteObject(color_);
  if (mask_) DeleteObject(mask_);
  color_ = mask_ = 0;
}

std::optional<WORD> ChooseGroupEntry(std::span<const BYTE> directory, bool cursor, int width, int height) {
  // A damaged directory and one without entries both end as invalid data.
  auto list = entries(directory, cursor, false);
  auto id = list ? best(*list, cursor, width, height) : std::nullopt;
  if (!id) return invalid();
  return static_cast<WORD>(*id);
}

std::optional<IconImage> DecodeIconImage(std::span<const BYTE> bytes, bool cursor) {
  POINT hotSpot{0, 0};
  if (cursor) {
    if (bytes.size() < 4) return invalid();
    hotSpot = {word(bytes, 0), word(bytes, 2)};
    // With the hot spot cut off, the offsets below count from the DIB header for icons and cursors
    // alike.
    bytes = bytes.subspan(4);
  }
  // The header counts the picture and the mask in its height.
  if (bytes.size() < 40 || dword(bytes, 0) < 40) return invalid();
  // A copy, because the header is rewritten below and the input is read-only.
  std::vector<BYTE> block(bytes.begin(), bytes.end());
  block.resize(std::max(bytes.size(), kHeaderReach), 0);
  BITMAPINFOHEADER h;
  std::memcpy(&h, block.data(), sizeof h);
  // A stored height of 64 means 32 picture rows and 32 mask rows, so an odd height cannot be
  // split.
  if (h.biHeight <= 0 || h.biHeight % 2 || h.biCompression != BI_RGB) return invalid();
  const int height = h.biHeight / 2;
  h.biHeight = height;
  // The stored size may include the mask; 0 is allowed for BI_RGB and lets the size follow from
  // the halved height.
  h.biSizeImage = 0;
  std::memcpy(block.data(), &h, sizeof h);
  auto header = gdi::ReadDibHeader(block.data(), DIB_RGB_COLORS, nullptr);
  if (!header) return invalid();
  // Mask rows are padded to 32 bits: a width of 48 gives (48 + 31) / 32 = 2 words, or 8 bytes.
  const size_t maskStride = static_cast<size_t>((header->width + 31) / 32) * 4;
  const size_t maskAt = header->header_bytes + header->image_bytes;
  // Compared with the input's length, not the padded block's, so padding never passes for pixels.
  // The first test keeps the subtraction from wrapping.
  if (maskAt > bytes.size() || maskStride * height > bytes.size() - maskAt) return invalid();

  std::vector<BYTE> colorInfo(block.begin(), block.begin() + static_cast<long>(header->header_bytes));
  // The mask: 1 bit a pixel, 0 black and 1 white.
  std::vector<BYTE> maskInfo(sizeof(BITMAPINFOHEADER) + 8, 0);
  BITMAPINFOHEADER m{};
  m.biSize = sizeof m;
  m.biWidth = header->width;
  m.biHeight = height;
  m.biPlanes = 1;
  m.biBitCount = 1;
  std::memcpy(maskInfo.data(), &m, sizeof m);
  // Entry 0 stays black; the three colour bytes of entry 1, at offset 44, become white and its
  // reserved byte stays 0.
  std::memset(maskInfo.data() + sizeof m + 4, 0xFF, 3);

  HBITMAP color = bitmapOf(colorInfo, block.data() + header->header_bytes, height, false);
  HBITMAP mask = bitmapOf(maskInfo, block.data() + maskAt, height, true);
  // One bitmap can fail alone, and no IconImage owns the other yet, so it must be deleted here.
  if (!color || !mask) {
    if (color) DeleteObject(color);
    if (mask) DeleteObject(mask);
    return invalid();
  }
  return IconImage(header->width, height, hotSpot, color, mask);
}

std::optional<IconImage> LoadIconImage(HMODULE module, LPCSTR name, bool cursor, int width, int height) {
  HRSRC group = FindResourceA(module, name, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON);
  if (!group) return std::nullopt;
  std::span<const BYTE> dir(static_cast<const BYTE*>(LockResource(LoadResource(module, group))),
                            SizeofResource(module, group));
  auto id = ChooseGroupEntry(dir, cursor, width, height);
  if (!id) return std::nullopt;
  HRSRC image = platform::FindResourceBeside(group, MAKEINTRESOURCE(*id), cursor ? RT_CURSOR : RT_ICON);
  if (!image) return std::nullopt;
  return DecodeIconImage({static_cast<const BYTE*>(LockResource(LoadResource(module, image))),
                          SizeofResource(module, image)},
                         cursor);
}

std::optional<IconImage> ReadIconFile(std::span<const BYTE> file, bool cursor, int width, int height) {
  auto list = entries(file, cursor, true);
  auto index = list ? best(*list, cursor, width, height) : std::nullopt;
  if (!index) return invalid();
  // The index comes from entries(), which has checked that the whole table fits. Index 2 starts at
  // 6 + 32 = 38.
  const size_t e = 6 + *index * 16;
  const DWORD size = dword(file, e + 8), offset = dword(file, e + 12);
  // Adding two DWORDs could wrap, so the size is compared with what remains after the offset.
  if (offset > file.size() || size > file.size() - offset) return invalid();
  if (!cursor) return DecodeIconImage(file.subspan(offset, size), false);
  // A cursor file keeps the hot spot in its directory entry.
  std::vector<BYTE> image(file.begin() + e + 4, file.begin() + e + 8);
  // The hot spot followed by the DIB is the layout of an RT_CURSOR resource, so one decoder serves
  // both.
  image.insert(image.end(), file.begin() + offset, file.begin() + offset + size);
  return DecodeIconImage(image, true);
}

BOOL DrawIconImage(HDC dc, int x, int y, const IconImage& image, int width, int height, UINT flags) {
  // DI_NORMAL is both bits together, so this refuses only flags that have neither.
  if (!(flags & DI_NORMAL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (width <= 0) width = image.width();
  if (height <= 0) height = image.height();
  HDC source = CreateCompatibleDC(dc);
  if (!source) return FALSE;
  HGDIOBJ old = SelectObject(source, image.mask());
  // Only the mask: it is copied; with the picture it is ANDed below it. Its
  // bits become black and white whatever the DC's text and back colours.
  const DWORD maskRop = flags & DI_IMAGE ? SRCAND : SRCCOPY;
  // A 0 bit of a monochrome source takes the text colour and a 1 bit the back colour, so under
  // SRCAND 0 blackens the target and 1 keeps it.
  const COLORREF text = SetTextColor(dc, RGB(0, 0, 0)), back = SetBkColor(dc, RGB(255, 255, 255));
  BOOL ok = TRUE;
  if (flags & DI_MASK)
    ok = StretchBlt(dc, x, y, width, height, source, 0, 0, image.width(), image.height(), maskRop);
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  if (ok && (flags & DI_IMAGE)) {
    // XOR onto the blackened area gives the picture's exact colours; where the mask kept the
    // background, a black picture pixel leaves it unchanged.
    SelectObject(source, image.color());
    ok = StretchBlt(dc, x, y, width, height, source, 0, 0, image.width(), image.height(),
                    flags & DI_MASK ? SRCINVERT : SRCCOPY);
  }
  // The bitmap must leave the DC, as the image still owns it and may be drawn again.
  SelectObject(source, old);
  DeleteDC(source);
  return ok;
}

}  // namespace platform::user

extern "C" {

int LookupIconIdFromDirectoryEx(LPBYTE directory, BOOL icon, int width, int height, UINT) {
  if (!directory) return 0;
  // The directory's length follows from its count.
  const size_t count = directory[4] | (directory[5] << 8);
  // Callers pass TRUE for an icon, while ChooseGroupEntry asks whether it is a cursor, hence the
  // negation.
  auto id = platform::user::ChooseGroupEntry({directory, 6 + count * 14}, !icon, width, height);
  return id ? *id : 0;
}

int LookupIconIdFromDirectory(LPBYTE directory, BOOL icon) {
  // Zero sizes make best() use the system's icon or cursor size.
  return LookupIconIdFromDirectoryEx(directory, icon, 0, 0, 0);
}

}  // extern "C"
