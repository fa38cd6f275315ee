// Image lists: the images side by side in one 32-bit DIB section, the masks
// (1 where the background shows) in a monochrome one. Drawing goes pixel
// by pixel through SetPixelV, so mapping and clipping apply as to any call.
#include "internal/handle_table.h"

#include <platform/core.h>
#include <platform/gdi/bitmaps.h>
#include <platform/gdi/blits.h>
#include <platform/gdi/device_context.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/user/image_list.h>
#include <platform/user/images.h>
#include <platform/user/metrics.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Stores images of one size as numbered slots and draws, edits, copies and merges them through
// handles. Slot n takes columns n * cx up to (n + 1) * cx of both the image and the mask section,
// so a position is computed rather than stored. The exported functions turn a handle into an
// ImageList with ListOf or ListWith, read the caller's bitmaps into Pixels, and let Append or
// Store write the slots. Reserve has to make room before a slot past the capacity is written.
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A top-down DIB section this code owns and reads directly.
class Dib {
 public:
  Dib() = default;
  Dib(int width, int height, int bpp) : width_(width), height_(height), bpp_(bpp) {
    // BITMAPINFO has room for a single colour, while a 1-bit section needs two. Entry 0 stays
    // black from the zeroing, and entry 1 becomes white below.
    struct {
      BITMAPINFOHEADER header;
      RGBQUAD colors[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    // A negative height puts the top row first in memory, which get() and set() rely on when they
    // multiply y by the stride.
    info.header.biHeight = -height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bpp);
    info.header.biCompression = BI_RGB;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    handle_ = CreateDIBSection(0, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits_, 0, 0);
  }
  Dib(Dib&& other) noexcept { *this = std::move(other); }
  // Swapping leaves the old bitmap in `other`, whose destructor deletes it, so each handle has one
  // owner. The move constructor can use this too, because the member defaults make *this an empty
  // Dib first.
  Dib& operator=(Dib&& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(bpp_, other.bpp_);
    std::swap(handle_, other.handle_);
    std::swap(bits_, other.bits_);
    return *this;
  }
  Dib(const Dib&) = delete;
  Dib& operator=(const Dib&) = delete;
  ~Dib() {
    if (handle_) DeleteObject(handle_);
  }

  // False for a default Dib as well as for a failed CreateDIBSection; get() and set() need it to
  // be true.
  bool ok() const { return bits_ != nullptr; }
  HBITMAP handle() const { return handle_; }
  int width() const { return width_; }

  // Colours for 32-bit sections, 0 or 1 for monochrome ones.
  uint32_t get(int x, int y) const {
    const uint8_t* row = static_cast<const uint8_t*>(bits_) + static_cast<size_t>(y) * Stride();
    // The leftmost pixel is the highest bit: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
    if (bpp_ == 1) return (row[x / 8] >> (7 - x % 8)) & 1;
    // Memory holds blue, green, red and an unused byte, while a COLORREF has red lowest, so the
    // bytes are picked one by one.
    return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
  }
  void set(int x, int y, uint32_t v) {
    uint8_t* row = static_cast<uint8_t*>(bits_) + static_cast<size_t>(y) * Stride();
    if (bpp_ == 1) {
      const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
      row[x / 8] = static_cast<uint8_t>(v ? row[x / 8] | bit : row[x / 8] & ~bit);
      return;
    }
    row[4 * x] = GetBValue(v);
    row[4 * x + 1] = GetGValue(v);
    row[4 * x + 2] = GetRValue(v);
    row[4 * x + 3] = 0;
  }

 private:
  // DIB rows are padded to 4 bytes: 6 pixels at 1 bit give (6 + 31) / 32 * 4 = 4 bytes, at 32 bits
  // 24.
  size_t Stride() const { return static_cast<size_t>((width_ * bpp_ + 31) / 32) * 4; }

  int width_ = 0;
  int height_ = 0;
  int bpp_ = 0;
  HBITMAP handle_ = 0;
  void* bits_ = nullptr;
};

// The pixels of any bitmap as colours, read through GetDIBits.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> colors;
  COLORREF at(int x, int y) const { return colors[static_cast<size_t>(y) * width + x]; }
};

// Gives nothing for a null or unreadable bitmap or an empty one, so a caller that gets Pixels may
// read (0, 0) without a check.
std::optional<Pixels> ReadBitmap(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0)
    return std::nullopt;
  Pixels p{info.bmWidth, info.bmHeight, {}};
  // Rows of 32-bit pixels need no padding, so width * height values are exactly what GetDIBits
  // fills.
  std::vector<uint32_t> raw(static_cast<size_t>(p.width) * p.height);
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = p.width;
  header.bmiHeader.biHeight = -p.height;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  const HDC screen = CreateCompatibleDC(0);
  const int lines = GetDIBits(screen, bitmap, 0, static_cast<UINT>(p.height), raw.data(), &header, DIB_RGB_COLORS);
  DeleteDC(screen);
  if (lines != p.height) return std::nullopt;
  p.colors.reserve(raw.size());
  // The values arrive as 0x00RRGGBB and are turned into COLORREFs, so that they compare equal to
  // colours given by callers.
  for (uint32_t v : raw) p.colors.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
  return p;
}

// `count` stays within capacity(). Slots from `count` on may hold leftovers of removed images, and
// ListWith refuses their indices.
struct ImageList {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  int grow = 4;
  int count = 0;
  COLORREF background = CLR_NONE;
  Dib image;
  Dib mask;

  bool masked() const { return flags & ILC_MASK; }
  // Derived from the bitmap's width, so it is 0 for an empty Dib and has to be read with the cx
  // the bitmap was made for.
  int capacity() const { return cx > 0 ? image.width() / cx : 0; }

  // Makes room for `needed` images, keeping the ones there.
  bool Reserve(int needed) {
    if (needed <= capacity() && image.ok()) return true;
    // Grows by at least `grow` slots: with capacity 1 and grow 1, a need of 2 gives 2 slots, a
    // need of 40 gives 40.
    const int slots = std::max({needed, capacity() + grow, 1});
    Dib bigger_image(cx * slots, cy, 32);
    Dib bigger_mask = masked() ? Dib(cx * slots, cy, 1) : Dib();
    // Both new bitmaps are checked before the old ones are touched, so a failure leaves the list
    // as it was.
    if (!bigger_image.ok() || (masked() && !bigger_mask.ok())) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return false;
    }
    // Only the first `count` slots are carried over. With a count of 0 nothing is read, which is
    // what lets the list start without bitmaps.
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx * count; ++x) {
        bigger_image.set(x, y, image.get(x, y));
        if (masked()) bigger_mask.set(x, y, mask.get(x, y));
      }
    // The old bitmaps end up in the locals and are deleted on return, so handles given out by
    // ImageList_GetImageInfo do not outlive a growth.
    image = std::move(bigger_image);
    mask = std::move(bigger_mask);
    return true;
  }

  // Both slots must lie below capacity(), not below `count`: ImageList_Copy uses the slot just
  // past the last image.
  void CopySlot(int from, int to) {
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x) {
        image.set(to * cx + x, y, image.get(from * cx + x, y));
        if (masked()) mask.set(to * cx + x, y, mask.get(from * cx + x, y));
      }
  }

  // Stores image `index` from the pixels at column `column` of a source;
  // `transparent` says which source pixels are background.
  template <class Transparent>
  void Store(int index, const Pixels& source, int column, Transparent&& transparent) {
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x) {
        const int sx = column + x;
        // This is tested before `transparent` is called, since the predicate of
        // ImageList_AddMasked reads the source without a bounds check. Pixels outside the source
        // become black and opaque.
        const bool inside = sx < source.width && y < source.height;
        const bool clear = inside && transparent(sx, y);
        const COLORREF color = inside ? source.at(sx, y) : kBlack;
        // Background pixels turn black only if a mask can record them; a list without a mask keeps
        // their colour.
        image.set(index * cx + x, y, clear && masked() ? kBlack : color);
        if (masked()) mask.set(index * cx + x, y, clear ? 1 : 0);
      }
  }

  template <class Transparent>
  int Append(const Pixels& source, Transparent&& transparent) {
    // Columns that do not fill a whole image are dropped: a source 7 wide gives 2 images of 3. The
    // height is not compared, as Store cuts or fills the rows.
    const int n = source.width / cx;
    if (n < 1 || !Reserve(count + n)) return -1;
    const int first = count;
    for (int i = 0; i < n; ++i) Store(first + i, source, i * cx, transparent);
    // Raised after the slots are written; Store gets its positions from `first`.
    count += n;
    return first;
  }
};

platform::HandleTable<ImageList>& Lists() {
  static platform::HandleTable<ImageList> table(platform::HandleKind::ImageList);
  return table;
}

ImageList* ListOf(HIMAGELIST handle) {
  ImageList* list = Lists().get(handle);
  if (!list) SetLastError(ERROR_INVALID_HANDLE);
  return list;
}

// Bounds the index by `count`, not by the capacity, and sets a different error for a bad index
// than ListOf does for a bad handle.
ImageList* ListWith(HIMAGELIST handle, int index) {
  ImageList* list = ListOf(handle);
  if (list && (index < 0 || index >= list->count)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return list;
}

// A mask bitmap's bit: white (or any non-black colour) is background.
auto MaskFrom(const std::optional<Pixels>& mask) {
  // The optional is captured by reference, so it must outlive the returned predicate; callers keep
  // it in a local. Without a mask, or beyond the edges of a smaller one, pixels count as opaque.
  return [&mask](int x, int y) { return mask && x < mask->width && y < mask->height && mask->at(x, y) != kBlack; };
}

}  // namespace

extern "C" {

// `initial` only sets how much room is made; the count starts at 0. Of the flags only ILC_MASK has
// an effect here, since images are kept in 32 bits whatever depth is asked for.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow) {
  if (cx <= 0 || cy <= 0 || initial < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  auto list = std::make_unique<ImageList>();
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  list->grow = std::max(grow, 1);
  if (!list->Reserve(std::max(initial, 1))) return 0;
  return Lists().add(std::move(list));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
  if (!Lists().remove(list)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

int ImageList_Add(HIMAGELIST handle, HBITMAP image, HBITMAP mask) {
  ImageList* list = ListOf(handle);
  const auto pixels = ReadBitmap(image);
  if (!list || !pixels) {
    if (list) SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // A null mask gives no Pixels, which MaskFrom turns into fully opaque images.
  const auto mask_pixels = ReadBitmap(mask);
  return list->Append(*pixels, MaskFrom(mask_pixels));
}

int ImageList_AddMasked(HIMAGELIST handle, HBITMAP image, COLORREF mask) {
  ImageList* list = ListOf(handle);
  const auto pixels = ReadBitmap(image);
  if (!list || !pixels) {
    if (list) SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // CLR_DEFAULT takes the top left pixel of the whole strip as the key for each image cut from it,
  // not one key per image.
  const COLORREF key = mask == CLR_DEFAULT ? pixels->at(0, 0) : mask;
  // With CLR_NONE no pixel matches, so the images are opaque even in a list with a mask.
  return list->Append(*pixels, [&](int x, int y) { return mask != CLR_NONE && pixels->at(x, y) == key; });
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int, HICON) {
  if (ListOf(handle)) SetLastError(ERROR_NOT_SUPPORTED);
  return -1;
}

BOOL ImageList_Replace(HIMAGELIST handle, int index, HBITMAP image, HBITMAP mask) {
  ImageList* list = ListWith(handle, index);
  const auto pixels = ReadBitmap(image);
  if (!list || !pixels) {
    if (list) SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto mask_pixels = ReadBitmap(mask);
  // Takes the source from column 0 and only one image wide; a wider strip is cut, a smaller one
  // filled up with black.
  list->Store(index, *pixels, 0, MaskFrom(mask_pixels));
  return TRUE;
}

BOOL ImageList_Remove(HIMAGELIST handle, int index) {
  ImageList* list = index == -1 ? ListOf(handle) : ListWith(handle, index);
  if (!list) return FALSE;
  if (index == -1) {
    // The bitmaps stay, so the emptied list keeps its capacity for later additions.
    list->count = 0;
    return TRUE;
  }
  // Goes upwards so that each slot is read before it is overwritten. Removing 0 of 3 copies 1 to
  // 0, then 2 to 1.
  for (int i = index + 1; i < list->count; ++i) list->CopySlot(i, i - 1);
  --list->count;
  return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST handle) {
  const ImageList* list = ListOf(handle);
  return list ? list->count : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST handle, UINT count) {
  ImageList* list = ListOf(handle);
  if (!list) return FALSE;
  // Checked while still unsigned, so a negative number passed by a caller shows up as a huge one
  // and is refused before the cast.
  if (count > 0x100000) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int n = static_cast<int>(count);
  if (!list->Reserve(n)) return FALSE;
  // New images are black and opaque.
  for (int y = 0; y < list->cy; ++y)
    for (int x = list->count * list->cx; x < n * list->cx; ++x) {
      list->image.set(x, y, kBlack);
      if (list->masked()) list->mask.set(x, y, 0);
    }
  // Set last because the loop above starts at the old count. When shrinking, that loop has nothing
  // to do.
  list->count = n;
  return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* cx, int* cy) {
  const ImageList* list = ListOf(handle);
  if (!list || !cx || !cy) return FALSE;
  *cx = list->cx;
  *cy = list->cy;
  return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST handle, int cx, int cy) {
  ImageList* list = ListOf(handle);
  if (!list) return FALSE;
  if (cx <= 0 || cy <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  list->cx = cx;
  list->cy = cy;
  // Count and bitmaps are reset before Reserve. A kept bitmap 6 wide would count as 3 slots of a
  // new width 2 and stay in use with the old height.
  list->count = 0;
  list->image = Dib();
  list->mask = Dib();
  return list->Reserve(1);
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info) {
  const ImageList* list = ListWith(handle, index);
  if (!list || !info) return FALSE;
  // The handles still belong to the list, so the caller must not delete them.
  info->hbmImage = list->image.handle();
  info->hbmMask = list->masked() ? list->mask.handle() : 0;
  info->Unused1 = 0;
  info->Unused2 = 0;
  info->rcImage = RECT{index * list->cx, 0, (index + 1) * list->cx, list->cy};
  return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style) {
  // A size of 0 by 0 means the whole image, and CLR_DEFAULT picks the list's own background and
  // the highlight colour.
  return ImageList_DrawEx(list, index, hdc, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, style);
}

BOOL ImageList_DrawEx(HIMAGELIST handle, int index, HDC hdc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style) {
  const ImageList* list = ListWith(handle, index);
  if (!list) return FALSE;
  if (!GetObjectType(hdc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // dx and dy are sizes counted from the image's top left corner. They can cut the image but not
  // reach into the next slot.
  const int w = dx > 0 ? std::min(dx, list->cx) : list->cx;
  const int h = dy > 0 ? std::min(dy, list->cy) : list->cy;
  const int left = index * list->cx;
  // A list's background starts as CLR_NONE, so a masked list draws transparently by default, even
  // with ILD_NORMAL.
  const COLORREF bk = background == CLR_DEFAULT ? list->background : background;
  const bool use_mask = list->masked() && !(style & ILD_IMAGE);
  const bool transparent = use_mask && ((style & ILD_TRANSPARENT) || bk == CLR_NONE);
  const bool blend = (style & (ILD_BLEND25 | ILD_BLEND50)) && foreground != CLR_NONE;
  const COLORREF tint = foreground == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : foreground;
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const bool clear = list->masked() && list->mask.get(left + i, j);
      // Comes before the other styles and so overrides them. A list without a mask gives solid
      // black here.
      if (style & ILD_MASK) {
        SetPixelV(hdc, x + i, y + j, clear ? RGB(255, 255, 255) : kBlack);
        continue;
      }
      if (use_mask && clear) {
        // Background pixels are settled here, before blending, so the tint falls on opaque pixels
        // only.
        if (!transparent) SetPixelV(hdc, x + i, y + j, bk);
        continue;
      }
      // Blending dithers the highlight over every other pixel (ILD_BLEND50)
      // or one in four (ILD_BLEND25).
      const bool tinted = blend && ((style & ILD_BLEND50) ? ((i + j) & 1) == 0 : (i % 2 == 0 && j % 2 == 0));
      SetPixelV(hdc, x + i, y + j, tinted ? tint : list->image.get(left + i, j));
    }
  }
  return TRUE;
}

// CLR_NONE comes back both for a list that had no background and for a bad handle.
COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF color) {
  ImageList* list = ListOf(handle);
  if (!list) return CLR_NONE;
  const COLORREF previous = list->background;
  list->background = color;
  return previous;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle) {
  const ImageList* list = ListOf(handle);
  return list ? list->background : CLR_NONE;
}

HICON ImageList_GetIcon(HIMAGELIST handle, int index, UINT) {
  if (ListWith(handle, index)) SetLastError(ERROR_NOT_SUPPORTED);
  return 0;
}

HIMAGELIST ImageList_LoadImageA(HINSTANCE module, LPCSTR name, int cx, int grow, COLORREF mask, UINT type,
                                UINT flags) {
  if (type != IMAGE_BITMAP || cx <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const auto bitmap = static_cast<HBITMAP>(LoadImageA(module, name, IMAGE_BITMAP, 0, 0, flags));
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) {
    if (bitmap) DeleteObject(bitmap);
    return 0;
  }
  // The bitmap's height becomes the image height, and its width sets the room made: a strip 64
  // wide with cx 16 starts with 4 slots.
  const HIMAGELIST list =
      ImageList_Create(cx, info.bmHeight, ILC_COLOR32 | (mask != CLR_NONE ? ILC_MASK : 0), info.bmWidth / cx, grow);
  if (list && ImageList_AddMasked(list, bitmap, mask) < 0) {
    ImageList_Destroy(list);
    DeleteObject(bitmap);
    return 0;
  }
  // The list has its own copy of the pixels by now, so the loaded bitmap is deleted whether or not
  // the list was made.
  DeleteObject(bitmap);
  return list;
}

HIMAGELIST ImageList_Merge(HIMAGELIST handle1, int index1, HIMAGELIST handle2, int index2, int dx, int dy) {
  const ImageList* a = ListWith(handle1, index1);
  const ImageList* b = ListWith(handle2, index2);
  if (!a || !b) return 0;
  // The result holds both images: the first at the origin's offset, the
  // second over it, moved by (dx, dy).
  const int ax = std::max(0, -dx), ay = std::max(0, -dy);
  // A negative offset moves the first image instead of the second. For 3 by 2 images, dx = 1 puts
  // the second at column 1 and dx = -1 the first; both results are 4 wide.
  const int bx = std::max(0, dx), by = std::max(0, dy);
  const int cx = std::max(ax + a->cx, bx + b->cx), cy = std::max(ay + a->cy, by + b->cy);
  auto merged = std::make_unique<ImageList>();
  merged->cx = cx;
  merged->cy = cy;
  merged->flags = ILC_COLOR32 | ILC_MASK;
  if (!merged->Reserve(1)) return 0;
  // Set after Reserve, which would otherwise try to copy one image out of the still empty bitmap.
  merged->count = 1;
  // Starts fully transparent, so that places neither image covers stay see-through.
  for (int y = 0; y < cy; ++y)
    for (int x = 0; x < cx; ++x) {
      merged->image.set(x, y, kBlack);
      merged->mask.set(x, y, 1);
    }
  auto paint = [&](const ImageList& from, int index, int ox, int oy) {
    for (int y = 0; y < from.cy; ++y)
      for (int x = 0; x < from.cx; ++x) {
        // Skipping background pixels lets the first image show through the holes of the second. A
        // source without a mask is painted whole.
        if (from.masked() && from.mask.get(index * from.cx + x, y)) continue;
        merged->image.set(ox + x, oy + y, from.image.get(index * from.cx + x, y));
        merged->mask.set(ox + x, oy + y, 0);
      }
  };
  paint(*a, index1, ax, ay);
  paint(*b, index2, bx, by);
  return Lists().add(std::move(merged));
}

BOOL ImageList_Copy(HIMAGELIST dst_list, int dst, HIMAGELIST src_list, int src, UINT flags) {
  ImageList* list = ListWith(dst_list, dst);
  // Images are copied within one list only. The source index is checked here because ListWith has
  // checked just the target.
  if (!list || dst_list != src_list || src < 0 || src >= list->count) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (src == dst) return TRUE;
  if (flags & ILCF_SWAP) {
    // The spare slot past the last image holds one side of the swap.
    if (!list->Reserve(list->count + 1)) return FALSE;
    // The target is saved first, since the next copy overwrites it. `count` is not raised, so the
    // spare slot stays out of reach.
    list->CopySlot(dst, list->count);
    list->CopySlot(src, dst);
    list->CopySlot(list->count, src);
  } else {
    // The source image stays where it is; nothing shifts and the count does not change.
    list->CopySlot(src, dst);
  }
  return TRUE;
}

}  // extern "C"
