/*
 * Keeps one converted texture for each picture the scene uses, in a registry of its own beside the
 * shared pictures. LoadPictureIntoRenderDevice does the matching as mark and sweep: it clears the
 * marks, marks or creates the textures of used pictures, removes the rest and refreshes those
 * whose picture changed. Creation and refresh both go through UploadTexture. A texture is tied to
 * its picture by the registry entry pointer, and to the picture's state by the version copied at
 * upload. The user count decides when the registry is emptied.
 */
#include "render/devices/device_textures.h"

#include <cstring>
#include <vector>

#include "geometry/link_records.h"
#include "geometry/model_tables.h"
#include "geometry/services.h"
#include "images/image_scaler.h"
#include "render/devices/render_device.h"

namespace {

int Users = 0;
constexpr std::uint32_t kMapKindBits = 0x3;
constexpr int kLargestSide = 1024;

ImageRegistry* SharedRegistry() { return Services().PictureRegistry(); }

// Walks the device textures; f may not remove entries.
template <class F>
void ForEachTexture(F&& f) {
  ImageHandle handle;
  for (ImageSource* image = DeviceTextureRegistry().GetFirst(&handle); image;
       image = DeviceTextureRegistry().GetNext(&handle))
    f(static_cast<DeviceTexture*>(image), handle);
}

// Nearest-sample scaling: each destination column and row takes the source
// column and row under its centre.
int PointScale(ImageSource* source, int w, int h, DeviceTexture* t) {
  // With w = 100 and tw = 64, column 0 takes source column 0 (0.78) and column 63 takes 99 (99.2),
  // so the index stays below w.
  const int tw = t->GetWidth(), th = t->GetHeight();
  const PixelFormat format(pixel_code::kRgba32);
  std::vector<int> columns(static_cast<std::size_t>(tw));
  for (int x = 0; x < tw; ++x) columns[static_cast<std::size_t>(x)] = static_cast<int>((x + 0.5) * w / tw);
  std::vector<std::uint8_t> in(static_cast<std::size_t>(w) * 4), out(static_cast<std::size_t>(tw) * 4);
  for (int y = 0; y < th; ++y) {
    const int sy = static_cast<int>((y + 0.5) * h / th);
    const std::uint8_t* row = source->GetRow(in.data(), sy, &format);
    if (!row) return codec_error::kOutOfMemory;
    for (int x = 0; x < tw; ++x)
      std::memcpy(&out[static_cast<std::size_t>(x) * 4], row + static_cast<std::size_t>(columns[static_cast<std::size_t>(x)]) * 4, 4);
    t->PutRow(y, out.data(), &format);
  }
  return 0;
}

// 0xAARRGGBB values become the bytes red, green, blue, alpha.
void ToRgbaBytes(DeviceTexture* t) {
  // Swaps bytes 0 and 2 of each pixel in place, so it must run exactly once per upload; a second
  // run would undo it.
  for (int y = 0; y < t->GetHeight(); ++y) {
    std::uint8_t* row = t->GetRowAddress(y);
    if (!row) continue;
    for (int x = 0; x < t->GetWidth(); ++x) std::swap(row[x * 4], row[x * 4 + 2]);
  }
}

}  // namespace

// A side of 300 becomes 256 in mode 2 and 512 in mode 3. An exact 256 stays 256 in mode 2 but
// grows to 512 in mode 3, whose loop also steps past equality. Modes 0 and 1 skip the limit as
// well as the rounding.
int TextureSide(int side, int mode) {
  if (mode == 0 || mode == 1) return side;
  int p = 1;
  if (mode == 3) {
    while (p <= side) p <<= 1;
  } else {
    while (p * 2 <= side) p <<= 1;
  }
  return p >= kLargestSide ? kLargestSide : p;
}

ImageRegistry& DeviceTextureRegistry() {
  static ImageRegistry registry;
  return registry;
}

void AddTextureUser() { ++Users; }

int RemoveTextureUser() {
  // The first test keeps an unmatched removal from taking the count below zero.
  if (Users > 0 && --Users == 0) DeviceTextureRegistry().DeleteAll();
  return Users;
}

int TextureUserCount() { return Users; }

// An empty handle is never used, while the background picture counts without any link. A link
// counts only with one of the kMapKindBits set.
bool IsPictureUsed(const ImageHandle& picture) {
  if (!picture.GetEntry()) return false;
  if (picture == BackgroundPictureHandle) return true;
  for (std::uint32_t i = 0; i < LinkRecordTable.count; ++i) {
    const LinkRecord* link = GetLinkRecord(static_cast<std::int32_t>(i));
    if (link && link->picture == picture.GetEntry() && (link->flags & kMapKindBits)) return true;
  }
  return false;
}

// A match also sets the mark, so asking this question, even through FindDeviceTexture, keeps the
// texture through a sweep until the marks are next cleared.
bool IsTextureOf(DeviceTexture* texture, const ImageHandle& picture) {
  if (texture->imageId != picture.GetEntry()) return false;
  texture->marked = 1;
  return true;
}

DeviceTexture* FindDeviceTexture(const ImageHandle& picture) {
  DeviceTexture* found = nullptr;
  ForEachTexture([&](DeviceTexture* t, const ImageHandle&) {
    if (!found && IsTextureOf(t, picture)) found = t;
  });
  return found;
}

// The name and version are taken last, so a return for an empty picture or a failed allocation
// leaves the old version in place.
int UploadTexture(DeviceTexture* t, ImageSource* source, const ImageHandle& picture, int mode) {
  t->mode = mode;
  t->imageId = picture.GetEntry();
  int size[2] = {0, 0};
  source->GetSize(size);
  const int w = size[0], h = size[1];
  if (w == 0 || h == 0) return 9;
  const PixelFormat format(pixel_code::kRgba32);
  if (const int error = t->Allocate(TextureSide(w, mode), TextureSide(h, mode), &format, 1.0, 0)) return error;
  int result = 0;
  if (mode == 0 || mode == 2 || mode == 3) {
    ImageScaler scaler;
    scaler.Setup(w, h, 1.0, t->GetWidth(), t->GetHeight(), 1.0, nullptr, nullptr, 2, FlagWord{});
    scaler.AddSource(source);
    scaler.AddConsumer(t, FlagWord{});
    result = scaler.Produce();
  } else if (mode == 4) {
    result = PointScale(source, w, h, t);
  } else if (mode == 1) {
    std::vector<std::uint8_t> in(static_cast<std::size_t>(w) * 4);
    // Mode 1 keeps the size and turns the picture upside down: with h = 4, source row 0 lands in
    // texture row 3.
    for (int i = 0; i < h; ++i)
      if (const std::uint8_t* row = source->GetRow(in.data(), i, &format)) t->PutRow(h - 1 - i, row, &format);
  } else {
    result = 3;
  }
  ToRgbaBytes(t);
  const char* name = source->GetFileName();
  t->name = name ? name : "";
  t->version = source->version;
  return result;
}

// True means an upload was tried. A new version is uploaded in mode 4, which UploadTexture then
// stores as the texture's mode; a mere change of name keeps the mode.
bool RefreshTexture(DeviceTexture* t) {
  ImageHandle picture(t->imageId);
  ImageSource* source = picture.GetImage();
  if (!source) return false;
  const char* name = source->GetFileName();
  if (source->version != t->version) {
    UploadTexture(t, source, picture, 4);
    return true;
  }
  if (name && t->name != name) {
    UploadTexture(t, source, picture, t->mode);
    return true;
  }
  return false;
}

int LoadPictureIntoRenderDevice() {
  ImageRegistry* shared = SharedRegistry();
  if (!GetActiveRenderDevice() || !shared) return 0;
  ForEachTexture([](DeviceTexture* t, const ImageHandle&) { t->marked = 0; });
  std::vector<std::pair<ImageHandle, ImageSource*>> pictures;
  ImageHandle handle;
  for (ImageSource* image = shared->GetFirst(&handle); image; image = shared->GetNext(&handle))
    pictures.emplace_back(handle, image);
  for (const auto& entry : pictures) {
    const ImageHandle& picture = entry.first;
    ImageSource* image = entry.second;
    if (!IsPictureUsed(picture)) continue;
    bool have = false;
    // IsTextureOf stands left of the || so that it runs, and marks, for every texture of the
    // picture, even after a first match.
    ForEachTexture([&](DeviceTexture* t, const ImageHandle&) { have = IsTextureOf(t, picture) || have; });
    if (have || GetRenderDeviceKind() != 1) continue;
    auto fresh = std::make_unique<DeviceTexture>();
    if (const int error = UploadTexture(fresh.get(), image, picture, 2)) return error;
    fresh->marked = 1;
    ImageHandle added;
    DeviceTextureRegistry().FindOrAdd(fresh.release(), &added);
  }
  // The handles are collected first because a walk may not remove entries.
  std::vector<ImageHandle> unmarked;
  ForEachTexture([&](DeviceTexture* t, const ImageHandle& h) {
    if (!t->marked) unmarked.push_back(h);
  });
  for (const ImageHandle& h : unmarked) DeviceTextureRegistry().RemoveImage(h);
  // Refreshing comes after the sweep, so no work goes into textures about to be removed, and those
  // just made already carry the current version.
  ForEachTexture([](DeviceTexture* t, const ImageHandle&) { RefreshTexture(t); });
  return 0;
}
