// Pictures of icons and cursors: chosen from a group directory (the
// RT_GROUP_ICON or RT_GROUP_CURSOR resource, or an .ico or .cur file),
// decoded from their DIB (picture rows, then the AND mask) into gdi
// bitmaps, and drawn as the platform draws them: the mask ANDed onto the
// background, the picture XORed over it. The window manager's icon and
// cursor handles hold these.
#pragma once

#include <platform/user/images.h>

#include <optional>
#include <span>

namespace platform::user {

class IconImage {
 public:
  IconImage(int width, int height, POINT hotSpot, HBITMAP color, HBITMAP mask)
      : width_(width), height_(height), hotSpot_(hotSpot), color_(color), mask_(mask) {}
  IconImage(IconImage&& other) noexcept;
  IconImage& operator=(IconImage&& other) noexcept;
  IconImage(const IconImage&) = delete;
  IconImage& operator=(const IconImage&) = delete;
  ~IconImage();

  int width() const { return width_; }
  int height() const { return height_; }
  POINT hotSpot() const { return hotSpot_; }
  // A device bitmap of the picture, and a monochrome one of the mask (1
  // where the background shows through).
  HBITMAP color() const { return color_; }
  HBITMAP mask() const { return mask_; }

 private:
  void release();

  int width_;
  int height_;
  POINT hotSpot_;
  HBITMAP color_;
  HBITMAP mask_;
};

// The bytes of one RT_ICON resource, or of an RT_CURSOR one (which begins
// with its hot spot); nullopt with ERROR_INVALID_DATA for damaged bytes or
// pictures stored as PNG.
std::optional<IconImage> DecodeIconImage(std::span<const BYTE> bytes, bool cursor);

// The best picture of a module's icon or cursor group for the size (0 for
// the system's icon or cursor size); the resource chain is searched as by
// FindResourceA.
std::optional<IconImage> LoadIconImage(HMODULE module, LPCSTR name, bool cursor, int width, int height);

// The best picture of an .ico or .cur file's bytes for the size.
std::optional<IconImage> ReadIconFile(std::span<const BYTE> file, bool cursor, int width, int height);

// The id of the entry of a group directory (RT_GROUP_ICON or
// RT_GROUP_CURSOR layout) that suits the size best: the nearest size, then
// the greatest colour depth. nullopt for a damaged directory.
std::optional<WORD> ChooseGroupEntry(std::span<const BYTE> directory, bool cursor, int width, int height);

// Draws the picture at (x, y), stretched to width x height (0: its own
// size); DI_MASK, DI_IMAGE or both (DI_NORMAL).
BOOL DrawIconImage(HDC dc, int x, int y, const IconImage& image, int width, int height, UINT flags);

}  // namespace platform::user
